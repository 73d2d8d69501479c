/*
 * Reads one X.509 certificate into a TDadosCertificado. LerDadosCertificado drives the helpers in
 * a fixed order: the serial and SHA-1 thumbprint as upper-case hex, the subject and issuer printed
 * most-specific-first, then the company name, CNPJ and certification authority cut from those
 * printed names, with the subject alternative name as fallback for the CNPJ. It finishes with the
 * expiry in local time and the DER form in Base64. The certificate is only read, never freed here.
 */
#include "transmission/DadosCertificado.h"

#include "common/Documentos.h"
#include "common/eFuncoeseSocial.h"
#include "transmission/OpenSSLPtr.h"

#include <cctype>
#include <ctime>
#include <openssl/asn1.h>
#include <openssl/x509v3.h>

namespace tarvex {

namespace {

// Each byte becomes two digits, high nibble first, e.g. 0x3A gives "3A"; the result is reserved at
// 2n characters.
std::string Hex(const unsigned char* p, size_t n) {
    static const char* d = "0123456789ABCDEF";
    std::string s;
    s.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        s += d[p[i] >> 4];
        s += d[p[i] & 15];
    }
    return s;
}

// "CN=..., OU=..., C=BR": most specific component first, like the certificate dialogs show it,
// UTF-8, without RFC 2253 escapes.
std::string NomeDistinto(const X509_NAME* nome) {
    ossl::BIOPtr bio(BIO_new(BIO_s_mem()));
    if (!bio) return {};
    // ", " between components, reversed order so CN comes first, short field names, and values
    // converted to UTF-8.
    const unsigned long flags = XN_FLAG_SEP_CPLUS_SPC | XN_FLAG_DN_REV | XN_FLAG_FN_SN | ASN1_STRFLGS_UTF8_CONVERT;
    X509_NAME_print_ex(bio.get(), nome, 0, flags);
    char* dados = nullptr;
    // The memory buffer is not NUL-terminated, so it is copied by length while the BIO still owns
    // it.
    long n = BIO_get_mem_data(bio.get(), &dados);
    return n > 0 ? std::string(dados, static_cast<size_t>(n)) : std::string();
}

// ASN1 times are UTC: timegm turns the broken-down UTC time into epoch seconds, and localtime_r
// moves them to the local zone. A null or unreadable time gives an empty TDateTime.
TDateTime ParaHoraLocal(const ASN1_TIME* t) {
    struct tm utc {};
    if (t == nullptr || ASN1_TIME_to_tm(t, &utc) != 1) return {};
    time_t segundos = timegm(&utc);
    struct tm local {};
    localtime_r(&segundos, &local);
    return TDateTime::DataHora(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                               local.tm_sec);
}

// Only string-typed values give text, copied by length because ASN1 data need not end in NUL; any
// other type gives "".
std::string TextoDoOutroNome(const ASN1_TYPE* valor) {
    if (valor == nullptr) return {};
    switch (valor->type) {
    case V_ASN1_OCTET_STRING:
    case V_ASN1_PRINTABLESTRING:
    case V_ASN1_UTF8STRING:
    case V_ASN1_IA5STRING:
    case V_ASN1_T61STRING:
    case V_ASN1_VISIBLESTRING: {
        const ASN1_STRING* s = valor->value.asn1_string;
        return std::string(reinterpret_cast<const char*>(ASN1_STRING_get0_data(s)),
                           static_cast<size_t>(ASN1_STRING_length(s)));
    }
    default:
        return {};
    }
}

} // namespace

// EVP_EncodeBlock writes 4 characters per 3 input bytes plus a NUL, e.g. 5 bytes need
// 4*((5+2)/3)=8 characters plus 1. The resize drops the NUL, and a failed encode leaves "".
std::string Base64(const unsigned char* dados, size_t tamanho) {
    std::string s(4 * ((tamanho + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(s.data()), dados, static_cast<int>(tamanho));
    s.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return s;
}

// Whitespace anywhere is removed, e.g. "3a 0f" becomes "3A0F".
std::string NormalizaNumeroSerie(const std::string& serie) {
    std::string s;
    for (char c : serie)
        if (!std::isspace(static_cast<unsigned char>(c)))
            s += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string NumeroSerieDe(X509* cert) {
    const ASN1_INTEGER* serie = X509_get0_serialNumber(cert);
    if (serie == nullptr) return {};
    return Hex(ASN1_STRING_get0_data(serie), static_cast<size_t>(ASN1_STRING_length(serie)));
}

std::string RazaoSocialDoSubject(const std::string& subject) {
    auto cn = subject.find("CN=");
    if (cn == std::string::npos) return {};
    auto inicio = cn + 3;
    auto fim = subject.find(':', inicio);
    if (fim == std::string::npos) fim = subject.find(',', inicio);
    return subject.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio);
}

// Only digits of the 14 characters are kept, e.g. ":12345678909, OU=..." yields 11 digits, which
// are checked as a CPF.
std::string CNPJDoSubject(const std::string& subject) {
    auto cn = subject.find("CN=");
    if (cn == std::string::npos) return {};
    auto doisPontos = subject.find(':', cn + 3);
    if (doisPontos == std::string::npos) return {};
    std::string numero = SoNumeros(subject.substr(doisPontos + 1, 14));
    if (ValidaCNPJ(numero) || ValidaCPF(numero)) return numero;
    return {};
}

std::string CertificadoraDoIssuer(const std::string& issuer) {
    auto cn = issuer.find("CN=");
    if (cn == std::string::npos) return {};
    auto inicio = cn + 3;
    auto fim = issuer.find("RFB", inicio);
    if (fim == std::string::npos) fim = issuer.find(',', inicio);
    return Trim(issuer.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio));
}

// The decoded extension is owned by the handle. The OID is compared in dotted numeric form, the
// first value of each OID is kept, and the CNPJ is preferred over the CPF. The size check keeps
// substr from throwing on short text.
std::string CNPJDoNomeAlternativo(X509* cert) {
    ossl::GENERAL_NAMESPtr nomes(
        static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(cert, NID_subject_alt_name, nullptr, nullptr)));
    if (!nomes) return {};
    std::string cnpj, pessoa;
    for (int i = 0; i < sk_GENERAL_NAME_num(nomes.get()); ++i) {
        const GENERAL_NAME* g = sk_GENERAL_NAME_value(nomes.get(), i);
        if (g->type != GEN_OTHERNAME) continue;
        char oid[64];
        OBJ_obj2txt(oid, sizeof oid, g->d.otherName->type_id, 1);
        std::string texto = TextoDoOutroNome(g->d.otherName->value);
        if (std::string(oid) == "2.16.76.1.3.3" && cnpj.empty())
            cnpj = texto.substr(0, 14);
        else if (std::string(oid) == "2.16.76.1.3.1" && pessoa.empty() && texto.size() > 8)
            pessoa = texto.substr(8, 11);
    }
    return !cnpj.empty() ? cnpj : pessoa;
}

// A null certificate gives default fields. The alternative name is consulted only when the subject
// gives no valid CNPJ or CPF.
TDadosCertificado LerDadosCertificado(X509* cert, TSSLTipoCertificado tipo) {
    TDadosCertificado d;
    if (cert == nullptr) return d;
    d.NumeroSerie = NumeroSerieDe(cert);
    // EVP_MAX_MD_SIZE holds SHA-1's 20 bytes, which become 40 hex characters; the thumbprint stays
    // empty when the digest fails.
    unsigned char sha1[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (X509_digest(cert, EVP_sha1(), sha1, &n) == 1) d.ThumbPrint = Hex(sha1, n);
    d.SubjectName = NomeDistinto(X509_get_subject_name(cert));
    d.IssuerName = NomeDistinto(X509_get_issuer_name(cert));
    d.RazaoSocial = RazaoSocialDoSubject(d.SubjectName);
    d.CNPJ = CNPJDoSubject(d.SubjectName);
    if (d.CNPJ.empty()) d.CNPJ = CNPJDoNomeAlternativo(cert);
    d.Certificadora = CertificadoraDoIssuer(d.IssuerName);
    d.DataVenc = ParaHoraLocal(X509_get0_notAfter(cert));
    d.Tipo = tipo;
    unsigned char* der = nullptr;
    // With a null target, i2d_X509 allocates the DER buffer, which must be released with
    // OPENSSL_free.
    int tamanho = i2d_X509(cert, &der);
    if (tamanho > 0) {
        d.DERBase64 = Base64(der, static_cast<size_t>(tamanho));
        OPENSSL_free(der);
    }
    return d;
}

} // namespace tarvex

#pragma once
// The data of one X.509 certificate as the program shows and uses it (serial number, names,
// employer CNPJ, expiry, kind), and the derivations of the company name, the CNPJ and the
// certification authority from the distinguished names.
#include "common/TDateTime.h"

#include <string>
#include <vector>

typedef struct x509_st X509;

namespace tarvex {

enum class TSSLTipoCertificado { tpcDesconhecido, tpcA1, tpcA3 };

struct TDadosCertificado {
    std::string NumeroSerie; // serial bytes, most significant first, two upper-case hex digits each
    std::string ThumbPrint;  // SHA-1 of the DER form, upper-case hex
    std::string SubjectName; // "CN=..., OU=..., O=..., C=BR" (most specific first)
    std::string RazaoSocial;
    std::string CNPJ;   // digits; a CPF for a person's certificate; empty when none
    TDateTime DataVenc; // not-after, local time
    std::string IssuerName;
    std::string Certificadora;
    TSSLTipoCertificado Tipo = TSSLTipoCertificado::tpcDesconhecido;
    std::string DERBase64;
};

using TListaCertificados = std::vector<TDadosCertificado>;

// Fills every field from the certificate; `tipo` says where its key lives.
TDadosCertificado LerDadosCertificado(X509* cert, TSSLTipoCertificado tipo);

// The text after the first "CN=" up to the next ":", else the next ",", else the end.
std::string RazaoSocialDoSubject(const std::string& subject);
// The 14 characters after the first ":" following "CN=", digits only, kept when they are a valid
// CNPJ or CPF; "" otherwise.
std::string CNPJDoSubject(const std::string& subject);
// The text after the first "CN=" up to the next "RFB", else the next ",", else the end, trimmed.
std::string CertificadoraDoIssuer(const std::string& issuer);
// The ICP-Brasil fields of the subject alternative name: 2.16.76.1.3.3 (first 14 characters, the
// CNPJ), else 2.16.76.1.3.1 (characters 9 to 19, the CPF); "" when neither is present.
std::string CNPJDoNomeAlternativo(X509* cert);

// Serial number text as in TDadosCertificado::NumeroSerie.
std::string NumeroSerieDe(X509* cert);
// What NumeroSerie is set to: blanks removed, upper case.
std::string NormalizaNumeroSerie(const std::string& serie);
// Base64 without line breaks.
std::string Base64(const unsigned char* dados, size_t tamanho);

} // namespace tarvex

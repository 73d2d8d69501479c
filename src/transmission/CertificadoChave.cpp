/*
 * Turns PKCS#12 bytes and a password into a certificate, private key and chain, and signs data
 * with such a key. The import is tried once with the default providers and, when parsing fails,
 * once more after loading OpenSSL's legacy provider. Signing uses EVP_DigestSign twice: first to
 * learn the size, then to write. Every failure throws EDFeException, and the OpenSSL error queue
 * is cleared so no stale error reaches later calls.
 */
#include "transmission/CertificadoChave.h"

#include "transmission/EDFeException.h"

#include <openssl/err.h>
#include <openssl/provider.h>

namespace tarvex {

namespace {

// PKCS#12 files made by older tools use RC2/3DES, which OpenSSL 3 keeps in its legacy provider.
void CarregaProvedorLegado() {
    // Kept for the life of the process (the pointer keeps it reachable).
    static OSSL_PROVIDER* const legado = OSSL_PROVIDER_try_load(nullptr, "legacy", 1);
    (void)legado;
}

} // namespace

TCertificadoChave ImportaPFX(const std::string& dados, const TSenhaClara& senha) {
    // Returns 0 on success, 1 when the bytes are not PKCS#12, and 2 when PKCS#12_parse fails, as
    // with a wrong password or an algorithm that is not loaded.
    auto tenta = [&](TCertificadoChave& saida) {
        ossl::BIOPtr bio(BIO_new_mem_buf(dados.data(), static_cast<int>(dados.size())));
        ossl::PKCS12Ptr p12(bio ? d2i_PKCS12_bio(bio.get(), nullptr) : nullptr);
        if (!p12) return 1;
        EVP_PKEY* chave = nullptr;
        X509* cert = nullptr;
        STACK_OF(X509)* cadeia = nullptr;
        if (PKCS12_parse(p12.get(), senha.c_str(), &chave, &cert, &cadeia) != 1) return 2;
        // The parsed objects pass at once into the owning pointers, so nothing leaks if a later
        // step throws.
        saida.Chave.reset(chave);
        saida.Certificado.reset(cert);
        saida.Cadeia.reset(cadeia);
        saida.Tipo = TSSLTipoCertificado::tpcA1;
        return 0;
    };
    TCertificadoChave saida;
    int r = tenta(saida);
    // Only result 2 is retried, since loading the legacy provider cannot help bytes that are not
    // PKCS#12.
    if (r == 2) {
        ERR_clear_error();
        CarregaProvedorLegado();
        r = tenta(saida);
    }
    ERR_clear_error();
    if (r == 1) throw EDFeException("Erro ao ler o certificado PFX: conteúdo inválido");
    if (r == 2) throw EDFeException("Erro ao ler o certificado PFX: senha incorreta ou arquivo danificado");
    // A file that parses but holds no certificate is still refused.
    if (!saida.Certificado) throw EDFeException("Certificado Digital não encontrado!");
    return saida;
}

std::string AssinaRSA(EVP_PKEY* chave, const EVP_MD* md, const std::string& dados) {
    if (chave == nullptr)
        throw EDFeException("Erro: 12185 - O contexto para o certificado de cliente SSL não tem uma chave privada "
                            "associada a ele. O certificado de cliente pode ter sido importado para o computador sem "
                            "a chave privada");
    ossl::EVP_MD_CTXPtr ctx(EVP_MD_CTX_new());
    EVP_PKEY_CTX* pctx = nullptr;
    size_t tamanho = 0;
    // The first EVP_DigestSign, with a null output, only sets `tamanho` to the largest signature
    // size; setting RSA padding fails for a key that is not RSA, which throws here.
    if (!ctx || EVP_DigestSignInit(ctx.get(), &pctx, md, nullptr, chave) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_PADDING) <= 0 ||
        EVP_DigestSign(ctx.get(), nullptr, &tamanho, reinterpret_cast<const unsigned char*>(dados.data()),
                       dados.size()) != 1) {
        ERR_clear_error();
        throw EDFeException("Erro ao assinar com a chave privada do certificado");
    }
    std::string assinatura(tamanho, '\0');
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(assinatura.data()), &tamanho,
                       reinterpret_cast<const unsigned char*>(dados.data()), dados.size()) != 1) {
        ERR_clear_error();
        throw EDFeException("Erro ao assinar com a chave privada do certificado");
    }
    // The second call writes the signature and stores its real length in `tamanho`, so the string
    // is cut to it.
    assinatura.resize(tamanho);
    return assinatura;
}

} // namespace tarvex

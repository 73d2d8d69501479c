/*
 * Wraps each OpenSSL object type used here in a std::unique_ptr whose deleter calls that type's
 * release function. Duplica turns a borrowed certificate or key into a handle that holds its own
 * reference.
 */
#pragma once
// Owning handles for the OpenSSL objects of this layer: each is a unique_ptr with the library's
// free function, so that no path leaks.
#include <memory>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

namespace tarvex::ossl {

// The release function is a template argument, so the deleter stores no state; unique_ptr calls it
// only for a non-null pointer.
template <auto Libera> struct Liberador {
    template <class T> void operator()(T* p) const noexcept { Libera(p); }
};

using X509Ptr = std::unique_ptr<X509, Liberador<X509_free>>;
using EVP_PKEYPtr = std::unique_ptr<EVP_PKEY, Liberador<EVP_PKEY_free>>;
using EVP_MD_CTXPtr = std::unique_ptr<EVP_MD_CTX, Liberador<EVP_MD_CTX_free>>;
using EVP_PKEY_CTXPtr = std::unique_ptr<EVP_PKEY_CTX, Liberador<EVP_PKEY_CTX_free>>;
using PKCS12Ptr = std::unique_ptr<PKCS12, Liberador<PKCS12_free>>;
using BIOPtr = std::unique_ptr<BIO, Liberador<BIO_free_all>>;
using X509_STOREPtr = std::unique_ptr<X509_STORE, Liberador<X509_STORE_free>>;
using X509_STORE_CTXPtr = std::unique_ptr<X509_STORE_CTX, Liberador<X509_STORE_CTX_free>>;

// Frees every certificate in the stack, then the stack itself.
inline void LiberaPilhaX509(STACK_OF(X509) * s) {
    sk_X509_pop_free(s, X509_free);
}
using PilhaX509Ptr = std::unique_ptr<STACK_OF(X509), Liberador<LiberaPilhaX509>>;

inline void LiberaNomesGerais(GENERAL_NAMES* s) {
    GENERAL_NAMES_free(s);
}
using GENERAL_NAMESPtr = std::unique_ptr<GENERAL_NAMES, Liberador<LiberaNomesGerais>>;

// Takes an extra reference before wrapping, so the handle and the pointer's existing owner each
// release once. Null gives an empty handle.
inline X509Ptr Duplica(X509* x) {
    if (x != nullptr) X509_up_ref(x);
    return X509Ptr(x);
}
inline EVP_PKEYPtr Duplica(EVP_PKEY* k) {
    if (k != nullptr) EVP_PKEY_up_ref(k);
    return EVP_PKEYPtr(k);
}

} // namespace tarvex::ossl

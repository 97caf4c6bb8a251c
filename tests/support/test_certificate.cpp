/*
 * Makes a short-lived X.509 certificate in memory with OpenSSL and returns it and its private key
 * as PEM text. selfSigned creates the key, fills in the certificate, adds the extensions, signs,
 * and then has pemOf write each of the two through a memory BIO. Owned frees the OpenSSL objects
 * on each way out, including the throwing ones.
 */
#include "tests/support/test_certificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace support {
namespace {

// The free function is part of the type, so the deleter holds no state and an Owned is made from
// the bare pointer alone.
template <auto free>
struct Freer {
    template <class T>
    void operator()(T* object) const {
        free(object);
    }
};

template <class T, auto free>
using Owned = std::unique_ptr<T, Freer<free>>;

std::string pemOf(const std::function<int(BIO*)>& write) {
    const Owned<BIO, BIO_free_all> bio(BIO_new(BIO_s_mem()));
    if (!bio || write(bio.get()) != 1) {
        throw std::runtime_error("the test certificate cannot be written");
    }
    char* data = nullptr;
    // data points into the BIO's own buffer, so the text must be copied before the BIO is freed on
    // return.
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

void addExtension(X509* certificate, int nid, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // Issuer and subject are the same certificate, because it signs itself.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    const Owned<X509_EXTENSION, X509_EXTENSION_free> extension(
        X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str()));
    // X509_add_ext stores a copy, so the extension made here is still ours to free; -1 appends it.
    if (!extension || X509_add_ext(certificate, extension.get(), -1) != 1) {
        throw std::runtime_error("the test certificate cannot take " + value);
    }
}

} // namespace

TestCertificate TestCertificate::selfSigned(const std::string& subjectAltName) {
    const Owned<EVP_PKEY, EVP_PKEY_free> key(EVP_EC_gen("P-256"));
    const Owned<X509, X509_free> certificate(X509_new());
    if (!key || !certificate) {
        throw std::runtime_error("no test certificate can be made");
    }
    // The field counts from zero: 2 means version 3, which extensions require.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
    // Starting a minute in the past keeps the certificate valid for a clock that runs slightly
    // behind.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("quazel test"), -1, -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    addExtension(certificate.get(), NID_basic_constraints, "critical,CA:TRUE");
    addExtension(certificate.get(), NID_subject_alt_name, subjectAltName);
    // The signature covers everything set above, so any change has to come before it. The result
    // is the signature's size, or 0 on failure.
    if (X509_sign(certificate.get(), key.get(), EVP_sha256()) == 0) {
        throw std::runtime_error("the test certificate cannot be signed");
    }
    return {pemOf([&](BIO* bio) { return PEM_write_bio_X509(bio, certificate.get()); }), pemOf([&](BIO* bio) {
                return PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
            })};
}

} // namespace support

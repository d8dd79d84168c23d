/*
 * Builds a two-level certificate chain in memory with OpenSSL: a self-signed authority, and a
 * server certificate that it signs for the loopback address. The constructor makes the authority
 * first, because the server certificate takes both its issuer name and its signature from it. Both
 * come from makeCertificate, where a null issuer selects the self-signed form. Clients get the
 * authority as PEM text or as a file holding the same text.
 */
#include "support/TestCertificates.h"

#include <atomic>
#include <fstream>
#include <stdexcept>

#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

namespace testsupport {

namespace {

EVP_PKEY* makeKey() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (!key) throw std::runtime_error("test key generation failed");
    return key;
}

// The context names issuer and subject because some values are computed from them: "hash" digests
// the subject's public key. X509_add_ext stores a copy, so the extension is freed here.
void addExtension(X509* certificate, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension) throw std::runtime_error("test certificate extension failed");
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

// The caller owns the result. With a null issuer, issuerKey is ignored and subjectKey signs.
X509* makeCertificate(EVP_PKEY* subjectKey, const char* commonName, long serial, X509* issuer, EVP_PKEY* issuerKey) {
    X509* certificate = X509_new();
    // X.509 versions count from zero, so 2 means version 3, the one that allows extensions.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial);
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
    X509_set_pubkey(certificate, subjectKey);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509_set_issuer_name(certificate, issuer ? X509_get_subject_name(issuer) : name);
    X509* signer = issuer ? issuer : certificate;
    if (issuer) {
        addExtension(certificate, signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(certificate, signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
        addExtension(certificate, signer, NID_ext_key_usage, "serverAuth");
    } else {
        addExtension(certificate, signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(certificate, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
        addExtension(certificate, signer, NID_subject_key_identifier, "hash");
    }
    // Signing comes last because the signature covers every field and extension set above.
    if (!X509_sign(certificate, issuer ? issuerKey : subjectKey, EVP_sha256())) {
        X509_free(certificate);
        throw std::runtime_error("test certificate signing failed");
    }
    return certificate;
}

}  // namespace

TestCertificates::TestCertificates() {
    // Each instance takes two numbers: 1 and 2, then 3 and 4. The authorities share one name, so a
    // repeated serial would give two certificates the same issuer and serial.
    static std::atomic<long> serial{1};
    authorityKey_.reset(makeKey());
    authorityCertificate_.reset(makeCertificate(authorityKey_.get(), "Test Authority", serial++, nullptr, nullptr));
    serverKey_.reset(makeKey());
    serverCertificate_.reset(
        makeCertificate(serverKey_.get(), "127.0.0.1", serial++, authorityCertificate_.get(), authorityKey_.get()));
}

TestCertificates::~TestCertificates() = default;

std::string TestCertificates::authorityPEM() const {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, authorityCertificate_.get());
    char* bytes = nullptr;
    // `bytes` points into the BIO's own buffer, so the text is copied before the BIO is freed.
    long length = BIO_get_mem_data(bio, &bytes);
    std::string pem(bytes, static_cast<size_t>(length));
    BIO_free(bio);
    return pem;
}

std::string TestCertificates::writeAuthorityFile(const std::string& path) const {
    // The temporary stream closes at the end of this statement, before the path is returned.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << authorityPEM();
    return path;
}

}  // namespace testsupport

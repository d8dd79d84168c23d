#pragma once

#include <memory>
#include <string>

#include <openssl/evp.h>
#include <openssl/x509.h>

namespace testsupport {

// A certificate authority made in memory for one test server, and the server
// certificate it signs for 127.0.0.1 and localhost.
class TestCertificates {
public:
    TestCertificates();
    ~TestCertificates();
    TestCertificates(const TestCertificates&) = delete;
    TestCertificates& operator=(const TestCertificates&) = delete;

    X509* serverCertificate() const { return serverCertificate_.get(); }
    EVP_PKEY* serverKey() const { return serverKey_.get(); }
    // The authority's certificate in PEM form: the file a client trusts.
    std::string authorityPEM() const;
    // Writes authorityPEM() to a file and answers its path.
    std::string writeAuthorityFile(const std::string& path) const;

private:
    struct FreeKey { void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); } };
    struct FreeCertificate { void operator()(X509* certificate) const { X509_free(certificate); } };
    std::unique_ptr<EVP_PKEY, FreeKey> authorityKey_;
    std::unique_ptr<X509, FreeCertificate> authorityCertificate_;
    std::unique_ptr<EVP_PKEY, FreeKey> serverKey_;
    std::unique_ptr<X509, FreeCertificate> serverCertificate_;
};

}  // namespace testsupport

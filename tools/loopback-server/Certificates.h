#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <openssl/evp.h>
#include <openssl/x509.h>

namespace loopback {

// A private key and the certificate made for it.
class CertifiedKey {
public:
    struct FreeKey {
        void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    };
    struct FreeCertificate {
        void operator()(X509* certificate) const { X509_free(certificate); }
    };
    using Key = std::unique_ptr<EVP_PKEY, FreeKey>;
    using Certificate = std::unique_ptr<X509, FreeCertificate>;

    CertifiedKey(Key key, Certificate certificate) : key_(std::move(key)), certificate_(std::move(certificate)) {}

    // Both in PEM form; nullopt when either does not read or they do not belong together.
    static std::optional<CertifiedKey> fromPEM(const std::string& certificatePEM, const std::string& keyPEM);

    X509* certificate() const { return certificate_.get(); }
    EVP_PKEY* key() const { return key_.get(); }
    std::string certificatePEM() const;
    std::string keyPEM() const;
    // The subject alternative names as "DNS:name" and "IP:address".
    std::vector<std::string> alternativeNames() const;
    // Whether the certificate is valid now and still `seconds` from now.
    bool isValidFor(long seconds) const;

private:
    Key key_;
    Certificate certificate_;
};

// A certificate authority for loopback servers: made here or read back, it signs server
// certificates for the names it is given.
class CertificateAuthority {
public:
    static CertificateAuthority make(const std::string& commonName, int validDays);
    static std::optional<CertificateAuthority> fromPEM(const std::string& certificatePEM, const std::string& keyPEM);

    const CertifiedKey& identity() const { return identity_; }
    // A server certificate for the alternative names ("DNS:name", "IP:address").
    CertifiedKey issue(const std::string& commonName, const std::vector<std::string>& alternativeNames,
                       int validDays) const;
    // Whether this authority signed the certificate.
    bool didSign(const CertifiedKey& server) const;

private:
    explicit CertificateAuthority(CertifiedKey identity) : identity_(std::move(identity)) {}
    CertifiedKey identity_;
};

}  // namespace loopback

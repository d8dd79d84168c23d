/*
 * Makes, stores and checks the certificates of a small private authority with OpenSSL. An
 * authority signs its own certificate, then issues server certificates, each with a new key. Both
 * kinds come from makeCertificate, where the presence of an issuer selects the signer and the
 * extensions. Keys and certificates travel as PEM text, and fromPEM accepts only a pair that
 * belongs together. alternativeNames, isValidFor and didSign let a caller decide whether a stored
 * certificate can still be used.
 */
#include "loopback-server/Certificates.h"

#include <cstring>
#include <ctime>
#include <stdexcept>

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

namespace loopback {

namespace {

constexpr long kDaySeconds = 24 * 3600;

CertifiedKey::Key makeKey() {
    CertifiedKey::Key key(EVP_EC_gen("P-256"));
    if (!key) throw std::runtime_error("key generation failed");
    return key;
}

// The context gives OpenSSL both certificates, because "hash" is computed from the subject's
// public key and "keyid" is taken from the issuer. X509_add_ext stores a copy, so the extension is
// freed here.
void addExtension(X509* certificate, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    if (!extension) throw std::runtime_error("certificate extension failed: " + value);
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

void setRandomSerial(X509* certificate) {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random serial number");
    // Clearing the top bit leaves 127 random bits: a first byte of 0xFF becomes 0x7F. The number
    // also stays within the 20 bytes that X.509 allows for a serial.
    bytes[0] &= 0x7F;  // positive
    BIGNUM* number = BN_bin2bn(bytes, sizeof bytes, nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate));
    BN_free(number);
}

// Signed by the issuer, or by the subject's own key when there is no issuer.
CertifiedKey::Certificate makeCertificate(EVP_PKEY* subjectKey, const std::string& commonName, int validDays,
                                          const CertifiedKey* issuer, const std::vector<std::string>& alternativeNames) {
    CertifiedKey::Certificate certificate(X509_new());
    X509* raw = certificate.get();
    // The field counts from zero, so 2 means version 3, the one that has extensions.
    X509_set_version(raw, 2);
    setRandomSerial(raw);
    // Starts an hour in the past, so that a clock running slightly behind does not find the
    // certificate not yet valid.
    X509_gmtime_adj(X509_getm_notBefore(raw), -3600);
    // Counted from now and not from the start above. The constant is a long, so the product is
    // computed as long: 365 days are 31536000 seconds.
    X509_gmtime_adj(X509_getm_notAfter(raw), validDays * kDaySeconds);
    X509_set_pubkey(raw, subjectKey);
    X509_NAME* name = X509_get_subject_name(raw);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(commonName.c_str()),
                               -1, -1, 0);
    // For an authority the signer is the certificate itself. Its subject name must be set by now,
    // since it is copied as the issuer name.
    X509* signer = issuer ? issuer->certificate() : raw;
    X509_set_issuer_name(raw, X509_get_subject_name(signer));
    if (issuer) {
        std::string names;
        for (const auto& entry : alternativeNames) names += (names.empty() ? "" : ",") + entry;
        addExtension(raw, signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(raw, signer, NID_subject_alt_name, names);
        addExtension(raw, signer, NID_ext_key_usage, "serverAuth");
        // Copies the subject key identifier of the issuer, which the branch for authorities below
        // adds to its certificate.
        addExtension(raw, signer, NID_authority_key_identifier, "keyid");
    } else {
        addExtension(raw, signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(raw, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
        addExtension(raw, signer, NID_subject_key_identifier, "hash");
    }
    // Signing comes last because the signature covers all the fields and extensions; a change
    // after it would make the certificate invalid.
    if (!X509_sign(raw, issuer ? issuer->key() : subjectKey, EVP_sha256()))
        throw std::runtime_error("certificate signing failed");
    return certificate;
}

template <typename Write>
std::string pem(Write write) {
    BIO* bio = BIO_new(BIO_s_mem());
    write(bio);
    char* bytes = nullptr;
    // bytes points into memory owned by the BIO, so the text is copied before the BIO is freed.
    long length = BIO_get_mem_data(bio, &bytes);
    std::string text(bytes, static_cast<size_t>(length));
    BIO_free(bio);
    return text;
}

// The BIO reads from the text without copying it, so the text must live until the BIO is freed.
BIO* readBuffer(const std::string& text) { return BIO_new_mem_buf(text.data(), static_cast<int>(text.size())); }

}  // namespace

std::optional<CertifiedKey> CertifiedKey::fromPEM(const std::string& certificatePEM, const std::string& keyPEM) {
    BIO* certificateBio = readBuffer(certificatePEM);
    Certificate certificate(PEM_read_bio_X509(certificateBio, nullptr, nullptr, nullptr));
    BIO_free(certificateBio);
    BIO* keyBio = readBuffer(keyPEM);
    Key key(PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr));
    BIO_free(keyBio);
    // Unreadable text leaves a null pointer, which is tested before the two are compared. A key
    // that does not match the certificate is refused too.
    if (!certificate || !key || X509_check_private_key(certificate.get(), key.get()) != 1) return std::nullopt;
    return CertifiedKey(std::move(key), std::move(certificate));
}

std::string CertifiedKey::certificatePEM() const {
    return pem([&](BIO* bio) { PEM_write_bio_X509(bio, certificate_.get()); });
}

std::string CertifiedKey::keyPEM() const {
    return pem([&](BIO* bio) { PEM_write_bio_PrivateKey(bio, key_.get(), nullptr, nullptr, 0, nullptr, nullptr); });
}

// Gives the names in the form issue takes them, so that the two lists can be compared. Entries
// other than DNS names and IPv4 addresses are left out, and a certificate without the extension
// gives an empty list.
std::vector<std::string> CertifiedKey::alternativeNames() const {
    std::vector<std::string> names;
    auto* entries = static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(certificate_.get(), NID_subject_alt_name, nullptr, nullptr));
    if (!entries) return names;
    for (int i = 0; i < sk_GENERAL_NAME_num(entries); ++i) {
        const GENERAL_NAME* entry = sk_GENERAL_NAME_value(entries, i);
        if (entry->type == GEN_DNS) {
            const ASN1_IA5STRING* text = entry->d.dNSName;
            names.push_back("DNS:" + std::string(reinterpret_cast<const char*>(text->data), text->length));
        } else if (entry->type == GEN_IPADD && entry->d.iPAddress->length == 4) {
            const unsigned char* bytes = entry->d.iPAddress->data;
            names.push_back("IP:" + std::to_string(bytes[0]) + "." + std::to_string(bytes[1]) + "." +
                            std::to_string(bytes[2]) + "." + std::to_string(bytes[3]));
        }
    }
    // X509_get_ext_d2i decodes into a new structure that belongs to the caller.
    GENERAL_NAMES_free(entries);
    return names;
}

// Tells whether the certificate is valid now and still will be after the given seconds: with 12
// hours left, 86400 gives false. X509_cmp_time answers 0 on an error, and the strict comparisons
// count that as not valid.
bool CertifiedKey::isValidFor(long seconds) const {
    std::time_t now = std::time(nullptr);
    std::time_t later = now + seconds;
    return X509_cmp_time(X509_get0_notBefore(certificate_.get()), &now) < 0 &&
           X509_cmp_time(X509_get0_notAfter(certificate_.get()), &later) > 0;
}

CertificateAuthority CertificateAuthority::make(const std::string& commonName, int validDays) {
    CertifiedKey::Key key = makeKey();
    CertifiedKey::Certificate certificate = makeCertificate(key.get(), commonName, validDays, nullptr, {});
    return CertificateAuthority(CertifiedKey(std::move(key), std::move(certificate)));
}

std::optional<CertificateAuthority> CertificateAuthority::fromPEM(const std::string& certificatePEM,
                                                                  const std::string& keyPEM) {
    auto identity = CertifiedKey::fromPEM(certificatePEM, keyPEM);
    // Exactly 1 means a version 3 certificate marked CA:TRUE. OpenSSL has other nonzero answers
    // for weaker signs of an authority, and these are refused.
    if (!identity || X509_check_ca(identity->certificate()) != 1) return std::nullopt;
    return CertificateAuthority(std::move(*identity));
}

CertifiedKey CertificateAuthority::issue(const std::string& commonName,
                                         const std::vector<std::string>& alternativeNames, int validDays) const {
    CertifiedKey::Key key = makeKey();
    CertifiedKey::Certificate certificate = makeCertificate(key.get(), commonName, validDays, &identity_, alternativeNames);
    return CertifiedKey(std::move(key), std::move(certificate));
}

// Both checks are needed. An authority made anew under the same name has another key and fails the
// first; the second compares the issuer name and key identifier, which the signature check does
// not look at.
bool CertificateAuthority::didSign(const CertifiedKey& server) const {
    return X509_verify(server.certificate(), identity_.key()) == 1 &&
           X509_check_issued(identity_.certificate(), server.certificate()) == X509_V_OK;
}

}  // namespace loopback

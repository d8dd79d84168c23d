#pragma once

#include <optional>
#include <set>
#include <string>

#include "loopback-server/Certificates.h"

namespace demo {

// The demo's certificate authority and its server certificate, kept in a folder of the demo
// home: made at the first start, read back later. The server certificate is made again when
// it lacks a host, runs out within a day or was not signed by the authority.
class DemoCertificates {
public:
    static constexpr const char* kAuthorityFileName = "authority.pem";

    static std::optional<DemoCertificates> prepare(const std::string& folder, const std::set<std::string>& hosts,
                                                   std::string& error);

    // The file a client trusts.
    const std::string& authorityFile() const { return authorityFile_; }
    const loopback::CertifiedKey& server() const { return server_; }

private:
    DemoCertificates(std::string authorityFile, loopback::CertifiedKey server)
        : authorityFile_(std::move(authorityFile)), server_(std::move(server)) {}

    std::string authorityFile_;
    loopback::CertifiedKey server_;
};

}  // namespace demo

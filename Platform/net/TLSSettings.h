#pragma once

#include <string>

namespace net {

// Process-wide TLS trust. Peer and host-name verification are always on; an extra
// certificate-authority file (PEM) can be trusted besides the system's, either set
// here or named by the environment variable SOLVRA_CA_FILE.
class TLSSettings {
public:
    static void setAdditionalCAFile(const std::string& path);  // empty clears it
    // The file set here, else SOLVRA_CA_FILE, else empty.
    static std::string additionalCAFile();
};

}  // namespace net

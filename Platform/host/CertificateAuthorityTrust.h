#pragma once

#include <string>

typedef struct _GTlsCertificate GTlsCertificate;

namespace host {

// Whether a server certificate the system does not trust is signed by the extra authority of
// net::TLSSettings (SOLVRA_CA_FILE) and names the host: the chain, its dates and the host
// name are all checked. Nothing is trusted when no such file is set.
class CertificateAuthorityTrust {
public:
    static bool trusts(GTlsCertificate* certificate, const std::string& host);
};

}  // namespace host

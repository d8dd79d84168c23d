#pragma once

#include <functional>
#include <string>

#include "net/ConnectToSettings.h"

typedef struct _GTlsCertificate GTlsCertificate;

namespace host {

// The certificate a TLS server presents for a host name: a connection to `address` (where the
// connection mapping sends that host, no proxy) shakes hands under the name and closes with
// nothing sent. The certificate is verified by no one here. `done` is called once on the GLib
// main context, with nullptr when no certificate arrived within `seconds`; the certificate is
// lent for the call.
class PeerCertificateFetch {
public:
    using Completion = std::function<void(GTlsCertificate* certificate)>;
    static void start(const std::string& host, const net::ConnectToSettings::Address& address, double seconds,
                      Completion done);
};

}  // namespace host

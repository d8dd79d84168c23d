#pragma once

#include <optional>
#include <string>
#include <vector>

namespace net {

// Process-wide connect-to mapping: a request for a listed host and port connects to another
// address, while its URL, Host header and certificate check keep the original name. Entries
// are in libcurl's CONNECT_TO form "HOST:PORT:CONNECT-TO-HOST:CONNECT-TO-PORT", read from the
// environment variable SOLVRA_CONNECT_TO, separated by commas or white space. An empty HOST
// or PORT matches any, an empty CONNECT-TO field keeps the original; an address with colons
// is written in brackets.
class ConnectToSettings {
public:
    static std::vector<std::string> entries();
    // The first entry not of that form (libcurl would pass over it), if any.
    static std::optional<std::string> malformedEntry();

    struct Address {
        std::string host;  // without brackets
        std::string port;
        bool operator==(const Address&) const = default;
    };
    // Where a connection to host and port goes: the first well-formed entry that matches, else
    // the address itself. For code that opens sockets without libcurl.
    static Address connectAddress(const Address& address);
    // Whether a well-formed entry sends connections for this host and port elsewhere.
    static bool maps(const Address& address);
    // The HOST and PORT of every well-formed entry that names a host, in order, without
    // brackets; PORT is empty where the entry matches any port.
    static std::vector<Address> namedHosts();

private:
    static std::optional<std::vector<std::string>> matchingEntry(const Address& address);
};

}  // namespace net

#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "net/ConnectToSettings.h"

typedef struct _GTlsCertificate GTlsCertificate;

namespace host {

// The web engine reports certificate errors of whole pages only: a frame or picture from a
// host whose certificate the system does not trust just stays empty. So before a page loads,
// every host the connection mapping names for https (port 443 or any) is asked for its
// certificate where the mapping sends it, and `allow` is called for those the extra authority
// (SOLVRA_CA_FILE) signed for that name (CertificateAuthorityTrust). Each host is asked once for
// each address and authority file, a few at a time; without such a file nothing is asked.
class MappedHostTrust : public std::enable_shared_from_this<MappedHostTrust> {
public:
    using Allow = std::function<void(GTlsCertificate* certificate, const std::string& host)>;

    static std::shared_ptr<MappedHostTrust> make(Allow allow);
    // Asks the hosts not asked yet and runs `then` once every answer is in; at once when none is
    // outstanding. Waiting calls run in the order they came.
    void whenChecked(std::function<void()> then);
    // The hosts the connection mapping names for https (port 443 or any), in order.
    static std::vector<std::string> httpsHosts();

    // How long one host may take to present its certificate.
    static constexpr double kSecondsPerHost = 5;

private:
    struct Host {
        std::string name;
        net::ConnectToSettings::Address address;
    };

    explicit MappedHostTrust(Allow allow) : allow_(std::move(allow)) {}
    void enqueue(const std::string& host, const std::string& authority);
    void askNext();
    void answered(GTlsCertificate* certificate, const std::string& host);

    Allow allow_;
    std::set<std::string> asked_;  // authority file, host and address of every host asked or to ask
    std::deque<Host> unanswered_;
    int asking_ = 0;
    std::vector<std::function<void()>> waiting_;
};

}  // namespace host

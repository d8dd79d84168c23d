/*
 * Collects certificates from mapped https hosts before a page load and passes the accepted ones to
 * the callback. A call queues the hosts not seen before, up to four fetches run at once, and each
 * answer starts the next. The callers waiting are released together when nothing is queued or
 * under way.
 */
#include "host/MappedHostTrust.h"

#include "host/CertificateAuthorityTrust.h"
#include "host/PeerCertificateFetch.h"
#include "net/TLSSettings.h"

namespace host {

namespace {

// Below the listen backlog of small servers, which drop connections past it.
constexpr int kAtOnce = 4;

}  // namespace

std::shared_ptr<MappedHostTrust> MappedHostTrust::make(Allow allow) {
    return std::shared_ptr<MappedHostTrust>(new MappedHostTrust(std::move(allow)));
}

void MappedHostTrust::whenChecked(std::function<void()> then) {
    const std::string authority = net::TLSSettings::additionalCAFile();
    if (!authority.empty()) {
        for (const auto& host : httpsHosts()) enqueue(host, authority);
        askNext();
    }
    if (unanswered_.empty() && asking_ == 0) {
        then();
        return;
    }
    waiting_.push_back(std::move(then));
}

std::vector<std::string> MappedHostTrust::httpsHosts() {
    std::vector<std::string> hosts;
    for (const auto& named : net::ConnectToSettings::namedHosts()) {
        if (named.port.empty() || named.port == "443") hosts.push_back(named.host);
    }
    return hosts;
}

void MappedHostTrust::enqueue(const std::string& host, const std::string& authority) {
    const auto address = net::ConnectToSettings::connectAddress({host, "443"});
    // The set remembers the whole combination, so a host is asked again when its mapped address or
    // the authority file changes.
    if (asked_.insert(authority + "\n" + host + "\n" + address.host + "\n" + address.port).second)
        unanswered_.push_back({host, address});
}

void MappedHostTrust::askNext() {
    while (asking_ < kAtOnce && !unanswered_.empty()) {
        auto [host, address] = std::move(unanswered_.front());
        unanswered_.pop_front();
        ++asking_;
        std::weak_ptr<MappedHostTrust> weak = weak_from_this();
        // The fetch holds only a weak reference, so a late answer is dropped once the owner is
        // gone.
        PeerCertificateFetch::start(host, address, kSecondsPerHost, [weak, name = host](GTlsCertificate* certificate) {
            if (auto trust = weak.lock()) trust->answered(certificate, name);
        });
    }
}

void MappedHostTrust::answered(GTlsCertificate* certificate, const std::string& host) {
    --asking_;
    if (certificate && CertificateAuthorityTrust::trusts(certificate, host)) allow_(certificate, host);
    askNext();
    if (asking_ > 0) return;
    // The list is emptied before the calls, because a continuation may call whenChecked() and add
    // to it.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& then : waiting) then();
}

}  // namespace host

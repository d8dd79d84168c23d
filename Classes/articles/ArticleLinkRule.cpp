/*
 * Sorts addresses by host for the page itself and by scheme for its frames, without keeping any
 * state.
 */
#include "articles/ArticleLinkRule.h"

namespace {

bool isWeb(const core::URL& url) {
    const std::string scheme = url.scheme();
    return scheme == "http" || scheme == "https";
}

}  // namespace

ArticleLinkRule::Decision ArticleLinkRule::decideForPage(const core::URL& url, const std::string& articleSiteHost) {
    // The empty check comes first so that a missing host setting cannot match an address that has
    // no host.
    if (!articleSiteHost.empty() && url.host() == articleSiteHost) return Decision::LoadInPage;
    return Decision::OpenInSystem;
}

ArticleLinkRule::Decision ArticleLinkRule::decideForFrame(const core::URL& url) {
    return isWeb(url) ? Decision::LoadInPage : Decision::Drop;
}

bool ArticleLinkRule::loadsDeclined(const core::URL& url) { return isWeb(url); }

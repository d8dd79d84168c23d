#pragma once

#include <string>

#include "core/URL.h"

// Where an address asked for by the article page goes. The page's own loads stay in the page
// only on the article site's host (compared whole); other addresses go to the system, and
// the page shows one itself only when the system declines it and it is a web address. The
// page's frames never send the person away: web frames load, others are dropped.
class ArticleLinkRule {
public:
    enum class Decision { LoadInPage, OpenInSystem, Drop };

    static Decision decideForPage(const core::URL& url, const std::string& articleSiteHost);
    static Decision decideForFrame(const core::URL& url);
    // After the system declined an address: whether the page loads it itself.
    static bool loadsDeclined(const core::URL& url);
};

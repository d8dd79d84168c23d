#pragma once

#include "core/URL.h"

// What the app's web pages do with an address that does not load as a page of theirs: http
// and https go to the desktop browser, command URLs ("dedizir") load in the page, which hands
// them to the URL-protocol registry, tel: and sms: are handed on once the person has confirmed,
// and every other scheme (file:, javascript:, data:, ftp:, other apps' schemes) goes nowhere.
class ShellOutsideLinks {
public:
    // Acts on the address; answers whether the page should load it (command URLs only).
    static bool handOn(const core::URL& url);
    // Acts on an address that must leave the page (a link marked for the browser): as handOn,
    // but nothing loads in the page.
    static void openOutside(const core::URL& url);
};

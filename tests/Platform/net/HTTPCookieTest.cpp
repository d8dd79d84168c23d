/*
 * Pins down how the text of a Set-Cookie field becomes a cookie, how its dates are read and which
 * URLs the cookie is then sent to. The tests are tables of inputs and expected results, run in a
 * loop that names the failing row. They need no server, storage or run loop: the current time is
 * passed to the parser as a fixed value, so expiry times can be compared exactly.
 */
#include <gtest/gtest.h>

#include "net/HTTPCookie.h"

using net::HTTPCookie;

namespace {
// Max-Age is counted from this time, so Max-Age=60 must give 1'700'000'060.
const core::Date kNow(1'700'000'000);
core::URL url(const std::string& text) { return *core::URL::parse(text); }
}  // namespace

TEST(HTTPCookie, ParsesSetCookieFieldsWithTheirAttributes) {
    struct Case {
        const char* field;
        // The URL the field came from supplies what the field leaves out: its host becomes the
        // domain, and its path up to the last slash becomes the path, so /app/page gives /app. A
        // Path that doesn't start with a slash is ignored in the same way, and /a/b gives /a.
        const char* from;
        const char* name;
        const char* value;
        // The expected domain is lower case without a leading dot: ".Example" becomes "example".
        const char* domain;
        const char* path;
        bool hostOnly, secure, httpOnly;
        // Max-Age wins over Expires, so row f ends 60 seconds after kNow despite its date in 2015.
        // Max-Age=0 gives the epoch itself, not kNow.
        std::optional<double> expires;
    } cases[] = {
        {"a=1", "http://bank.example/app/page", "a", "1", "bank.example", "/app", true, false, false, std::nullopt},
        {" b = two words ; Path=/x; Secure; HttpOnly", "https://bank.example/", "b", "two words", "bank.example", "/x",
         true, true, true, std::nullopt},
        {"c=3; Domain=.Example", "http://www.bank.example/", "c", "3", "example", "/", false, false, false, std::nullopt},
        {"d=4; domain=www.bank.example", "http://www.bank.example/", "d", "4", "www.bank.example", "/", true, false,
         false, std::nullopt},
        {"e=5; Expires=Wed, 21 Oct 2015 07:28:00 GMT", "http://h/", "e", "5", "h", "/", true, false, false,
         1445412480.0},
        {"f=6; Max-Age=60; Expires=Wed, 21 Oct 2015 07:28:00 GMT", "http://h/", "f", "6", "h", "/", true, false, false,
         1'700'000'060.0},
        {"g=; Max-Age=0", "http://h/", "g", "", "h", "/", true, false, false, 0.0},
        {"h=8; Path=relative", "http://h/a/b", "h", "8", "h", "/a", true, false, false, std::nullopt},
        {"appVersion=App_5.2=x", "http://h/", "appVersion", "App_5.2=x", "h", "/", true, false, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        auto cookie = HTTPCookie::parseSetCookie(c.field, url(c.from), kNow);
        ASSERT_TRUE(cookie);
        EXPECT_EQ(cookie->name, c.name);
        EXPECT_EQ(cookie->value, c.value);
        EXPECT_EQ(cookie->domain, c.domain);
        EXPECT_EQ(cookie->path, c.path);
        EXPECT_EQ(cookie->hostOnly, c.hostOnly);
        EXPECT_EQ(cookie->secure, c.secure);
        EXPECT_EQ(cookie->httpOnly, c.httpOnly);
        // Presence is compared first, and a mismatch ends the test, so the dereferences below have
        // a value on both sides.
        ASSERT_EQ(cookie->expires.has_value(), c.expires.has_value());
        if (c.expires) {
            EXPECT_DOUBLE_EQ(cookie->expires->timeIntervalSince1970(), *c.expires);
        }
    }
}

TEST(HTTPCookie, RejectsFieldsThatAreNoCookieOrNameAForeignDomain) {
    // In turn: nothing, no equals sign, an empty name, an unrelated domain, a domain that ends the
    // host's text but not at a dot ("ank.example"), and a numeric address.
    for (const char* field : {"", "novalue", "=anonymous", "x=1; Domain=other.example", "x=1; Domain=ank.example",
                              "x=1; Domain=1.0.0.127"}) {
        SCOPED_TRACE(field);
        EXPECT_FALSE(HTTPCookie::parseSetCookie(field, url("http://bank.example/"), kNow));
    }
    EXPECT_FALSE(HTTPCookie::parseSetCookie("x=1; Domain=0.1", url("http://127.0.0.1/"), kNow));
}

TEST(HTTPCookie, ReadsTheDateFormatsServersSend) {
    // The first four rows write one instant in different ways, including a two-digit year, a
    // lower-case month and single-digit fields. The last four have no date, day 32, hour 25 and no
    // time of day, and must give no value rather than a corrected one.
    struct Case {
        const char* text;
        std::optional<double> seconds;
    } cases[] = {
        {"Wed, 21 Oct 2015 07:28:00 GMT", 1445412480.0},
        {"Wednesday, 21-Oct-15 07:28:00 GMT", 1445412480.0},
        {"Wed Oct 21 07:28:00 2015", 1445412480.0},
        {"21 oct 2015 7:28:0", 1445412480.0},
        {"Thu, 01 Jan 1970 00:00:00 GMT", 0.0},
        {"not a date", std::nullopt},
        {"Wed, 32 Oct 2015 07:28:00 GMT", std::nullopt},
        {"Wed, 21 Oct 2015 25:28:00 GMT", std::nullopt},
        {"Wed, 21 Oct 2015", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto date = net::parseCookieDate(c.text);
        ASSERT_EQ(date.has_value(), c.seconds.has_value());
        if (c.seconds) {
            EXPECT_DOUBLE_EQ(date->timeIntervalSince1970(), *c.seconds);
        }
    }
}

TEST(HTTPCookie, MatchesByHostPathAndScheme) {
    auto make = [](const char* name, const char* path, bool hostOnly, bool secure) {
        HTTPCookie cookie;
        cookie.name = name;
        cookie.value = "1";
        cookie.domain = "bank.example";
        cookie.path = path;
        cookie.hostOnly = hostOnly;
        cookie.secure = secure;
        return cookie;
    };
    HTTPCookie hostOnly = make("a", "/app", true, false);
    HTTPCookie domain = make("b", "/", false, false);
    HTTPCookie secure = make("c", "/", true, true);
    struct Case {
        const HTTPCookie* cookie;
        const char* url;
        bool matches;
    } cases[] = {
        {&hostOnly, "http://bank.example/app", true},
        {&hostOnly, "http://bank.example/app/deeper?q=1", true},
        {&hostOnly, "http://BANK.example/app/", true},
        {&hostOnly, "http://bank.example/application", false},
        {&hostOnly, "http://bank.example/", false},
        {&hostOnly, "http://www.bank.example/app", false},
        {&domain, "http://www.bank.example/x", true},
        {&domain, "http://notbank.example/x", false},
        {&secure, "https://bank.example/", true},
        {&secure, "http://bank.example/", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(c.cookie->matches(url(c.url)), c.matches);
    }
}

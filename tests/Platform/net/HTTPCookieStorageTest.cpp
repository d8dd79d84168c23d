/*
 * Checks cookie storage from direct edits up to real loads against a local server. The first tests
 * build their own storage and compare its content as sorted name=value texts; the file tests then
 * open a second storage on the same path to see what was written. The last two go through the
 * shared storage, which outlives a single test, so the load test clears it before and after its
 * work. Expiry is checked on a manual clock instead of by waiting.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/Clock.h"
#include "net/HTTPCookieStorage.h"
#include "net/URLConnection.h"
#include "support/TestServer.h"
#include "RecordingDelegate.h"

using net::HTTPCookie;
using net::HTTPCookieStorage;
using testsupport::TestReply;
using testsupport::TestServer;

namespace {

// Takes the parse result unchecked, so pass only text that parses as a URL.
core::URL url(const std::string& text) { return *core::URL::parse(text); }

// The path is the same on every call, which lets a test open a second storage on what the first
// one wrote. SOLVRA_HOME must be set, since a std::string can't be built from a null pointer.
std::string storeFile() { return std::string(std::getenv("SOLVRA_HOME")) + "/cookies-test.json"; }

// Pass std::nullopt as the expiry to get a session cookie. Path and flags keep the defaults of
// HTTPCookie, so a test that needs others sets them on the result.
HTTPCookie cookie(std::string name, std::string value, std::string domain = "bank.example",
                  std::optional<double> expires = 1'800'000'000.0) {
    HTTPCookie result;
    result.name = std::move(name);
    result.value = std::move(value);
    result.domain = std::move(domain);
    if (expires) result.expires = core::Date(*expires);
    return result;
}

// Sorting keeps the expectations independent of storage order. The order is by character: "a=2"
// comes before "appVersion=App_5.2" because '=' sorts before 'p'.
std::vector<std::string> names(const std::vector<HTTPCookie>& cookies) {
    std::vector<std::string> result;
    for (const auto& c : cookies) result.push_back(c.name + "=" + c.value);
    std::sort(result.begin(), result.end());
    return result;
}

using Names = std::vector<std::string>;

}  // namespace

TEST(HTTPCookieStorage, SetReplacesByNameDomainAndPathAndDeletesByName) {
    HTTPCookieStorage storage("");
    storage.setCookie(cookie("a", "1"));
    storage.setCookie(cookie("a", "2"));
    // The same name under another domain is another cookie, so this adds an entry where the line
    // before replaced a=1 with a=2.
    storage.setCookie(cookie("a", "other host", "web.example"));
    storage.setCookie(cookie("b", "1"));
    storage.setCookie(cookie("appVersion", "App_5.2"));
    EXPECT_EQ(names(storage.cookies()), (Names{"a=2", "a=other host", "appVersion=App_5.2", "b=1"}));

    // Deleting by name ignores the domain: both a=2 and a=other host go.
    storage.deleteCookiesNamed("a");
    EXPECT_EQ(names(storage.cookies()), (Names{"appVersion=App_5.2", "b=1"}));
    storage.deleteAllCookiesExceptNamed("appVersion");
    EXPECT_EQ(names(storage.cookies()), (Names{"appVersion=App_5.2"}));
    // The value differs from the stored App_5.2 and the cookie still goes, so the value is no part
    // of a cookie's identity.
    storage.deleteCookie(cookie("appVersion", "any value"));
    EXPECT_TRUE(storage.cookies().empty());
}

TEST(HTTPCookieStorage, AnswersCookiesForAURLAsOneHeaderField) {
    HTTPCookieStorage storage("");
    auto deep = cookie("deep", "1");
    deep.path = "/app/inner";
    storage.setCookie(cookie("root", "2"));
    storage.setCookie(deep);
    storage.setCookie(cookie("elsewhere", "3", "web.example"));
    // The path /app/inner/x lies under both cookies' paths. The longer path is sent first,
    // although root was stored before deep.
    auto fields = HTTPCookieStorage::requestHeaderFields(storage.cookiesForURL(url("http://bank.example/app/inner/x")));
    EXPECT_EQ(fields["cookie"], "deep=1; root=2");
    // With no matching cookie there is no header field at all, rather than one with an empty
    // value.
    EXPECT_TRUE(HTTPCookieStorage::requestHeaderFields(storage.cookiesForURL(url("http://none.example/"))).empty());
}

TEST(HTTPCookieStorage, ExpiredCookiesGoAndAnExpiredSetRemoves) {
    // The clock is installed before the cookies arrive because Max-Age counts from the current
    // time: short ends at 1'700'000'010 and long at 1'700'001'000. Advancing by 11 passes the
    // first end but not the second.
    auto clock = core::ManualClock::install(1'700'000'000);
    HTTPCookieStorage storage("");
    storage.setCookiesFromHeaderLines({{"Set-Cookie", "short=1; Max-Age=10"}, {"set-cookie", "long=2; Max-Age=1000"}},
                                      url("http://bank.example/"));
    EXPECT_EQ(names(storage.cookies()), (Names{"long=2", "short=1"}));
    clock->advance(11);
    EXPECT_EQ(names(storage.cookies()), (Names{"long=2"}));
    // A date in the past acts as a removal of the stored cookie with that name, not as a new
    // cookie with an empty value.
    storage.setCookiesFromHeaderLines({{"Set-Cookie", "long=; Expires=Thu, 01 Jan 1970 00:00:00 GMT"}},
                                      url("http://bank.example/"));
    EXPECT_TRUE(storage.cookies().empty());
}

TEST(HTTPCookieStorage, NeverPolicyStoresNothingFromResponses) {
    HTTPCookieStorage storage("");
    storage.setAcceptPolicy(HTTPCookieStorage::AcceptPolicy::Never);
    storage.setCookiesFromHeaderLines({{"Set-Cookie", "a=1"}}, url("http://bank.example/"));
    EXPECT_TRUE(storage.cookies().empty());
}

TEST(HTTPCookieStorage, PersistsCookiesWithAnExpiryButNotSessionCookies) {
    {
        // The inner scope destroys this storage before the next one opens, so the second can know
        // the cookie from the file alone.
        HTTPCookieStorage storage(storeFile());
        storage.setCookie(cookie("kept", "1"));
        storage.setCookie(cookie("session", "2", "bank.example", std::nullopt));
    }
    HTTPCookieStorage reopened(storeFile());
    EXPECT_EQ(names(reopened.cookies()), (Names{"kept=1"}));
    EXPECT_FALSE(std::filesystem::exists(storeFile() + ".tmp"));
}

TEST(HTTPCookieStorage, UnreadableFileGivesAnEmptyStorageThatStillWorks) {
    // The contents fail at different depths: text that is no JSON, JSON that is no array, and an
    // array whose entries are no cookies.
    for (const char* content : {"{not json", "{\"an\":\"object\"}", "[{\"name\":1}, 7, null]"}) {
        SCOPED_TRACE(content);
        std::ofstream(storeFile(), std::ios::trunc) << content;
        HTTPCookieStorage storage(storeFile());
        EXPECT_TRUE(storage.cookies().empty());
        storage.setCookie(cookie("a", "1"));
        // The first storage is still alive here, so setCookie itself must have written the file,
        // without waiting for the destructor.
        EXPECT_EQ(names(HTTPCookieStorage(storeFile()).cookies()), (Names{"a=1"}));
    }
}

TEST(HTTPCookieStorage, SharedStorageLivesInLibraryCookiesOfTheHome) {
    auto& shared = HTTPCookieStorage::shared();
    shared.setCookie(cookie("a", "1"));
    std::string home = std::getenv("SOLVRA_HOME");
    // rfind with position 0 finds the text at the very start or not at all, which makes this a
    // prefix test.
    EXPECT_EQ(shared.file().rfind(home + "/Library/Cookies/", 0), 0u) << shared.file();
    EXPECT_TRUE(std::filesystem::exists(shared.file()));
}

TEST(HTTPCookieStorage, CookiesSetByOneResponseAreSentWithTheNext) {
    TestServer server;
    TestReply login = TestReply::text("welcome");
    login.headers = {{"Set-Cookie", "session=abc; Path=/"}, {"Set-Cookie", "lang=nb; Max-Age=3600"}};
    server.route("/login", login);
    TestReply hop = TestReply::redirect("/account");
    // This cookie sits on the redirect reply itself, so it is lost unless cookies are taken from
    // intermediate replies too.
    hop.headers.emplace_back("Set-Cookie", "hop=1; Path=/");
    server.route("/hop", hop);
    server.route("/account", TestReply::text("balance"));

    HTTPCookieStorage::shared().deleteAllCookies();
    EXPECT_EQ(nettest::load(server.url("/login"))->body, "welcome");
    EXPECT_EQ(nettest::load(server.url("/hop"))->body, "balance");
    EXPECT_EQ(nettest::load(server.url("/account"))->body, "balance");
    // The paths are equally long, since lang gets "/" from /login by default, so the cookies go
    // out in the order they were set.
    EXPECT_EQ(server.lastRequest("/account").header("Cookie"), "session=abc; lang=nb; hop=1");

    auto noCookies = net::URLRequest::withURLString(server.url("/account"), 10);
    noCookies.setShouldHandleCookies(false);
    nettest::load(noCookies);
    EXPECT_FALSE(server.lastRequest("/account").hasHeader("Cookie"));

    auto sync = net::URLConnection::sendSynchronousRequest(net::URLRequest::withURLString(server.url("/account"), 10));
    EXPECT_TRUE(sync.succeeded());
    EXPECT_EQ(server.lastRequest("/account").header("Cookie"), "session=abc; lang=nb; hop=1");
    HTTPCookieStorage::shared().deleteAllCookies();
}

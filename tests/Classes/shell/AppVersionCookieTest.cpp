/*
 * Checks the cookie that carries the app version to the mobile bank's host: its content, its
 * expiry and how clean-ups tell it from other cookies. Each test has its own storage and a clock
 * set by hand. The clock is installed before any cookie is made, because the expiry is counted
 * from it and compared to the second.
 */
#include <gtest/gtest.h>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "core/Clock.h"
#include "core/Date.h"
#include "net/HTTPCookieStorage.h"
#include "shell/TUVCookieUtils.h"

namespace {

class AppVersionCookieTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = core::ManualClock::install(1'700'000'000);
        RMLocalizationSystem::sharedLocalSystem()->setLanguage("en");
    }
    net::HTTPCookie other(const std::string& name, const std::string& value) {
        net::HTTPCookie cookie;
        cookie.name = name;
        cookie.value = value;
        cookie.domain = "m.tuv.no";
        return cookie;
    }
    std::shared_ptr<core::ManualClock> clock;
    net::HTTPCookieStorage storage{""};
};

TEST_F(AppVersionCookieTest, IsSetForTheMobileBankHostWithTheBundleVersion) {
    // Starts from a policy that refuses cookies, so the check below shows that the call itself
    // changes it.
    storage.setAcceptPolicy(net::HTTPCookieStorage::AcceptPolicy::Never);
    TUVCookieUtils::setTUVAppVersionCookie(storage);
    EXPECT_EQ(storage.acceptPolicy(), net::HTTPCookieStorage::AcceptPolicy::Always);
    auto sent = storage.cookiesForURL(*core::URL::parse("https://m.tuv.no/segp/appo/logon"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "appVersion");
    EXPECT_EQ(sent[0].value, "TUVApp_iOS_5.2");
    EXPECT_EQ(sent[0].domain, "m.tuv.no");
    EXPECT_EQ(sent[0].path, "/");
    ASSERT_TRUE(sent[0].expires);
    EXPECT_EQ(sent[0].expires->timeIntervalSince1970(), 1'700'000'000 + 2629743);
    EXPECT_TRUE(storage.cookiesForURL(*core::URL::parse("https://www.tuv.no/")).empty());
}

TEST_F(AppVersionCookieTest, ASecondLaunchReplacesTheCookieAndMovesItsExpiry) {
    TUVCookieUtils::setTUVAppVersionCookie(storage);
    clock->advance(86400);
    TUVCookieUtils::setTUVAppVersionCookie(storage);
    auto cookies = storage.cookies();
    ASSERT_EQ(cookies.size(), 1u);
    // The clock moved one day, from 1'700'000'000 to 1'700'086'400, and the expiry moves with it.
    // The single cookie left shows that the second call replaced the first one.
    EXPECT_EQ(cookies[0].expires->timeIntervalSince1970(), 1'700'086'400 + 2629743);
}

TEST_F(AppVersionCookieTest, CleanUpsTellTheCookieApartByItsValue) {
    TUVCookieUtils::setTUVAppVersionCookie(storage);
    storage.setCookie(other("session", "abc"));
    // The marker stands in the middle of this value and the name differs, yet the cookie counts as
    // a version cookie. The first clean-up keeps it and the second removes it.
    storage.setCookie(other("copy", "x-TUVApp_iOS_4.0"));
    TUVCookieUtils::deleteCookiesExceptTUVAppVersionCookie(storage);
    auto kept = storage.cookies();
    ASSERT_EQ(kept.size(), 2u);
    for (const auto& cookie : kept) EXPECT_NE(cookie.value.find("TUVApp_iOS_"), std::string::npos);

    storage.setCookie(other("session", "abc"));
    TUVCookieUtils::deleteTUVAppVersionCookie(storage);
    ASSERT_EQ(storage.cookies().size(), 1u);
    EXPECT_EQ(storage.cookies()[0].name, "session");
}

TEST_F(AppVersionCookieTest, CookieCarriesTheVersionWithoutSeparator) {
    EXPECT_EQ(TUVCookieUtils::appVersionCookie("m.tuv.no", "5.2").value, "TUVApp_iOS_5.2");
}

}  // namespace

/*
 * Checks how the menu's applets are spread over pages and how their descriptors survive a keyed
 * archive. The main screen's height decides the page size, and applets() deals the registry onto
 * pages of that size, each found by a key holding its number. The screen is shared, so a test that
 * depends on the height sets it before asking for pages, and the fixture resets it afterwards. The
 * archive tests register the descriptor classes before they read anything back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/KeyedArchiver.h"
#include "core/KeyedUnarchiver.h"
#include "shell/APAppletWebWrapper.h"
#include "shell/BizApplet.h"
#include "ui/Screen.h"
#include "support/ResultTesting.h"

namespace {

// Applets are compared by title, because separate calls build separate objects whose pointers
// would never match.
std::vector<std::string> titles(const BizApplet::Page& page) {
    std::vector<std::string> names;
    for (const auto& applet : page) names.push_back(applet->appletTitle());
    return names;
}

class AppletRegistryTest : public ::testing::Test {
protected:
    void TearDown() override { ui::Screen::main().reset(); }
};

TEST_F(AppletRegistryTest, PageSizeFollowsTheScreenHeight) {
    ui::Screen::main().setTall(false);
    EXPECT_EQ(appletsPerPage(), 6);  // exactly 480 points is not taller than 480
    ui::Screen::main().setTall(true);
    EXPECT_EQ(appletsPerPage(), 9);
}

TEST_F(AppletRegistryTest, AppletsAreDealtOntoPagesNumberedFromTwo) {
    struct Case {
        bool tall;
        std::vector<size_t> sizes;  // pages 2, 3, ...
    };
    // The eleven applets fill a page of nine and leave two on a tall screen. On the other they
    // fill a page of six and leave five.
    for (const Case& c : {Case{true, {9, 2}}, Case{false, {6, 5}}}) {
        ui::Screen::main().setTall(c.tall);
        auto pages = BizApplet::applets();
        ASSERT_EQ(pages.size(), c.sizes.size()) << "tall " << c.tall;
        // Page numbers start at two, so there must be no key for page 1.
        EXPECT_EQ(pages.count("AppletsPage1Key"), 0u);
        std::vector<std::string> all;
        for (size_t i = 0; i < c.sizes.size(); ++i) {
            // The first page dealt, at index 0, gets the number 2, the next one 3.
            auto key = BizApplet::pageKey(int(i) + BizApplet::kFirstPageNumber);
            // The key has to be known to exist before the lookups below, since pages[key] would
            // quietly add an empty page for a missing one.
            ASSERT_EQ(pages.count(key), 1u) << key;
            EXPECT_EQ(pages[key].size(), c.sizes[i]) << key;
            for (auto& title : titles(pages[key])) all.push_back(title);
        }
        EXPECT_EQ(all, titles(BizApplet::registry()));  // registry order across the pages
    }
}

TEST_F(AppletRegistryTest, RegistryHoldsElevenAppletsAndOneWebApplet) {
    auto registry = BizApplet::registry();
    ASSERT_EQ(registry.size(), 11u);
    EXPECT_EQ(registry.front()->appletTitle(), "MainMenuMapKey");
    EXPECT_EQ(registry.front()->appletClassName(), "AIMapViewController");
    EXPECT_EQ(registry.front()->appletNibName(), "AIMapViewController");
    int webApplets = 0;
    for (const auto& applet : registry) {
        // The cast is null for a plain descriptor. Those are checked for the ordinary navigation
        // style and skipped, so the rest of the loop sees web applets only.
        auto web = std::dynamic_pointer_cast<APAppletWebWrapper>(applet);
        if (!web) {
            EXPECT_EQ(applet->appletPresentationStyle(), AppletPresentationInNavigation) << applet->appletTitle();
            continue;
        }
        ++webApplets;
        EXPECT_EQ(web->appletTitle(), "MainMenuPensionKey");
        EXPECT_EQ(web->appletIconName(), "TuvPensjonIcon");
        EXPECT_EQ(web->appletURLKey(), "MobileBankPensionKey");
        EXPECT_EQ(web->appletWebTitle(), "MainMenuPensionKey");
        // The web applet leaves the app for the system browser, unlike the other ten, which open
        // in the navigation stack.
        EXPECT_EQ(web->appletPresentationStyle(), AppletPresentationSystemBrowser);
    }
    EXPECT_EQ(webApplets, 1);
}

TEST_F(AppletRegistryTest, EachCallBuildsIndependentPages) {
    auto first = BizApplet::applets();
    auto second = BizApplet::applets();
    ASSERT_EQ(titles(first.begin()->second), titles(second.begin()->second));
    // Changes both an applet and the page that holds it. The new title would show in the second
    // result if the applets were shared, and the shorter page if the pages were.
    first.begin()->second.front()->setAppletTitle("Changed");
    first.begin()->second.pop_back();
    EXPECT_EQ(second.begin()->second.front()->appletTitle(), "MainMenuMapKey");
    // No height is set in this test, so six is a full first page on a screen that is not tall.
    EXPECT_EQ(second.begin()->second.size(), 6u);
}

TEST_F(AppletRegistryTest, PageKeysReadBackTheirNumber) {
    EXPECT_EQ(BizApplet::pageKey(12), "AppletsPage12Key");
    EXPECT_EQ(BizApplet::pageNumberOfKey("AppletsPage12Key"), 12);
    // The prefix, the digits and the ending must all match exactly. Missing digits, a missing
    // ending, an extra letter after it or a missing start each give -1, which is no valid page
    // number.
    for (const char* other : {"AppletsPageKey", "AppletsPage3", "AppletsPage3Keys", "Page3Key", ""})
        EXPECT_EQ(BizApplet::pageNumberOfKey(other), -1) << other;
}

// An archive written elsewhere under the descriptor's class names and keys; `urlKey` left out
// stands for an old web descriptor's archive.
class ForeignDescriptor : public core::Archivable {
public:
    ForeignDescriptor(std::string name, bool withURLKey) : name_(std::move(name)), withURLKey_(withURLKey) {}
    // The archive records this name instead of the test class's own, so the reader builds the real
    // descriptor registered under it.
    std::string className() const override { return name_; }
    void encode(core::KeyedArchiver& coder) const override {
        coder.encode("tuvAppletTitle", core::Value("MainMenuPensionKey"));
        coder.encode("tuvAppletIconName", core::Value("TuvPensjonIcon"));
        coder.encode("tuvAppletNibName", core::Value("AIWebViewController"));
        coder.encode("tuvAppletClassName", core::Value("AIWebViewController"));
        // Written as a bare number, which pins the stored value: 3 must read back as
        // AppletPresentationWebInNavigationNoButtons.
        coder.encode("tuvAppletPresentationStyle", core::Value(3));
        if (withURLKey_) coder.encode("tuvAppletUrlKey", core::Value("MobileBankPensionKey"));
        coder.encode("tuvAppletWebTitle", core::Value("MainMenuPensionKey"));
    }
    // Objects of this class are only written. Reading goes to the registered descriptor class, so
    // this is not needed.
    bool decode(core::KeyedUnarchiver&) override { return false; }

private:
    std::string name_;
    bool withURLKey_;
};

// Archives the object and reads it back as the named class. Each step reports its own error text,
// and a failure in either gives null, so callers check the result before using it. EXPECT is used
// because gtest's ASSERT macros cannot return from a function that has a result.
template <class T>
std::shared_ptr<T> roundTrip(const std::shared_ptr<const core::Archivable>& object, const char* className) {
    auto data = core::KeyedArchiver::archivedData(object);
    EXPECT_TRUE(data) << testsupport::errorText(data);
    if (!data) return nullptr;
    auto read = core::KeyedUnarchiver::unarchiveObject<T>(*data, className);
    EXPECT_TRUE(read) << testsupport::errorText(read);
    return std::move(read).valueOr(nullptr);
}

TEST_F(AppletRegistryTest, DescriptorsRoundTripThroughKeyedArchives) {
    APAppletWrapper::registerArchivableClasses();
    int web = 0;
    for (const auto& [key, page] : BizApplet::applets()) {
        for (const auto& applet : page) {
            SCOPED_TRACE(applet->appletTitle());
            // Null for a plain descriptor. It decides which class name the archive must carry and
            // whether the two web fields are compared as well.
            auto* original = dynamic_cast<APAppletWebWrapper*>(applet.get());
            auto read = roundTrip<APAppletWrapper>(applet, original ? "APAppletWebWrapper" : "APAppletWrapper");
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(read->className(), applet->className());
            EXPECT_EQ(read->appletTitle(), applet->appletTitle());
            EXPECT_EQ(read->appletIconName(), applet->appletIconName());
            EXPECT_EQ(read->appletNibName(), applet->appletNibName());
            EXPECT_EQ(read->appletClassName(), applet->appletClassName());
            EXPECT_EQ(read->appletPresentationStyle(), applet->appletPresentationStyle());
            if (original) {
                ++web;
                auto* copy = dynamic_cast<APAppletWebWrapper*>(read.get());
                ASSERT_NE(copy, nullptr);
                EXPECT_EQ(copy->appletURLKey(), original->appletURLKey());
                EXPECT_EQ(copy->appletWebTitle(), original->appletWebTitle());
            }
        }
    }
    // Makes sure the web branch ran exactly once. Without this count the test would pass even if
    // no web descriptor had been found.
    EXPECT_EQ(web, 1);
}

TEST_F(AppletRegistryTest, ArchivesAreReadByTheirKeysAndAWebArchiveWithoutAddressKeyOpensTheMobileBank) {
    APAppletWrapper::registerArchivableClasses();
    // The archive holds the web keys too, but a plain descriptor reads only its own and is not
    // disturbed by the others.
    auto plain = roundTrip<APAppletWrapper>(std::make_shared<ForeignDescriptor>("APAppletWrapper", true), "APAppletWrapper");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->appletTitle(), "MainMenuPensionKey");
    EXPECT_EQ(plain->appletIconName(), "TuvPensjonIcon");
    EXPECT_EQ(plain->appletNibName(), "AIWebViewController");
    EXPECT_EQ(plain->appletClassName(), "AIWebViewController");
    EXPECT_EQ(plain->appletPresentationStyle(), AppletPresentationWebInNavigationNoButtons);

    for (bool withURLKey : {true, false}) {
        auto webRead = roundTrip<APAppletWebWrapper>(std::make_shared<ForeignDescriptor>("APAppletWebWrapper", withURLKey),
                                                     "APAppletWebWrapper");
        ASSERT_NE(webRead, nullptr);
        // Without the stored address key the descriptor falls back to "MobileBankURLKey". The
        // titles checked below are read as usual in both rounds, so one missing key does not make
        // the archive unreadable.
        EXPECT_EQ(webRead->appletURLKey(), withURLKey ? "MobileBankPensionKey" : "MobileBankURLKey");
        EXPECT_EQ(webRead->appletWebTitle(), "MainMenuPensionKey");
        EXPECT_EQ(webRead->appletTitle(), "MainMenuPensionKey");
    }
}

}  // namespace

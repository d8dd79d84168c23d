#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/APAppletWebWrapper.h"
#include "shell/BizApplet.h"
#include "ui/Screen.h"

namespace {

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
    for (const Case& c : {Case{true, {9, 2}}, Case{false, {6, 5}}}) {
        ui::Screen::main().setTall(c.tall);
        auto pages = BizApplet::applets();
        ASSERT_EQ(pages.size(), c.sizes.size()) << "tall " << c.tall;
        EXPECT_EQ(pages.count("AppletsPage1Key"), 0u);
        std::vector<std::string> all;
        for (size_t i = 0; i < c.sizes.size(); ++i) {
            auto key = BizApplet::pageKey(int(i) + BizApplet::kFirstPageNumber);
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
        EXPECT_EQ(web->appletPresentationStyle(), AppletPresentationSystemBrowser);
    }
    EXPECT_EQ(webApplets, 1);
}

TEST_F(AppletRegistryTest, EachCallBuildsIndependentPages) {
    auto first = BizApplet::applets();
    auto second = BizApplet::applets();
    ASSERT_EQ(titles(first.begin()->second), titles(second.begin()->second));
    first.begin()->second.front()->setAppletTitle("Changed");
    first.begin()->second.pop_back();
    EXPECT_EQ(second.begin()->second.front()->appletTitle(), "MainMenuMapKey");
    EXPECT_EQ(second.begin()->second.size(), 6u);
}

TEST_F(AppletRegistryTest, PageKeysReadBackTheirNumber) {
    EXPECT_EQ(BizApplet::pageKey(12), "AppletsPage12Key");
    EXPECT_EQ(BizApplet::pageNumberOfKey("AppletsPage12Key"), 12);
    for (const char* other : {"AppletsPageKey", "AppletsPage3", "AppletsPage3Keys", "Page3Key", ""})
        EXPECT_EQ(BizApplet::pageNumberOfKey(other), -1) << other;
}

}  // namespace

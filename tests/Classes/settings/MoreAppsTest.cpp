/*
 * Checks how a feed of other apps becomes a filtered, numbered list, how downloaded images find
 * their app, and how the list screen groups apps by what the URL opener can open. Most tests hand
 * the XML straight to the model and read back its apps and a delegate's counters. Where a fetch is
 * made, it is sent to a closed port so that it fails without reaching a server. The opener belongs
 * to the shared application: a test sets what it can open before it asks for sections or taps an
 * app.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Libraries/VuzoRed/TrackingRecorder.h"
#include "LocalizationSystem/RMLocalizationSystem.h"
#include "VuzoRed/TrackingPathConstants.h"
#include "ZIRaradoroz/RMIconDownloader.h"
#include "core/NotificationCenter.h"
#include "core/RunLoop.h"
#include "settings/MoreAppsModel.h"
#include "settings/MoreAppsViewcontroller.h"
#include "settings/SettingsClasses.h"
#include "support/ClosedPort.h"
#include "ui/AlertView.h"
#include "ui/Label.h"
#include "ui/Application.h"
#include "ui/RecordingURLOpener.h"

namespace {

// Counts the calls the model makes. The constructor's flag decides whether it claims to support
// the failure call, which is optional for a delegate. With false, a failure has to arrive as "data
// ready" and failed stays 0.
class Listener : public MoreAppsModelDelegate {
public:
    explicit Listener(bool answersFailure) : answersFailure_(answersFailure) {}
    void moreAppsDataReady() override { ++ready; }
    void setImageForAppAtIndex(const std::shared_ptr<gfx::Image>&, std::size_t) override {}
    void imageUpdated() override { ++images; }
    void moreAppsDataDownloadFailed() override { ++failed; }
    bool respondsToMoreAppsDataDownloadFailed() const override { return answersFailure_; }
    int ready = 0, images = 0, failed = 0;

private:
    bool answersFailure_;
};

// Builds one app entry. The description is the title followed by " text", which later checks rely
// on, and the scheme is empty unless given. The arguments go in unescaped, so they must not
// contain characters that are special in XML.
std::string appElement(const std::string& title, const std::string& iphone, const std::string& bundleId,
                       const std::string& scheme = "", const std::string& store = "https://apps.tuv.no/x") {
    return "<app><title>" + title + "</title><description>" + title + " text</description><URLScheme>" + scheme +
           "</URLScheme><itunesLink>" + store + "</itunesLink><iphone>" + iphone + "</iphone><bundleId>" + bundleId +
           "</bundleId></app>";
}

core::Data bytes(const std::string& text) { return core::Data(text.begin(), text.end()); }

class MoreAppsTest : public ::testing::Test {
protected:
    // The application is reset first and then given this test's opener, which can open nothing
    // until a test allows a scheme. English is set because the section headers are compared as
    // text.
    void SetUp() override {
        ui::Application::shared().reset();
        ui::Application::shared().setURLOpener(opener);
        RMLocalizationSystem::sharedLocalSystem()->setLanguage("en");
        SettingsClasses::registerAll();
        model->setDelegate(listener);
    }
    void TearDown() override {
        ui::AlertView::dismissAllWithoutNotifying();
        ui::Application::shared().reset();
    }
    // Wraps the entries in the root element and gives them to the model as if downloaded. A second
    // feed replaces the apps of the first.
    void feed(const std::string& apps) { model->setData(bytes("<apps>" + apps + "</apps>")); }
    std::vector<std::string> titles(const std::vector<std::shared_ptr<Application>>& apps) const {
        std::vector<std::string> out;
        for (const auto& app : apps) out.push_back(app->title());
        return out;
    }
    // Calls the model's download callback directly with a small blank image. The address is the
    // same every time, so the key alone can tell the model where the image belongs.
    void arrive(const std::string& key) {
        auto downloader = RMIconDownloader::initWithURLString("https://www.tuv.no/x.png", key);
        model->imageDownloaded(gfx::Image::blank(4, 4), key, *downloader);
    }

    std::shared_ptr<ui::RecordingURLOpener> opener = std::make_shared<ui::RecordingURLOpener>();
    std::shared_ptr<MoreAppsModel> model = std::make_shared<MoreAppsModel>();
    std::shared_ptr<Listener> listener = std::make_shared<Listener>(true);
};

// Of the six entries three stay. "Own" carries this app's bundle id, and "Tablet" and "Flag two"
// have a phone flag other than 1. "Bedrift" stays because the space after its 1 is ignored, and
// the last entry because its second flag counts.
TEST_F(MoreAppsTest, OnlyPhoneAppsThatAreNotThisAppAreListedInFeedOrderWithTheirPositions) {
    feed(appElement("Own", "1", "no.tuv.solvra") + appElement("Tablet", "0", "no.tuv.tablet") +
         appElement("Aksjer", "1", "no.tuv.aksjer") + appElement("Flag two", "2", "no.tuv.two") +
         appElement("Bedrift", "1 ", "no.tuv.bedrift") +
         // Of two children with one name the last counts.
         "<app><title>First</title><title>Sparemål</title><iphone>0</iphone><iphone>1</iphone></app>");
    EXPECT_EQ(titles(model->apps()), (std::vector<std::string>{"Aksjer", "Bedrift", "Sparemål"}));
    // Ids are given after filtering: "Bedrift" is fifth in the feed but gets id 1.
    for (unsigned i = 0; i < model->apps().size(); ++i) EXPECT_EQ(model->apps()[i]->appId(), i);
    EXPECT_EQ(model->apps()[0]->shortDescription(), "Aksjer text");
    EXPECT_EQ(listener->ready, 1);
    EXPECT_EQ(listener->failed, 0);
}

TEST_F(MoreAppsTest, AFeedWithoutUsableAppsOrAFailedFetchReachesTheFailureOrElseDataReady) {
    // The feed is well formed but its one entry is this app itself, so the list ends up empty.
    // That counts as a failure just as unreadable XML does below.
    feed(appElement("Own", "1", "no.tuv.solvra"));
    EXPECT_TRUE(model->apps().empty());
    EXPECT_EQ(listener->failed, 1);
    model->setData(bytes("not xml <<<"));
    EXPECT_EQ(listener->failed, 2);

    // A delegate without the failure operation hears "data ready" of a failed fetch.
    auto plain = std::make_shared<Listener>(false);
    auto unreachable = std::make_shared<MoreAppsModel>();
    // Nothing listens on the port, so the connection is refused at once and the test needs no
    // network.
    unreachable->setURLString("http://127.0.0.1:" + std::to_string(testsupport::closedPort()) + "/apper.xml");
    unreachable->setDelegate(plain);
    unreachable->getData();
    // The result comes back through the run loop, which therefore has to be turned until the
    // delegate has been called. The limit keeps a missing call from hanging the test.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return plain->ready > 0; }, 20));
    EXPECT_EQ(plain->failed, 0);
    // No alert: the list stays empty without a message.
    EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
}

TEST_F(MoreAppsTest, ImagesReachTheAppTheirKeyNamesWhateverTheOrder) {
    // The first app is written out by hand because it needs a test link, which is what gives it a
    // preview to receive an image.
    feed("<app><title>A</title><iphone>1</iphone><testlinks><testlink><title>P</title></testlink></testlinks></app>" +
         appElement("B", "1", "no.tuv.b"));
    ASSERT_EQ(model->apps().size(), 2u);
    const auto& a = model->apps()[0];
    const auto& b = model->apps()[1];
    // The number in the key is the app's position: "icon1" goes to the second app and leaves the
    // first without an icon. In "app0image2" the first number is the app and the second the image.
    arrive("icon1");
    EXPECT_NE(b->icon(), nullptr);
    EXPECT_EQ(a->icon(), nullptr);
    arrive("icon0");
    arrive("app0image2");
    arrive("app0image0");
    // Images 2 and 0 have arrived and image 1 has not. The size is 2, so it counts the images
    // present and leaves no gap for the missing one.
    EXPECT_EQ(a->images().size(), 2u);
    arrive("0preview0");
    EXPECT_NE(a->applicationPreviews()[0].icon, nullptr);
    // Past the apps or the previews: ignored.
    arrive("icon7");
    // There are two apps, so position 2 is the first one past the end.
    arrive("app2image0");
    arrive("0preview3");
    EXPECT_EQ(b->images().size(), 0u);
    // Eight images came in, five that found a place and three that were ignored. The delegate
    // hears of each of them, used or not.
    EXPECT_EQ(listener->images, 8);
}

TEST_F(MoreAppsTest, SectionsFollowWhatTheDesktopCanOpenAtEachReload) {
    // "Kort" has no scheme, so it can never be seen as installed and stays in the last section
    // whatever the opener allows.
    feed(appElement("Aksjer", "1", "no.tuv.aksjer", "no.tuv.aksjer") +
         appElement("Bedrift", "1", "no.tuv.bedrift", "no.tuv.bedrift") + appElement("Kort", "1", "no.tuv.kort"));
    struct Case {
        std::vector<std::string> schemes;
        std::vector<bool> installed;
        std::vector<std::vector<std::string>> titles;
    };
    // Each case lists the schemes that can be opened, then the installed flag and the titles of
    // each expected section. A section without apps is left out, so with nothing installed there
    // is one section and not an empty one before it.
    const std::vector<Case> cases = {
        {{}, {false}, {{"Aksjer", "Bedrift", "Kort"}}},
        {{"no.tuv.aksjer"}, {true, false}, {{"Aksjer"}, {"Bedrift", "Kort"}}},
        {{"no.tuv.aksjer", "no.tuv.bedrift"}, {true, false}, {{"Aksjer", "Bedrift"}, {"Kort"}}},
    };
    for (const auto& c : cases) {
        // A new opener for each case, so that schemes allowed earlier do not carry over. The model
        // stays the same throughout, which shows that the grouping is worked out at each call.
        opener = std::make_shared<ui::RecordingURLOpener>();
        for (const auto& scheme : c.schemes) opener->setCanOpenScheme(scheme, true);
        ui::Application::shared().setURLOpener(opener);
        auto sections = MoreAppsViewcontroller::sectionsOf(*model);
        ASSERT_EQ(sections.size(), c.titles.size());
        for (std::size_t s = 0; s < sections.size(); ++s) {
            EXPECT_EQ(sections[s].installed, c.installed[s]);
            EXPECT_EQ(titles(sections[s].apps), c.titles[s]);
        }
    }
    // Every accepted app installed: one section, headed as installed.
    feed(appElement("Aksjer", "1", "no.tuv.aksjer", "no.tuv.aksjer"));
    auto sections = MoreAppsViewcontroller::sectionsOf(*model);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_TRUE(sections[0].installed);
}

TEST_F(MoreAppsTest, ATapOpensTheAppTheDesktopCanOpenElseItsHttpsStorePage) {
    TrackingRecorder tracking;
    feed(appElement("Aksjer", "1", "no.tuv.aksjer", "no.tuv.aksjer", "https://apps.tuv.no/aksjer") +
         appElement("Sparemål", "1", "no.tuv.sparemal", "no.tuv.sparemal", "https://apps.tuv.no/sparemal") +
         appElement("Kort", "1", "no.tuv.kort", "", "https://apps.tuv.no/kort") +
         appElement("Plain", "1", "no.tuv.plain", "", "http://apps.tuv.no/plain") +
         appElement("Odd", "1", "no.tuv.odd", "javascript:alert(1)//", "https://apps.tuv.no/odd"));
    // Both the one app scheme and "https" have to be allowed, since store pages go through the
    // same opener.
    opener->setCanOpenScheme("no.tuv.aksjer", true);
    opener->setCanOpenScheme("https", true);
    for (const auto& app : model->apps()) app->switchToApplication();
    // Sparemål's scheme is not one the desktop can open: its store page instead. A scheme that is
    // no scheme is never opened; a store link that is not https neither.
    EXPECT_EQ(opener->openedURLs(), (std::vector<std::string>{"no.tuv.aksjer://", "https://apps.tuv.no/sparemal",
                                                              "https://apps.tuv.no/kort", "https://apps.tuv.no/odd"}));
    const std::string root = std::string("page ") + TrackingRootPath + "/Startside/Innstillinger/MoreApps";
    // Five taps give five records but only four opened addresses. The tap on "Plain" is recorded
    // as a store page although its http link is not opened.
    EXPECT_EQ(tracking.records(), (std::vector<std::string>{root + "/App", root + "/AppStore/", root + "/AppStore/",
                                                            root + "/AppStore/", root + "/AppStore/"}));
}

TEST_F(MoreAppsTest, TheOpenScreenMovesAnAppInstalledMeanwhileAtTheNextReturnToTheForeground) {
    // The feed's host leads nowhere here: the screen's own fetch fails, and the test hands it the feed.
    setenv("SOLVRA_CONNECT_TO", ("www.tuv.no:443:127.0.0.1:" + std::to_string(testsupport::closedPort())).c_str(), 1);
    auto screen = std::make_shared<MoreAppsViewcontroller>();
    // The screen is not presented by anything here, so its view is loaded and its appearance
    // announced by hand, in the order a real presentation would use.
    screen->view();
    screen->viewWillAppear(false);
    screen->model()->setData(bytes("<apps>" + appElement("Aksjer", "1", "no.tuv.aksjer", "no.tuv.aksjer") +
                                   appElement("Kort", "1", "no.tuv.kort") + "</apps>"));
    auto& table = *screen->moreAppsTableView();
    // Reads the header's text from its last subview. A header without subviews, or with something
    // other than a label there, gives an empty text, so the comparison fails instead of the test
    // crashing.
    auto headerText = [&](std::size_t section) {
        auto header = screen->tableViewViewForHeaderInSection(table, section);
        auto label = header->subviews().empty() ? nullptr : std::dynamic_pointer_cast<ui::Label>(header->subviews().back());
        return label ? label->text() : std::string();
    };
    ASSERT_EQ(screen->numberOfSectionsInTableView(table), 1u);
    EXPECT_EQ(headerText(0), "More apps from Tuv");
    auto row = screen->tableViewCellForRowAtIndexPath(table, ui::IndexPath::forRow(0, 0));
    auto cell = std::dynamic_pointer_cast<MoreAppsTableViewCell>(row);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->titleLabel()->text(), "Aksjer");
    EXPECT_EQ(cell->descriptionLabel()->text(), "Aksjer text");

    opener->setCanOpenScheme("no.tuv.aksjer", true);
    EXPECT_EQ(screen->numberOfSectionsInTableView(table), 1u);  // not before the reload
    // Returning to the foreground makes the screen group its apps again. Until then it keeps the
    // sections of its last reload, even though the opener's answer has already changed.
    core::NotificationCenter::defaultCenter().post(ui::Application::kWillEnterForegroundNotification);
    ASSERT_EQ(screen->numberOfSectionsInTableView(table), 2u);
    EXPECT_EQ(headerText(0), "Installed");
    EXPECT_EQ(headerText(1), "More apps from Tuv");
    // Lets queued work finish while the screen and the redirected address are still there.
    core::RunLoop::main().runUntilIdle();
    unsetenv("SOLVRA_CONNECT_TO");
}

}  // namespace

/*
 * Runs the whole way of picking a person: the chooser opens the picker, the sign-in goes out to a
 * web page and back through the app's URL handling, and the friends are listed, searched and
 * picked. The picked person comes back through a delegate that records it, and is then shown in
 * the editor. Besides reading the views, the test measures pixels of the rendered pictures, to
 * show that text and rows are really drawn. The steps build on one another, so a failed ASSERT
 * ends the journey.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <regex>
#include <string>

#include "Classes/persons/MemoryKeychain.h"
#include "LocalizationSystem/RMLocalizationSystem.h"
#include "VuzoRed/APCoreData.h"
#include "core/RunLoop.h"
#include "core/Substrings.h"
#include "core/UserDefaults.h"
#include "currency-and-locations/BizCurrencyUpdater.h"
#include "currency-and-locations/CurrencyLaunchHooks.h"
#include "host/Driver.h"
#include "host/HeadlessHost.h"
#include "net/ManualReachability.h"
#include "net/Reachability.h"
#include "net/URLConnection.h"
#include "persons/AIPersonEditViewController.h"
#include "persons/AIPersonPickerViewController.h"
#include "persons/BizMessage.h"
#include "persons/BizMessageFacebook.h"
#include "persons/BizPersonCache.h"
#include "persons/PersonsLaunchHooks.h"
#include "shell/AIMenuViewController.h"
#include "shell/BizLanguage.h"
#include "shell/SolvraAppDelegate.h"
#include "support/DemoPeers.h"
#include "support/TemporaryHome.h"
#include "ui/AlertView.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/InterfaceLoader.h"
#include "ui/NavigationController.h"
#include "ui/Responder.h"
#include "ui/Screen.h"

namespace {

// Receives the pick from the chooser. Counting the calls lets the test tell one answer from a
// repeated one, which the stored person alone would not show.
struct ChosenPerson : BizMessageDelegate {
    std::shared_ptr<APPerson> person;
    int calls = 0;
    void didSelectPerson(const std::shared_ptr<APPerson>& chosen) override {
        person = chosen;
        ++calls;
    }
};

// The plain mean of the three colour channels, rounded down, with alpha ignored: 10, 20 and 31
// give 61 / 3 = 20.
int brightness(const gfx::PixelRGBA& pixel) { return (pixel.r + pixel.g + pixel.b) / 3; }

// The darkest pixel of a band of a picture at scale 2, in points.
int darkestIn(const gfx::Image& image, double x, double y, double width, double height) {
    // Starts at the brightest value, so a band without pixels gives 255 and fails the checks that
    // look for dark text.
    int darkest = 255;
    // Points are doubled to pixels and the end is exclusive: x 20 with width 280 reads pixels 40
    // to 599. The band has to lie within the picture, as no bounds are checked here.
    for (int py = static_cast<int>(y * 2); py < static_cast<int>((y + height) * 2); ++py)
        for (int px = static_cast<int>(x * 2); px < static_cast<int>((x + width) * 2); ++px)
            darkest = std::min(darkest, brightness(image.pixel(px, py)));
    return darkest;
}

// Picking a person from the Facebook friends the demo server serves, and editing the pick, as
// a customer does it; the sign-in goes through the demo's sign-in page and back into the app.
class PersonJourneyTest : public ::testing::Test {
protected:
    // Clears the process-wide state left by earlier tests, then installs the hooks before the test
    // launches the app.
    void SetUp() override {
        ui::Application::shared().reset();
        ui::Animator::reset();
        ui::Responder::resetFirstResponder();
        ui::AlertView::dismissAllWithoutNotifying();
        // English goes both into the stored language list and into the localization system, so the
        // two agree.
        core::UserDefaults::standard()->setArray({core::Value("en")}, BizLanguage::kAppleLanguagesKey);
        RMLocalizationSystem::sharedLocalSystem()->setLanguage("en");
        driver.clock()->setNow(static_cast<double>(std::time(nullptr)));
        APCoreData::sharedInstance()->resetInstance();
        BizPersonCache::resetSharedInstance();
        CurrencyLaunchHooks::install();
        PersonsLaunchHooks::install();
        // A phone with a network: the probe host resolves nowhere here.
        net::Reachability::setShared(std::make_shared<net::ManualReachability>(true));
        // The browser the sign-in opens is this test, which follows the page's button.
        BizMessageFacebook::setSharedInstance(BizMessageFacebook::make(
            std::make_shared<personstest::MemoryKeychain>(), [this](const core::URL& url) {
                // Keeps the address for signInThroughTheDemoPage and reports it as opened. The
                // callback holds this fixture, so TearDown has to take the shared object away
                // before the fixture is gone.
                dialog = url;
                return true;
            }));
    }
    // The shared objects set for this test are removed and the singletons emptied, so that the
    // next test starts without this one's person, friends or network state.
    void TearDown() override {
        BizCurrencyUpdater::sharedInstance()->stopUpdating();
        ui::AlertView::dismissAllWithoutNotifying();
        BizMessageFacebook::setSharedInstance(nullptr);
        net::Reachability::setShared(nullptr);
        ui::Application::shared().reset();
        ui::Screen::main().reset();
        APCoreData::sharedInstance()->resetInstance();
        BizPersonCache::resetSharedInstance();
    }
    // Animations are finished first so that pixel probes see the final layout. The picture is
    // saved as a file and also returned from memory; a failed save is reported but does not stop
    // the test.
    std::shared_ptr<gfx::Image> screenshot(const std::string& name) {
        driver.finishAnimations();
        EXPECT_TRUE(driver.screenshot(testsupport::artifactPath(name))) << name;
        return headless.snapshot();
    }
    // Follows the button of the sign-in page the app opened, as the browser would.
    bool signInThroughTheDemoPage() {
        // Empty as long as the app has not asked for the sign-in page, for instance when the login
        // button was not tapped.
        if (!dialog) return false;
        auto page = net::URLConnection::sendSynchronousRequest(net::URLRequest::withURLString(dialog->absoluteString(), 10));
        const std::string html(page.data.begin(), page.data.end());
        std::smatch found;
        // The status is checked before the search. The group takes all of the link up to its
        // closing quote, and relies on href directly following the id in the page.
        if (page.statusCode() != 200 || !std::regex_search(html, found, std::regex("id=\"allow\" href=\"([^\"]*)\"")))
            return false;
        // The link is HTML text, so its ampersands are escaped: a=1&amp;b=2 has to become a=1&b=2
        // before it is parsed as a URL.
        auto back = core::URL::parse(core::replaceAll(found[1].str(), "&amp;", "&"));
        return back && ui::Application::shared().handleOpenURL(*back);
    }
    // Looks at the visible cells alone and wants the exact text, so null may just mean that the
    // row is scrolled out of sight.
    std::shared_ptr<ui::View> rowShowing(ui::TableView& table, const std::string& text) {
        for (const auto& cell : table.visibleCells())
            if (cell->textLabel() && cell->textLabel()->text() == text) return cell;
        return nullptr;
    }

    host::Driver driver;
    host::HeadlessHost headless{host::HeadlessHost::Options{false, 2}};
    // Held by value, so the peers exist before SetUp runs and are still there during TearDown.
    testsupport::DemoPeers demo;
    std::optional<core::URL> dialog;
    std::shared_ptr<SolvraAppDelegate> delegate = std::make_shared<SolvraAppDelegate>();
    std::shared_ptr<ChosenPerson> chosen = std::make_shared<ChosenPerson>();
};

TEST_F(PersonJourneyTest, PickAFacebookFriendAfterSigningInAndEditThePick) {
    ASSERT_TRUE(headless.launch(delegate));
    driver.runUntilIdle();
    auto root = delegate->menuViewController()->navigationController();
    ASSERT_NE(root, nullptr);

    // The chooser with the Facebook source only opens the picker at once: not signed in yet.
    auto chooser = BizMessage::sharedInstance();
    chooser->setViewToPresentePickerIn(root);
    chooser->setDelegate(chosen);
    chooser->showActionSheetWithButtons(BizMessagePersonSourceFacebook, 0);
    driver.finishAnimations();
    // The picker sits inside a navigation controller of its own, which is what root presents.
    auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(root->presentedViewController());
    ASSERT_NE(navigation, nullptr);
    auto picker = std::dynamic_pointer_cast<AIPersonPickerViewController>(navigation->topViewController());
    ASSERT_NE(picker, nullptr);
    ASSERT_FALSE(picker->loginButton()->isHidden());
    auto login = screenshot("e2e-person-picker-login.png");
    ASSERT_NE(login, nullptr);
    // The band runs from 174 to 234 points down. A blank background would stay bright, so one
    // pixel under 120 is proof of drawn text.
    EXPECT_LT(darkestIn(*login, 20, 64 + 110, 280, 60), 120) << "the reminder's text shows";

    // The login button opens the sign-in page; its button returns to the app, the friends load.
    ASSERT_TRUE(driver.tap(picker->loginButton()));
    ASSERT_TRUE(signInThroughTheDemoPage());
    // The content has no value until the friends have arrived; the run loop has to turn meanwhile
    // for the answer to be handled.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return picker->content().has_value(); }, 20));
    driver.runUntilIdle();
    EXPECT_TRUE(picker->loginButton()->isHidden());
    auto& table = *picker->personsTableView();
    // Letters without a section are left out, such as D and P, and Ø and Å follow V as in the
    // Norwegian alphabet.
    EXPECT_EQ(table.sectionIndexTitles(),
              (std::vector<std::string>{"A", "B", "C", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "S", "T",
                                        "V", "Ø", "Å"}));
    auto friends = screenshot("e2e-person-picker-friends.png");
    ASSERT_NE(friends, nullptr);
    // Probes: the first rows lie right below the bar, each the first of its letter in the grey of
    // an even row, with the light grey separator between them and each with its dark name.
    const double firstRow = 64;
    // Four points into the first row is pixel line (64 + 4) * 2 = 136. The column at 8 points lies
    // left of the band where the names are looked for.
    EXPECT_NEAR(brightness(friends->pixel(8 * 2, static_cast<int>((firstRow + 4) * 2))), 245, 3);
    EXPECT_NEAR(brightness(friends->pixel(8 * 2, static_cast<int>((firstRow + 44 + 4) * 2))), 245, 3);
    // The separator is the last pixel line of the first row: (64 + 44) * 2 - 1 = 215.
    EXPECT_NEAR(brightness(friends->pixel(100 * 2, static_cast<int>((firstRow + 44) * 2 - 1))), 220, 6);
    EXPECT_LT(darkestIn(*friends, 10, firstRow + 10, 150, 24), 100) << "the first row's name";
    EXPECT_LT(darkestIn(*friends, 10, firstRow + 54, 150, 24), 100) << "the second row's name";
    // The index is checked in a strip 20 points wide at x 300, with a looser limit than the names.
    EXPECT_LT(darkestIn(*friends, 300, firstRow, 20, 300), 200) << "the section index";

    // A search for "åse" finds her; the search is left again.
    table.setContentOffset(gfx::Point(0, 0), false);
    ASSERT_TRUE(driver.tap(picker->searchField()));
    driver.finishAnimations();
    ASSERT_TRUE(driver.type("åse"));
    // Typed in lower case, the text must still match "Åse", so the search has to ignore case for
    // letters outside ASCII too.
    ASSERT_EQ(picker->personSearchVIew()->searchContentArray().size(), 1u);
    auto search = screenshot("e2e-person-picker-search.png");
    ASSERT_NE(search, nullptr);
    EXPECT_LT(darkestIn(*search, 10, 64 + 44 + 10, 200, 40), 100) << "the found name below the search bar";
    // The search is ended so that the pick below is made from the full list.
    ASSERT_TRUE(driver.tap(picker->abortButton()));
    driver.finishAnimations();
    EXPECT_FALSE(picker->isSearching());

    // Picking her closes the picker and hands back a new stored person.
    std::shared_ptr<ui::View> row;
    // Looks before each scroll and moves on by 200 points, about four and a half rows of 44,
    // without animation. Her name begins with the last letter of the index, so she is far down;
    // the limit of 20 looks keeps a missing row from looping forever.
    for (int i = 0; i < 20 && !(row = rowShowing(table, "Åse Johnsen")); ++i)
        table.setContentOffset(gfx::Point(0, table.contentOffset().y + 200), false);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(driver.tap(row));
    driver.finishAnimations();
    EXPECT_EQ(root->presentedViewController(), nullptr);
    ASSERT_EQ(chosen->calls, 1);
    ASSERT_NE(chosen->person, nullptr);
    // The picked person must live in the app's shared context, not in one used just for showing
    // friends.
    EXPECT_EQ(chosen->person->managedObjectContext(), APCoreData::sharedInstance()->managedObjectContext());
    EXPECT_EQ(chosen->person->fullName(), "Åse Johnsen");
    EXPECT_TRUE(chosen->person->profileImageURL() && core::hasPrefix(*chosen->person->profileImageURL(), "https://"));

    // The editor shows her names.
    auto editor = std::make_shared<AIPersonEditViewController>();
    // The person and the style are set before the editor is presented, so it has them when its
    // view comes up.
    editor->setPerson(chosen->person);
    editor->setEditStyle(AIPersonEditStyleEditPerson);
    auto loaded = ui::InterfaceLoader::load("AINavigationViewController");
    // The error is read in the failure message alone, which is evaluated just when the loading
    // failed.
    ASSERT_TRUE(loaded) << loaded.error().localizedDescription();
    auto editorNavigation = loaded->first<ui::NavigationController>();
    ASSERT_NE(editorNavigation, nullptr);
    editorNavigation->setViewControllers({editor});
    root->presentModalViewController(editorNavigation, true);
    auto edit = screenshot("e2e-person-editor.png");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(editor->cellForField(AIPersonEditViewController::Field::FirstName)->editTextField()->text(), "Åse");
    const auto firstField = editor->personTableView()->rectForRowAtIndexPath({0, 0});
    // Converting to no particular view gives window coordinates, which match the points of the
    // picture, so the probe follows the row wherever the table places it.
    const auto onScreen = editor->personTableView()->convertRectToView(firstField, nullptr);
    EXPECT_LT(darkestIn(*edit, onScreen.x() + 115, onScreen.y() + 8, 150, 28), 100) << "the first name in its field";
}

}  // namespace

// The breakdown wizard's two steps against the partner on 127.0.0.1, on the manual clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AssistanceScreenTest.h"
#include "assistance/AIAssistanceAccidentTypeCell.h"
#include "assistance/AIAssistanceAccidentsTableView.h"
#include "assistance/AIAssistanceConfirmCell.h"
#include "assistance/AIAssistanceWizzardConfirmViewController.h"
#include "assistance/AIAssistanceWizzardViewController.h"
#include "core/UserDefaults.h"
#include "geo/LocationError.h"
#include "geo/ScriptedLocationProvider.h"
#include "persons/AIPersonEditViewController.h"
#include "shell/AIBaseNavigationController.h"
#include "shell/BizDevice.h"
#include "shell/FirstInterfaceObject.h"
#include "ui/Keyboard.h"
#include "ui/NavigationController.h"

namespace {

using assistancetest::element;
using geo::ScriptedLocationProvider;

// Expected texts are looked up by key, so the checks do not depend on the language the strings are
// in.
std::string text(const char* key) { return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(key); }

// Adds to the shared screen fixture what the wizard's steps need: presenting them, scripted
// positions, typing into rows, and sending an order. A typical test calls confirmStep, advances
// the clock to end the search, sets the partner's answer, then calls send and waitForOutcome in
// that order.
class WizardScreensTest : public assistancetest::AssistanceScreenTest {
protected:
    // The device profile and the environment variable belong to the whole process, so they are put
    // back even for tests that never touched them.
    void TearDown() override {
        BizDevice::resetProfile();
        unsetenv("SOLVRA_FIXED_LOCATION");
        AssistanceScreenTest::TearDown();
    }

    // Puts the step at the root of the navigation controller and shows it modally. Animations and
    // queued work are finished before it returns, so the step has already appeared. The navigation
    // controller is handed back for tests that pop, or look at what lies on top.
    std::shared_ptr<ui::NavigationController> present(const std::shared_ptr<ui::ViewController>& root) {
        auto navigation = firstInterfaceObject<ui::NavigationController>("AINavigationViewController");
        EXPECT_NE(navigation, nullptr);
        navigation->setViewControllers({root});
        presenter->presentModalViewController(navigation, false);
        driver.finishAnimations();
        driver.runUntilIdle();
        return navigation;
    }
    // The confirm step for the owner, searching with `provider`.
    std::shared_ptr<AIAssistanceWizzardConfirmViewController> confirmStep(std::shared_ptr<geo::LocationProvider> provider,
                                                                          const std::shared_ptr<APPerson>& owner) {
        // Everything is set before present, because the search is already running on the given
        // provider when present returns.
        auto step = std::make_shared<AIAssistanceWizzardConfirmViewController>();
        step->setUser(owner);
        step->setAccidentTypeString("KOL");
        step->setRegistrationString("AB12345");
        step->setLocationProvider(std::move(provider));
        present(step);
        return step;
    }
    // The seconds count from the provider's start, so a second search on the same provider waits
    // the full time again.
    static std::shared_ptr<ScriptedLocationProvider> fixAfter(double seconds) {
        return std::make_shared<ScriptedLocationProvider>(std::vector<ScriptedLocationProvider::Step>{
            {seconds, ScriptedLocationProvider::Fix{{59.9139, 10.7522}, 10}}});
    }
    // The error comes after one second and no step follows it, so a search on this provider never
    // finds a position.
    static std::shared_ptr<ScriptedLocationProvider> failing() {
        return std::make_shared<ScriptedLocationProvider>(std::vector<ScriptedLocationProvider::Step>{
            {1, geo::LocationError::make(geo::LocationError::LocationUnknown)}});
    }
    std::shared_ptr<ui::TextField> field(const std::string& key) {
        return std::dynamic_pointer_cast<ui::TextField>(driver.findByIdentifier("assistanceConfirm.field." + key));
    }
    // Taps the row and types into its field.
    void typeInto(AIAssistanceWizzardConfirmViewController& step, ui::IndexPath row, const std::string& typed) {
        // A row takes keys only once a tap has put it into editing. The old text is then deleted
        // key by key, as a user would do it, and the new text goes in whole.
        auto cell = step.cellForIndexPath(row);
        ASSERT_TRUE(driver.tap(cell));
        // Guards the loop below: without editing, the backspaces would not shorten the text and
        // the loop would not end.
        ASSERT_TRUE(cell->isBeingEdited());
        while (!cell->cellText().empty()) driver.pressBackspace();
        driver.type(typed);
    }
    // Confirms and answers the confirm alert; true when the order went on its way.
    bool send(const AIAssistanceWizzardConfirmViewController&) {
        // Two taps are needed, the button and then the alert's own confirm button; if either is
        // missing the answer is false. The partner's reply must be set before this, and
        // waitForOutcome must follow before the result is checked.
        if (!driver.tap(driver.findByIdentifier("assistanceConfirm.confirm"))) return false;
        return tapAlertButton("AIAssistanceConfrimKey");
    }
    // Until the partner's answer is in and the screens have moved.
    bool waitForOutcome(const AIAssistanceWizzardConfirmViewController& step) {
        // The waiting alert stands as long as the request runs, so its disappearance marks the end
        // for an accepted order and a refused one alike. False means that the alert was still
        // there when the wait gave up.
        const bool answered = waitUntil([&] { return step.waitingAlertView() == nullptr; });
        driver.finishAnimations();
        driver.runUntilIdle();
        return answered;
    }
    // One call for each character, so the field can accept or refuse them one by one.
    void typeEach(const std::string& typed) {
        for (char c : typed) driver.type(std::string(1, c));
    }
};

TEST_F(WizardScreensTest, AFoundPositionIsSentAsCoordinatesAndTheOrderCloses) {
    auto owner = savedOwner();
    auto step = confirmStep(fixAfter(1), owner);
    // The keys of cellTextForKey are section and row: "10" is this row {1, 0} with the place and
    // "11" the accident type below it. In section 0, "00" is the registration number, {0, 1} the
    // name and {0, 2} the phone number.
    auto place = step->cellForIndexPath({1, 0});
    EXPECT_EQ(place->cellTextLabel()->text(), text("AIWizzardGPSCoordKey"));
    EXPECT_NE(place->activityIndicator(), nullptr);
    // An order must not leave while the position is still open; the button waits for the search to
    // end, by a fix or by a failure.
    EXPECT_FALSE(step->confirmButton()->isEnabled());
    EXPECT_EQ(step->cellTextForKey("11"), text("AIAssistanceAccidentTypeKOLKey"));

    driver.advance(1);
    // The row shows three decimals, 59.914 for 59.9139. The rounding is for display only: the
    // request below carries the unrounded numbers.
    EXPECT_EQ(step->cellTextForKey("10"), "59.914, 10.752");
    EXPECT_FALSE(place->editField()->isEnabled());
    EXPECT_TRUE(step->confirmButton()->isEnabled());

    // The order number in this answer comes back below as the stored record's assistanceID.
    partner.answerRegistration("<Oppdrag>4711</Oppdrag><FormidlingStatus>Mottatt</FormidlingStatus>");
    ASSERT_TRUE(send(*step));
    ASSERT_TRUE(waitForOutcome(*step));
    const auto body = partner.lastRequest().body;
    EXPECT_EQ(element(body, "SkadeAdresseLat"), "59.9139");
    EXPECT_EQ(element(body, "SkadeAdresseLon"), "10.7522");
    // Coordinates and a typed place exclude each other in the request. Here the place is left out;
    // in the next test it is the coordinates.
    EXPECT_EQ(element(body, "SkadeSted"), "(absent)");
    EXPECT_EQ(element(body, "Skadeaarsak"), "KOL");
    EXPECT_EQ(element(body, "ObjektNr"), "AB12345");
    // An accepted order takes the whole wizard off the screen, not just the confirm step.
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
    auto stored = BizAssistance::loadAssistanceRecord();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->assistanceID(), 4711);
    EXPECT_FALSE(BizAssistance::shouldTimeOutAssistanceRecord());
}

TEST_F(WizardScreensTest, AFailedSearchAlertsOnceAndATypedPlaceIsSentInstead) {
    auto step = confirmStep(failing(), savedOwner());
    driver.advance(1);
    auto alert = onlyAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), text("NoGPSCoordFoundTitleKey"));
    // The failed search is let go at once, so nothing is left that could report again.
    EXPECT_EQ(step->bizLocation(), nullptr);
    // Goes well past the 20 seconds of a search: the time-out must not raise a second alert after
    // the error has raised the first.
    driver.advance(30);
    EXPECT_EQ(ui::AlertView::visibleAlerts().size(), 1u);

    ASSERT_TRUE(tapAlertButton("NoGpsCoordFoundCancelKey"));
    auto place = step->cellForIndexPath({1, 0});
    // After the failure the same row changes its role, from showing coordinates to a field for an
    // address.
    EXPECT_EQ(place->cellTextLabel()->text(), text("AIWizzardAddressKey"));
    EXPECT_TRUE(place->editField()->isEnabled());
    // The button is enabled as soon as the search has failed, even before a place is typed.
    EXPECT_TRUE(step->confirmButton()->isEnabled());

    typeInto(*step, {1, 0}, "E6 ved Moss");
    partner.answerRegistration("<Oppdrag>12</Oppdrag>");
    ASSERT_TRUE(send(*step));
    ASSERT_TRUE(waitForOutcome(*step));
    const auto body = partner.lastRequest().body;
    EXPECT_EQ(element(body, "SkadeSted"), "E6 ved Moss");
    EXPECT_EQ(element(body, "SkadeAdresseLat"), "(absent)");
    EXPECT_EQ(element(body, "SkadeAdresseLon"), "(absent)");
}

TEST_F(WizardScreensTest, NoFixInTwentySecondsOffersANewSearch) {
    // The fix at 60 is far beyond the limit of 20, so the first search can only time out.
    auto provider = fixAfter(60);
    auto step = confirmStep(provider, savedOwner());
    driver.advance(19.9);
    EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
    driver.advance(0.1);
    ASSERT_NE(onlyAlert(), nullptr);
    EXPECT_EQ(onlyAlert()->title(), text("NoGPSCoordFoundTitleKey"));

    ASSERT_TRUE(tapAlertButton("AIAssistanceTryAgainKey"));
    // One start when the step appeared and one for the new try, on the same provider.
    EXPECT_EQ(provider->startCount(), 2);
    // An indicator that has a superview is in the row again, so the row is back in its searching
    // state, with the confirm button blocked as at first.
    EXPECT_NE(step->cellForIndexPath({1, 0})->activityIndicator()->superview(), nullptr);
    EXPECT_FALSE(step->confirmButton()->isEnabled());
}

TEST_F(WizardScreensTest, ASearchCutShortByTheHelpPageStartsAgainWhenItCloses) {
    auto provider = fixAfter(5);
    auto step = confirmStep(provider, savedOwner());
    // The help page opens before any time has passed, so the first search is cut off with its fix
    // still five seconds away.
    step->didPressHelpButton(*step);
    driver.finishAnimations();
    // 30 seconds would have covered both the fix at 5 and the time-out at 20.
    driver.advance(30);  // covered: no search, no alert
    EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
    EXPECT_EQ(step->bizLocation(), nullptr);
    step->navigationController()->dismissModalViewControllerAnimated(false);
    driver.finishAnimations();
    EXPECT_EQ(provider->startCount(), 2);
    // The five seconds count from the second start, not from the first.
    driver.advance(5);
    EXPECT_EQ(step->cellTextForKey("10"), "59.914, 10.752");
    EXPECT_TRUE(step->confirmButton()->isEnabled());

    // A found position is not searched for again.
    step->didPressHelpButton(*step);
    driver.finishAnimations();
    step->navigationController()->dismissModalViewControllerAnimated(false);
    driver.finishAnimations();
    // Still two: the earlier count came from the interrupted search, and closing the help page
    // starts another only while the position is missing.
    EXPECT_EQ(provider->startCount(), 2);
}

TEST_F(WizardScreensTest, TryAgainAfterAFailedRegistrationSendsTheSameBytes) {
    auto step = confirmStep(fixAfter(1), savedOwner());
    driver.advance(1);
    // The partner refuses this first order. The same answer stands for the retry, as the test
    // compares what is sent and not what comes back.
    partner.answerFault();
    ASSERT_TRUE(send(*step));
    ASSERT_TRUE(waitForOutcome(*step));
    ASSERT_NE(onlyAlert(), nullptr);
    EXPECT_EQ(onlyAlert()->title(), text("AIAssistanceErrorTitleKey"));
    EXPECT_EQ(step->waitingAlertView(), nullptr);
    // Body and hit count are kept before the retry, since lastRequest will then give the new
    // request.
    const auto first = partner.lastRequest().body;
    const int hits = partner.hits();

    ASSERT_TRUE(tapAlertButton("AIAssistanceTryAgainKey"));
    ASSERT_TRUE(waitForOutcome(*step));
    // Exactly one more request, without a second pass through the confirm alert.
    EXPECT_EQ(partner.hits(), hits + 1);
    EXPECT_EQ(partner.lastRequest().body, first);
    EXPECT_EQ(step->cellTextForKey("00"), "AB12345");  // the values stay for the next try
}

TEST_F(WizardScreensTest, InvalidInputAlertsAndSendsNothing) {
    auto step = confirmStep(fixAfter(1), savedOwner());
    driver.advance(1);
    // Seven digits, one fewer than the saved number has after its +47.
    typeInto(*step, {0, 2}, "9123456");
    // The button is tapped directly and not through send, because the input alert has to come in
    // place of the confirm alert.
    ASSERT_TRUE(driver.tap(driver.findByIdentifier("assistanceConfirm.confirm")));
    ASSERT_NE(onlyAlert(), nullptr);
    EXPECT_EQ(onlyAlert()->title(), text("AIWizzardAccidentMissingTitle"));
    ASSERT_TRUE(tapAlertButton("CommonOkKey"));
    EXPECT_EQ(partner.hits(), 0);
}

TEST_F(WizardScreensTest, TheOwnerKeepsItsSavedValuesWhatEverWasTypedAndSent) {
    auto owner = savedOwner();
    auto step = confirmStep(fixAfter(1), owner);
    driver.advance(1);
    // The typed name and number belong to this order only. They must reach the request, as checked
    // below, without touching the saved person.
    typeInto(*step, {0, 1}, "Kari Anne Nordmann");
    typeInto(*step, {0, 2}, "+4799887766");
    partner.answerRegistration("<Oppdrag>5</Oppdrag>");
    ASSERT_TRUE(send(*step));
    ASSERT_TRUE(waitForOutcome(*step));
    const auto body = partner.lastRequest().body;
    EXPECT_EQ(element(body, "RekvirentNavn"), "Kari Anne Nordmann");
    EXPECT_EQ(element(body, "VenteTlf"), "+4799887766");
    driver.finishAnimations();
    // The step is released first, so that whatever it does on its way out has also happened before
    // the owner is checked.
    step.reset();

    // The name is stored in lower case and capitalised only by fullName, which gives "Ola
    // Nordmann" below.
    EXPECT_EQ(owner->firstName(), "ola");
    EXPECT_EQ(owner->phoneNumber(), "+4791234567");
    // The step was given "AB12345", but the number stays with the order and is not written to the
    // owner.
    EXPECT_FALSE(owner->registrationNumber());
    // With no pending changes, a later save elsewhere cannot write the typed values after all.
    EXPECT_FALSE(APCoreData::sharedInstance()->managedObjectContext()->hasChanges());
    // The owner is fetched again after the reset, so the last check does not rest on the object
    // already in memory.
    resetStores();
    auto stored = BizPerson::owner();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->fullName(), "Ola Nordmann");
}

TEST_F(WizardScreensTest, TheFirstStepMakesTheOwnerOnceAndGoingBackNeverLosesIt) {
    // The wizard creates the confirm step itself here, so no provider can be handed in; the
    // position is given through the environment instead.
    setenv("SOLVRA_FIXED_LOCATION", "59.9139,10.7522", 1);
    auto step = std::make_shared<AIAssistanceWizzardViewController>();
    auto navigation = present(step);
    // The editor comes in a navigation stack of its own, on top of the wizard's. No owner was
    // saved in this test, which is why it opens at all.
    auto editorStack = std::dynamic_pointer_cast<ui::NavigationController>(navigation->presentedViewController());
    ASSERT_NE(editorStack, nullptr);
    auto editor = std::dynamic_pointer_cast<AIPersonEditViewController>(editorStack->topViewController());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->editStyle(), AIPersonEditStyleFirstOwnProfile);
    // The person exists as soon as the editor shows, not only once it is saved.
    ASSERT_NE(step->user(), nullptr);
    EXPECT_TRUE(step->user()->isOwner());

    // Left without saving: the wizard goes on with the new, empty person, and the editor
    // does not come back.
    editor->didPressAbortButton(*editor);
    driver.finishAnimations();
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
    auto owner = step->user();
    // Twice, because going back is what could lose the person: the second visit shows that the
    // step still hands on the same object after a return.
    for (int visit = 0; visit < 2; ++visit) {
        ASSERT_TRUE(driver.tap(driver.findByIdentifier("assistanceWizard.next")));
        driver.finishAnimations();
        auto confirm = std::dynamic_pointer_cast<AIAssistanceWizzardConfirmViewController>(navigation->topViewController());
        ASSERT_NE(confirm, nullptr);
        // Pointers are compared, so an equal but newly made person would fail here.
        EXPECT_EQ(confirm->user(), owner);
        // "STA" is the code chosen beforehand, as no row was tapped.
        EXPECT_EQ(confirm->accidentTypeString(), "STA");
        navigation->popViewControllerAnimated(false);
        driver.finishAnimations();
        EXPECT_EQ(navigation->presentedViewController(), nullptr);
    }
    EXPECT_EQ(step->user(), owner);
    EXPECT_FALSE(owner->isDeleted());
    // Holding the pointer is not enough: the person must still belong to a context, or it could no
    // longer be saved.
    EXPECT_NE(owner->managedObjectContext(), nullptr);
}

TEST_F(WizardScreensTest, TheChosenCodeAndTheRegistrationNumberGoOnAndOutliveARestart) {
    savedOwner();
    setenv("SOLVRA_FIXED_LOCATION", "59.9139,10.7522", 1);
    auto step = std::make_shared<AIAssistanceWizzardViewController>();
    auto navigation = present(step);
    EXPECT_EQ(navigation->presentedViewController(), nullptr);  // an owner exists
    EXPECT_EQ(step->accidentTypeTable()->selectedAccidentCode(), "STA");
    auto table = step->accidentTypeTable();
    // Row 5 carries "PUN". The check mark has to move with the choice, so row 0 is looked at as
    // well.
    ASSERT_TRUE(driver.tap(table->cellForRowAtIndexPath({0, 5})));
    EXPECT_EQ(table->selectedAccidentCode(), "PUN");
    auto chosen = std::dynamic_pointer_cast<AIAssistanceAccidentTypeCell>(table->cellForRowAtIndexPath({0, 5}));
    auto first = std::dynamic_pointer_cast<AIAssistanceAccidentTypeCell>(table->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(chosen && first);
    EXPECT_TRUE(chosen->isChecked());
    EXPECT_FALSE(first->isChecked());

    ASSERT_TRUE(driver.tap(step->registrationTextField()));
    // Of the twelve characters seven stay, which fills the field: "ab", "12" and "345". The 6, 7
    // and 8 come after that. Small letters are kept as typed.
    typeEach("ab-12 345678");  // the blank, the hyphen and the eighth are refused
    EXPECT_EQ(step->registrationTextField()->text(), "ab12345");
    ASSERT_TRUE(driver.tap(driver.findByIdentifier("assistanceWizard.next")));
    driver.finishAnimations();
    auto confirm = std::dynamic_pointer_cast<AIAssistanceWizzardConfirmViewController>(navigation->topViewController());
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->accidentTypeString(), "PUN");
    EXPECT_EQ(confirm->registrationString(), "ab12345");

    presenter->dismissModalViewControllerAnimated(false);
    driver.finishAnimations();
    // A second defaults object on the same path stands for the restart. It finds the number only
    // if it was written to the file and not just held in memory.
    core::UserDefaults afterRestart(core::UserDefaults::standard()->path());
    EXPECT_EQ(afterRestart.stringForKey(BizAssistance::kLastRegistrationNumberKey), "ab12345");
    // A new first step fills its field from the saved number, without anything being typed.
    auto again = std::make_shared<AIAssistanceWizzardViewController>();
    present(again);
    EXPECT_EQ(again->registrationTextField()->text(), "ab12345");
}

TEST_F(WizardScreensTest, TheKeyboardTakesRoomOnlyFromATallTableAndGivesBackWhatItTook) {
    auto step = confirmStep(fixAfter(1), savedOwner());
    driver.advance(1);
    auto table = step->informationTable();
    // One height on either side of the limit of 394. 416 shrinks by 215 to 201 while the keyboard
    // is up; 300 stays as it is, since only 85 would be left.
    for (double height : {416.0, 300.0}) {
        SCOPED_TRACE(height);
        table->setFrame({0, 0, 320, height});
        auto cell = step->cellForIndexPath({0, 1});
        ASSERT_TRUE(driver.tap(cell));
        driver.finishAnimations();
        EXPECT_EQ(table->frame().height(), height > 394 ? height - 215 : height);
        cell->editField()->resignFirstResponder();
        driver.finishAnimations();
        // The full height must return in both cases; adding 215 back to a table that never gave it
        // up would make it 515.
        EXPECT_EQ(table->frame().height(), height);
        EXPECT_EQ(table->contentInset().bottom, 60);
    }
}

TEST_F(WizardScreensTest, EachStepAndItsHelpAreTracked) {
    // With an owner in place the editor does not open, so only the wizard's own pages come into
    // the list.
    savedOwner();
    setenv("SOLVRA_FIXED_LOCATION", "59.9139,10.7522", 1);
    // Listens before the first step is shown, or that step's page would be missed.
    TrackingRecorder recorder;
    auto step = std::make_shared<AIAssistanceWizzardViewController>();
    auto navigation = present(step);
    step->didPressHelpButton(*step);
    driver.finishAnimations();
    navigation->dismissModalViewControllerAnimated(false);
    driver.finishAnimations();
    ASSERT_TRUE(driver.tap(driver.findByIdentifier("assistanceWizard.next")));
    driver.finishAnimations();
    auto confirm = std::dynamic_pointer_cast<AIAssistanceWizzardConfirmViewController>(navigation->topViewController());
    ASSERT_NE(confirm, nullptr);
    confirm->didPressHelpButton(*confirm);
    driver.finishAnimations();
    // The order is checked along with the pages. The first step stands in the list once, although
    // it came into view again when its help page closed.
    EXPECT_EQ(assistancetest::appletPages(recorder),
              (std::vector<std::string>{"/Radoduza/TypeSkade/", "/Radoduza/TypeSkade/Hjelp/", "/Radoduza/TypeSkade/Bekreft/",
                                        "/Radoduza/TypeSkade/Bekreft/Hjelp/"}));
}

TEST_F(WizardScreensTest, ADeviceWithoutPositionStartsWithATypedPlace) {
    BizDevice::Profile pod;
    // Only the model name is set; that alone must keep the step from searching.
    pod.modelName = "iPod touch";
    BizDevice::setProfile(pod);
    auto provider = fixAfter(1);
    auto step = confirmStep(provider, savedOwner());
    // Passes the moment of the fix at 1, so a search started by mistake would have shown.
    driver.advance(5);
    EXPECT_EQ(provider->startCount(), 0);
    EXPECT_EQ(step->cellForIndexPath({1, 0})->cellTextLabel()->text(), text("AIWizzardAddressKey"));
    // With no search to wait for, the order can be confirmed from the start.
    EXPECT_TRUE(step->confirmButton()->isEnabled());
}

}  // namespace

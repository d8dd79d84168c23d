/*
 * Drives the person editor as a user would: fields are filled, a button is pressed, and the test
 * looks at the person, the delegate, the alerts and the navigation stack. Text stays in the form
 * until a save or an export passes its checks, so an unset first name on the person is the sign
 * that nothing was copied. show() puts the editor on screen and must run before any field is
 * filled. The removal hook only records its calls, which lets tests see which settlement was
 * meant.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PersonScreenTest.h"
#include "host/Driver.h"
#include "persons/AIPersonEditViewController.h"
#include "persons/BizMessageFacebook.h"
#include "persons/BizPerson.h"
#include "shell/ShellBaseClasses.h"
#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/InterfaceLoader.h"
#include "ui/NavigationController.h"
#include "ui/Window.h"

namespace {

using Field = AIPersonEditViewController::Field;

// Counts the two endings separately, so a test can see that one was told once and the other not at
// all.
struct RecordingEditDelegate : AIPersonEditDelegate {
    int finished = 0, aborted = 0;
    void didFinishEditingPerson(const std::shared_ptr<APPerson>&) override { ++finished; }
    void didAbortEditingPerson(const std::shared_ptr<APPerson>&) override { ++aborted; }
};

using personstest::NamedScreen;

class PersonEditorTest : public personstest::PersonScreenTest {
protected:
    void SetUp() override {
        PersonScreenTest::SetUp();
        // Starts without a first name, so a later value can only come from the form being copied.
        person = storedPerson(std::nullopt);
        BizPerson::setSettlementRemoval([this](const std::shared_ptr<APPerson>& person,
                                               const std::shared_ptr<store::ManagedObject>& settlement) {
            removals.push_back({person, settlement});
        });
    }
    void TearDown() override {
        // Goes first and without notifying, so that no alert handler runs while the editor is
        // being taken apart.
        ui::AlertView::dismissAllWithoutNotifying();
        // Editor and navigation are released while the stores still exist, before the base fixture
        // is torn down.
        editor.reset();
        navigation.reset();
        BizPerson::setSettlementRemoval({});
        PersonScreenTest::TearDown();
    }

    // The editor as the root of a presented navigation controller, or pushed over `below`.
    void show(int style, int required, std::vector<std::shared_ptr<ui::ViewController>> below = {}) {
        // Person, style, required input and delegate are all set before the presentation, so they
        // are in place when the view appears.
        editor = std::make_shared<AIPersonEditViewController>();
        editor->setPerson(person);
        editor->setEditStyle(style);
        editor->setRequiredInput(required);
        editor->setDelegate(delegate);
        auto loaded = ui::InterfaceLoader::load("AINavigationViewController");
        ASSERT_TRUE(loaded) << loaded.error().localizedDescription();
        navigation = loaded->first<ui::NavigationController>();
        ASSERT_TRUE(navigation);
        // The editor goes on last and is therefore on top; with nothing below, it is the root. The
        // list is taken by value, so the caller's copy does not change.
        below.push_back(editor);
        navigation->setViewControllers(below);
        presenter->presentModalViewController(navigation, false);
        driver.finishAnimations();
        // Filling a field needs its cell. An ASSERT in a helper leaves only the helper, so the
        // test itself goes on after a failure here.
        ASSERT_TRUE(editor->isViewLoaded());
    }
    // Changes the form only; the person is untouched until the form is copied.
    void type(Field field, const std::string& text) { editor->cellForField(field)->editTextField()->setText(text); }
    // Presses the editor's save button. It hides the base fixture's save(), which writes the
    // store, so tests that mean the store have to name PersonStoreTest.
    void save() {
        ui::Button sender;
        editor->didPressSaveButton(sender);
        driver.finishAnimations();
    }
    // The title of the latest alert, or an empty string when none is up, which lets the tables
    // write "no alert" as "".
    static std::string alertTitle() {
        auto alerts = ui::AlertView::visibleAlerts();
        return alerts.empty() ? "" : alerts.back()->title();
    }

    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<AIPersonEditViewController> editor;
    std::shared_ptr<APPerson> person;  // of this test's store
    std::shared_ptr<RecordingEditDelegate> delegate = std::make_shared<RecordingEditDelegate>();
    std::vector<std::pair<std::shared_ptr<APPerson>, std::shared_ptr<store::ManagedObject>>> removals;
};

// The nickname is set before the editor opens and is not typed, so saving must leave it alone and
// not write an empty one over it.
TEST_F(PersonEditorTest, TheOwnProfileShowsFourRowsAndKeepsTheNickname) {
    person->setNickName(std::string("Kari SMS"));
    show(AIPersonEditStyleOwnProfile, AIPersonRequiredInputFirstName);
    EXPECT_EQ(editor->personTableView()->numberOfRowsInSection(0), 4u);
    EXPECT_EQ(editor->navigationIdent(), std::optional<std::string>("PersonEditViewControllerYourProfileEdit"));
    type(Field::FirstName, "Kari");
    save();
    EXPECT_EQ(person->firstName(), "Kari");
    EXPECT_EQ(person->nickName(), "Kari SMS");
    EXPECT_EQ(delegate->finished, 1);
}

// Requirement 2 needs first name and nickname, 3 the first name, 4 first and last name, while 0
// and 7 ask for nothing. Blanks and line breaks alone count as missing. An e-mail address that is
// filled in must be valid whatever the requirement.
TEST_F(PersonEditorTest, RequiredInputTable) {
    struct Case {
        int required;
        const char* first;
        const char* nick;
        const char* last;
        const char* email;
        bool saved;
        const char* alert;  // "" none
    };
    const Case cases[] = {
        {0, "", "", "", "", true, ""},
        {0, "", "", "", "kari@example", false, ""},  // an invalid e-mail saves nothing and says nothing
        {0, "", "", "", "kari@example.no", true, ""},
        {2, "Kari", "kari", "", "", true, ""},
        {2, "   ", "kari", "", "", false, "Missing name"},
        {2, "Kari", "", "", "", false, "Missing name"},
        {3, "Kari", "", "", "", true, ""},
        {3, "\n", "", "", "", false, "Missing first name"},
        {4, "Kari", "", "", "", false, "Missing name"},
        {4, "Kari", "", "Nordmann", "", true, ""},
        {1, "Kari", "kari", "Nordmann", "kari@example.no", false, "Missing details"},  // no account-number row
        {7, "", "", "", "", true, ""},
    };
    for (const auto& c : cases) {
        // A new person and a new delegate for each row, so neither a name nor a count carries
        // over. Both must be replaced before show(), which hands them to the editor.
        person = storedPerson(std::nullopt);
        delegate = std::make_shared<RecordingEditDelegate>();
        show(AIPersonEditStyleNewPerson, c.required);
        type(Field::FirstName, c.first);
        type(Field::SmsNickName, c.nick);
        type(Field::LastName, c.last);
        type(Field::Email, c.email);
        save();
        EXPECT_EQ(delegate->finished, c.saved ? 1 : 0) << c.required << " '" << c.first << "' '" << c.email << "'";
        // Tests for a value, not for text: saving an empty form stores an empty first name,
        // whereas a refused save leaves it unset.
        EXPECT_EQ(person->firstName().has_value(), c.saved) << c.required << " '" << c.first << "'";
        EXPECT_EQ(alertTitle(), c.alert) << c.required << " '" << c.first << "'";
        // The alert and the presented editor are removed, so that the next row can present on the
        // same screen and read its own alert.
        ui::AlertView::dismissAllWithoutNotifying();
        presenter->dismissModalViewControllerAnimated(false);
        driver.finishAnimations();
    }
}

// The name is typed but not saved, so it must be lost with the form.
TEST_F(PersonEditorTest, AbortCopiesNothingAndTellsOnlyTheAbort) {
    show(AIPersonEditStyleNewPerson, AIPersonRequiredInputNone);
    type(Field::FirstName, "Kari");
    ui::Button sender;
    editor->didPressAbortButton(sender);
    driver.finishAnimations();
    EXPECT_EQ(person->firstName(), std::nullopt);
    EXPECT_EQ(delegate->finished, 0);
    EXPECT_EQ(delegate->aborted, 1);
}

TEST_F(PersonEditorTest, ALateFacebookAnswerAfterTheEditorIsGoneReachesNobody) {
    facebook->facebook().setAccessToken("token", std::nullopt);
    show(AIPersonEditStyleEditPerson, AIPersonRequiredInputNone);
    ui::Button sender;
    editor->didPressSyncFacebookButton(sender);
    // Pressing the button makes the editor the connection's delegate, which is where the answer
    // would go.
    EXPECT_EQ(facebook->delegate().get(), editor.get());
    EXPECT_TRUE(facebook->doSync());
    EXPECT_FALSE(editor->removePersonButton()->isEnabled()) << "the spinner is on";

    presenter->dismissModalViewControllerAnimated(false);
    driver.finishAnimations();
    // The navigation controller holds the editor in its stack, so both references have to go
    // before the editor can be destroyed.
    navigation.reset();
    editor.reset();
    // Null only if the connection does not keep its delegate alive. The running sync ends with the
    // editor.
    EXPECT_EQ(facebook->delegate(), nullptr);
    EXPECT_FALSE(facebook->doSync());
    core::RunLoop::main().runUntilIdle();  // the failing request answers now, to nobody
}

// Names go into the form and wait for a save, while the Facebook id and the picture go to the
// person at once. The entry has a null last name, which must be tolerated, and a numeric uid,
// which is stored as the text "42".
TEST_F(PersonEditorTest, AFacebookEntryFillsTheNamesAndKeepsOnlyASecurePicture) {
    show(AIPersonEditStyleEditPerson, AIPersonRequiredInputNone);
    BizMessageFacebookResult result;
    result.entry = core::Value::Dictionary{{"first_name", "Kari"}, {"last_name", core::Value()}, {"uid", 42},
                                           {"pic_square", "http://pictures.example/k.jpg"}};
    editor->didFinishFacebookRequestWithObject(result);
    EXPECT_EQ(editor->cellForField(Field::FirstName)->editTextField()->text(), "Kari");
    EXPECT_EQ(person->firstName(), std::nullopt) << "the person gets the name on save";
    EXPECT_EQ(person->facebookId(), "42");
    EXPECT_EQ(person->profileImageURL(), std::nullopt);
    // The same picture over https is accepted, so it was the scheme that ruled out the first one.
    result.entry = core::Value::Dictionary{{"pic_square", "https://pictures.example/k.jpg"}};
    editor->didFinishFacebookRequestWithObject(result);
    EXPECT_EQ(person->profileImageURL(), "https://pictures.example/k.jpg");
}

// Which removal is offered depends on the screens below the editor. With the settlement list and
// settlement screens there, the person leaves one settlement and is not deleted.
TEST_F(PersonEditorTest, RemovalInsideTheSettlementAppletTakesThePersonOutOfThatSettlementOnly) {
    // Any managed object will do, since the hook only passes it on and the test compares identity.
    auto settlement = storedPerson("stands in for a settlement");
    auto list = std::make_shared<NamedScreen>(AIPersonEditViewController::kSettlementListClass);
    auto screen = std::make_shared<NamedScreen>(AIPersonEditViewController::kSettlementClass);
    show(AIPersonEditStyleEditPerson, AIPersonRequiredInputNone, {list, screen});
    editor->setSettlement(settlement);
    ui::Button sender;
    editor->didPressRemovePersonButton(sender);
    ASSERT_EQ(ui::AlertView::visibleAlerts().size(), 1u);
    auto alert = ui::AlertView::visibleAlerts().back();
    EXPECT_EQ(alert->message(), "The person and the outlays the person paid are removed from this settlement.");
    // Button 1 confirms the removal.
    alert->tapButtonAtIndex(1);
    driver.finishAnimations();
    ASSERT_EQ(removals.size(), 1u);
    EXPECT_EQ(removals[0].second, settlement);
    EXPECT_FALSE(person->isDeleted());
    // Only the editor is popped, which leaves the settlement screen on top.
    EXPECT_EQ(navigation->topViewController(), screen);
}

TEST_F(PersonEditorTest, RemovalElsewhereDeletesThePerson) {
    // Writes the store, so the person to be deleted is a saved one.
    ASSERT_TRUE(PersonStoreTest::save());
    // The screen below is not a settlement screen, so removal means deleting the person
    // altogether, and the alert text says so.
    auto first = std::make_shared<NamedScreen>("AISMSBankSettingsViewController");
    show(AIPersonEditStyleEditPerson, AIPersonRequiredInputNone, {first});
    ui::Button sender;
    editor->didPressRemovePersonButton(sender);
    auto alert = ui::AlertView::visibleAlerts().back();
    EXPECT_EQ(alert->message(), "The person is removed from every settlement and deleted.");
    // Cancelling must change nothing and leave the editor able to ask again, which the second
    // press relies on.
    alert->tapButtonAtIndex(alert->cancelButtonIndex());
    EXPECT_FALSE(person->isDeleted());
    editor->didPressRemovePersonButton(sender);
    ui::AlertView::visibleAlerts().back()->tapButtonAtIndex(1);
    driver.finishAnimations();
    EXPECT_TRUE(person->isDeleted());
    EXPECT_EQ(navigation->topViewController(), first);
}

// Export applies the same checks as save and copies the form to the person only when they pass, so
// a set first name again shows that it went ahead.
TEST_F(PersonEditorTest, ExportWritesNothingSaveWouldRefuse) {
    struct Case {
        const char* first;
        const char* nick;
        const char* email;
        bool exported;
    };
    const Case cases[] = {
        {"Kari", "", "", false},                // the SMS name is required
        {"Kari", "kari", "kari@example", false},  // an invalid e-mail address
        {"Kari", "kari", "kari@example.no", true},
    };
    for (const auto& c : cases) {
        person = storedPerson(std::nullopt);
        show(AIPersonEditStyleEditPerson, AIPersonRequiredInputSmsNickNameAndFirstName);
        type(Field::FirstName, c.first);
        type(Field::SmsNickName, c.nick);
        type(Field::Email, c.email);
        ui::Button sender;
        editor->didPressExportAddressbookButton(sender);
        EXPECT_EQ(person->firstName().has_value(), c.exported) << c.nick << " " << c.email;
        const std::string title = alertTitle();
        // Either title means that the checks were passed and the address book was tried. Whether
        // that attempt succeeds is left open, so the test does not depend on the address book.
        EXPECT_EQ(title == "Saved" || title == "Not saved", c.exported) << title;
        ui::AlertView::dismissAllWithoutNotifying();
        presenter->dismissModalViewControllerAnimated(false);
        driver.finishAnimations();
    }
}

}  // namespace

/*
 * Runs the shared chooser against the fixture's presenting screen and checks what comes up for a
 * given bit mask: an action sheet, or a picker or editor inside a presented navigation controller.
 * Answers come back through a delegate that records them. The chooser is one object for all the
 * tests here, so the fixture binds it to the current presenter and delegate before each test and
 * takes the presenter away again afterwards. The requirement predicates and tracking paths come
 * from static functions and are checked as plain tables.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PersonScreenTest.h"
#include "host/Driver.h"
#include "persons/AIPersonEditViewController.h"
#include "persons/AIPersonPickerViewController.h"
#include "persons/BizMessage.h"
#include "shell/ShellBaseClasses.h"
#include "ui/ActionSheet.h"
#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"
#include "ui/Window.h"

namespace {

// Keeps the reports in order, null ones included, because a null person is itself an answer: the
// new person was dropped.
struct RecordingChooserDelegate : BizMessageDelegate {
    std::vector<std::shared_ptr<APPerson>> selected;
    void didSelectPerson(const std::shared_ptr<APPerson>& person) override { selected.push_back(person); }
};

class BizMessageTest : public personstest::PersonScreenTest {
protected:
    void SetUp() override {
        // The presenter belongs to the base fixture, so the base is set up before the presenter is
        // handed to the chooser.
        PersonScreenTest::SetUp();
        chooser->setViewToPresentePickerIn(presenter);
        chooser->setDelegate(delegate);
    }
    void TearDown() override {
        // The chooser outlives the test, so it has to let go of the presenter before the base
        // fixture is torn down.
        chooser->setViewToPresentePickerIn(nullptr);
        PersonScreenTest::TearDown();
    }
    // Can be called when nothing is presented, as after a table row that showed only a sheet. The
    // animations are finished either way, so the next step starts from a settled screen.
    void dismiss() {
        if (presenter->presentedViewController()) presenter->dismissModalViewControllerAnimated(false);
        driver.finishAnimations();
    }
    // Null stands both for nothing presented and for a presented controller that is not a
    // navigation controller. Casting a null result again gives null, so callers can test for a
    // picker or an editor without a check in between.
    std::shared_ptr<ui::ViewController> presentedTop() const {
        auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(presenter->presentedViewController());
        return navigation ? navigation->topViewController() : nullptr;
    }
    static std::vector<std::string> titles(const ui::ActionSheet& sheet) {
        std::vector<std::string> out;
        for (int i = 0; i < sheet.numberOfButtons(); ++i) out.push_back(sheet.buttonTitleAtIndex(i));
        return out;
    }

    std::shared_ptr<BizMessage> chooser = BizMessage::sharedInstance();
    // The test framework builds a new fixture for each test, so this list starts empty although
    // the chooser is shared.
    std::shared_ptr<RecordingChooserDelegate> delegate = std::make_shared<RecordingChooserDelegate>();
};

// With more than one source the chooser asks through a sheet; with exactly one it goes straight to
// that source. Mask 7 is 1 + 2 + 4, so the sheet offers Facebook, contacts and a new person but
// leaves out SMS friends, which is 8. Mask 0 offers all four. The rows run in order on one
// chooser, and the last row depends on the one before it.
TEST_F(BizMessageTest, SourceMaskTable) {
    const std::string fb = "From Facebook", ab = "From contacts", sms = "From SMS friends", fresh = "New person",
                      cancel = "Cancel";
    struct Case {
        unsigned mask;
        std::vector<std::string> sheet;  // empty: no sheet shown
        // For the picker rows the start segment equals the source bit: 1, 2 or 8.
        int pickerSegment;                // 0: no picker
        bool editor;
    };
    const Case cases[] = {
        {0, {fb, ab, sms, fresh, cancel}, 0, false},
        {7, {fb, ab, fresh, cancel}, 0, false},
        {4, {}, 0, true},
        {2, {}, 2, false},
        {1, {}, 1, false},
        {8, {}, 8, false},
        {16, {}, 0, false},  // no source bit, right after a one-source sheet: the old choice is not taken again
    };
    for (const auto& c : cases) {
        chooser->showActionSheetWithButtons(c.mask, 0);
        driver.finishAnimations();
        // The sheet object is expected to exist even for rows that show none, so visibility is
        // what tells the cases apart, not a null pointer.
        const auto& sheet = chooser->actionSheet();
        EXPECT_EQ(sheet->isVisible(), !c.sheet.empty()) << c.mask;
        if (!c.sheet.empty()) {
            EXPECT_EQ(titles(*sheet), c.sheet) << c.mask;
            // Cancel comes last: index 4 of the five titles for mask 0, index 3 of the four for
            // mask 7.
            EXPECT_EQ(sheet->cancelButtonIndex(), static_cast<int>(c.sheet.size()) - 1);
        }
        auto picker = std::dynamic_pointer_cast<AIPersonPickerViewController>(presentedTop());
        EXPECT_EQ(picker ? picker->startSegment() : 0, c.pickerSegment) << c.mask;
        auto editor = std::dynamic_pointer_cast<AIPersonEditViewController>(presentedTop());
        EXPECT_EQ(editor != nullptr, c.editor) << c.mask;
        if (editor) {
            EXPECT_EQ(editor->editStyle(), AIPersonEditStyleNewPerson);
            EXPECT_EQ(editor->requiredInput(), AIPersonRequiredInputSmsNickNameAndFirstName);
        }
        // Cancelling closes the sheet for the next row and must not open a source, which the final
        // check of the row confirms.
        if (sheet->isVisible()) sheet->tapButtonAtIndex(sheet->cancelButtonIndex());
        dismiss();
        EXPECT_EQ(presenter->presentedViewController(), nullptr) << c.mask;
    }
}

// Bit 1 asks for an e-mail address and bit 2 for a phone number, and set bits must all be met:
// mask 2 takes the phoned person and the one with both, mask 3 only the latter. Mask 0 gives no
// predicate at all rather than one that accepts everybody.
TEST_F(BizMessageTest, RequirementMasksAgainstPersons) {
    auto plain = storedPerson("Plain");
    auto mailed = storedPerson("Mailed");
    mailed->setEmailAddress(std::string("m@example.no"));
    auto phoned = storedPerson("Phoned");
    phoned->setPhoneNumber(std::string("+4799999999"));
    auto both = storedPerson("Both");
    both->setEmailAddress(std::string("b@example.no"));
    both->setPhoneNumber(std::string("99999999"));
    struct Case {
        unsigned mask;
        std::vector<bool> accepted;  // plain, mailed, phoned, both; empty: no predicate
    };
    const Case cases[] = {{0, {}}, {1, {false, true, false, true}}, {2, {false, false, true, true}},
                          {3, {false, false, false, true}}};
    const std::vector<std::shared_ptr<APPerson>> persons = {plain, mailed, phoned, both};
    for (const auto& c : cases) {
        auto predicate = BizMessage::requirementPredicateForMask(c.mask);
        // Has to stop the test on a mismatch: an unexpected predicate for mask 0 would make the
        // loop below index an empty list.
        ASSERT_EQ(predicate.has_value(), !c.accepted.empty()) << c.mask;
        for (size_t i = 0; predicate && i < persons.size(); ++i)
            EXPECT_EQ(predicate->evaluate(core::Value(std::static_pointer_cast<core::Object>(persons[i]))), c.accepted[i])
                << c.mask << " " << *persons[i]->firstName();
    }
    // One source, so the picker opens without a sheet. It is looked up before any animations are
    // finished, so the presentation has to register at once.
    chooser->showActionSheetWithButtons(BizMessagePersonSourceAddressBook, 3);
    auto picker = std::dynamic_pointer_cast<AIPersonPickerViewController>(presentedTop());
    ASSERT_TRUE(picker);
    ASSERT_TRUE(picker->requirementPredicate());
    EXPECT_TRUE(picker->requirementPredicate()->evaluate(core::Value(std::static_pointer_cast<core::Object>(both))));
    EXPECT_EQ(picker->requirementBitPattern(), 3u);
    // The picker holds the requirement by now. The chooser drops its own, so a later presentation
    // cannot inherit it.
    EXPECT_FALSE(chooser->requirementPredicate()) << "forgotten after the presentation";
}

// The end of the path decides the page name and the middle of the main path, and the segment
// decides the ending: 1 adds Facebook, 2 adds Adressebok, 8 adds nothing. An empty path falls back
// to Personer. The page name is spelled "oppgjør" where the path has "oppgjoer".
TEST_F(BizMessageTest, TrackingPathTable) {
    struct Case {
        const char* path;
        int segment;
        const char* mainPath;
        const char* page;
    };
    const Case cases[] = {
        {"/(null)/SettlementListViewControllerNew/SettlementListViewControllerNew", 1,
         "/VurIrorevuze/Nytt oppgjoer/Personer/LeggTilPerson/Facebook", "Nytt oppgjør"},
        {"/(null)/SettlementListViewControllerEdit/SettlementReceiptListViewControllerEdit", 2,
         "/VurIrorevuze/Utlegg/RedigerUtlegg/LeggTilPerson/Adressebok", "Utlegg"},
        {"/(null)/Other/SettlementReceiptListViewControllerNew", 8, "/Utlegg/NyttUtlegg/LeggTilPerson", "Personer"},
        {"/(null)/x/SettlementPersonViewController", 8, "/Personer/RedigerUtlegg/LeggTilPerson", "Utlegg"},
        {"", 1, "/Personer/LeggTilPerson/Facebook", "Personer"},
    };
    for (const auto& c : cases) {
        auto tracking = BizMessage::trackingFor(std::string(c.path), c.segment);
        EXPECT_EQ(tracking.mainPath, c.mainPath) << c.path;
        EXPECT_EQ(tracking.pageName, c.page) << c.path;
    }
}

TEST_F(BizMessageTest, ANewPersonSavedEmptyIsDeletedAndReportedAsNil) {
    chooser->showActionSheetWithButtons(BizMessagePersonSourceNewPerson, 0);
    driver.finishAnimations();
    auto editor = std::dynamic_pointer_cast<AIPersonEditViewController>(presentedTop());
    ASSERT_TRUE(editor);
    auto made = editor->person();
    // Called directly in the editor's place, with a person in whom nothing was filled in.
    chooser->didFinishEditingPerson(made);
    ASSERT_EQ(delegate->selected.size(), 1u);
    EXPECT_EQ(delegate->selected[0], nullptr);
    // Either state counts as gone: marked as deleted, or already without a context.
    EXPECT_TRUE(made->isDeleted() || !made->managedObjectContext());

    // A phone number alone is enough to count as filled, so this person is kept and reported
    // although it has no name.
    auto filled = storedPerson(std::nullopt);
    filled->setPhoneNumber(std::string("99"));
    chooser->didFinishEditingPerson(filled);
    EXPECT_EQ(delegate->selected.back(), filled);
}

TEST_F(BizMessageTest, AnAbortedNewPersonLeavesNothingInTheStore) {
    chooser->showActionSheetWithButtons(BizMessagePersonSourceNewPerson, 0);
    driver.finishAnimations();
    auto editor = std::dynamic_pointer_cast<AIPersonEditViewController>(presentedTop());
    ASSERT_TRUE(editor);
    ui::Button sender;
    editor->didPressAbortButton(sender);
    driver.finishAnimations();
    // A person left pending in the context would be written by this save and found by the fetch
    // after the stores are reset.
    ASSERT_TRUE(PersonStoreTest::save());
    resetStores();
    auto stored = APCoreData::getObjectsFromContext(APPerson::kEntityName, "", true,
                                                    APCoreData::sharedInstance()->managedObjectContext());
    // Tells a failed fetch from one that worked and found nobody.
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->empty());
    // An abort reports nothing, unlike saving an empty person, which reports null.
    EXPECT_TRUE(delegate->selected.empty());
}

}  // namespace

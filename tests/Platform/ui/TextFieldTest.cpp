/*
 * Checks the editing life of text fields and text views: focus, typing, delegate questions and
 * keyboard notifications. Two fields with one delegate each, the keyboard observers and the first
 * field's control events write into one shared log, so a single comparison shows how they
 * interleave. The keyboard is a shared object, so it is reset before and after each test. Its
 * did-show and did-hide come only once the clock has passed the animation, which is why tests
 * advance 0.3 seconds where they expect them. Text ranges are counted in UTF-16 units.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiTest.h"
#include "core/NotificationCenter.h"
#include "ui/Keyboard.h"
#include "ui/TextField.h"
#include "ui/TextView.h"

namespace {

using ui::Keyboard;
using ui::TextField;

// Writes every delegate call and keyboard notification into one journal.
class Journal : public ui::TextFieldDelegate {
public:
    // The name becomes the prefix of each entry, which tells two delegates apart in the log they
    // share.
    explicit Journal(std::string name, std::shared_ptr<std::vector<std::string>> log) : name_(std::move(name)), log_(std::move(log)) {}

    // The comma operator logs the question first and then gives the answer, so refused requests
    // show up in the log too.
    bool textFieldShouldBeginEditing(TextField&) override { return note("shouldBegin"), allowBegin; }
    void textFieldDidBeginEditing(TextField&) override { note("didBegin"); }
    bool textFieldShouldEndEditing(TextField&) override { return note("shouldEnd"), allowEnd; }
    void textFieldDidEndEditing(TextField&) override { note("didEnd"); }
    bool textFieldShouldChangeCharactersInRangeReplacementString(TextField& field, core::Range range,
                                                                 const std::string& text) override {
        note("change(" + std::to_string(range.location) + "," + std::to_string(range.length) + ",'" + text + "')");
        if (rewrite) {
            // The delegate replaces the text itself and drops what was typed: typing 3 after 12
            // gives "12,". This works only because setText does not ask the delegate again; if it
            // did, the call would recurse without end.
            field.setText(field.text() + ",");
            return false;
        }
        return allowChange;
    }
    bool textFieldShouldReturn(TextField&) override { return note("shouldReturn"), true; }
    bool textFieldShouldClear(TextField&) override { return note("shouldClear"), true; }

    bool allowBegin = true;
    bool allowEnd = true;
    bool allowChange = true;
    bool rewrite = false;

private:
    void note(const std::string& call) { log_->push_back(name_ + "." + call); }
    std::string name_;
    std::shared_ptr<std::vector<std::string>> log_;
};

class TextFieldTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Done before the observers are added, so nothing left over from an earlier test gets into
        // the log.
        Keyboard::shared().reset();
        for (const char* name : {Keyboard::kWillShowNotification, Keyboard::kDidShowNotification,
                                 Keyboard::kWillHideNotification, Keyboard::kDidHideNotification}) {
            observers.push_back(core::NotificationCenter::defaultCenter().addObserver(
                name, nullptr, [this](const core::Notification& n) {
                    // Cuts off the 10 letters of the prefix and the 12 of Notification, together
                    // 22: UIKeyboardWillShowNotification has 30, which leaves the 8 of WillShow.
                    log->push_back(n.name.substr(std::string("UIKeyboard").size(), n.name.size() - 22));
                    notes.push_back(n);
                }));
        }
        first->setDelegate(firstDelegate);
        second->setDelegate(secondDelegate);
        // Three kinds of event share one entry, so only its place in the log tells which one it
        // was. The second field has no such action and logs no events.
        first->addAction(ui::EditingChanged | ui::EditingDidBegin | ui::EditingDidEnd, [this](ui::Control&) {
            log->push_back("a.event");
        });
    }
    void TearDown() override {
        // The observers capture the fixture, so they are dropped first, before the keyboard is
        // reset and the fixture goes away.
        observers.clear();
        Keyboard::shared().reset();
        UiTest::TearDown();
    }
    // Must stay above the two delegates: members are initialized in the order of declaration, and
    // both take this pointer.
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<Journal> firstDelegate = std::make_shared<Journal>("a", log);
    std::shared_ptr<Journal> secondDelegate = std::make_shared<Journal>("b", log);
    std::shared_ptr<TextField> first = std::make_shared<TextField>(gfx::Rect(10, 10, 200, 31));
    std::shared_ptr<TextField> second = std::make_shared<TextField>(gfx::Rect(10, 60, 200, 31));
    std::vector<core::ObserverToken> observers;
    // Whole notifications, kept for their frames and durations, while the log holds only the
    // shortened names.
    std::vector<core::Notification> notes;
};

TEST_F(TextFieldTest, BeginTypeReturnAndEndInTheOrderScreensRelyOn) {
    ASSERT_TRUE(first->becomeFirstResponder());
    EXPECT_TRUE(first->isEditing());
    // Longer than the keyboard's 0.25-second animation, so DidShow arrives before the typing
    // starts.
    advance(0.3);
    first->insertText("x");
    // A line break asks shouldReturn instead of proposing a change, so the text stays "x". Editing
    // goes on until the field resigns below.
    first->insertText("\n");
    ASSERT_TRUE(first->resignFirstResponder());
    advance(0.3);
    EXPECT_EQ(*log, (std::vector<std::string>{"a.shouldBegin", "WillShow", "a.didBegin", "a.event", "DidShow",
                                              "a.change(0,0,'x')", "a.event", "a.shouldReturn", "a.shouldEnd",
                                              "a.didEnd", "a.event", "WillHide", "DidHide"}));
    EXPECT_EQ(first->text(), "x");
    EXPECT_FALSE(Keyboard::shared().isVisible());
}

TEST_F(TextFieldTest, KeyboardFramesAre216PointsHighAtTheBottomOfTheScreen) {
    first->becomeFirstResponder();
    first->resignFirstResponder();
    // The clock does not move here, so only WillShow and WillHide are sent, not their did
    // counterparts.
    ASSERT_EQ(notes.size(), 2u);
    auto begin = Keyboard::rectFromUserInfo(notes[0].userInfo, Keyboard::kFrameBeginKey);
    auto end = Keyboard::rectFromUserInfo(notes[0].userInfo, Keyboard::kFrameEndKey);
    ASSERT_TRUE(begin && end);
    EXPECT_EQ(*begin, gfx::Rect(0, 480, 320, 216));
    // On a screen 480 points high the keyboard's top is at 480 - 216 = 264. Hiding swaps the two
    // frames.
    EXPECT_EQ(*end, gfx::Rect(0, 264, 320, 216));
    EXPECT_EQ(notes[0].userInfo.at(Keyboard::kAnimationDurationKey).asDouble(), 0.25);
    EXPECT_EQ(Keyboard::rectFromUserInfo(notes[1].userInfo, Keyboard::kFrameBeginKey), gfx::Rect(0, 264, 320, 216));
    EXPECT_EQ(Keyboard::rectFromUserInfo(notes[1].userInfo, Keyboard::kFrameEndKey), gfx::Rect(0, 480, 320, 216));
}

TEST_F(TextFieldTest, MovingTheFocusEndsTheOldFieldAndShowsTheKeyboardAgainWithoutHiding) {
    first->becomeFirstResponder();
    advance(0.3);
    log->clear();
    ASSERT_TRUE(second->becomeFirstResponder());
    advance(0.3);
    // The new field is asked before the old one is told to end, so a refusal can leave the old
    // focus untouched. No hide is sent in between.
    EXPECT_EQ(*log, (std::vector<std::string>{"b.shouldBegin", "a.shouldEnd", "a.didEnd", "a.event", "WillShow",
                                              "b.didBegin", "DidShow"}));
    // Shown to shown: both frames on screen.
    EXPECT_EQ(Keyboard::rectFromUserInfo(notes.back().userInfo, Keyboard::kFrameBeginKey), gfx::Rect(0, 264, 320, 216));
    EXPECT_TRUE(second->isFirstResponder());
}

TEST_F(TextFieldTest, RefusalsKeepTheFocusWhereItWas) {
    firstDelegate->allowBegin = false;
    EXPECT_FALSE(first->becomeFirstResponder());
    EXPECT_FALSE(Keyboard::shared().isVisible());
    second->becomeFirstResponder();
    secondDelegate->allowEnd = false;
    // With the first field willing again, the refusal that follows can only come from the second,
    // which will not end editing.
    firstDelegate->allowBegin = true;
    EXPECT_FALSE(first->becomeFirstResponder());
    EXPECT_TRUE(second->isFirstResponder());
    EXPECT_TRUE(Keyboard::shared().isVisible());
}

TEST_F(TextFieldTest, RangesCountUTF16UnitsThroughLettersAndAnEmoji) {
    first->becomeFirstResponder();
    log->clear();
    // The letters take one unit each and the emoji two, so the insertions start at 0, 1, 2, 3 and
    // then 5.
    for (const char* text : {"æ", "ø", "å", "😀", "b"}) first->insertText(text);
    first->deleteBackward();  // b
    first->deleteBackward();  // the emoji: both units of its pair
    // The three letters are left. Removing units 1 and 2 keeps only the first, and the paste then
    // goes in at 1 as one change of two characters.
    first->setSelectedRange({1, 2});
    first->deleteBackward();  // a selection
    first->setSelectedRange({1, 0});
    first->insertText("12");  // a paste
    std::vector<std::string> changes;
    for (const auto& line : *log)
        if (line.rfind("a.change", 0) == 0) changes.push_back(line.substr(2));
    EXPECT_EQ(changes, (std::vector<std::string>{"change(0,0,'æ')", "change(1,0,'ø')", "change(2,0,'å')",
                                                 "change(3,0,'😀')", "change(5,0,'b')", "change(5,1,'')",
                                                 "change(3,2,'')", "change(1,2,'')", "change(1,0,'12')"}));
    EXPECT_EQ(first->text(), "æ12");
    // The caret ends behind the pasted text: 1 + 2 = 3, with nothing selected.
    EXPECT_EQ(first->selectedRange(), (core::Range{3, 0}));
}

TEST_F(TextFieldTest, ARefusedChangeLeavesTheTextAndADelegateMayRewriteIt) {
    first->setText("12");
    first->becomeFirstResponder();
    firstDelegate->allowChange = false;
    first->insertText("3");
    // A deletion goes through the same question as typing, so it is refused as well.
    first->deleteBackward();
    EXPECT_EQ(first->text(), "12");
    firstDelegate->allowChange = true;
    firstDelegate->rewrite = true;
    first->insertText("3");
    EXPECT_EQ(first->text(), "12,");
    // Nothing before the caret: a backspace asks nothing.
    first->setSelectedRange({0, 0});
    log->clear();
    first->deleteBackward();
    EXPECT_TRUE(log->empty());
}

TEST_F(TextFieldTest, TypingIsIgnoredUnlessEditingAndSecureTextShowsBullets) {
    // The field has no focus yet, so typed text is dropped, while setText below works without
    // focus.
    first->insertText("a");
    EXPECT_EQ(first->text(), "");
    first->setSecureTextEntry(true);
    first->setText("pin1");
    // One bullet for each of the four characters.
    EXPECT_EQ(first->displayedText(), "\u2022\u2022\u2022\u2022");
}

TEST_F(TextFieldTest, ATapFocusesTheFieldAndTheClearButtonClearsIt) {
    auto root = std::make_shared<ui::ViewController>();
    auto window = showInWindow(root);
    root->view()->addSubview(first);
    first->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    first->setText("abc");
    gfx::Point inside = first->convertPointToWindow({20, 15});
    window->sendTouch(ui::TouchPhase::Began, inside);
    window->sendTouch(ui::TouchPhase::Ended, inside);
    // The clear button shows only while editing, so the first tap has to give the field focus
    // before the second can reach the button.
    ASSERT_TRUE(first->isFirstResponder());
    ASSERT_TRUE(first->showsClearButton());
    // The button's rect is in the field's own coordinates, so its centre is converted before it is
    // used as a window touch.
    gfx::Point clear = first->convertPointToWindow(first->clearButtonRect().center());
    advance(1);
    window->sendTouch(ui::TouchPhase::Began, clear);
    window->sendTouch(ui::TouchPhase::Ended, clear);
    EXPECT_EQ(first->text(), "");
    EXPECT_NE(std::find(log->begin(), log->end(), "a.shouldClear"), log->end());
}

// Text view.

class ViewJournal : public ui::TextViewDelegate {
public:
    bool textViewShouldBeginEditing(ui::TextView&) override { return calls.push_back("shouldBegin"), true; }
    void textViewDidBeginEditing(ui::TextView&) override { calls.push_back("didBegin"); }
    bool textViewShouldChangeTextInRangeReplacementText(ui::TextView& view, core::Range range,
                                                        const std::string& text) override {
        // A line break is written as a visible backslash and n, so that the expected calls stay
        // readable.
        calls.push_back("change(" + std::to_string(range.location) + ",'" + (text == "\n" ? "\\n" : text) + "')");
        if (text == "\n") {
            // Resigning inside the callback ends editing before the answer is given; returning
            // false then keeps the line break out of the text.
            view.resignFirstResponder();
            return false;
        }
        return true;
    }
    void textViewDidChange(ui::TextView&) override { calls.push_back("didChange"); }
    void textViewDidEndEditing(ui::TextView&) override { calls.push_back("didEnd"); }
    std::vector<std::string> calls;
};

TEST_F(TextFieldTest, ATextViewEndsEditingWhenItsDelegateTurnsALineBreakIntoAResign) {
    auto view = std::make_shared<ui::TextView>(gfx::Rect(0, 0, 200, 100));
    auto delegate = std::make_shared<ViewJournal>();
    view->setTextViewDelegate(delegate);
    ASSERT_TRUE(view->becomeFirstResponder());
    view->insertText("hi");
    view->insertText("\n");
    // The line break is followed by didEnd and not by didChange, since the text stayed the same.
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"shouldBegin", "didBegin", "change(0,'hi')", "didChange",
                                                         "change(2,'\\n')", "didEnd"}));
    EXPECT_EQ(view->text(), "hi");
    EXPECT_FALSE(view->isFirstResponder());
}

TEST_F(TextFieldTest, ATextViewsContentHeightFollowsItsText) {
    auto view = std::make_shared<ui::TextView>(gfx::Rect(0, 0, 120, 60));
    view->setText("one");
    double one = view->contentSize().height;
    view->setText("one\ntwo\nthree\nfour\nfive");
    // Five lines are compared with three times the height of one, not five, which leaves room for
    // a margin that does not grow with the number of lines.
    EXPECT_GT(view->contentSize().height, one * 3);
}

}  // namespace

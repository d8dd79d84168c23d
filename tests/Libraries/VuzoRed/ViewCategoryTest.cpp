/*
 * Tests for helpers that search the view tree, localize controls and shrink label text to fit. The
 * search tests build small trees and move the first responder, which is global, so its state is
 * reset around them. The localization tests run under a fixture that prepares the Norwegian
 * strings. The font tests measure the text with their own layout, so the size chosen by the helper
 * is judged independently.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "VuzoRed/UIButtonRM.h"
#include "VuzoRed/UILabelRM.h"
#include "VuzoRed/UIViewFindFirstResponder.h"
#include "core/Assert.h"
#include "core/Log.h"
#include "gfx/TextLayout.h"
#include "support/TemporaryHome.h"
#include "ui/Responder.h"

namespace {

// Overrides the permission so that becomeFirstResponder() can succeed on these views.
class FocusableView : public ui::View {
public:
    bool canBecomeFirstResponder() const override { return true; }
};

TEST(UIViewFindFirstResponderTest, FindsTheFirstResponderDepthFirst) {
    // The first responder outlives a test, so it is cleared here and again at the end.
    ui::Responder::resetFirstResponder();
    auto root = std::make_shared<ui::View>();
    auto left = std::make_shared<ui::View>();
    auto right = std::make_shared<FocusableView>();
    auto deep = std::make_shared<FocusableView>();
    root->addSubview(left);
    root->addSubview(right);
    left->addSubview(deep);
    EXPECT_EQ(UIViewFindFirstResponder::findFirstResonder(root), nullptr);
    ASSERT_TRUE(deep->becomeFirstResponder());
    EXPECT_EQ(UIViewFindFirstResponder::findFirstResonder(root), deep);
    // The search covers just the view it is given and what lies below it; deep is under left, so
    // right finds nothing.
    EXPECT_EQ(UIViewFindFirstResponder::findFirstResonder(right), nullptr);
    ASSERT_TRUE(right->becomeFirstResponder());
    // Making right the first responder takes the role from deep, which would otherwise be met
    // first on the way down.
    EXPECT_EQ(UIViewFindFirstResponder::findFirstResonder(root), right);
    // The view the search starts from counts as a match itself.
    EXPECT_EQ(UIViewFindFirstResponder::findFirstResonder(right), right);
    ui::Responder::resetFirstResponder();
}

TEST(UIViewFindFirstResponderTest, ViewControllerIsFoundFromTheSuperviewUp) {
    auto controller = std::make_shared<ui::ViewController>();
    auto middle = std::make_shared<ui::View>();
    auto leaf = std::make_shared<ui::View>();
    controller->view()->addSubview(middle);
    middle->addSubview(leaf);
    // The walk goes from leaf through middle to the controller's own view, where the controller is
    // found.
    EXPECT_EQ(UIViewFindFirstResponder::viewController(*leaf), controller);
    EXPECT_EQ(UIViewFindFirstResponder::viewController(*middle), controller);
    EXPECT_EQ(UIViewFindFirstResponder::viewController(*controller->view()), nullptr);  // starts at the superview
    // A view without a superview has nowhere to start, so the answer is null.
    EXPECT_EQ(UIViewFindFirstResponder::viewController(ui::View()), nullptr);
}

class ControlLocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* previous = std::getenv("SOLVRA_RESOURCES")) previous_ = previous;
        setenv("SOLVRA_RESOURCES", testsupport::fixturePath("localization/bundle").c_str(), 1);
        core::Assertions::setMode(core::AssertMode::RecordAndContinue);
        // Lives until SetUp returns, so set-up messages stay out of the log that the test captures
        // later.
        core::LogCapture quiet;
        (void)RMLocalizationSystem::sharedLocalSystem();
        RMLocalizationSystem::alloc()->setLanguage("nb");
        core::Assertions::setMode(core::AssertMode::Abort);
        core::Assertions::clearRecorded();
    }
    void TearDown() override { setenv("SOLVRA_RESOURCES", previous_.c_str(), 1); }
    std::string previous_;
};

TEST_F(ControlLocalizationTest, ControlsLocalizeTheirCurrentTextEachTime) {
    core::LogCapture log;
    ui::Label label;
    label.setText("Loading...");
    UILabelRM::RMLocalize(label);
    EXPECT_EQ(label.text(), "Laster...");
    UILabelRM::RMLocalize(label);  // the localized text is now the key
    // The second pass finds no entry for "Laster...", so the text is left alone and the failed
    // lookup is logged.
    EXPECT_EQ(label.text(), "Laster...");
    EXPECT_TRUE(log.contains("NSLocalize Fail: Laster..."));

    ui::Button button;
    button.setTitle("OnlyEnglish");
    button.setTitle("Greeting", ui::ControlStateHighlighted);
    UIButtonRM::RMLocalize(button);
    // The key has no Norwegian text, so the English one is used.
    EXPECT_EQ(button.titleForState(ui::ControlStateNormal), "Only in English");
    // "Greeting" has a translation, yet it stays: the button helper changes the normal title only.
    EXPECT_EQ(button.titleForState(ui::ControlStateHighlighted), "Greeting");
}

bool fits(const std::string& text, const gfx::Font& font, const gfx::Rect& frame) {
    gfx::TextLayout layout(text, font);
    layout.setLineBreakMode(gfx::LineBreakMode::WordWrap);
    // The height of the frame is not passed to the measurement but compared afterwards. The width
    // is checked as well, because a single long word can be wider than the line it is wrapped to.
    gfx::Size size = layout.measure({frame.width(), 0});
    return size.width <= frame.width() && size.height <= frame.height();
}

TEST(UILabelRMTest, AdjustFontSizeToFitTable) {
    const std::string longText = "Valutakalkulatoren viser kursene for alle valutaer banken handler med";
    struct Case {
        std::string text;
        double startSize;
        double minimum;
        bool expectShrink;
    };
    // The rows cover the ways to stop at once: text that already fits, a minimum of 20 above the
    // starting 17, and empty text. One row really has to shrink.
    const Case cases[] = {
        {"Kurs", 17, 8, false},     // fits already
        {longText, 17, 20, false},  // minimum above the current size: kept
        {longText, 17, 6, true},
        {"", 17, 6, false},         // no text fits at once
    };
    const gfx::Rect frame(0, 0, 120, 40);
    for (const auto& c : cases) {
        ui::Label label(frame);
        label.setText(c.text);
        label.setFont(gfx::Font::systemFont(c.startSize));
        UILabelRM::adjustFontSizeToFit(label, c.minimum);
        double size = label.font().pointSize();
        if (!c.expectShrink) {
            EXPECT_EQ(size, c.startSize) << c.text;
            continue;
        }
        EXPECT_LT(size, c.startSize);
        EXPECT_GE(size, c.minimum);
        EXPECT_TRUE(fits(c.text, label.font(), frame)) << size;
        // One point larger must not fit, which shows that the helper stops at the first size that
        // works and does not run on to the minimum.
        EXPECT_FALSE(fits(c.text, label.font().withSize(size + 1), frame)) << size;  // the first size that fits
    }
}

TEST(UILabelRMTest, TextThatNeverFitsEndsAtTheSmallestSizeTried) {
    ui::Label label(gfx::Rect(0, 0, 30, 10));
    label.setText("Dette får aldri plass i en så liten etikett");
    label.setFont(gfx::Font::systemFont(14));
    UILabelRM::adjustFontSizeToFit(label, 9.5);
    // Sizes fall one point at a time from 14 to 10. The next would be 9, below the minimum of 9.5,
    // so the label ends at 10 and not at 9.5, though the text still does not fit.
    EXPECT_EQ(label.font().pointSize(), 10);
}

}  // namespace

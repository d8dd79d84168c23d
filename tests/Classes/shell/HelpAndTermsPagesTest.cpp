/*
 * Loads the help page and the terms page in web views and checks their texts, their links and the
 * box around the text, which shrinks to a short text and stops growing at a fixed height. Loading
 * is asynchronous, so tests that read sizes first run the main loop until the web view is done.
 * The expected sizes are worked out from the same measuring script the pages use, so they follow
 * the fonts of the machine. Links meant for the browser end up in a recording opener that the
 * tests inspect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "core/FileManager.h"
#include "core/RunLoop.h"
#include "host/Driver.h"
#include "shell/AIBaseNavigationController.h"
#include "shell/AIHelpViewController.h"
#include "shell/HelpTextBox.h"
#include "shell/ShellBaseClasses.h"
#include "shell/TermsAndPrivacyViewController.h"
#include "support/TemporaryHome.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/RecordingURLOpener.h"
#include "ui/Window.h"

namespace {

class HelpAndTermsPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Application::shared().reset();
        ui::Animator::reset();
        ShellBaseClasses::registerAll();
        ui::Application::shared().setURLOpener(opener);
        // The language is shared by the whole process and titles are compared word for word, so
        // each test starts from English; the terms test changes it.
        RMLocalizationSystem::sharedLocalSystem()->setLanguage("en");
        window->setRootViewController(presenter);
        window->makeKeyAndVisible();
    }
    void TearDown() override { ui::Application::shared().reset(); }

    // Presents the help page with the text as the screens do and waits for its page.
    void showHelp(const std::string& text) {
        // The text is set before the view is loaded, and view() then forces that load, because the
        // web view is used on the next line. Waiting is limited to 10 seconds. An ASSERT leaves
        // only this method, so after a timeout the test is marked as failed but the caller goes
        // on.
        help->setHTMLString(text);
        presenter->presentViewController(std::make_shared<AIBaseNavigationController>(help), false);
        help->view();
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return !help->helpWebView()->isLoading(); }, 10));
        // Runs whatever the end of the load has queued before a test reads the frames.
        driver.runUntilIdle();
    }
    // The address must be one that parses, since the result is used without a check.
    static net::URLRequest link(const std::string& address) { return net::URLRequest(*core::URL::parse(address)); }

    host::Driver driver;
    std::shared_ptr<ui::RecordingURLOpener> opener = std::make_shared<ui::RecordingURLOpener>();
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(gfx::Rect(0, 0, 320, 480));
    std::shared_ptr<ui::ViewController> presenter = std::make_shared<ui::ViewController>();
    std::shared_ptr<AIHelpViewController> help = std::make_shared<AIHelpViewController>();
};

TEST_F(HelpAndTermsPagesTest, TheHelpTextIsWrappedInThePageTemplate) {
    help->setHTMLString("<p>Hei</p>");
    // The getter returns the whole page with the text inside it, not the text that was set, so
    // feeding its result back to the setter would wrap it twice.
    EXPECT_EQ(help->HTMLString(),
              "<html><body style='background-color: transparent; font-size: 14px; color: #333333;'><div id='page'>"
              "<font face='Arial'><p>Hei</p></font></div></body></html>");
}

TEST_F(HelpAndTermsPagesTest, AShortTextShrinksTheBoxToItsHeight) {
    showHelp("<p>Two short</p><p>lines.</p>");
    // The height depends on the fonts, so it is asked from the loaded page. std::stod throws if
    // the script does not answer with a number.
    const double measured = std::stod(help->helpWebView()->stringByEvaluatingJavaScriptFromString(HelpTextBox::kMeasureScript));
    ASSERT_GT(measured, 0);
    // The box is 40 higher than the text and the web view 20 higher. For a text of 60 the box runs
    // from 10 to 110 and the web view from 20 to 100, which leaves a margin of 10 on every side.
    EXPECT_EQ(help->textBoxBackgroundImageView()->frame(), gfx::Rect(10, 10, 300, measured + 40));
    EXPECT_EQ(help->helpWebView()->frame(), gfx::Rect(20, 20, 280, measured + 20));
    EXPECT_EQ(help->baseActivityIndicator(), nullptr);  // the spinner went with the load
    EXPECT_EQ(help->navigationIdent(), std::optional<std::string>("HelpViewController"));
    EXPECT_EQ(help->preferredStatusBarStyle(), ui::StatusBarStyle::LightContent);
    auto title = std::dynamic_pointer_cast<ui::Label>(help->navigationItem()->titleView());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Help");
}

TEST_F(HelpAndTermsPagesTest, ALongTextKeepsTheBoxAndScrolls) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "<p>A paragraph of help that takes a line or two of the page.</p>";
    showHelp(text);
    // Forty paragraphs do not fit, so the box keeps its full 396 and the web view its 376, with
    // the same margin of 10. The rest is reached by scrolling, which is why the content must be
    // higher than the web view.
    EXPECT_EQ(help->textBoxBackgroundImageView()->frame(), gfx::Rect(10, 10, 300, 396));
    EXPECT_EQ(help->helpWebView()->frame(), gfx::Rect(20, 20, 280, 376));
    EXPECT_GT(help->helpWebView()->scrollView()->contentSize().height, 376);
}

TEST_F(HelpAndTermsPagesTest, PlainHttpLinksGoToTheBrowserAndOthersLoadInside) {
    showHelp("<p><a href='http://www.tuv.no/valuta'>Rates</a></p>");
    auto& web = *help->helpWebView();
    // The delegate method is called as the web view would call it after a click. False stops the
    // load inside the page, because the link has been passed to the browser; true, as for https
    // below, lets the page load it and leaves the opener alone.
    EXPECT_FALSE(help->webViewShouldStartLoadWithRequestNavigationType(web, link("http://www.tuv.no/valuta"),
                                                                      ui::WebViewNavigationType::LinkClicked));
    EXPECT_EQ(opener->openedURLs(), std::vector<std::string>{"http://www.tuv.no/valuta"});
    EXPECT_TRUE(help->webViewShouldStartLoadWithRequestNavigationType(web, link("https://www.tuv.no/valuta"),
                                                                     ui::WebViewNavigationType::LinkClicked));
    EXPECT_EQ(opener->openedURLs().size(), 1u);
}

TEST_F(HelpAndTermsPagesTest, TheCloseButtonDismissesWithAnimation) {
    showHelp("<p>Help</p>");
    ui::Button close;
    help->didPressCloseButton(close);
    EXPECT_NE(presenter->presentedViewController(), nullptr);  // still sliding away
    EXPECT_TRUE(ui::Animator::hasRunningAnimations());
    // The page counts as presented until its animation ends, so only after this may the presenter
    // be without one.
    driver.finishAnimations();
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
}

TEST_F(HelpAndTermsPagesTest, TheTermsPageOfEachLanguageLoadsFromTheBundle) {
    struct Case {
        const char* language;
        const char* file;
        const char* button;
    };
    for (const auto& c : std::vector<Case>{{"en", "TermsAndPrivacy_en.html", "General terms"},
                                           {"nb", "TermsAndPrivacy_nb.html", "Generelle vilkår"}}) {
        // Set before the path is asked for and before the page is made, since both the file and
        // the button title depend on the language.
        RMLocalizationSystem::sharedLocalSystem()->setLanguage(c.language);
        auto path = TermsAndPrivacyViewController::termsFilePath();
        ASSERT_TRUE(path) << c.language;
        EXPECT_TRUE(path->ends_with(c.file)) << *path;
        auto data = core::FileManager::read(*path);
        ASSERT_TRUE(data);
        // Each file needs an element with the id "page", the same id the help template gives its
        // outer element.
        EXPECT_NE(std::string(data->begin(), data->end()).find("id=\"page\""), std::string::npos) << c.file;

        auto terms = std::make_shared<TermsAndPrivacyViewController>();
        auto navigation = std::make_shared<AIBaseNavigationController>(terms);
        // The new controller replaces the one from the previous language as the window's root, and
        // view() then starts the load that the next line waits for.
        window->setRootViewController(navigation);
        terms->view();
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return !terms->helpWebView()->isLoading(); }, 10));
        driver.runUntilIdle();
        EXPECT_EQ(terms->generalTermsButton()->currentTitle(), c.button);
        const double measured =
            std::stod(terms->helpWebView()->stringByEvaluatingJavaScriptFromString(HelpTextBox::kMeasureScript));
        ASSERT_GT(measured, 0) << c.file;
        // The height follows the text up to a limit of 332: a text of 200 gives 240, while one of
        // 400 would need 440 and gets 332.
        EXPECT_EQ(terms->textBoxBackgroundImageView()->frame().height(), std::min(measured + 40, 332.0)) << c.file;
        EXPECT_FALSE(terms->helpWebView()->engine().documentText().empty());
        EXPECT_TRUE(driver.screenshot(testsupport::artifactPath(std::string("shell-terms-") + c.language + ".png")));
    }
}

TEST_F(HelpAndTermsPagesTest, GeneralTermsOpenInTheBrowser) {
    auto terms = std::make_shared<TermsAndPrivacyViewController>();
    window->setRootViewController(std::make_shared<AIBaseNavigationController>(terms));
    terms->view();
    ui::Button sender;
    // The handler is called directly with a bare button as the sender. It does not depend on the
    // page's text, so the test does not wait for the load.
    terms->generalTermsButtonPressed(sender);
    EXPECT_EQ(opener->openedURLs(), std::vector<std::string>{"https://www.tuv.no/global/generelle-vilkar.html"});
}

}  // namespace

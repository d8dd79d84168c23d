/*
 * Checks how ui::InterfaceLoader turns JSON object lists into live views and controllers and
 * connects them to an owner. LoginScreen plays that owner: its bindInterface publishes outlets and
 * actions under string names, the loader matches them with the names in the JSON, and the tests
 * read the filled members and counters. Some tests load fixture files from a bundle, directly or
 * through a controller's view(), while others pass JSON text to loadText. A failed load returns a
 * result with an error text, except on the view() path, where the error is logged and the
 * controller still gets a view.
 */
#include <gtest/gtest.h>

#include "support/ResultTesting.h"

#include "UiTest.h"
#include "core/Bundle.h"
#include "core/Log.h"
#include "support/TemporaryHome.h"
#include "ui/Button.h"
#include "ui/ClassRegistry.h"
#include "ui/InterfaceLoader.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"

namespace {

class LoginScreen : public ui::ViewController {
public:
    using ui::ViewController::ViewController;
    // The expected error texts below contain this string, as in "the owner LoginScreen has no
    // outlet 'titleLable'", so renaming it means changing them too.
    std::string className() const override { return "LoginScreen"; }
    void bindInterface(ui::InterfaceBindings& b) override {
        // The base class publishes its own bindings here; without this call an interface file
        // could not reach them.
        ui::ViewController::bindInterface(b);
        // The member's type is part of the binding: a file that puts a View into this outlet is
        // refused with "cannot hold a View".
        b.outlet("titleLabel", titleLabel);
        b.outlet("loginButton", loginButton);
        // A collection takes several objects. In the fixture file its first entry is the same
        // object as loginButton, so one object can fill both kinds of outlet.
        b.outletCollection("buttons", buttons);
        b.action("didTapLogin", *this, &LoginScreen::didTapLogin);
        b.action("didPressHelp", [this](ui::InterfaceObject&) {
            ++helpPresses;
            calls.push_back("help");
        });
    }
    void didTapLogin(ui::InterfaceObject& sender) {
        ++logins;
        calls.push_back("login");
        // Kept only to compare addresses; the tests never dereference it.
        lastSender = &sender;
    }
    // Records whether the label was already there at this moment, so the flag proves the order of
    // binding and viewDidLoad, not merely that viewDidLoad ran.
    void viewDidLoad() override { loaded = titleLabel != nullptr; }

    std::shared_ptr<ui::Label> titleLabel;
    std::shared_ptr<ui::Button> loginButton;
    std::vector<std::shared_ptr<ui::Button>> buttons;
    int logins = 0, helpPresses = 0;
    // Holds the order of the two actions relative to each other, which the separate counters
    // cannot show.
    std::vector<std::string> calls;
    ui::InterfaceObject* lastSender = nullptr;
    bool loaded = false;
};

class InterfaceLoaderTest : public uitest::UiTest {
protected:
    std::shared_ptr<core::Bundle> bundle = core::Bundle::atPath(testsupport::fixturePath("ui"));
};

TEST_F(InterfaceLoaderTest, AControllerLoadsTheFileNamedAfterItsClassAndBindsOutletsAndActions) {
    ASSERT_NE(bundle, nullptr);
    auto screen = std::make_shared<LoginScreen>("", bundle);
    // Asking for the view is what triggers loading, so the outlets and the loaded flag may only be
    // checked after this call.
    auto view = screen->view();
    EXPECT_TRUE(screen->loaded);  // outlets are bound before viewDidLoad
    ASSERT_NE(screen->titleLabel, nullptr);
    EXPECT_EQ(screen->titleLabel->text(), "Welcome");
    EXPECT_EQ(screen->titleLabel->font().pointSize(), 20);
    EXPECT_EQ(screen->titleLabel->textAlignment(), gfx::TextAlignment::Center);
    // The label found in the view tree and the one in the outlet must be the same instance, not
    // two objects built from one entry.
    EXPECT_EQ(view->viewWithTag(10), screen->titleLabel);
    EXPECT_EQ(view->frame(), gfx::Rect(0, 0, 320, 460));
    EXPECT_EQ(view->autoresizingMask(), ui::FlexibleWidth | ui::FlexibleHeight);
    EXPECT_EQ(view->viewController(), screen);
    ASSERT_EQ(screen->buttons.size(), 2u);
    EXPECT_EQ(screen->buttons[0], screen->loginButton);
    EXPECT_EQ(screen->loginButton->accessibilityIdentifier(), "login");
    EXPECT_EQ(screen->loginButton->buttonType(), ui::ButtonType::RoundedRect);

    // Three events are sent but only two are wired. TouchDown on the login button must reach
    // nothing, which is why both counters end at 1.
    screen->loginButton->sendActionsForControlEvents(ui::TouchUpInside);
    screen->loginButton->sendActionsForControlEvents(ui::TouchDown);
    screen->buttons[1]->sendActionsForControlEvents(ui::TouchDown);
    EXPECT_EQ(screen->logins, 1);
    EXPECT_EQ(screen->lastSender, screen->loginButton.get());
    EXPECT_EQ(screen->helpPresses, 1);
}

TEST_F(InterfaceLoaderTest, AMemberActionDoesNothingOnceTheOwnerIsGone) {
    std::shared_ptr<ui::Button> button;
    {
        auto screen = std::make_shared<LoginScreen>("", bundle);
        screen->view();
        // This copy keeps the button alive when the screen is destroyed at the end of the block,
        // leaving an action whose target no longer exists.
        button = screen->loginButton;
    }
    button->sendActionsForControlEvents(ui::TouchUpInside);  // must not touch the freed owner
    // There is no value to compare; reaching this line without a crash is the result.
    SUCCEED();
}

TEST_F(InterfaceLoaderTest, AnEventCanCallSeveralActionsInOrder) {
    auto screen = std::make_shared<LoginScreen>();
    auto result = ui::InterfaceLoader::loadText(
        R"({"objects": [{"class": "Button", "outlet": "loginButton",
                          "actions": {"touchUpInside": ["didPressHelp", "didTapLogin"]}}]})",
        screen.get(), "Two.json");
    ASSERT_TRUE(result) << testsupport::errorText(result);
    screen->loginButton->sendActionsForControlEvents(ui::TouchUpInside);
    // bindInterface publishes didTapLogin before didPressHelp, so this order can only come from
    // the array in the JSON.
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"help", "login"}));

    // An action list is refused when it is empty, when an entry is not a string, and when a later
    // name is unknown although the first is valid.
    for (const char* json : {R"({"objects": [{"class": "Button", "actions": {"touchUpInside": []}}]})",
                             R"({"objects": [{"class": "Button", "actions": {"touchUpInside": ["didTapLogin", 3]}}]})",
                             R"({"objects": [{"class": "Button", "actions": {"touchUpInside": ["didTapLogin", "didTapLogout"]}}]})"}) {
        // A new owner for each text keeps one case from influencing the next.
        auto owner = std::make_shared<LoginScreen>();
        auto bad = ui::InterfaceLoader::loadText(json, owner.get(), "Bad.json");
        EXPECT_FALSE(bad) << json;
    }
}

TEST_F(InterfaceLoaderTest, TheFirstObjectOfAFileWithoutOwner) {
    // With no owner there are no outlets to read, so the objects are reached through the result:
    // by position in objects, or by type with first<T>().
    auto result = ui::InterfaceLoader::load("DemoNavigation", nullptr, bundle.get());
    ASSERT_TRUE(result) << testsupport::errorText(result);
    EXPECT_EQ(result->objects.size(), 2u);
    auto nav = result->first<ui::NavigationController>();
    ASSERT_NE(nav, nullptr);
    ASSERT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_EQ(nav->topViewController()->title(), "First");
    // The loader must also link a nested controller back to its container, not just put it in the
    // list.
    EXPECT_EQ(nav->topViewController()->navigationController(), nav);
    EXPECT_EQ(nav->navigationBar()->tintColor(), gfx::Color(0.1, 0.3, 0.5));
}

TEST_F(InterfaceLoaderTest, ClassesTheAppRegistersCanBeCreated) {
    // The registered string is what "class" in the JSON is matched against. The registry is
    // shared, and this test does not take the entry out again.
    ui::ClassRegistry::shared().registerType<LoginScreen>("LoginScreen");
    auto result = ui::InterfaceLoader::loadText(R"({"objects": [{"class": "LoginScreen", "title": "Hi"}]})",
                                                nullptr, "inline.json");
    ASSERT_TRUE(result) << testsupport::errorText(result);
    auto screen = result->first<LoginScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->title(), "Hi");
}

TEST_F(InterfaceLoaderTest, BadFilesFailClearlyAndBindNothing) {
    struct Case {
        const char* name;
        const char* json;
        // A fragment that must occur somewhere in the error text, so a case can leave out the file
        // name and the object path.
        const char* message;
    };
    // In the "unknown outlet" and "unknown action" cases a valid outlet comes with the mistake.
    // They show that a load is all or nothing: titleLabel or loginButton must stay null although
    // its own entry was fine.
    const Case cases[] = {
        {"unknown outlet",
         R"({"objects": [{"class": "Label", "outlet": "titleLabel"}, {"class": "Label", "outlet": "titleLable"}]})",
         "objects[1] (Label): the owner LoginScreen has no outlet 'titleLable'"},
        {"unknown class", R"({"objects": [{"class": "View", "subviews": [{"class": "Lable"}]}]})",
         "objects[0] (View).subviews[0]: unknown class 'Lable'"},
        {"unknown action",
         R"({"objects": [{"class": "Button", "outlet": "loginButton", "actions": {"touchUpInside": "didTapLogout"}}]})",
         "the owner LoginScreen has no action 'didTapLogout'"},
        {"unknown event", R"({"objects": [{"class": "Button", "actions": {"touchUpInsde": "didTapLogin"}}]})",
         "class Button sends no event 'touchUpInsde'"},
        {"event of a class without events", R"({"objects": [{"class": "Label", "actions": {"touchUpInside": "didTapLogin"}}]})",
         "class Label sends no event 'touchUpInside'"},
        {"unknown property", R"({"objects": [{"class": "View", "fram": [0, 0, 1, 1]}]})",
         "class View has no property 'fram'"},
        {"wrong kind of value", R"({"objects": [{"class": "View", "frame": [0, 0, 1]}]})",
         "property 'frame' has a value of the wrong kind"},
        {"outlet of another class", R"({"objects": [{"class": "View", "outlet": "titleLabel"}]})",
         "outlet 'titleLabel' cannot hold a View"},
        {"no class", R"({"objects": [{"frame": [0, 0, 1, 1]}]})", "an object needs a \"class\" name"},
        {"no objects", R"({"objects": []})", "the file has no objects"},
        {"not an object list", R"([1, 2])", "the file needs an \"objects\" array"},
        {"not JSON", R"({"objects": [)", "not valid JSON"},
    };
    for (const auto& c : cases) {
        // All cases share the same expectations, so a failure needs the case name to be traceable.
        SCOPED_TRACE(c.name);
        auto owner = std::make_shared<LoginScreen>();
        auto result = ui::InterfaceLoader::loadText(c.json, owner.get(), "Broken.json");
        EXPECT_FALSE(result);
        // The last argument of loadText serves as the file name in messages.
        EXPECT_NE(testsupport::errorText(result).find("Broken.json: "), std::string::npos) << testsupport::errorText(result);
        EXPECT_NE(testsupport::errorText(result).find(c.message), std::string::npos) << testsupport::errorText(result);
        EXPECT_EQ(owner->titleLabel, nullptr);
        EXPECT_EQ(owner->loginButton, nullptr);
    }
}

TEST_F(InterfaceLoaderTest, OutletsNeedAnOwnerAndMissingFilesAreNamed) {
    auto result = ui::InterfaceLoader::loadText(R"({"objects": [{"class": "Label", "outlet": "x"}]})", nullptr, "a.json");
    EXPECT_NE(testsupport::errorText(result).find("outlet 'x' needs an owner"), std::string::npos) << testsupport::errorText(result);
    // The name is passed without an extension; the message shows that ".json" is added to it.
    auto missing = ui::InterfaceLoader::load("NoSuchScreen", nullptr, bundle.get());
    EXPECT_EQ(testsupport::errorText(missing), "NoSuchScreen.json: no such interface file");
}

TEST_F(InterfaceLoaderTest, AControllerWhoseFileFailsLogsTheErrorAndGetsAPlainView) {
    // Has to exist before view() is called, because the errors are logged during that call.
    core::LogCapture log;
    auto screen = std::make_shared<LoginScreen>("DemoNavigation", bundle);  // a file without a view outlet
    auto view = screen->view();
    // The failed load must not leave the controller without a view, since callers of view() use
    // the result directly.
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(log.contains("\"view\" outlet was not set"));
    auto named = std::make_shared<LoginScreen>("Missing", bundle);
    named->view();
    EXPECT_TRUE(log.contains("Missing.json: no such interface file for LoginScreen"));
}

}  // namespace

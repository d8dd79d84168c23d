/*
 * Gives screen tests a visible window with a presenting controller and a replaceable Facebook
 * connection, on top of the fresh stores of the base fixture. The members are built first, then
 * `SetUp` resets the shared interface state and puts them in place, and `TearDown` takes them down
 * again before the stores are reopened.
 */
#pragma once

#include <memory>
#include <string>

#include "MemoryKeychain.h"
#include "PersonStoreTest.h"
#include "host/Driver.h"
#include "persons/BizMessageFacebook.h"
#include "shell/ShellBaseClasses.h"
#include "ui/AlertView.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

namespace personstest {

// A screen known by the class name it answers.
class NamedScreen : public ui::ViewController {
public:
    explicit NamedScreen(std::string name) : name_(std::move(name)) {}
    std::string className() const override { return name_; }

private:
    std::string name_;
};

// Fresh stores, a key window with a presenting screen, and a Facebook connection over an
// in-memory keychain whose sign-in dialog opens nothing.
class PersonScreenTest : public PersonStoreTest {
protected:
    // The shared application is reset before the window becomes key, as a later reset would undo
    // that.
    void SetUp() override {
        PersonStoreTest::SetUp();
        ui::Application::shared().reset();
        ui::Animator::reset();
        ShellBaseClasses::registerAll();
        window->setRootViewController(presenter);
        window->makeKeyAndVisible();
        presenter->view();
        BizMessageFacebook::setSharedInstance(facebook);
    }
    // Alerts go without telling their delegates, so no answer runs during the clean-up. Animations
    // are finished while the window and the application state still stand.
    void TearDown() override {
        ui::AlertView::dismissAllWithoutNotifying();
        if (presenter->presentedViewController()) presenter->dismissModalViewControllerAnimated(false);
        driver.finishAnimations();
        BizMessageFacebook::setSharedInstance(nullptr);
        ui::Application::shared().reset();
        PersonStoreTest::TearDown();
    }

    host::Driver driver;
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(gfx::Rect(0, 0, 320, 480));
    std::shared_ptr<ui::ViewController> presenter = std::make_shared<NamedScreen>("TestPresenter");
    std::shared_ptr<BizMessageFacebook> facebook =
        BizMessageFacebook::make(std::make_shared<MemoryKeychain>(), [](const core::URL&) { return true; });
};

}  // namespace personstest

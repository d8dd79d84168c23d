/*
 * Gives tests of single screens a common stage and the steps they share. A test presents its
 * screen from the presenter, on its own or inside the applet navigation controller, lets settle()
 * finish the work this starts, and then reads the alert or the opener. SetUp registers the base
 * classes before any helper loads an interface file by class name. Much of the state belongs to
 * the process, so TearDown undoes what a test may have overridden.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "host/Driver.h"
#include "messaging/MessageComposeViewController.h"
#include "shell/BizDevice.h"
#include "shell/FirstInterfaceObject.h"
#include "shell/ShellBaseClasses.h"
#include "ui/AlertView.h"
#include "ui/NavigationController.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/RecordingURLOpener.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

// A key window in English with a presenting screen, a recording URL opener and a manual
// clock; alerts, the device and the composer's abilities are put back afterwards.
class ShellScreenTest : public ::testing::Test {
protected:
    class Presenter : public ui::ViewController {
    public:
        std::string className() const override { return "TestPresenter"; }
    };

    void SetUp() override {
        ui::Application::shared().reset();
        ui::Application::shared().setURLOpener(opener);
        ui::Animator::reset();
        ShellBaseClasses::registerAll();
        RMLocalizationSystem::sharedLocalSystem()->setLanguage("en");
        window->setRootViewController(presenter);
        window->makeKeyAndVisible();
        // The result is not needed; the call makes sure the presenter has its view before a test
        // presents from it.
        presenter->view();
    }
    void TearDown() override {
        ui::AlertView::dismissAllWithoutNotifying();
        messaging::MessageComposeViewController::setCanSendTextOverride(std::nullopt);
        BizDevice::resetProfile();
        RMLocalizationSystem::sharedLocalSystem()->setLanguage("en");
        ui::Application::shared().reset();
    }

    // The one alert on screen.
    std::shared_ptr<ui::AlertView> alert() const {
        auto alerts = ui::AlertView::visibleAlerts();
        EXPECT_EQ(alerts.size(), 1u);
        return alerts.empty() ? nullptr : alerts.back();
    }
    void tapAlertButton(int index) {
        auto shown = alert();
        ASSERT_NE(shown, nullptr);
        shown->tapButtonAtIndex(index);
        driver.finishAnimations();
    }

    // The queue runs after the animations, so work posted by their completions is done too.
    void settle() {
        driver.finishAnimations();
        driver.runUntilIdle();
    }
    // The applet navigation controller of the interface files with `root` in it, presented by the
    // presenter as an applet is.
    std::shared_ptr<ui::NavigationController> presentInAppletNavigation(std::shared_ptr<ui::ViewController> root) {
        auto navigation = firstInterfaceObject<ui::NavigationController>("AINavigationViewController");
        if (!navigation) return nullptr;
        navigation->setViewControllers({std::move(root)});
        presenter->presentModalViewController(navigation, false);
        settle();
        return navigation;
    }

    host::Driver driver;
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(gfx::Rect(0, 0, 320, 480));
    std::shared_ptr<Presenter> presenter = std::make_shared<Presenter>();
    std::shared_ptr<ui::RecordingURLOpener> opener = std::make_shared<ui::RecordingURLOpener>();
};

/*
 * A small two-screen application: the delegate puts a navigation controller over the home screen
 * in a window, and the button there pushes a detail screen. The home screen keeps the count of
 * presses and hands over its current value with each push, so a detail screen already open does
 * not follow later presses. The screens create their views in viewDidLoad, and the public label
 * and button pointers are null before that.
 */
#pragma once

#include <memory>
#include <string>

#include "ui/ApplicationDelegate.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/Window.h"

namespace hosttest {

// The second screen: a label with the number of times the first screen's button was pressed.
class DetailScreen : public ui::ViewController {
public:
    explicit DetailScreen(int presses) : presses_(presses) { setTitle("Details"); }
    std::string className() const override { return "DetailScreen"; }
    void viewDidLoad() override {
        view()->setBackgroundColor(gfx::Color::fromWhite(0.961));
        label = std::make_shared<ui::Label>(gfx::Rect(20, 40, 280, 40));
        label->setText("Pressed " + std::to_string(presses_) + " times");
        label->setTextAlignment(gfx::TextAlignment::Center);
        label->setAccessibilityIdentifier("detail.label");
        view()->addSubview(label);
    }
    std::shared_ptr<ui::Label> label;

private:
    int presses_;
};

// The first screen: a title and a button that opens the second screen.
class HomeScreen : public ui::ViewController {
public:
    HomeScreen() { setTitle("Home"); }
    std::string className() const override { return "HomeScreen"; }
    void viewDidLoad() override {
        view()->setBackgroundColor(gfx::Color::white());
        auto heading = std::make_shared<ui::Label>(gfx::Rect(20, 30, 280, 30));
        heading->setText("Currency rates");
        heading->setFont(gfx::Font::boldSystemFont(20));
        view()->addSubview(heading);
        button = std::make_shared<ui::Button>(ui::ButtonType::RoundedRect);
        button->setFrame(gfx::Rect(20, 100, 280, 44));
        button->setTitle("Show details");
        button->setAccessibilityIdentifier("home.details");
        // The screen owns the button and the button keeps the action, so a strong pointer here
        // would form a cycle and neither would be freed. The screen must already be held by a
        // shared_ptr, or the weak pointer is empty and the action does nothing.
        std::weak_ptr<core::Object> weak = weak_from_this();
        button->addAction(ui::TouchUpInside, [weak](ui::Control&) {
            auto self = std::dynamic_pointer_cast<HomeScreen>(weak.lock());
            if (!self) return;
            // Counted before the push, so the first press shows "Pressed 1 times".
            ++self->presses;
            self->navigationController()->pushViewController(std::make_shared<DetailScreen>(self->presses), true);
        });
        view()->addSubview(button);
    }
    std::shared_ptr<ui::Button> button;
    int presses = 0;
};

// Sets up the window with a navigation controller over the home screen.
class DemoDelegate : public ui::ApplicationDelegate {
public:
    bool applicationDidFinishLaunchingWithOptions(ui::Application&, const core::Value::Dictionary&) override {
        // Built from the inside out, as the controller needs the home screen and the window needs
        // the controller. The members keep them alive after launch and let a caller reach them.
        home = std::make_shared<HomeScreen>();
        navigation = std::make_shared<ui::NavigationController>(home);
        window = std::make_shared<ui::Window>();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        return true;
    }
    void applicationWillResignActive(ui::Application&) override { ++resigns; }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<HomeScreen> home;
    int resigns = 0;
};

}  // namespace hosttest

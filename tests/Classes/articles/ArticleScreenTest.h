/*
 * Provides the common ground for the article screen tests: set-up resets the shared application
 * state and installs local replacements before the window appears, and tear-down undoes the shared
 * parts. Derived fixtures call this SetUp first, then add their routes and screens. Tests push a
 * screen, wait with settle for network work and use the driver for animations.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "articles/ArticleScreenClasses.h"
#include "core/Log.h"
#include "core/RunLoop.h"
#include "host/Driver.h"
#include "net/ManualReachability.h"
#include "net/Reachability.h"
#include "shell/ShellBaseClasses.h"
#include "support/TestServer.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"
#include "ui/RecordingURLOpener.h"
#include "ui/Window.h"

// A key window whose navigation controller starts at an empty screen, a feed server on
// 127.0.0.1 that is also the article site, a recording URL opener and a log of tracked paths.
class ArticleScreenTest : public ::testing::Test {
protected:
    class Start : public ui::ViewController {
    public:
        std::string className() const override { return "TestStart"; }
    };

    // Starts from a plain text reply and changes only its content type, so the web view treats the
    // body as a page.
    static testsupport::TestReply html(std::string body) {
        auto reply = testsupport::TestReply::text(std::move(body));
        reply.contentType = "text/html; charset=utf-8";
        return reply;
    }

    void SetUp() override {
        ui::Application::shared().reset();
        ui::Application::shared().setURLOpener(opener);
        ui::Animator::reset();
        ShellBaseClasses::registerAll();
        ArticleScreenClasses::registerAll();
        RMLocalizationSystem::sharedLocalSystem()->setLanguage("en");
        net::Reachability::setShared(std::make_shared<net::ManualReachability>(true));
        // Makes the local server's host the article site, so its pages count as internal; the last
        // argument replaces a value already set.
        setenv("SOLVRA_SETTING_ArticleSiteHost", "127.0.0.1", 1);
        // The sink captures this fixture, so TearDown has to restore the previous one before the
        // fixture is destroyed.
        previousSink_ = core::Log::setSink([this](core::LogLevel level, const std::string& line) {
            // 14 is the length of the searched text, so "Tracking uri: /a" is stored as "/a".
            if (line.find("Tracking uri: ") != std::string::npos) tracked.push_back(line.substr(line.find("Tracking uri: ") + 14));
            logged.push_back(line);
            if (level >= core::LogLevel::Warning) std::fprintf(stderr, "%s\n", line.c_str());
        });
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        driver.runUntilIdle();
    }
    void TearDown() override {
        core::Log::setSink(previousSink_);
        unsetenv("SOLVRA_SETTING_ArticleSiteHost");
        net::Reachability::setShared(nullptr);
        ui::Application::shared().reset();
    }

    // Finishes pending animations, so the screen is fully in place on return.
    void push(const std::shared_ptr<ui::ViewController>& screen) {
        navigation->pushViewController(screen, false);
        driver.finishAnimations();
    }
    // Gives false if the condition still fails when the timeout of 10 ends.
    bool settle(const std::function<bool()>& done) { return core::RunLoop::main().runUntil(done, 10); }

    host::Driver driver;
    testsupport::TestServer server;
    std::shared_ptr<ui::RecordingURLOpener> opener = std::make_shared<ui::RecordingURLOpener>();
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(gfx::Rect(0, 0, 320, 480));
    std::shared_ptr<ui::NavigationController> navigation =
        std::make_shared<ui::NavigationController>(std::make_shared<Start>());
    std::vector<std::string> tracked;
    std::vector<std::string> logged;

private:
    core::Log::Sink previousSink_;
};

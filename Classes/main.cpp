#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "SolvraApplets.h"
#include "core/Log.h"
#include "core/RunLoop.h"
#include "core/URL.h"
#include "host/HeadlessHost.h"
#include "host/WindowHost.h"
#include "net/ConnectToSettings.h"
#include "shell/SolvraAppDelegate.h"
#include "ui/Application.h"

namespace {

struct Arguments {
    bool headless = false;
    std::string screenshot;
    std::string commandURL;
};

Arguments parse(int argc, char** argv) {
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "--headless") arguments.headless = true;
        else if (argument == "--screenshot" && i + 1 < argc) arguments.screenshot = argv[++i];
        else if (argument.rfind("--", 0) != 0) arguments.commandURL = argument;
    }
    return arguments;
}

// Which peers this run talks to: the hosts the settings name, or the servers that
// SOLVRA_CONNECT_TO maps them to (the demo server of scripts/run).
bool peersAreMapped() { return !net::ConnectToSettings::entries().empty(); }

std::string peersLine() {
    if (!peersAreMapped()) return "Solvra: live peers (the hosts in Settings.plist)";
    return "Solvra: demo peers (" + std::to_string(net::ConnectToSettings::entries().size()) +
           " hosts mapped by SOLVRA_CONNECT_TO)";
}

// A URL on the command line is opened as another program would open it.
void openCommandURL(const std::string& text) {
    if (text.empty()) return;
    auto url = core::URL::parse(text);
    if (!url || !ui::Application::shared().handleOpenURL(*url)) core::Log::write("Solvra: URL not handled");
}

int runHeadless(const Arguments& arguments) {
    host::HeadlessHost headless;
    if (!headless.launch(std::make_shared<SolvraAppDelegate>())) return 1;
    openCommandURL(arguments.commandURL);
    headless.runUntilIdle();
    if (!arguments.screenshot.empty()) {
        if (!headless.screenshot(arguments.screenshot)) {
            std::cerr << "Could not write " << arguments.screenshot << "\n";
            return 1;
        }
        return 0;
    }
    headless.run();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments arguments = parse(argc, argv);
    core::Log::write(peersLine());
    SolvraApplets::installAll();
    if (arguments.headless) return runHeadless(arguments);
    host::WindowHost window(host::WindowHost::Options{peersAreMapped() ? "Solvra (demo)" : "Solvra", false, 0});
    if (auto opened = window.open(); !opened) {
        // Without a display the app runs as --headless does, web views on the text engine.
        core::Log::write("Solvra: no window (" + opened.error().localizedDescription() +
                         "); running headless, web pages shown by the text engine");
        return runHeadless(arguments);
    }
    auto delegate = std::make_shared<SolvraAppDelegate>();
    if (!arguments.commandURL.empty())
        core::dispatchMain([url = arguments.commandURL] { openCommandURL(url); });
    return window.run(delegate);
}

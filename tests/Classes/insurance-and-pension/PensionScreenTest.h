/*
 * Gives the pension tests a prepared environment, opens the applet and taps its views. SetUp
 * registers the screen classes, which openRoot() needs because it makes the root by class name.
 * openRoot() fills root and navigation, and top() reads navigation without a null check, so one of
 * the tests' opening steps has to come first. Taps go through tap(), which lets the screen settle
 * before a test reads the result.
 */
#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Classes/shell/ShellScreenTest.h"
#include "Libraries/VuzoRed/TrackingRecorder.h"
#include "insurance-and-pension/InsuranceClasses.h"
#include "insurance-and-pension/PensionAppletViewController.h"
#include "ui/ClassRegistry.h"
#include "ui/DeviceOrientation.h"
#include "ui/NavigationController.h"

namespace pensiontest {

inline std::string text(const std::string& key) {
    return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(key);
}

// The shell's screen fixture with the pension applet's root, made by class name, presented as
// an applet root in the applet navigation controller.
class PensionScreenTest : public ShellScreenTest {
protected:
    void SetUp() override {
        ShellScreenTest::SetUp();
        // The composer tests expect this number as the recipient. The last argument makes it
        // replace a value already in the environment.
        setenv("SOLVRA_SETTING_BankShortNumber", "02800", 1);
        InsuranceClasses::registerAll();
    }
    void TearDown() override {
        // The environment belongs to the whole process, so the setting is removed before later
        // tests run.
        unsetenv("SOLVRA_SETTING_BankShortNumber");
        ui::DeviceOrientation::reset();
        ShellScreenTest::TearDown();
    }

    void openRoot() {
        root = std::dynamic_pointer_cast<PensionAppletViewController>(
            ui::ClassRegistry::shared().create("PensionAppletViewController"));
        ASSERT_NE(root, nullptr);
        navigation = presentInAppletNavigation(root);
        ASSERT_NE(navigation, nullptr);
    }
    bool tap(const std::shared_ptr<ui::View>& view) {
        const bool tapped = driver.tap(view);
        settle();
        return tapped;
    }
    std::shared_ptr<ui::ViewController> top() const { return navigation->topViewController(); }
    // The recorded page views past "/Pensjon".
    static std::vector<std::string> pensionPaths(const TrackingRecorder& recorder) {
        std::vector<std::string> paths;
        for (const auto& record : recorder.records()) {
            const auto start = record.find("/Pensjon");
            // The 8 is the length of "/Pensjon": a record that ends in "/Pensjon/SMS/Sparing"
            // becomes "page /SMS/Sparing". A record without that part is kept whole, so unexpected
            // ones stay visible.
            paths.push_back(start == std::string::npos ? record : "page " + record.substr(start + 8));
        }
        return paths;
    }

    std::shared_ptr<PensionAppletViewController> root;
    std::shared_ptr<ui::NavigationController> navigation;
};

}  // namespace pensiontest

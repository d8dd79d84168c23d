#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/shell/ShellScreenTest.h"
#include "Libraries/VuzoRed/TrackingRecorder.h"
#include "insurance-and-pension/InsuranceClasses.h"
#include "insurance-and-pension/TravelInsuranceMainViewController.h"
#include "ui/NavigationController.h"

namespace insurancetest {

inline std::string text(const std::string& key) {
    return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(key);
}

// The shell's screen fixture with the insurance classes and the applet's root opened in the
// applet navigation controller.
class InsuranceScreenTest : public ShellScreenTest {
protected:
    void SetUp() override {
        ShellScreenTest::SetUp();
        InsuranceClasses::registerAll();
    }

    void openRoot() {
        root = std::make_shared<TravelInsuranceMainViewController>();
        navigation = presentInAppletNavigation(root);
        ASSERT_NE(navigation, nullptr);
    }
    // Taps the topic row titled with the text of `key` and answers the screen on top afterwards.
    std::shared_ptr<ui::ViewController> tapTopic(const std::string& key) {
        EXPECT_TRUE(driver.tap(driver.findByText(text(key)))) << key;
        settle();
        return navigation->topViewController();
    }
    // Opens the root on `tab` and taps the topic of `key`.
    std::shared_ptr<ui::ViewController> openTopic(int tab, const std::string& key) {
        openRoot();
        root->setCurrentTab(tab);
        settle();
        return tapTopic(key);
    }
    void closeApplet() {
        presenter->dismissModalViewControllerAnimated(false);
        settle();
    }
    // The tracked paths past "/Reiseforsikring".
    static std::vector<std::string> trackedEnds(const TrackingRecorder& recorder) {
        std::vector<std::string> ends;
        for (const auto& record : recorder.records()) {
            const auto start = record.find("/Reiseforsikring");
            ends.push_back(start == std::string::npos ? record : record.substr(start + 16));
        }
        return ends;
    }

    std::shared_ptr<TravelInsuranceMainViewController> root;
    std::shared_ptr<ui::NavigationController> navigation;
};

}  // namespace insurancetest

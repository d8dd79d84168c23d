#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AssistancePartner.h"
#include "Classes/persons/PersonScreenTest.h"
#include "Libraries/VuzoRed/TrackingRecorder.h"
#include "assistance/AssistanceClasses.h"
#include "assistance/BizAssistance.h"
#include "core/RunLoop.h"
#include "geo/LocationAuthorization.h"
#include "ui/AlertView.h"
#include "ui/RecordingURLOpener.h"

namespace assistancetest {

// The person screens' fixture with the assistance classes, the partner on 127.0.0.1, the
// location permission granted and calls recorded.
class AssistanceScreenTest : public personstest::PersonScreenTest {
protected:
    void SetUp() override {
        PersonScreenTest::SetUp();
        AssistanceClasses::registerAll();
        BizAssistance::forgetCurrentRecordInMemory();
        BizAssistance::timeoutAssistanceRecord();
        geo::LocationAuthorization::setPrompt([](auto answer) { answer(true); });
        ui::Application::shared().setURLOpener(opener);
    }
    void TearDown() override {
        ui::AlertView::dismissAllWithoutNotifying();
        PersonScreenTest::TearDown();
        BizAssistance::forgetCurrentRecordInMemory();
        geo::LocationAuthorization::setPrompt(nullptr);
        geo::LocationAuthorization::reset();
    }

    // Runs the loop until what a reply brings has happened.
    bool waitUntil(const std::function<bool()>& done) {
        const bool happened = core::RunLoop::main().runUntil(done, 10);
        driver.runUntilIdle();
        return happened;
    }
    static std::shared_ptr<ui::AlertView> onlyAlert() {
        auto alerts = ui::AlertView::visibleAlerts();
        return alerts.size() == 1 ? alerts.front() : nullptr;
    }
    // Taps the button of the one alert on screen titled with the text of `key`.
    bool tapAlertButton(const std::string& key) {
        auto alert = onlyAlert();
        if (!alert) return false;
        for (int index = 0; index < alert->numberOfButtons(); ++index) {
            if (alert->buttonTitleAtIndex(index) != RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(key)) continue;
            alert->tapButtonAtIndex(index);
            driver.finishAnimations();
            driver.runUntilIdle();
            return true;
        }
        return false;
    }
    std::shared_ptr<APPerson> savedOwner() {
        auto owner = storedPerson("ola", "nordmann");
        owner->setIsOwner(true);
        owner->setPhoneNumber("+4791234567");
        save();
        return owner;
    }

    AssistancePartner partner;
    std::shared_ptr<ui::RecordingURLOpener> opener = std::make_shared<ui::RecordingURLOpener>();
};

// The text of an element of a request body, or "(absent)".
inline std::string element(const std::string& body, const std::string& name) {
    auto start = body.find("<" + name + ">");
    if (start == std::string::npos) return "(absent)";
    start += name.size() + 2;
    return body.substr(start, body.find("</" + name + ">", start) - start);
}

// The applet's part of the tracked pages, past the app's root path.
inline std::vector<std::string> appletPages(const TrackingRecorder& recorder) {
    std::vector<std::string> pages;
    for (const auto& record : recorder.records()) {
        const auto start = record.find("/Radoduza");
        pages.push_back(start == std::string::npos ? record : record.substr(start));
    }
    return pages;
}

}  // namespace assistancetest

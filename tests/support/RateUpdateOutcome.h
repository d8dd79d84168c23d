#pragma once

#include <memory>
#include <string>

#include "core/NotificationCenter.h"
#include "core/RunLoop.h"
#include "currency-and-locations/BizCurrencyUpdater.h"
#include "support/SleepPassing.h"

namespace testsupport {

// Hears how the app's rate updates end, while it lives. For tests that link the currency side.
class RateUpdateOutcome {
public:
    RateUpdateOutcome() : token_(BizCurrencyUpdaterAddObserver(listener_)) {}

    // Runs the main loop until an update has ended: "finished" or "failed", empty when none did.
    // A manual clock is advanced past the start pause of the parse.
    std::string wait(double seconds = 20.0) {
        runPassingSleeps([&] { return !listener_->outcome.empty(); }, seconds);
        std::string outcome = std::move(listener_->outcome);
        listener_->outcome.clear();
        return outcome;
    }

private:
    struct Listener : BizCurrencyUpdaterObserver {
        std::string outcome;
        void didStartUpdatingCurrency() override {}
        void didFinishUpdatingCurrency() override { outcome = "finished"; }
        void didFailUpdatingCurrency() override { outcome = "failed"; }
    };
    std::shared_ptr<Listener> listener_ = std::make_shared<Listener>();
    core::ObserverToken token_;
};

}  // namespace testsupport

#pragma once

// Hears how rate updates go, on the main thread.
class BizCurrencyUpdaterObserver {
public:
    virtual ~BizCurrencyUpdaterObserver() = default;
    virtual void didFinishUpdatingCurrency() = 0;
    virtual void didFailUpdatingCurrency() = 0;
    virtual void didStartUpdatingCurrency() = 0;
};

#pragma once

#include "currency-and-locations/CurrencyScaleProvider.h"

// The hook that fills a new calculator's fixed-rate table. This market has no fixed rates.
class FixedRateAdder {
public:
    static void addFixedRatesToCurrencyScaleProvider(CurrencyScaleProvider& provider);
};

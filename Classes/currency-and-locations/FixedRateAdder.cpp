/*
 * Does nothing: the provider is left as it was passed in.
 */
#include "currency-and-locations/FixedRateAdder.h"

void FixedRateAdder::addFixedRatesToCurrencyScaleProvider(CurrencyScaleProvider& /*provider*/) {}

#pragma once

// Told when the exchange-type picker has closed, with or without a new choice.
class AICurrencyExchangeTypePickerDelegate {
public:
    virtual ~AICurrencyExchangeTypePickerDelegate() = default;
    virtual void didCloseCurrencyExchangeTypePicker() = 0;
};

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ui/AlertViewDelegate.h"

// Places calls: a number is dialled as it is, or first the user is asked whether they call
// from Norway or from abroad, and from abroad the number gets the international prefix
// (the setting InternationalNumberPrefix). Dialling opens "tel://" with the digits only.
// The question is an alert whose delegate is the shared instance.
class BizTelephony : public ui::AlertViewDelegate {
public:
    static constexpr int kCancelButtonIndex = 0;
    static constexpr int kDomesticButtonIndex = 1;
    static constexpr int kInternationalButtonIndex = 2;

    // The shared instance, made on first use.
    static std::shared_ptr<BizTelephony> instance();

    // NO dials at once; YES keeps the number and asks where the user calls from: an alert with
    // the cancel button (index 0), domestic (1) and international (2).
    static void callNumberPromptForInternationalCalls(const std::string& number, bool promptForInternationalCalls);
    static void callNumberInternationalCall(const std::string& number, bool internationalCall);
    static std::string createInternationalNumber(const std::string& number);
    // The carrier's mobile country code; the desktop has none.
    static std::optional<std::string> cellCarrierCountryCode() { return std::nullopt; }
    // The tel URL for a number: "tel://" and its digits.
    static std::string telURLForNumber(const std::string& number);
    // A number in international form ("+47 22 00 00 00") dialled as it is: "tel://", the "+"
    // and the digits.
    static void callNumberInInternationalForm(const std::string& number);
    static std::string telURLForInternationalNumber(const std::string& number);

    // The answer: domestic or international dials the kept number, cancel does nothing.
    void alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) override;

    const std::optional<std::string>& numberBeingCalled() const { return numberBeingCalled_; }
    void setNumberBeingCalled(std::optional<std::string> number) { numberBeingCalled_ = std::move(number); }

private:
    std::optional<std::string> numberBeingCalled_;
};

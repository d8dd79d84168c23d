#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Places calls: a number is dialled as it is, or first the user is asked whether they call
// from Norway or from abroad, and from abroad the number gets the international prefix
// (the setting InternationalNumberPrefix). Dialling opens "tel://" with the digits only.
class BizTelephony {
public:
    // The question on screen: title, message, the cancel button (index 0) and the others (1, 2).
    struct Question {
        std::string title;
        std::string message;
        std::string cancelButtonTitle;
        std::vector<std::string> otherButtonTitles;
    };
    // Shows the question; the answer comes back through alertViewClickedButtonAtIndex.
    using QuestionPresenter = std::function<void(const Question&)>;

    static constexpr int kCancelButtonIndex = 0;
    static constexpr int kDomesticButtonIndex = 1;
    static constexpr int kInternationalButtonIndex = 2;

    // The shared instance, made on first use.
    static std::shared_ptr<BizTelephony> instance();

    // NO dials at once; YES keeps the number and asks where the user calls from.
    static void callNumberPromptForInternationalCalls(const std::string& number, bool promptForInternationalCalls);
    static void callNumberInternationalCall(const std::string& number, bool internationalCall);
    static std::string createInternationalNumber(const std::string& number);
    // The carrier's mobile country code; the desktop has none.
    static std::optional<std::string> cellCarrierCountryCode() { return std::nullopt; }
    // The tel URL for a number: "tel://" and its digits.
    static std::string telURLForNumber(const std::string& number);

    void alertViewClickedButtonAtIndex(int buttonIndex);

    const std::optional<std::string>& numberBeingCalled() const { return numberBeingCalled_; }
    void setNumberBeingCalled(std::optional<std::string> number) { numberBeingCalled_ = std::move(number); }

    void setQuestionPresenter(QuestionPresenter presenter) { presenter_ = std::move(presenter); }

private:
    std::optional<std::string> numberBeingCalled_;
    QuestionPresenter presenter_;
};

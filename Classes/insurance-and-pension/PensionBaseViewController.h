#pragma once

#include <memory>
#include <string>

#include "messaging/MessageComposeViewControllerDelegate.h"
#include "shell/AIBaseViewController.h"
#include "ui/AlertViewDelegate.h"
#include "ui/BarButtonItem.h"

// The pension pyramid's level pages: asks the bank to contact the user by a text message to
// the bank's short number, which the user sends or cancels in the composer.
class PensionBaseViewController : public AIBaseViewController,
                                  public messaging::MessageComposeViewControllerDelegate,
                                  public ui::AlertViewDelegate {
public:
    static constexpr const char* kBankShortNumberSetting = "BankShortNumber";
    static constexpr const char* kSavingMessageKey = "Pensjonssparing App";
    static constexpr const char* kPaidUpPolicyMessageKey = "Fripolise App";

    explicit PensionBaseViewController(std::string interfaceName) : AIBaseViewController(std::move(interfaceName)) {}

    std::string className() const override { return "PensionBaseViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;
    void viewDidLoad() override;

    // The page's contact-me button, titled "PensionContactMeKey"; the employer page has none.
    const std::shared_ptr<ui::Button>& contactButton() const { return contactButton_; }

    // The composer with the localized text of `messageKey`, or the cannot-send alert.
    void sendSMSWithMessage(const std::string& messageKey);
    void messageComposeViewControllerDidFinishWithResult(messaging::MessageComposeViewController& controller,
                                                         messaging::MessageComposeResult result) override;
    std::shared_ptr<ui::BarButtonItem> getPyramidRightBarbuttonItemByName(const std::string& imageName);

protected:
    // Records the contact button's page view under "/SMS" and composes the message.
    void contactBank(const std::string& trackingEnd, const std::string& messageKey);
    void showErrorAlert(const std::string& messageKey, const std::string& buttonTitle);

private:
    std::shared_ptr<ui::Button> contactButton_;
};

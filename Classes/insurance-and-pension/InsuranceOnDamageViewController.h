#pragma once

#include <memory>
#include <string>

#include "shell/AIBaseViewController.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/WebView.h"

// An on-damage topic page: its HTML text, its title inside the page and one call button,
// the bank's damage insurance (type 0) or the travel-assistance company (type 1). The four
// topics are subclasses sharing this class's interface file; each is tracked by its own name.
class InsuranceOnDamageViewController : public AIBaseViewController {
public:
    static constexpr const char* kInterfaceName = "InsuranceOnDamageViewController";
    static constexpr int kCallDamageInsurance = 0;
    static constexpr int kCallSOSInternational = 1;

    InsuranceOnDamageViewController() : AIBaseViewController(kInterfaceName) {}

    std::string className() const override { return "InsuranceOnDamageViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    const std::shared_ptr<ui::WebView>& contentWebView() const { return contentWebView_; }
    const std::shared_ptr<ui::Button>& callDamageInsuranceButton() const { return callDamageInsuranceButton_; }
    const std::shared_ptr<ui::Button>& callSOSInternationalButton() const { return callSOSInternationalButton_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::string& htmlContentString() const { return htmlContentString_; }
    void setHtmlContentString(std::string html) { htmlContentString_ = std::move(html); }
    const std::string& titleLabelString() const { return titleLabelString_; }
    void setTitleLabelString(std::string text) { titleLabelString_ = std::move(text); }
    int callButtonType() const { return callButtonType_; }
    void setCallButtonType(int type) { callButtonType_ = type; }

    void viewDidLoad() override;
    void viewDidUnload() override;

    void synchCallButton();
    void synchWebViewContent();
    void synchTitleLabel();
    void localizeUIControls();
    void didTapCallButton(ui::InterfaceObject& sender);

protected:
    // For the topics: the localized HTML and title of their keys, and their call button.
    void setPage(const std::string& htmlKey, const std::string& titleKey, int callButtonType);

private:
    std::shared_ptr<ui::WebView> contentWebView_;
    std::shared_ptr<ui::Button> callDamageInsuranceButton_;
    std::shared_ptr<ui::Button> callSOSInternationalButton_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::string htmlContentString_;
    std::string titleLabelString_;
    int callButtonType_ = kCallDamageInsurance;
};

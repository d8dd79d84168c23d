#pragma once

#include <memory>
#include <optional>
#include <string>

#include "shell/AIBaseViewController.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/WebView.h"
#include "ui/WebViewDelegate.h"

// The terms-and-privacy page from the bundle's HTML file of the chosen language, in a framed box
// that shrinks to a short text, with a button to the bank's general terms on its web site.
class TermsAndPrivacyViewController : public AIBaseViewController, public ui::WebViewDelegate {
public:
    static constexpr const char* kFileKey = "TermsAndPrivacyHTMLFile";
    static constexpr const char* kGeneralTermsPath = "/global/generelle-vilkar.html";

    TermsAndPrivacyViewController() : AIBaseViewController("TermsAndPrivacyViewController") {}

    std::string className() const override { return "TermsAndPrivacyViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    const std::shared_ptr<ui::WebView>& helpWebView() const { return helpWebView_; }
    const std::shared_ptr<ui::ImageView>& textBoxBackgroundImageView() const { return textBoxBackgroundImageView_; }
    const std::shared_ptr<ui::Button>& generalTermsButton() const { return generalTermsButton_; }

    // The file of the chosen language; nullopt when the bundle has none.
    static std::optional<std::string> termsFilePath();
    // "https://<BankWebHost>/global/generelle-vilkar.html".
    static std::string generalTermsAddress();
    void generalTermsButtonPressed(ui::InterfaceObject& sender);

    void viewDidLoad() override;
    void viewDidUnload() override;
    void webViewDidFinishLoad(ui::WebView& webView) override;

private:
    std::shared_ptr<ui::WebView> helpWebView_;
    std::shared_ptr<ui::ImageView> textBoxBackgroundImageView_;
    std::shared_ptr<ui::Button> generalTermsButton_;
};

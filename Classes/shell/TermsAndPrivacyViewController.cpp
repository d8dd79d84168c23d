/*
 * Shows a localized HTML page from the bundle in a web view and fits a frame image around it.
 * bindInterface connects the outlets, viewDidLoad fills the navigation bar and starts the load,
 * and webViewDidFinishLoad then fits the box. The button takes another path: it opens an address
 * built from the settings outside the app. Outlets are checked before use and released in
 * viewDidUnload.
 */
#include "shell/TermsAndPrivacyViewController.h"

#include "ZIRaradoroz/RMLocalizedString.h"
#include "core/Bundle.h"
#include "core/URL.h"
#include "net/URLRequest.h"
#include "shell/BizSettings.h"
#include "shell/HelpTextBox.h"
#include "shell/ShellWebHosts.h"
#include "ui/Application.h"

void TermsAndPrivacyViewController::bindInterface(ui::InterfaceBindings& bindings) {
    AIBaseViewController::bindInterface(bindings);
    bindings.outlet("helpWebView", helpWebView_);
    bindings.outlet("textBoxBackgroundImageView", textBoxBackgroundImageView_);
    bindings.outlet("generalTermsButton", generalTermsButton_);
    bindings.action("generalTermsButtonPressed", *this, &TermsAndPrivacyViewController::generalTermsButtonPressed);
}

// The file name is itself a localized string, so each language can name its own HTML file.
std::optional<std::string> TermsAndPrivacyViewController::termsFilePath() {
    auto bundle = core::Bundle::main();
    return bundle ? bundle->pathForResource(rmLocalizedString(kFileKey), "html") : std::nullopt;
}

std::string TermsAndPrivacyViewController::generalTermsAddress() {
    return "https://" + BizSettings::stringForKey("BankWebHost") + kGeneralTermsPath;
}

void TermsAndPrivacyViewController::viewDidLoad() {
    AIBaseViewController::viewDidLoad();
    auto item = navigationItem();
    item->setLeftBarButtonItem(backBarButtonItem());
    auto title = titleLabelWithText(rmLocalizedString("InformationOptionTermsAndPrivacyKey"));
    title->setAdjustsFontSizeToFitWidth(true);
    title->setMinimumFontSize(10);
    item->setTitleView(title);
    if (helpWebView_) {
        helpWebView_->setOpaque(false);
        helpWebView_->setBackgroundColor(gfx::Color::clear());
        // The delegate is set before the load starts, so that the end of the load is reported to
        // this controller.
        helpWebView_->setDelegate(std::dynamic_pointer_cast<ui::WebViewDelegate>(sharedController()));
        // Without a file nothing is loaded, and the box keeps its original size.
        if (auto path = termsFilePath())
            helpWebView_->loadRequest(net::URLRequest(core::URL::fileURL(*path)));
    }
    if (generalTermsButton_) generalTermsButton_->setTitle(rmLocalizedString("General terms"), ui::ControlStateNormal);
}

void TermsAndPrivacyViewController::viewDidUnload() {
    AIBaseViewController::viewDidUnload();
    helpWebView_.reset();
    textBoxBackgroundImageView_.reset();
    generalTermsButton_.reset();
}

void TermsAndPrivacyViewController::webViewDidFinishLoad(ui::WebView& webView) {
    // The box depends on the height of the loaded page, so it cannot be fitted in viewDidLoad.
    if (textBoxBackgroundImageView_) HelpTextBox::fit(webView, *textBoxBackgroundImageView_);
}

void TermsAndPrivacyViewController::generalTermsButtonPressed(ui::InterfaceObject&) {
    ShellWebHosts::openExternally(generalTermsAddress());
}

/*
 * Applies bar, web-view and localization settings to screens that pass in their own outlets. The
 * helpers taking a web view or label ignore null, so callers can pass an outlet's get() without a
 * test.
 */
#include "insurance-and-pension/InsurancePage.h"

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "ui/ScrollView.h"

void InsurancePage::setupNavigationItem(AIBaseViewController& screen, bool titleView) {
    auto item = screen.navigationItem();
    item->setLeftBarButtonItem(screen.backBarButtonItem());
    // With false, a title view already on the item is left as it is.
    if (titleView) item->setTitleView(AIBaseViewController::titleLabelWithText(screen.title()));
}

void InsurancePage::disableWebViewBouncing(ui::WebView* webView) {
    if (!webView) return;
    // The web view puts its scroll view inside itself only when first laid out.
    webView->scrollView()->setBounces(false);
    for (const auto& subview : webView->subviews())
        if (auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(subview)) scroll->setBounces(false);
}

void InsurancePage::localizeHeldKey(ui::Label* label) {
    // The label's text is overwritten by the result, so this belongs once after each load; a
    // second call would look up the localized text as if it were a key.
    if (label) label->setText(RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(label->text()));
}

void InsurancePage::loadLocalizedHTML(ui::WebView* webView, const std::string& key) {
    if (webView) webView->loadHTMLString(RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(key), std::nullopt);
}

/*
 * Shows the help text as a modal page inside a navigation controller of its own, looking the text
 * up by key at each presentation. helpButton takes its button out of a bar button item made by the
 * base controller, and barButtonItem wraps that button in a new item.
 */
#include "assistance/AssistanceHelpPage.h"

#include "ZIRaradoroz/RMLocalizedString.h"
#include "shell/AIBaseNavigationController.h"
#include "shell/AIHelpViewController.h"
#include "ui/NamedImages.h"

void AssistanceHelpPage::presentFrom(AIBaseViewController& screen) {
    auto help = std::make_shared<AIHelpViewController>();
    help->setHTMLString(rmLocalizedString(kTextKey));
    screen.presentModalViewController(std::make_shared<AIBaseNavigationController>(help), true);
}

std::shared_ptr<ui::Button> AssistanceHelpPage::helpButton(AIBaseViewController::Action action) {
    auto item = AIBaseViewController::barButtonItemWithImage(nullptr, ui::NamedImages::image("btn_help.png"), std::move(action));
    auto button = AIBaseViewController::buttonOfItem(*item);
    // A null button skips the identifier and is returned as it is.
    if (button) button->setAccessibilityIdentifier("assistance.help");
    return button;
}

std::shared_ptr<ui::BarButtonItem> AssistanceHelpPage::barButtonItem(AIBaseViewController::Action action) {
    return std::make_shared<ui::BarButtonItem>(helpButton(std::move(action)));
}

std::string AssistanceHelpPage::titleText() { return rmLocalizedString("AIAssistanceTitleKey"); }

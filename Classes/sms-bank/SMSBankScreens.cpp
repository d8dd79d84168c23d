/*
 * Builds the person and account editors inside a navigation controller loaded from an interface
 * file, and finds the screen that contains a view. Both editors start from navigation(), and a
 * failed load reaches the caller as nullptr.
 */
#include "sms-bank/SMSBankScreens.h"

#include "core/Log.h"
#include "persons/AIPersonEditStyle.h"
#include "persons/AIPersonEditViewController.h"
#include "sms-bank/AIAccountEditViewController.h"
#include "ui/InterfaceLoader.h"
#include "ui/NamedImages.h"
#include "ui/View.h"

namespace {
std::shared_ptr<ui::NavigationController> navigation() {
    auto loaded = ui::InterfaceLoader::load("AINavigationViewController");
    if (!loaded) {
        core::Log::error(loaded.error().description());
        return nullptr;
    }
    // This can be null too when the file holds no navigation controller, hence the check in both
    // callers.
    return loaded->first<ui::NavigationController>();
}
}  // namespace

std::shared_ptr<ui::NavigationController> SMSBankScreens::personEditor(const std::shared_ptr<APPerson>& person,
                                                                       int editStyle) {
    auto holder = navigation();
    if (!holder) return nullptr;
    if (auto bar = holder->navigationBar()) bar->setBackgroundImage(ui::NamedImages::image("navigationbar"));
    auto editor = std::make_shared<AIPersonEditViewController>();
    editor->setPerson(person);
    editor->setEditStyle(editStyle);
    editor->setRequiredInput(AIPersonRequiredInputSmsNickNameAndFirstName);
    // Asking for the view loads it, so person, style and required input are set beforehand.
    editor->view();
    holder->setViewControllers({editor});
    return holder;
}

std::shared_ptr<ui::NavigationController> SMSBankScreens::accountEditor(const std::shared_ptr<APAccount>& account) {
    auto holder = navigation();
    if (!holder) return nullptr;
    auto editor = std::make_shared<AIAccountEditViewController>();
    editor->setAAccount(account);
    // A null account selects the style for a new one.
    editor->setEditStyle(account ? AIAccountEditViewController::kEditStyleExisting : AIAccountEditViewController::kEditStyleNew);
    holder->setViewControllers({editor});
    return holder;
}

// The search starts after the given responder, so a screen passed in is never its own answer.
// View, view, screen returns that screen; a responder that is neither view nor screen ends the
// search with nullptr, even if a screen follows further on.
std::shared_ptr<ui::ViewController> SMSBankScreens::firstViewControllerAfter(const std::shared_ptr<ui::Responder>& start) {
    std::shared_ptr<ui::Responder> next = start ? start->nextResponder() : nullptr;
    while (next) {
        core::Log::write("next responder is - " + next->description());
        if (auto screen = std::dynamic_pointer_cast<ui::ViewController>(next)) return screen;
        if (!std::dynamic_pointer_cast<ui::View>(next)) return nullptr;
        next = next->nextResponder();
    }
    return nullptr;
}

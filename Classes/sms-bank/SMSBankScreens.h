#pragma once

#include <memory>

#include "persons/APPerson.h"
#include "ui/NavigationController.h"
#include "ui/Responder.h"
#include "ui/ViewController.h"

class APAccount;

// The screens the SMS bank opens from more than one place, and the search for the screen a
// view is shown in.
class SMSBankScreens {
public:
    // A navigation controller holding the person editor for the person (edit style given),
    // asking for SMS name and first name; its view loaded.
    static std::shared_ptr<ui::NavigationController> personEditor(const std::shared_ptr<APPerson>& person, int editStyle);
    // A navigation controller holding the account editor: for a new account without one.
    static std::shared_ptr<ui::NavigationController> accountEditor(const std::shared_ptr<APAccount>& account);
    // From the responder after `start`, the first screen while the chain runs through views;
    // every step is logged.
    static std::shared_ptr<ui::ViewController> firstViewControllerAfter(const std::shared_ptr<ui::Responder>& start);
};

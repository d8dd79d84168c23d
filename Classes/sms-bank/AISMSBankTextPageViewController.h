#pragma once

#include <memory>
#include <string>

#include "ui/Label.h"
#include "ui/TextView.h"
#include "ui/ViewController.h"

// A text page of the SMS bank: a title and a text, from the interface file of the class's name.
class AISMSBankTextPageViewController : public ui::ViewController {
public:
    AISMSBankTextPageViewController(std::string interfaceName, std::string titleKey, std::string textKey)
        : ui::ViewController(interfaceName), titleKey_(std::move(titleKey)), textKey_(std::move(textKey)) {}

    void bindInterface(ui::InterfaceBindings& bindings) override;
    void viewDidLoad() override;

    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::TextView>& infoTextView() const { return infoTextView_; }

private:
    std::string titleKey_;
    std::string textKey_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::TextView> infoTextView_;
};

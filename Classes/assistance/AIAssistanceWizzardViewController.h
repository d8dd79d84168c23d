#pragma once

#include <memory>
#include <string>

#include "persons/AIPersonEditDelegate.h"
#include "persons/APPerson.h"
#include "shell/AIBaseViewController.h"
#include "ui/Label.h"
#include "ui/TextField.h"
#include "ui/TextFieldDelegate.h"

class AIAssistanceAccidentsTableView;

// The first step of the breakdown wizard: the car's registration number and the kind of
// breakdown. Without an owner profile it first opens the person editor to make one.
class AIAssistanceWizzardViewController : public AIBaseViewController,
                                          public ui::TextFieldDelegate,
                                          public AIPersonEditDelegate {
public:
    static constexpr const char* kInterfaceName = "AIAssistanceWizzardViewController";
    static constexpr std::size_t kMaxRegistrationCharacters = 7;

    AIAssistanceWizzardViewController() : AIBaseViewController(kInterfaceName) {}

    std::string className() const override { return "AIAssistanceWizzardViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    const std::shared_ptr<APPerson>& user() const { return user_; }
    void setUser(std::shared_ptr<APPerson> user) { user_ = std::move(user); }
    const std::shared_ptr<ui::Label>& headerLabel() const { return headerLabel_; }
    void setHeaderLabel(std::shared_ptr<ui::Label> label) { headerLabel_ = std::move(label); }
    const std::shared_ptr<AIAssistanceAccidentsTableView>& accidentTypeTable() const { return accidentTypeTable_; }
    const std::shared_ptr<ui::TextField>& registrationTextField() const { return registrationTextField_; }
    const std::shared_ptr<ui::Button>& nextButton() const { return nextButton_; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void setupNavigationBar();
    void setupViewController();
    void didPressNextPageInWizzard(ui::InterfaceObject& sender);
    void didPressHelpButton(ui::InterfaceObject& sender);

    // Whether a change of the registration number is taken: a shorter text always; else at
    // most 7 characters, and the inserted text keeps a letter or digit once other characters
    // are trimmed from its ends.
    static bool registrationNumberChangeAccepted(const std::string& text, core::Range range, const std::string& replacement);

    bool textFieldShouldChangeCharactersInRangeReplacementString(ui::TextField& field, core::Range range,
                                                                 const std::string& replacement) override;
    bool textFieldShouldReturn(ui::TextField& field) override;
    void didFinishEditingPerson(const std::shared_ptr<APPerson>& person) override;

private:
    void presentOwnerEditor();

    std::shared_ptr<APPerson> user_;
    std::shared_ptr<ui::Label> headerLabel_;
    std::shared_ptr<AIAssistanceAccidentsTableView> accidentTypeTable_;
    std::shared_ptr<ui::TextField> registrationTextField_;
    std::shared_ptr<ui::Label> registrationLabel_;
    std::shared_ptr<ui::Label> descriptionLabel_;
    std::shared_ptr<ui::Button> nextButton_;
};

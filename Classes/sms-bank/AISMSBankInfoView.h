/*
 * Declares a panel that finds its title, text view and close button by identifier once its
 * interface is loaded, then takes its text from the caller.
 */
#pragma once

#include <memory>
#include <string>

#include "ui/InterfaceBindings.h"
#include "ui/Label.h"
#include "ui/TextView.h"
#include "ui/View.h"

// The information panel that flips onto an SMS form card.
class AISMSBankInfoView : public ui::View {
public:
    static constexpr const char* kInterfaceName = "AISMSBankInfoView";
    static constexpr double kFlipDuration = 1.0;

    std::string className() const override { return "AISMSBankInfoView"; }

    // The file's first object, or nullptr (logged).
    static std::shared_ptr<AISMSBankInfoView> load();

    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::TextView>& infoTextView() const { return infoTextView_; }
    void setContentForInfoView(const std::string& text);
    void didPressCloseInfoButton();

    void awakeFromInterface() override;

private:
    // Both stay null until awakeFromInterface has run, or if the interface lacks the subview.
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::TextView> infoTextView_;
};

#pragma once

#include <memory>
#include <string>

#include "ui/Button.h"
#include "ui/InterfaceBindings.h"
#include "ui/Label.h"

// The menu's badge of new e-invoices: an orange count bubble and the singular or plural text,
// centred together across the screen.
class AIEInvoiceLabel : public ui::Button, public ui::InterfaceOwner {
public:
    static constexpr const char* kInterfaceName = "AIEInvoiceLabel";
    static constexpr const char* kSingularKey = "NewEInvoicesLabelSingularKey";
    static constexpr const char* kPluralKey = "NewEInvoicesLabelKey";
    static constexpr int kPlaceholderCount = 10;

    // Interface files make it with the plain constructor and start it once loaded.
    AIEInvoiceLabel() = default;
    // A badge made in code, started.
    static std::shared_ptr<AIEInvoiceLabel> withFrame(const gfx::Rect& frame);

    std::string className() const override { return "AIEInvoiceLabel"; }
    std::string ownerName() const override { return className(); }
    void bindInterface(ui::InterfaceBindings& bindings) override;
    // Made by an interface file: loads its labels and spans the screen at the file's y and height.
    void awakeFromInterface() override;

    int invoiceCount() const { return invoiceCount_; }
    void setInvoiceCount(int count);
    void updateFromInvoiceCount(int count);
    const std::shared_ptr<ui::Label>& countLabel() const { return countLabel_; }
    const std::shared_ptr<ui::Label>& invoiceLabel() const { return invoiceLabel_; }

    void layoutSubviews() override;

private:
    void initCommon();
    void spanScreen();

    int invoiceCount_ = 0;
    std::shared_ptr<ui::View> contentView_;
    std::shared_ptr<ui::Label> countLabel_;
    std::shared_ptr<ui::Label> invoiceLabel_;
};

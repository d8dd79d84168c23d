/*
 * Declares a screen that owns no data besides five shared label pointers, which are filled by
 * binding and emptied on unload.
 */
#pragma once

#include <memory>
#include <string>

#include "shell/AIBaseViewController.h"
#include "ui/Label.h"

// What to bring on a journey: proof of travel insurance and the European health card.
class BringThisViewController : public AIBaseViewController {
public:
    BringThisViewController() : AIBaseViewController("BringThisViewController") {}

    // Also the name under which viewDidLoad() reports the opening, so changing it changes the
    // tracking.
    std::string className() const override { return "BringThisViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    // The accessors return references to the members: null until bound and again after
    // viewDidUnload(). Copy the pointer to keep a label longer.
    const std::shared_ptr<ui::Label>& headerLabel() const { return headerLabel_; }
    const std::shared_ptr<ui::Label>& travelInsuranceProofDescLabel() const { return travelInsuranceProofDescLabel_; }
    const std::shared_ptr<ui::Label>& europeiskeDescLabel() const { return europeiskeDescLabel_; }

    void viewDidLoad() override;
    void viewDidUnload() override;
    // Called by viewDidLoad() once the labels are bound.
    void localizeUIControls();

private:
    std::shared_ptr<ui::Label> headerLabel_;
    std::shared_ptr<ui::Label> travelInsuranceProofHeaderLabel_;
    std::shared_ptr<ui::Label> travelInsuranceProofDescLabel_;
    std::shared_ptr<ui::Label> europeiskeTitleLabel_;
    std::shared_ptr<ui::Label> europeiskeDescLabel_;
};

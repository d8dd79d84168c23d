/*
 * Declares a screen whose three outlets are set by bindInterface, localized in viewDidLoad and
 * released in viewDidUnload.
 */
#pragma once

#include <memory>
#include <string>

#include "shell/AIBaseViewController.h"
#include "ui/Label.h"
#include "ui/WebView.h"

// The card's travel insurance: a heading, a short text and the cover as an HTML table.
class MasterCardInsuranceViewController : public AIBaseViewController {
public:
    // The base receives the name of the interface file, which here equals the class name.
    MasterCardInsuranceViewController() : AIBaseViewController("MasterCardInsuranceViewController") {}

    std::string className() const override { return "MasterCardInsuranceViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    const std::shared_ptr<ui::WebView>& webView() const { return webView_; }
    const std::shared_ptr<ui::Label>& headerLabel() const { return headerLabel_; }
    const std::shared_ptr<ui::Label>& descLabel() const { return descLabel_; }

    void viewDidLoad() override;
    void viewDidUnload() override;
    // Replaces the labels' keys with their texts, so it should run once for each loaded view.
    void localizeUIControls();

private:
    // The outlets are null before binding and again after viewDidUnload, and the getters pass that
    // null on to callers.
    std::shared_ptr<ui::WebView> webView_;
    std::shared_ptr<ui::Label> headerLabel_;
    std::shared_ptr<ui::Label> descLabel_;
};

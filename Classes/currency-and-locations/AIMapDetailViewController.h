/*
 * Declares the screen that shows one ServiceLocation. AIMapViewController makes it, hands over the
 * office, the tracking title and the sub path, and only then pushes it, so all three are in place
 * when the screen appears. The labels, the button and the alert are shared pointers that stay null
 * until something fills them, and the alert's answer comes back through the ui::AlertViewDelegate
 * base.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "shell/AIBaseViewController.h"
#include "ui/AlertView.h"
#include "ui/AlertViewDelegate.h"
#include "ui/Button.h"
#include "ui/Label.h"

// A forward declaration is enough, since this header only stores and passes a shared_ptr to it;
// code that calls into the office needs the full header.
class ServiceLocation;

// One place: name in its kind's colour, kind, address, opening hours, a cash machine's
// currencies, a branch's services, and a call button that asks before it calls.
class AIMapDetailViewController : public AIBaseViewController, public ui::AlertViewDelegate {
public:
    static constexpr const char* kInterfaceName = "AIMapDetailViewController";

    AIMapDetailViewController();

    std::string className() const override { return "AIMapDetailViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidUnload() override;

    const std::shared_ptr<ServiceLocation>& officeAnnotation() const { return officeAnnotation_; }
    // The constructor takes no office, so the pointer is null until this is called.
    void setOfficeAnnotation(std::shared_ptr<ServiceLocation> office) { officeAnnotation_ = std::move(office); }
    const std::string& subPath() const { return subPath_; }
    // The locator passes the sub path it keeps for the chosen map type, which is empty once the
    // standard map has been picked.
    void setSubPath(std::string subPath) { subPath_ = std::move(subPath); }
    const std::string& trackTitle() const { return trackTitle_; }
    void setTrackTitle(std::string title) { trackTitle_ = std::move(title); }

    const std::shared_ptr<ui::Label>& officeAnnotationName() const { return officeAnnotationName_; }
    const std::shared_ptr<ui::Label>& officeAnnotationAddress() const { return officeAnnotationAddress_; }
    const std::shared_ptr<ui::Label>& officeAnnotationOpenTimesHeader() const { return officeAnnotationOpenTimesHeader_; }
    const std::shared_ptr<ui::Label>& officeAnnotationOpenTimes() const { return officeAnnotationOpenTimes_; }
    const std::shared_ptr<ui::Label>& officeAnnotationCurrencyLabel() const { return officeAnnotationCurrencyLabel_; }
    const std::shared_ptr<ui::Label>& officeAnnotationCurrencies() const { return officeAnnotationCurrencies_; }
    const std::shared_ptr<ui::Label>& servicesHeadlineLabel() const { return servicesHeadlineLabel_; }
    const std::shared_ptr<ui::Label>& servicesLabel() const { return servicesLabel_; }
    const std::shared_ptr<ui::Button>& officeAnnotationCallButton() const { return officeAnnotationCallButton_; }
    const std::shared_ptr<ui::AlertView>& callAlert() const { return callAlert_; }

    void setNavigationBarTitle();
    void fillTextInDetailView();
    void didPressCallButton(ui::InterfaceObject& sender);
    void alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) override;

    // A branch's services as lines: split at "Valuta:", the first part one service a line,
    // the second (if any) appended as "<caption>:<currencies>".
    static std::string servicesText(const std::string& services, const std::string& currencyCaption);

private:
    // Const towards both the screen and the label, so it can measure but not move anything; a
    // change of position needs a non-const view, as in setTop.
    double heightOfText(const ui::Label& label) const;
    void setTop(ui::View& view, double y);

    // Shared ownership keeps the place alive while it is on screen, even if a refresh replaces the
    // locator's places meanwhile.
    std::shared_ptr<ServiceLocation> officeAnnotation_;
    std::string subPath_;
    std::string trackTitle_;
    std::shared_ptr<ui::Label> officeAnnotationName_;
    std::shared_ptr<ui::Label> officeAnnotationSubTitle_;
    std::shared_ptr<ui::Label> officeAnnotationAddress_;
    std::shared_ptr<ui::Label> officeAnnotationPostCode_;
    std::shared_ptr<ui::Label> officeAnnotationOpenTimesHeader_;
    std::shared_ptr<ui::Label> officeAnnotationOpenTimes_;
    std::shared_ptr<ui::Label> officeAnnotationCurrencyLabel_;
    std::shared_ptr<ui::Label> officeAnnotationCurrencies_;
    // A label of its own beside officeAnnotationCurrencies_, whose name differs only in its first
    // word. Like the subtitle and the postcode label it has no getter.
    std::shared_ptr<ui::Label> offAnnotationCurrencies_;
    std::shared_ptr<ui::Label> servicesHeadlineLabel_;
    std::shared_ptr<ui::Label> servicesLabel_;
    std::shared_ptr<ui::Button> officeAnnotationCallButton_;
    // Held as a member so that the alert outlives the call that creates it.
    std::shared_ptr<ui::AlertView> callAlert_;
};

/*
 * Declares a controller that is at once the scroll view's delegate and the delegate of the form
 * cells, so paging, sending and keyboard events meet in one object. The interface calls
 * bindInterface to fill the outlets, and viewDidLoad needs them to build the pages. The accessors
 * give read access to that state without handing over the right to replace it.
 */
#pragma once

#include <memory>
#include <vector>

#include "shell/AIAppletBaseViewController.h"
#include "sms-bank/AISMSBankBaseWallCellDelegate.h"
#include "sms-bank/AISMSBankTableViewCellDelegate.h"
#include "sms-bank/AISMSBankWallView.h"
#include "sms-bank/SMSBankKeyboardShift.h"
#include "ui/PageControl.h"
#include "ui/ScrollView.h"
#include "ui/ScrollViewDelegate.h"

// The SMS-bank applet's root screen: the six pages in a paging scroll view with a page control.
// It sends the forms' commands to the bank's short number and moves the pages out of the
// keyboard's way.
class AISMSViewController : public AIAppletBaseViewController,
                            public ui::ScrollViewDelegate,
                            public AISMSBankBaseWallCellDelegate,
                            public AISMSBankTableViewCellDelegate {
public:
    // The same name is used as the navigation ident in viewDidLoad and returned by className, so
    // change the three together.
    AISMSViewController() : AIAppletBaseViewController("AISMSViewController") {}

    std::string className() const override { return "AISMSViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidUnload() override;

    // Needs the scroll view outlet with its final width, because page offsets are computed once
    // from its frame.
    void addSubPages();
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void pageChanged(ui::InterfaceObject& sender);
    void activateSMSBankView(ui::InterfaceObject& sender);
    // Gives the controller that sends and presents on behalf of the pages; it can be null, which
    // the presenting method checks.
    std::shared_ptr<ui::ViewController> traverseResponderChainForUIViewController();

    void smsBankBaseWallCellDidWantToSendMessage(AISMSBankBaseWallCell& cell, const std::string& message,
                                                bool holdsSecret) override;
    void smsBankBaseWallCellDidWantToPresentViewController(AISMSBankBaseWallCell& cell,
                                                          const std::shared_ptr<ui::ViewController>& screen) override;
    void bankTableViewCellWillShowKeyboard(AISMSBankTableViewCell& cell) override;
    void bankTableViewCellWillHideKeyboard(AISMSBankTableViewCell& cell) override;

    const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<ui::PageControl>& pageControl() const { return pageControl_; }
    const std::shared_ptr<ui::Label>& headerLabel() const { return SMSBankHeaderLabel_; }
    const std::shared_ptr<ui::View>& SMSBankView() const { return SMSBankView_; }
    // The page containers in page order; each holds its page.
    const std::vector<std::shared_ptr<ui::View>>& pages() const { return pages_; }
    const std::vector<std::shared_ptr<ui::ViewController>>& viewControllers() const { return viewControllers_; }
    const SMSBankKeyboardShift& keyboardShift() const { return keyboardShift_; }

private:
    std::shared_ptr<ui::Label> SMSBankHeaderLabel_;
    std::shared_ptr<ui::Button> SMSBankCheckBalanceButton_;
    std::shared_ptr<ui::Button> SMSBankButton_;
    std::shared_ptr<ui::Button> SMSBankBigButton_;
    std::shared_ptr<ui::ImageView> moreArrowImageView_;
    std::shared_ptr<ui::View> SMSBankView_;
    // Bound as an outlet at first, then replaced by the wall that activateSMSBankView creates.
    std::shared_ptr<AISMSBankWallView> SMSBankWallView_;
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<ui::PageControl> pageControl_;
    // Also serves as the mark that addSubPages has run: when it is not empty, that method returns
    // at once.
    std::vector<std::shared_ptr<ui::View>> pages_;
    // Handed to SMSBankPages::makePage with each page index.
    std::vector<std::shared_ptr<ui::ViewController>> viewControllers_;
    // Told of both the show and the hide of a row's keyboard, with the cell's address naming the
    // row.
    SMSBankKeyboardShift keyboardShift_;
};

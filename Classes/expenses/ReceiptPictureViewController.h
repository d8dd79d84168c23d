#pragma once

#include <memory>
#include <string>

#include "core/RunLoop.h"
#include "expenses/APReceipt.h"
#include "shell/AIBaseViewController.h"
#include "ui/Button.h"
#include "ui/ImagePickerController.h"
#include "ui/ImagePickerControllerDelegate.h"
#include "ui/ImageView.h"
#include "ui/ScrollView.h"

class AIReceiptViewController;

// The photo tab of the receipt screen: shows the receipt's photo and takes a new one through
// the image picker, stored as PNG 640 pixels wide with its 320 x 114 strip. A receipt without a
// photo opens the picker as soon as the tab first shows.
class ReceiptPictureViewController : public AIBaseViewController, public ui::ImagePickerControllerDelegate {
public:
    static constexpr const char* kInterfaceName = "ReceiptPictureViewController";
    static constexpr double kStoreDelay = 1.0;

    ReceiptPictureViewController() : AIBaseViewController(kInterfaceName) {}
    std::string className() const override { return "ReceiptPictureViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    std::shared_ptr<AIReceiptViewController> receiptViewController() const { return receiptViewController_.lock(); }
    void setReceiptViewController(const std::shared_ptr<AIReceiptViewController>& screen) { receiptViewController_ = screen; }
    std::shared_ptr<APReceipt> receipt() const { return receipt_.lock(); }

    const std::shared_ptr<ui::Button>& newPictureButton() const { return newPictureButton_; }
    const std::shared_ptr<ui::Button>& deletePictureButton() const { return deletePictureButton_; }
    const std::shared_ptr<ui::ImageView>& photoImageView() const { return photoImageView_; }
    // The picker while it is open or being stored from.
    const std::shared_ptr<ui::ImagePickerController>& imagePicker() const { return picker_; }
    bool isStoring() const { return static_cast<bool>(storeTimer_); }

    void viewDidLoad() override;
    void newPictureButtonPressed(ui::InterfaceObject& sender);
    void imagePickerControllerDidFinishPickingMediaWithInfo(ui::ImagePickerController& picker,
                                                            const ui::ImagePickerMediaInfo& info) override;
    void imagePickerControllerDidCancel(ui::ImagePickerController& picker) override;
    // Stores the picked image on the receipt, shows it and closes the picker.
    void imagePickerControllerSaveWithArray(const std::shared_ptr<ui::ImagePickerController>& picker,
                                            const std::shared_ptr<gfx::Image>& image);

    // The photo as stored: redrawn 640 wide and the strip; false when no strip can be cut.
    static bool storePhoto(APReceipt& receipt, const gfx::Image& picked);

private:
    void presentPicker();
    void showStoredPhoto();
    static void dismiss(ui::ImagePickerController& picker);

    std::weak_ptr<AIReceiptViewController> receiptViewController_;
    std::weak_ptr<APReceipt> receipt_;
    std::shared_ptr<ui::Button> newPictureButton_;
    std::shared_ptr<ui::Button> deletePictureButton_;
    std::shared_ptr<ui::ScrollView> photoScrollView_;
    std::shared_ptr<ui::ImageView> photoImageView_;
    std::shared_ptr<ui::ImagePickerController> picker_;
    std::shared_ptr<core::Timer> storeTimer_;
};

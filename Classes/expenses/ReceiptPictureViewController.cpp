/*
 * Shows the receipt's photo and replaces it through the image picker. Loading the view either
 * shows the stored photo or opens the picker. A pick puts a spinner over the picker and starts a
 * timer; when that fires, the photo is stored, shown, and the picker closed. picker_ and
 * storeTimer_ carry the state between these callbacks, which run apart from each other.
 */
#include "expenses/ReceiptPictureViewController.h"

#include <cmath>

#include "VuzoRed/APCoreData.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "expenses/AIReceiptViewController.h"
#include "expenses/APImage.h"
#include "expenses/BizImage.h"
#include "expenses/ReceiptPhotoGeometry.h"
#include "ui/ActivityIndicatorView.h"

void ReceiptPictureViewController::bindInterface(ui::InterfaceBindings& b) {
    AIBaseViewController::bindInterface(b);
    b.outlet("newPictureButton", newPictureButton_);
    b.outlet("deletePictureButton", deletePictureButton_);
    b.outlet("photoScrollView", photoScrollView_);
    b.outlet("photoImageView", photoImageView_);
    b.action("newPictureButtonPressed", *this, &ReceiptPictureViewController::newPictureButtonPressed);
}

void ReceiptPictureViewController::viewDidLoad() {
    AIBaseViewController::viewDidLoad();
    if (newPictureButton_) newPictureButton_->setTitle(rmLocalizedString("TakeNewPhotoButtonTitle"));
    if (deletePictureButton_) deletePictureButton_->setTitle(rmLocalizedString("DeletePhotoButtonTitle"));
    if (photoScrollView_) photoScrollView_->setContentSize({320, 480});
    auto screen = receiptViewController_.lock();
    // The receipt is read from the screen only here, so setReceiptViewController has to come
    // before the view loads. Without a screen the tab has no receipt, and presentPicker does
    // nothing either.
    receipt_ = screen ? screen->receipt() : nullptr;
    auto receipt = receipt_.lock();
    if (receipt && receipt->image() && receipt->image()->imageFull()) showStoredPhoto();
    else presentPicker();
}

void ReceiptPictureViewController::showStoredPhoto() {
    if (!photoImageView_) return;
    auto receipt = receipt_.lock();
    const auto full = receipt && receipt->image() ? receipt->image()->imageFull() : std::nullopt;
    if (!full) {
        photoImageView_->setImage(nullptr);
        return;
    }
    // Data that cannot be decoded clears the view, just as a missing photo does.
    photoImageView_->setImage(gfx::Image::decode(*full).valueOr(nullptr));
}

void ReceiptPictureViewController::presentPicker() {
    auto screen = receiptViewController_.lock();
    // The receipt screen presents the picker, not this tab, so without it there is nothing to open
    // and picker_ stays as it was.
    if (!screen) return;
    picker_ = std::make_shared<ui::ImagePickerController>();
    picker_->setDelegate(std::dynamic_pointer_cast<ui::ImagePickerControllerDelegate>(sharedController()));
    using Source = ui::ImagePickerSourceType;
    // The camera comes first, then the saved photos; with neither available the picker keeps its
    // default source.
    if (ui::ImagePickerController::isSourceTypeAvailable(Source::Camera)) picker_->setSourceType(Source::Camera);
    else if (ui::ImagePickerController::isSourceTypeAvailable(Source::SavedPhotosAlbum)) picker_->setSourceType(Source::SavedPhotosAlbum);
    screen->presentModalViewController(picker_, true);
}

void ReceiptPictureViewController::newPictureButtonPressed(ui::InterfaceObject&) { presentPicker(); }

void ReceiptPictureViewController::dismiss(ui::ImagePickerController& picker) { picker.dismissModalViewControllerAnimated(true); }

void ReceiptPictureViewController::imagePickerControllerDidFinishPickingMediaWithInfo(ui::ImagePickerController& picker,
                                                                                     const ui::ImagePickerMediaInfo& info) {
    auto spinner = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::WhiteLarge);
    const gfx::Rect bounds = view()->bounds();
    // Centred 20 above the middle of this tab's view: bounds of 320 x 460 give the point 160, 210.
    spinner->setCenter({std::trunc(bounds.width() / 2), std::trunc(bounds.height() / 2 - 20)});
    picker.view()->addSubview(spinner);
    spinner->startAnimating();
    // From here on the picker no longer reports to this tab, so a second pick or a cancel cannot
    // start another store or drop picker_ during the delay.
    picker.setDelegate({});
    auto image = info.editedImage ? info.editedImage : info.originalImage;
    if (!image) {
        dismiss(picker);
        return;
    }
    picker.view()->setUserInteractionEnabled(false);
    std::weak_ptr<ReceiptPictureViewController> weak = std::dynamic_pointer_cast<ReceiptPictureViewController>(sharedController());
    // The picker this tab opened is the one answering.
    std::weak_ptr<ui::ImagePickerController> pickerRef = picker_.get() == &picker ? picker_ : nullptr;
    // Resizing and encoding run on the main loop and hold up drawing, so the delay lets the
    // spinner appear first. The weak references let the tab or the picker go away meanwhile, in
    // which case nothing is stored; the image itself is kept alive by the capture.
    storeTimer_ = core::RunLoop::main().schedule(kStoreDelay, [weak, pickerRef, image] {
        auto tab = weak.lock();
        auto shown = pickerRef.lock();
        if (tab && shown) tab->imagePickerControllerSaveWithArray(shown, image);
    });
}

// Every step that can return false comes before the receipt is changed, so a failure leaves it
// with its old photo.
bool ReceiptPictureViewController::storePhoto(APReceipt& receipt, const gfx::Image& picked) {
    const gfx::Size size = ReceiptPhotoGeometry::fullSize({static_cast<double>(picked.pixelWidth()), static_cast<double>(picked.pixelHeight())});
    if (size.width <= 0 || size.height <= 0) return false;
    // The pixel size is divided by the image's scale: at scale 2, 640 x 426 is passed as 320 x
    // 213.
    auto full = picked.resized({size.width / picked.scale(), size.height / picked.scale()});
    if (!full) return false;
    // Measured on the pixels the redraw really gave, not on the size asked for, so the strip fits
    // the actual picture.
    const gfx::Rect strip = ReceiptPhotoGeometry::stripRect({static_cast<double>(full->pixelWidth()), static_cast<double>(full->pixelHeight())});
    auto cropped = strip.width() > 0 && strip.height() > 0 ? full->cropped(strip) : nullptr;
    if (!cropped) return false;
    auto fullData = full->pngData();
    auto stripData = cropped->pngData();
    if (!fullData || !stripData) return false;
    auto photo = BizImage::image();
    if (!photo) return false;
    photo->setImageFull(std::move(*fullData));
    photo->setImageCropped(std::move(*stripData));
    // The photo it replaces would stay in the store for good with no receipt.
    auto previous = receipt.image();
    // The old photo is fetched before this call overwrites the link, and deleted after it, so the
    // receipt does not point at a deleted object.
    receipt.setImage(photo);
    if (previous)
        if (auto context = previous->managedObjectContext()) context->deleteObject(previous);
    // Saved once, after both the new link and the deletion are in place.
    APCoreData::sharedInstance()->saveDataContext();
    return true;
}

void ReceiptPictureViewController::imagePickerControllerSaveWithArray(const std::shared_ptr<ui::ImagePickerController>& picker,
                                                                      const std::shared_ptr<gfx::Image>& image) {
    storeTimer_.reset();
    auto receipt = receipt_.lock();
    if (receipt && image) storePhoto(*receipt, *image);
    // Runs whether or not storing succeeded; after a failure it shows the photo the receipt still
    // has.
    showStoredPhoto();
    if (picker) dismiss(*picker);
    // Compared first, so that a newer picker held in the field is not dropped.
    if (picker_ == picker) picker_.reset();
}

void ReceiptPictureViewController::imagePickerControllerDidCancel(ui::ImagePickerController& picker) {
    dismiss(picker);
    // Let go only after dismiss, since this field may be the last owner of the picker the
    // reference points to.
    picker_.reset();
}

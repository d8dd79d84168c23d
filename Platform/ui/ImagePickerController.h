#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/Button.h"
#include "ui/ImagePickerControllerDelegate.h"
#include "ui/ImagePickerSource.h"
#include "ui/ScrollView.h"
#include "ui/ViewController.h"

namespace ui {

// A screen, presented modally, that shows the pictures of its source as a grid of thumbnails
// under a bar with a cancel button. A tap on a picture hands it to the delegate (with the
// edited cut when editing is allowed); cancel tells the delegate so.
class ImagePickerController : public ViewController {
public:
    static constexpr double kThumbnailSize = 75;

    ImagePickerController();

    std::string className() const override { return "ImagePickerController"; }

    // Through the shared source (the desktop's picture folder unless replaced).
    static bool isSourceTypeAvailable(ImagePickerSourceType type);
    static std::shared_ptr<ImagePickerSource> sharedSource();
    // Replaces the source every picker uses; nullptr restores the desktop's.
    static void setSharedSource(std::shared_ptr<ImagePickerSource> source);

    ImagePickerSourceType sourceType() const { return sourceType_; }
    void setSourceType(ImagePickerSourceType type);
    bool allowsEditing() const { return allowsEditing_; }
    void setAllowsEditing(bool allows) { allowsEditing_ = allows; }
    std::shared_ptr<ImagePickerControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ImagePickerControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    // The thumbnails' buttons, in the source's order (for drivers), and the cancel button.
    const std::vector<std::shared_ptr<Button>>& pictureButtons() const { return pictures_; }
    const std::shared_ptr<Button>& cancelButton() const { return cancel_; }
    // What a tap on a picture and on cancel do.
    void pickPicture(const std::string& name);
    void cancel();

    void loadView() override;
    void viewWillAppear(bool animated) override;

private:
    void reloadPictures();
    std::shared_ptr<ImagePickerController> self();

    ImagePickerSourceType sourceType_ = ImagePickerSourceType::PhotoLibrary;
    bool allowsEditing_ = false;
    std::weak_ptr<ImagePickerControllerDelegate> delegate_;
    std::shared_ptr<ScrollView> grid_;
    std::shared_ptr<Button> cancel_;
    std::vector<std::shared_ptr<Button>> pictures_;
};

}  // namespace ui

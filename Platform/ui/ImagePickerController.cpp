/*
 * Shows the pictures of a process-wide source as a grid of buttons and passes the chosen one to a
 * delegate. loadView() builds the bar and an empty grid; viewWillAppear() and a later change of
 * source type fill it through reloadPictures(). Each button carries the name of its picture, and a
 * tap loads that name again from the source that is shared at that moment.
 */
#include "ui/ImagePickerController.h"

#include <algorithm>
#include <cmath>

#include "ui/FolderImageSource.h"
#include "ui/Label.h"
#include "ui/Screen.h"
#include "ui/Style.h"

namespace ui {

namespace {
constexpr double kBarHeight = 44;
constexpr double kGap = 4;

// Returns a reference to the one slot, so the getter and the setter below work on the same
// pointer.
std::shared_ptr<ImagePickerSource>& installedSource() {
    static std::shared_ptr<ImagePickerSource> source;
    return source;
}
}  // namespace

ImagePickerController::ImagePickerController() : ViewController(std::string("ImagePickerController")) {}

std::shared_ptr<ImagePickerSource> ImagePickerController::sharedSource() {
    auto& source = installedSource();
    // Made on first need, which is also how setting nullptr brings the folder source back.
    if (!source) source = std::make_shared<FolderImageSource>();
    return source;
}

void ImagePickerController::setSharedSource(std::shared_ptr<ImagePickerSource> source) {
    installedSource() = std::move(source);
}

bool ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType type) {
    return sharedSource()->isAvailable(type);
}

std::shared_ptr<ImagePickerController> ImagePickerController::self() {
    return std::static_pointer_cast<ImagePickerController>(sharedResponder());
}

void ImagePickerController::setSourceType(ImagePickerSourceType type) {
    sourceType_ = type;
    // Before the view is loaded the type is just stored, and viewWillAppear() reads it later.
    if (isViewLoaded()) reloadPictures();
}

void ImagePickerController::loadView() {
    auto root = std::make_shared<View>(Screen::main().applicationFrame());
    root->setBackgroundColor(gfx::Color::white());
    auto bar = std::make_shared<View>(gfx::Rect(0, 0, root->bounds().width(), kBarHeight));
    bar->setBackgroundColor(Style::panel());
    bar->setAutoresizingMask(FlexibleWidth);
    auto title = std::make_shared<Label>(gfx::Rect(80, 0, root->bounds().width() - 160, kBarHeight));
    title->setFont(Style::titleFont());
    title->setTextAlignment(gfx::TextAlignment::Center);
    title->setText(sourceType_ == ImagePickerSourceType::Camera ? "Camera" : "Photos");
    bar->addSubview(title);
    cancel_ = std::make_shared<Button>();
    cancel_->setTitle("Cancel");
    cancel_->setTitleColor(Style::tint());
    cancel_->setAccessibilityIdentifier("ImagePickerCancel");
    cancel_->setFrame(gfx::Rect(root->bounds().width() - 80, 0, 80, kBarHeight));
    // The picker owns the button and the button owns its action, so a strong pointer here would
    // form a cycle that keeps the picker alive.
    std::weak_ptr<ImagePickerController> weak = self();
    cancel_->addAction(TouchUpInside, [weak](Control&) {
        if (auto picker = weak.lock()) picker->cancel();
    });
    bar->addSubview(cancel_);
    grid_ = std::make_shared<ScrollView>(gfx::Rect(0, kBarHeight, root->bounds().width(), root->bounds().height() - kBarHeight));
    grid_->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    grid_->setAlwaysBounceVertical(true);
    root->addSubview(grid_);
    root->addSubview(bar);
    setView(root);
}

void ImagePickerController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    reloadPictures();
}

void ImagePickerController::reloadPictures() {
    if (!grid_) return;
    for (auto& button : pictures_) button->removeFromSuperview();
    pictures_.clear();
    auto source = sharedSource();
    auto names = source->pictures(sourceType_);
    double width = grid_->bounds().width();
    // After one leading gap each column takes 79 points: a width of 320 gives 316 / 79 = 4
    // columns. The minimum of 1 keeps a very narrow grid from dividing by zero below.
    int perRow = std::max(1, int((width - kGap) / (kThumbnailSize + kGap)));
    std::weak_ptr<ImagePickerController> weak = self();
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto image = source->load(names[i]);
        if (!image) continue;
        auto button = std::make_shared<Button>();
        button->setAccessibilityLabel(names[i]);
        button->setBackgroundImage(image);
        // Counts the buttons made rather than the names, so a picture that fails to load leaves no
        // hole. With 4 per row, slot 5 is column 1 of row 1, at x = 83 and y = 83.
        std::size_t slot = pictures_.size();
        button->setFrame(gfx::Rect(kGap + double(slot % std::size_t(perRow)) * (kThumbnailSize + kGap),
                                   kGap + double(slot / std::size_t(perRow)) * (kThumbnailSize + kGap), kThumbnailSize,
                                   kThumbnailSize));
        button->addAction(TouchUpInside, [weak, name = names[i]](Control&) {
            if (auto picker = weak.lock()) picker->pickPicture(name);
        });
        grid_->addSubview(button);
        pictures_.push_back(button);
    }
    // A partly filled row counts as a whole one: 9 pictures at 4 per row make 3 rows and a height
    // of 4 + 3 * 79 = 241.
    double rows = std::ceil(double(pictures_.size()) / perRow);
    grid_->setContentSize({width, kGap + rows * (kThumbnailSize + kGap)});
}

void ImagePickerController::pickPicture(const std::string& name) {
    // A picture that no longer loads ends the pick here, without a call to the delegate.
    auto image = sharedSource()->load(name);
    if (!image) return;
    // Holds the picker until this method returns, as the delegate may dismiss it and drop the last
    // other reference.
    auto keep = self();
    ImagePickerMediaInfo info;
    info.originalImage = image;
    if (allowsEditing_) {
        // The largest centred square: a picture of 640 x 480 pixels gives a side of 480 starting
        // at x = 80, y = 0.
        int side = std::min(image->pixelWidth(), image->pixelHeight());
        info.cropRect = gfx::Rect((image->pixelWidth() - side) / 2, (image->pixelHeight() - side) / 2, side, side);
        info.editedImage = image->cropped(info.cropRect);
    }
    if (auto delegate = delegate_.lock()) delegate->imagePickerControllerDidFinishPickingMediaWithInfo(*this, info);
}

void ImagePickerController::cancel() {
    auto keep = self();
    if (auto delegate = delegate_.lock()) delegate->imagePickerControllerDidCancel(*this);
}

}  // namespace ui

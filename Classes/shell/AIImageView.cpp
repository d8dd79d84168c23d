/*
 * Gives a view the picture behind a URL, and a light grey background when there is none.
 * setImageURLString stores the URL and registers the view as a delegate with the shared
 * APImageConnection, which answers through imageDidLoad or imageDidFailLoadForURL. The URL can
 * change while a load is pending, so the view resigns before asking again, and a picture arriving
 * for another URL is dropped.
 */
#include "shell/AIImageView.h"

#include "VuzoRed/APImageConnection.h"

AIImageView::~AIImageView() = default;

std::shared_ptr<AIImageView> AIImageView::withURLString(const std::string& url, int indicatorStyle) {
    auto view = std::make_shared<AIImageView>();
    // The style goes in before the URL, because setting the URL can create the spinner, and the
    // spinner takes its style once, when it is made.
    view->setIndicatorStyle(indicatorStyle);
    view->setImageURLString(url);
    return view;
}

std::shared_ptr<AIImageView> AIImageView::withFrameURLString(const gfx::Rect& frame, const std::string& url,
                                                            int indicatorStyle) {
    auto view = std::make_shared<AIImageView>(frame);
    view->setIndicatorStyle(indicatorStyle);
    view->setImageURLString(url);
    return view;
}

void AIImageView::leaveImageLoader() {
    auto self = std::dynamic_pointer_cast<APImageOperationDelegate>(sharedView());
    if (self) APImageConnection::sharedInstance()->resignDelegate(self);
}

void AIImageView::setImageURLString(const std::string& url) {
    leaveImageLoader();
    imageURLString_ = url;
    if (!url.empty()) {
        startDownloadingImage();
        return;
    }
    // Nothing will load: no spinner left turning, and the placeholder shows.
    hideSpinner();
    setPlaceholderImage();
}

void AIImageView::startDownloadingImage() {
    if (imageURLString_.empty()) {
        setPlaceholderImage();
        return;
    }
    leaveImageLoader();
    showSpinner();
    auto self = std::dynamic_pointer_cast<APImageOperationDelegate>(sharedView());
    if (self) APImageConnection::sharedInstance()->getImageForURL(imageURLString_, self);
}

void AIImageView::setImage(std::shared_ptr<gfx::Image> image) {
    bool hasImage = image != nullptr;
    ui::ImageView::setImage(std::move(image));
    if (!hasImage) return;
    hideSpinner();
    addOverlayImageToImage();
    leaveImageLoader();
}

void AIImageView::showSpinner() {
    // A start while a spinner is turning keeps that one, so repeated starts do not stack spinners.
    if (spinner_) return;
    spinner_ = std::make_shared<ui::ActivityIndicatorView>(static_cast<ui::ActivityIndicatorViewStyle>(indicatorStyle_));
    gfx::Size size = spinner_->frame().size;
    gfx::Rect b = bounds();
    // Centred in the view: a spinner 20 wide in a view 100 wide gets x = 40.
    spinner_->setFrame({(b.width() - size.width) / 2, (b.height() - size.height) / 2, size.width, size.height});
    spinner_->startAnimating();
    ui::ImageView::setImage(nullptr);
    addSubview(spinner_);
}

void AIImageView::hideSpinner() {
    if (!spinner_) return;
    spinner_->removeFromSuperview();
    spinner_.reset();
}

void AIImageView::setPlaceholderImage() { setBackgroundColor(gfx::Color::lightGray()); }

std::shared_ptr<gfx::Image> AIImageView::cropImage(const std::shared_ptr<gfx::Image>& image) const {
    if (!image) return nullptr;
    gfx::Rect crop = cropRect_;
    // Both sides must be at most 1 to count as fractions. For an image of 200 by 100 pixels,
    // {0.25, 0, 0.5, 1} becomes {50, 0, 100, 100}, while {0, 0, 1, 40} is taken as pixels.
    if (crop.width() <= 1 && crop.height() <= 1)
        crop = {crop.x() * image->pixelWidth(), crop.y() * image->pixelHeight(), crop.width() * image->pixelWidth(),
                crop.height() * image->pixelHeight()};
    return image->cropped(crop);
}

void AIImageView::addOverlayImageToImage() {
    if (!overlayImage_) return;
    // One overlay view, whatever number of images is set.
    if (!overlayView_) {
        overlayView_ = std::make_shared<ui::ImageView>();
        overlayView_->setContentMode(ui::ContentMode::Center);
        addSubview(overlayView_);
    }
    overlayView_->setFrame({0, 0, bounds().width(), bounds().height()});
    overlayView_->setImage(overlayImage_);
}

void AIImageView::imageDidLoad(const std::shared_ptr<gfx::Image>& image, const std::string& url) {
    if (url != imageURLString_) return;
    hideSpinner();
    auto shown = image;
    // A crop with zero width or height means the whole image is shown.
    if (cropRect_.width() != 0 && cropRect_.height() != 0) shown = cropImage(image);
    // The base setter is called directly, since this class's setImage would also resign from the
    // loader in the middle of its callback.
    ui::ImageView::setImage(shown);
    addOverlayImageToImage();
}

void AIImageView::imageDidFailLoadForURL(const std::string&) {
    hideSpinner();
    setPlaceholderImage();
}

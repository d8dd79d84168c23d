#pragma once

#include <memory>
#include <string>

#include "VuzoRed/APImageOperationDelegate.h"
#include "gfx/Rect.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/ImageView.h"

// An image view that loads its image from a URL through the shared image loader, with a
// spinner while it loads, an optional crop and an optional overlay image.
class AIImageView : public ui::ImageView, public APImageOperationDelegate {
public:
    AIImageView() = default;
    explicit AIImageView(const gfx::Rect& frame) : ui::ImageView(frame) {}
    ~AIImageView() override;

    // Created with the URL and a spinner style (white by default).
    static std::shared_ptr<AIImageView> withURLString(const std::string& url, int indicatorStyle = 1);
    static std::shared_ptr<AIImageView> withFrameURLString(const gfx::Rect& frame, const std::string& url,
                                                           int indicatorStyle = 1);

    std::string className() const override { return "AIImageView"; }

    const std::string& imageURLString() const { return imageURLString_; }
    // Leaves pending loads; an empty URL shows the placeholder, any other starts the download.
    void setImageURLString(const std::string& url);
    int indicatorStyle() const { return indicatorStyle_; }
    void setIndicatorStyle(int style) { indicatorStyle_ = style; }
    const gfx::Rect& cropRect() const { return cropRect_; }
    void setCropRect(const gfx::Rect& rect) { cropRect_ = rect; }
    const std::shared_ptr<gfx::Image>& overlayImage() const { return overlayImage_; }
    void setOverlayImage(std::shared_ptr<gfx::Image> image) { overlayImage_ = std::move(image); }
    const std::shared_ptr<ui::ActivityIndicatorView>& spinner() const { return spinner_; }
    // The one view showing the overlay, once there is one.
    const std::shared_ptr<ui::ImageView>& overlayView() const { return overlayView_; }

    void startDownloadingImage();
    // An image set by hand wins over a pending download.
    void setImage(std::shared_ptr<gfx::Image> image);
    void showSpinner();
    void hideSpinner();
    void setPlaceholderImage();
    // A crop of width and height at most 1 is a fraction of the image, else pixels.
    std::shared_ptr<gfx::Image> cropImage(const std::shared_ptr<gfx::Image>& image) const;
    void addOverlayImageToImage();

    void imageDidLoad(const std::shared_ptr<gfx::Image>& image, const std::string& url) override;
    void imageDidFailLoadForURL(const std::string& url) override;
    bool implementsImageDidFailLoadForURL() const override { return true; }

private:
    void leaveImageLoader();

    std::string imageURLString_;
    int indicatorStyle_ = 0;
    std::shared_ptr<ui::ActivityIndicatorView> spinner_;
    gfx::Rect cropRect_;
    std::shared_ptr<gfx::Image> overlayImage_;
    std::shared_ptr<ui::ImageView> overlayView_;
};

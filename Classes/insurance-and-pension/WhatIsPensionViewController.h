/*
 * Declares a controller that sits between two delegate relations: it is the delegate of its web
 * view and of the blog list it opens, and it has a delegate of its own, the applet, for
 * navigation. Requests from the list therefore pass through this class on their way to the applet.
 * The views are outlets filled by bindInterface, and the applet is held weakly.
 */
#pragma once

#include <memory>

#include "articles/ArticleListViewControllerDelegate.h"
#include "insurance-and-pension/WhatIsPensionViewControllerDelegate.h"
#include "shell/AIBaseViewController.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/WebView.h"
#include "ui/WebViewDelegate.h"

// The pension applet's first tab: the pension specialist's short video, what a pension is,
// and the way into the bank's pension blog.
class WhatIsPensionViewController : public AIBaseViewController,
                                    public ui::WebViewDelegate,
                                    public ArticleListViewControllerDelegate {
public:
    static constexpr const char* kInterfaceName = "WhatIsPensionViewController";
    // Handed to the blog's category list as its tracking sub path.
    static constexpr const char* kBlogTrackingSubPath = "/Pensjonspesialisten";

    WhatIsPensionViewController() : AIBaseViewController(kInterfaceName) {}
    // Takes this object off the web view as its delegate.
    ~WhatIsPensionViewController() override;

    std::string className() const override { return "WhatIsPensionViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    // Null when no delegate was set or the applet has been destroyed, so each use locks it again
    // and tests the result.
    std::shared_ptr<WhatIsPensionViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<WhatIsPensionViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    const std::shared_ptr<ui::WebView>& pensionVideoView() const { return pensionVideoView_; }
    const std::shared_ptr<ui::ImageView>& videoImage() const { return videoImage_; }
    const std::shared_ptr<ui::Label>& whatIsPensionDescription() const { return whatIsPensionDescription_; }
    const std::shared_ptr<ui::Button>& pensionBlogButton() const { return pensionBlogButton_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidUnload() override;
    void didPressCloseButton(ui::InterfaceObject& sender) override;

    void pensionBlogButtonIsPressed(ui::InterfaceObject& sender);
    // The video plays inside the video view; the button over it does nothing.
    void videoButtonIsPressed(ui::InterfaceObject&) {}
    // The blog's category list closes.
    void popViewController() override;

    // Does nothing without a video view; otherwise it replaces whatever page the view is showing.
    void loadVideoPage();

private:
    // Weak, so the tab doesn't extend the life of the applet that shows it.
    std::weak_ptr<WhatIsPensionViewControllerDelegate> delegate_;
    std::shared_ptr<ui::WebView> pensionVideoView_;
    std::shared_ptr<ui::ImageView> videoImage_;
    std::shared_ptr<ui::Button> videoButton_;
    std::shared_ptr<ui::Label> videoDescriptionLabel_;
    std::shared_ptr<ui::Label> whatIsPensionDescription_;
    std::shared_ptr<ui::Label> pensionsSpecialistLabel_;
    std::shared_ptr<ui::Label> pensionPyramidLabel_;
    std::shared_ptr<ui::Label> blogButtonLabel_;
    std::shared_ptr<ui::Button> pensionBlogButton_;
    std::shared_ptr<ui::Label> titleLabel_;
};

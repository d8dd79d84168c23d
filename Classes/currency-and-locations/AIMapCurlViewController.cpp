/*
 * Confines a presented page to the container's area and, for a partial curl, lays a picture of the
 * container over it. The picture, the presentation, the frame and the curl view must come in that
 * order, as each step needs the one before.
 */
#include "AIMapCurlViewController.h"

#include "AIMapPageCurlView.h"
#include "ui/Renderer.h"
#include "ui/Screen.h"
#include "ui/View.h"

void AIMapCurlViewController::presentModalViewController(const std::shared_ptr<ui::ViewController>& page,
                                                         bool animated) {
    auto container = view();
    const bool curls = page && page->modalTransitionStyle() == ui::ModalTransitionStyle::PartialCurl;
    // The container's look, taken before the page covers it.
    std::shared_ptr<gfx::Image> look;
    if (curls && container->window()) look = ui::Renderer::renderToImage(*container, ui::Screen::main().scale());
    ui::ViewController::presentModalViewController(page, animated);
    // If the page wasn't presented, its frame and the earlier curl are left alone.
    if (!page || presentedViewController() != page) return;
    auto pageView = page->view();
    // The page lies in the window; the container's area is given there in the window's terms.
    auto pageSuperview = pageView->superview();
    // For example, a container at y 44 in a superview that lies at y 20 in the window gives the
    // page y 64.
    gfx::Rect area = container->frame();
    if (auto containerSuperview = container->superview(); containerSuperview && pageSuperview)
        area = containerSuperview->convertRectToView(area, pageSuperview.get());
    pageView->setFrame(area);
    if (curl_) curl_->removeFromSuperview();
    curl_.reset();
    if (!curls) return;
    curl_ = std::make_shared<AIMapPageCurlView>(pageView->bounds(), look);
    curl_->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    pageView->addSubview(curl_);
}

void AIMapCurlViewController::dismissModalViewControllerAnimated(bool animated) {
    // Saved first, since the base dismissal may change the frame.
    const gfx::Rect frame = view()->frame();
    ui::ViewController::dismissModalViewControllerAnimated(animated);
    view()->setFrame(frame);
}

#include "AIMapCurlViewController.h"

#include "ui/View.h"

void AIMapCurlViewController::presentModalViewController(const std::shared_ptr<ui::ViewController>& page,
                                                         bool animated) {
    ui::ViewController::presentModalViewController(page, animated);
    if (!page || presentedViewController() != page) return;
    auto container = view();
    auto pageView = page->view();
    // The page lies in the window; the container's area is given there in the window's terms.
    auto pageSuperview = pageView->superview();
    gfx::Rect area = container->frame();
    if (auto containerSuperview = container->superview(); containerSuperview && pageSuperview)
        area = containerSuperview->convertRectToView(area, pageSuperview.get());
    pageView->setFrame(area);
}

void AIMapCurlViewController::dismissModalViewControllerAnimated(bool animated) {
    const gfx::Rect frame = view()->frame();
    ui::ViewController::dismissModalViewControllerAnimated(animated);
    view()->setFrame(frame);
}

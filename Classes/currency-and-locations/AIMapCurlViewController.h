#pragma once

#include <memory>
#include <string>

#include "ui/ViewController.h"

class AIMapPageCurlView;

// A plain container from which a page curls up over the container's area only: a presented
// page gets the container's frame, and the container gets its own frame back after a dismissal.
// A page presented with the partial curl gets the container's look curled up over its upper
// part. The user sets the container's frame and background, puts its content into the
// container's view, adds that view to its screen and presents pages from the container.
class AIMapCurlViewController : public ui::ViewController {
public:
    std::string className() const override { return "AIMapCurlViewController"; }

    void presentModalViewController(const std::shared_ptr<ui::ViewController>& page, bool animated);
    void dismissModalViewControllerAnimated(bool animated) override;

    // The curl over the page presented last, if it curled up.
    const std::shared_ptr<AIMapPageCurlView>& curlView() const { return curl_; }

private:
    std::shared_ptr<AIMapPageCurlView> curl_;
};

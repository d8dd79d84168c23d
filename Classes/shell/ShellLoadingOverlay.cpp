/*
 * Puts a page's overlay up or takes it down by one flag; a null view just skips its own step,
 * while the network indicator follows the flag in every case.
 */
#include "shell/ShellLoadingOverlay.h"

#include "ui/Application.h"

void ShellLoadingOverlay::show(ui::View& host, const std::shared_ptr<ui::View>& overlay,
                               const std::shared_ptr<ui::ActivityIndicatorView>& activity,
                               const std::shared_ptr<ui::Button>& closeButton, bool show) {
    if (show) {
        if (activity) activity->startAnimating();
        if (overlay) {
            overlay->setFrame(host.bounds());
            // The button can serve as a position only while it is a direct child of the host.
            if (closeButton && closeButton->superview().get() == &host)
                host.insertSubviewBelow(overlay, closeButton);
            else
                host.addSubview(overlay);
        }
    } else {
        if (activity) activity->stopAnimating();
        if (overlay) overlay->removeFromSuperview();
    }
    ui::Application::shared().setNetworkActivityIndicatorVisible(show);
}

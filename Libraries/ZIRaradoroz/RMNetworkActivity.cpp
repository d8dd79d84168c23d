#include "RMNetworkActivity.h"

#include "ui/Application.h"

namespace {
int runningDownloads = 0;
}

void RMNetworkActivity::start() {
    if (runningDownloads++ == 0) ui::Application::shared().setNetworkActivityIndicatorVisible(true);
}

void RMNetworkActivity::stop() {
    if (runningDownloads <= 0) return;
    if (--runningDownloads == 0) ui::Application::shared().setNetworkActivityIndicatorVisible(false);
}

int RMNetworkActivity::count() { return runningDownloads; }

/*
 * Counts overlapping downloads so that the indicator changes only at the ends: two starts and one
 * stop leave 1, and it stays on until the second stop.
 */
#include "RMNetworkActivity.h"

#include "core/MainThread.h"
#include "ui/Application.h"

namespace {
int runningDownloads = 0;
}

void RMNetworkActivity::start() {
    SOLVRA_ASSERT_MAIN_THREAD();
    if (runningDownloads++ == 0) ui::Application::shared().setNetworkActivityIndicatorVisible(true);
}

void RMNetworkActivity::stop() {
    SOLVRA_ASSERT_MAIN_THREAD();
    if (runningDownloads <= 0) return;
    if (--runningDownloads == 0) ui::Application::shared().setNetworkActivityIndicatorVisible(false);
}

int RMNetworkActivity::count() { return runningDownloads; }

#pragma once

// The status bar's network activity indicator: a plain on and off switch shared by
// every loader (not counted).
class NetworkActivityIndicator {
public:
    static void setVisible(bool visible);
    static bool isVisible();
};

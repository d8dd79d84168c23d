#pragma once

// A count of running downloads behind the status bar's network activity indicator.
// Used on the main thread only.
class RMNetworkActivity {
public:
    // One more download; the indicator goes on with the first.
    static void start();
    // One fewer; the indicator goes off with the last. Does nothing at 0.
    static void stop();
    static int count();
};

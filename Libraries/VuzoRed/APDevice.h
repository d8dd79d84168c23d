#pragma once

// What the device can do.
class APDevice {
public:
    // The desktop always runs several apps at once.
    static bool isMultitaskingSupported();
};

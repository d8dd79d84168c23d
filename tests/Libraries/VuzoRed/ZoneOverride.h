/*
 * Saves the current TZ, replaces it, and on destruction puts the old value back, or removes the
 * variable if there was none; tzset() follows each change so the C library's local time functions
 * pick it up.
 */
#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

// Sets the device's time zone (TZ) while it lives.
class ZoneOverride {
public:
    explicit ZoneOverride(const char* zone) {
        if (const char* previous = std::getenv("TZ")) {
            // Copied into a string because a later setenv may invalidate the pointer getenv
            // returned.
            previous_ = previous;
            hadPrevious_ = true;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneOverride() {
        if (hadPrevious_) {
            setenv("TZ", previous_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    ZoneOverride(const ZoneOverride&) = delete;
    ZoneOverride& operator=(const ZoneOverride&) = delete;

private:
    std::string previous_;
    bool hadPrevious_ = false;
};

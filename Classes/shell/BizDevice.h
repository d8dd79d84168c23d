#pragma once

#include <optional>
#include <string>

// What the device can do, asked before calls and text messages are offered.
class BizDevice {
public:
    // What the device reports about itself. The desktop stands in for a phone of the current
    // generation with its own machine identifier (the kernel's hardware name); tests give other devices.
    struct Profile {
        std::optional<std::string> modelName = std::string("iPhone");
        std::string systemVersion = "7.0";
        std::optional<std::string> machineIdentifier = hardwareName();
        // The name the owner gave the device; the desktop's host name stands in for it.
        std::optional<std::string> deviceName = hostName();
    };
    // The kernel's name of the machine's hardware ("x86_64"); nullopt when it cannot be read.
    static std::optional<std::string> hardwareName();
    // The kernel's name of the machine on the network; nullopt when it cannot be read.
    static std::optional<std::string> hostName();
    static Profile profile();
    static void setProfile(Profile profile);
    static void resetProfile();

    // YES when the model name contains "iPhone", or cannot be read.
    static bool canDeviceCall();
    // YES when the system version is equal to or later than `version`, number by number.
    static bool isDeviceRunningVersionLaterThan(const std::string& version);
    static bool canDeviceOpenSMS();
    // YES for the first hardware generation ("<name>1,1", "<name>1,2") or an unreadable identifier.
    static bool isDeviceUsingSlowProcessor();

    // Compares dotted version numbers numerically: negative, zero or positive.
    static int compareVersions(const std::string& left, const std::string& right);
};

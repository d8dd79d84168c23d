/*
 * Answers what the device can do from one stored profile, which can be replaced as a whole. Each
 * question takes its own copy of the profile under a mutex and then works without the lock, so two
 * questions in a row may see different profiles if another thread sets one in between. Version
 * checks go through compareVersions, and the SMS check builds on the call check.
 */
#include "shell/BizDevice.h"

#include <sys/utsname.h>

#include <cctype>
#include <mutex>
#include <vector>

#include "messaging/MessageComposeViewController.h"

namespace {

std::mutex& profileMutex() {
    static std::mutex mutex;
    return mutex;
}

BizDevice::Profile& storedProfile() {
    static BizDevice::Profile profile;
    return profile;
}

// Splits at dots and keeps the leading digits of each part: "7.0b2.1" gives 7, 0, 1. An empty part
// counts as 0, so the list has at least one number even for empty text.
std::vector<long> versionNumbers(const std::string& version) {
    std::vector<long> numbers;
    std::size_t start = 0;
    while (start <= version.size()) {
        std::size_t dot = version.find('.', start);
        std::string part = version.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        long value = 0;
        for (char c : part) {
            if (!std::isdigit(static_cast<unsigned char>(c))) break;
            value = value * 10 + (c - '0');
            // Stops a long run of digits before it can overflow; the value never exceeds 10000009.
            if (value > 1000000) break;
        }
        numbers.push_back(value);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return numbers;
}

}  // namespace

std::optional<std::string> BizDevice::hardwareName() {
    utsname names{};
    if (uname(&names) != 0 || names.machine[0] == '\0') return std::nullopt;
    return std::string(names.machine);
}

std::optional<std::string> BizDevice::hostName() {
    utsname names{};
    if (uname(&names) != 0 || names.nodename[0] == '\0') return std::nullopt;
    return std::string(names.nodename);
}

BizDevice::Profile BizDevice::profile() {
    std::lock_guard lock(profileMutex());
    return storedProfile();
}

void BizDevice::setProfile(Profile profile) {
    std::lock_guard lock(profileMutex());
    storedProfile() = std::move(profile);
}

// A new Profile runs its member initializers again, so the hardware and host names are read
// afresh.
void BizDevice::resetProfile() { setProfile(Profile{}); }

bool BizDevice::canDeviceCall() {
    auto model = profile().modelName;
    return !model || model->find("iPhone") != std::string::npos;
}

int BizDevice::compareVersions(const std::string& left, const std::string& right) {
    auto a = versionNumbers(left);
    auto b = versionNumbers(right);
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        // The shorter version is padded with zeros, so "4" equals "4.0" and is earlier than
        // "4.0.1".
        long x = i < a.size() ? a[i] : 0;
        long y = i < b.size() ? b[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

bool BizDevice::isDeviceRunningVersionLaterThan(const std::string& version) {
    // Despite the name, an equal version also answers true.
    return compareVersions(profile().systemVersion, version) >= 0;
}

bool BizDevice::canDeviceOpenSMS() {
    return canDeviceCall() && isDeviceRunningVersionLaterThan("4.0") && messaging::MessageComposeViewController::canSendText();
}

bool BizDevice::isDeviceUsingSlowProcessor() {
    auto machine = profile().machineIdentifier;
    if (!machine) return true;
    // "<name><generation>,<revision>": the first generation is "1,1" or "1,2"; "iPhone11,2" is a
    // later one, and an identifier of another form ("x86_64") is no phone of the first generation.
    const std::string& id = *machine;
    // Tries every comma, since the name itself may contain one before the generation.
    for (std::size_t comma = id.find(','); comma != std::string::npos; comma = id.find(',', comma + 1)) {
        std::size_t start = comma;
        while (start > 0 && std::isdigit(static_cast<unsigned char>(id[start - 1]))) --start;
        std::size_t end = comma + 1;
        while (end < id.size() && std::isdigit(static_cast<unsigned char>(id[end]))) ++end;
        // Takes the whole run of digits on both sides of the comma: "iPhone1,2" gives "1" and "2"
        // and matches, while "iPhone11,2" gives "11" and does not.
        std::string generation = id.substr(start, comma - start), revision = id.substr(comma + 1, end - comma - 1);
        if (generation == "1" && (revision == "1" || revision == "2")) return true;
    }
    return false;
}

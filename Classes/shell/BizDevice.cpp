#include "shell/BizDevice.h"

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
            if (value > 1000000) break;
        }
        numbers.push_back(value);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return numbers;
}

}  // namespace

BizDevice::Profile BizDevice::profile() {
    std::lock_guard lock(profileMutex());
    return storedProfile();
}

void BizDevice::setProfile(Profile profile) {
    std::lock_guard lock(profileMutex());
    storedProfile() = std::move(profile);
}

void BizDevice::resetProfile() { setProfile(Profile{}); }

bool BizDevice::canDeviceCall() {
    auto model = profile().modelName;
    return !model || model->find("iPhone") != std::string::npos;
}

int BizDevice::compareVersions(const std::string& left, const std::string& right) {
    auto a = versionNumbers(left);
    auto b = versionNumbers(right);
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        long x = i < a.size() ? a[i] : 0;
        long y = i < b.size() ? b[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

bool BizDevice::isDeviceRunningVersionLaterThan(const std::string& version) {
    return compareVersions(profile().systemVersion, version) >= 0;
}

bool BizDevice::canDeviceOpenSMS() {
    return canDeviceCall() && isDeviceRunningVersionLaterThan("4.0") && messaging::MessageComposeViewController::canSendText();
}

bool BizDevice::isDeviceUsingSlowProcessor() {
    auto machine = profile().machineIdentifier;
    if (!machine) return true;
    // "<letters><generation>,<revision>": only generation 1 is slow ("iPhone11,2" is not).
    std::size_t i = 0;
    while (i < machine->size() && std::isalpha(static_cast<unsigned char>((*machine)[i]))) ++i;
    std::size_t digits = i;
    while (i < machine->size() && std::isdigit(static_cast<unsigned char>((*machine)[i]))) ++i;
    if (i == digits || i >= machine->size() || (*machine)[i] != ',') return true;
    return machine->substr(digits, i - digits) == "1";
}

/*
 * Picks the extra certificate-authority file: a path set in the process wins over the environment
 * variable, which is read afresh on each call that finds none set.
 */
#include "net/TLSSettings.h"

#include <cstdlib>
#include <mutex>

namespace net {

namespace {
std::mutex settingsMutex;
std::string configuredFile;
}  // namespace

void TLSSettings::setAdditionalCAFile(const std::string& path) {
    std::lock_guard lock(settingsMutex);
    configuredFile = path;
}

std::string TLSSettings::additionalCAFile() {
    {
        std::lock_guard lock(settingsMutex);
        if (!configuredFile.empty()) return configuredFile;
    }
    const char* fromEnvironment = std::getenv("SOLVRA_CA_FILE");
    return fromEnvironment ? fromEnvironment : "";
}

}  // namespace net

/*
 * Adds a suffix to an image name according to the version BizDevice reports.
 */
#include "shell/NavigationBarImageUtil.h"

#include "shell/BizDevice.h"

std::string NavigationBarImageUtil::backgroundImageForRunningVersionForImageName(const std::string& imageName) {
    if (!BizDevice::isDeviceRunningVersionLaterThan("7.0")) return imageName;
    return imageName + "_ios7";
}

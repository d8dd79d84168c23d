/*
 * Answers with a constant, so APCoreData also registers its save on entering the background.
 */
#include "VuzoRed/APDevice.h"

bool APDevice::isMultitaskingSupported() { return true; }

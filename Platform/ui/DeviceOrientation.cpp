/*
 * Keeps the orientation in one file-local variable, so a set is seen by every later read.
 */
#include "ui/DeviceOrientation.h"

namespace ui {

namespace {

InterfaceOrientation current = InterfaceOrientation::Portrait;

}  // namespace

InterfaceOrientation DeviceOrientation::statusBarOrientation() { return current; }

void DeviceOrientation::setOrientation(InterfaceOrientation orientation) { current = orientation; }

}  // namespace ui

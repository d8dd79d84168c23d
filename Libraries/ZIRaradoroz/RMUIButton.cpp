/*
 * Registers the button under its class name during static initialisation.
 */
#include "RMUIButton.h"

#include "ui/ClassRegistry.h"

static const ui::ClassRegistrar<RMUIButton> registrar("RMUIButton");

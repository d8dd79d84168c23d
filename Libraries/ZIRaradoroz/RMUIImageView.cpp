/*
 * Registers the image view under its class name during static initialisation.
 */
#include "RMUIImageView.h"

#include "ui/ClassRegistry.h"

static const ui::ClassRegistrar<RMUIImageView> registrar("RMUIImageView");

/*
 * Registers the table view under its class name during static initialisation.
 */
#include "RMUITableView.h"

#include "ui/ClassRegistry.h"

static const ui::ClassRegistrar<RMUITableView> registrar("RMUITableView");

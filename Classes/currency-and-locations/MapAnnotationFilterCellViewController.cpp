/*
 * Registers the cell under its class name during static initialisation and links three outlets of
 * its interface file to the members behind its getters.
 */
#include "MapAnnotationFilterCellViewController.h"

#include "ui/ClassRegistry.h"

namespace {

const ui::ClassRegistrar<MapAnnotationFilterCellViewController> registrar(
    MapAnnotationFilterCellViewController::kClassName);

}  // namespace

void MapAnnotationFilterCellViewController::bindInterface(ui::InterfaceBindings& bindings) {
    bindings.outlet("titleLabel", titleLabel_);
    bindings.outlet("iconImage", iconImage_);
    bindings.outlet("selectionImage", selectionImage_);
}

/*
 * Enters the receipt screens, views and cells in the shared class registry, each under its class
 * name as a plain string; the compiler does not compare string and type, so renaming a class means
 * changing its string here and wherever that name is used.
 */
#include "expenses/ReceiptScreenClasses.h"

#include "expenses/AIReceiptEditViewController.h"
#include "expenses/AIReceiptGalleryButton.h"
#include "expenses/AIReceiptGalleryView.h"
#include "expenses/AIReceiptGalleryViewController.h"
#include "expenses/AIReceiptTagEditCell.h"
#include "expenses/AIReceiptViewController.h"
#include "expenses/ReceiptGroupsViewController.h"
#include "expenses/ReceiptPictureViewController.h"
#include "ui/ClassRegistry.h"

// Has to run before one of these names is first looked up.
void ReceiptScreenClasses::registerAll() {
    auto& registry = ui::ClassRegistry::shared();
    registry.registerType<AIReceiptGalleryViewController>("AIReceiptGalleryViewController");
    registry.registerType<AIReceiptGalleryView>("AIReceiptGalleryView");
    registry.registerType<AIReceiptGalleryButton>("AIReceiptGalleryButton");
    registry.registerType<AIReceiptViewController>("AIReceiptViewController");
    registry.registerType<AIReceiptEditViewController>("AIReceiptEditViewController");
    registry.registerType<ReceiptPictureViewController>("ReceiptPictureViewController");
    registry.registerType<ReceiptGroupsViewController>("ReceiptGroupsViewController");
    registry.registerType<AIReceiptTagEditCell>("AIReceiptTagEditCell");
}

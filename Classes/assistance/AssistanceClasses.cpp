/*
 * Ties each class name string to the C++ type spelled the same way in the shared registry, so that
 * code holding only the name can reach the type. The order record goes through its own
 * registerClass instead, which BizAssistance also calls before it unarchives a stored order.
 */
#include "assistance/AssistanceClasses.h"

#include "assistance/AIAssistanceAccidentTypeCell.h"
#include "assistance/AIAssistanceAccidentsTableView.h"
#include "assistance/AIAssistanceConfirmCell.h"
#include "assistance/AIAssistanceMapView.h"
#include "assistance/AIAssistanceViewController.h"
#include "assistance/AIAssistanceWizzardConfirmViewController.h"
#include "assistance/AIAssistanceWizzardViewController.h"
#include "assistance/APAssistanceRecord.h"
#include "ui/ClassRegistry.h"

void AssistanceClasses::registerAll() {
    APAssistanceRecord::registerClass();
    auto& registry = ui::ClassRegistry::shared();
    // The string is a key apart from the type argument, so renaming the C++ class leaves it as it
    // was.
    registry.registerType<AIAssistanceViewController>("AIAssistanceViewController");
    registry.registerType<AIAssistanceMapView>("AIAssistanceMapView");
    registry.registerType<AIAssistanceWizzardViewController>("AIAssistanceWizzardViewController");
    registry.registerType<AIAssistanceAccidentsTableView>("AIAssistanceAccidentsTableView");
    registry.registerType<AIAssistanceAccidentTypeCell>("AIAssistanceAccidentTypeCell");
    registry.registerType<AIAssistanceWizzardConfirmViewController>("AIAssistanceWizzardConfirmViewController");
    registry.registerType<AIAssistanceConfirmCell>("AIAssistanceConfirmCell");
}

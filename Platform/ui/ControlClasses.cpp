/*
 * Adds the controls and composite views to a registry, so they can be created by name. The list is
 * separate from the registry's own constructor, which calls it after registering the basic views,
 * controllers and gesture recognizers.
 */
#include "ui/ControlClasses.h"

#include "ui/ActionSheet.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/AlertView.h"
#include "ui/ClassRegistry.h"
#include "ui/DatePicker.h"
#include "ui/ImagePickerController.h"
#include "ui/ImageView.h"
#include "ui/PageControl.h"
#include "ui/PickerView.h"
#include "ui/ProgressView.h"
#include "ui/ScrollView.h"
#include "ui/SegmentedControl.h"
#include "ui/Switch.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/TextField.h"
#include "ui/SearchBar.h"
#include "ui/TextView.h"
#include "ui/WebView.h"

namespace ui {

// Each class listed needs a default constructor and must convert to InterfaceObject, because
// registerType builds it with make_shared and no arguments. The string is the lookup key and must
// match exactly; a name repeated from the constructor's list would replace that entry.
void registerControlClasses(ClassRegistry& registry) {
    registry.registerType<ImageView>("ImageView");
    registry.registerType<Switch>("Switch");
    registry.registerType<SegmentedControl>("SegmentedControl");
    registry.registerType<PageControl>("PageControl");
    registry.registerType<ActivityIndicatorView>("ActivityIndicatorView");
    registry.registerType<ProgressView>("ProgressView");
    registry.registerType<TextField>("TextField");
    registry.registerType<TextView>("TextView");
    registry.registerType<ScrollView>("ScrollView");
    registry.registerType<TableView>("TableView");
    registry.registerType<TableViewCell>("TableViewCell");
    registry.registerType<PickerView>("PickerView");
    registry.registerType<DatePicker>("DatePicker");
    registry.registerType<AlertView>("AlertView");
    registry.registerType<ActionSheet>("ActionSheet");
    registry.registerType<WebView>("WebView");
    registry.registerType<SearchBar>("SearchBar");
    registry.registerType<ImagePickerController>("ImagePickerController");
}

}  // namespace ui

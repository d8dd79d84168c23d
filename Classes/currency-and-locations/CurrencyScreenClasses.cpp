/*
 * Enters the converter's and the currency lists' screens, views and cells in the shared class
 * registry, each under a text name. CurrencyLaunchHooks::install runs this at start-up.
 */
#include "currency-and-locations/CurrencyScreenClasses.h"

#include "currency-and-locations/AICurrencyCell.h"
#include "currency-and-locations/AICurrencyChangerView.h"
#include "currency-and-locations/AICurrencyConverterViewController.h"
#include "currency-and-locations/AICurrencyEditListViewController.h"
#include "currency-and-locations/AICurrencyExchangeTypePicker.h"
#include "currency-and-locations/AICurrencyListViewController.h"
#include "currency-and-locations/AICurrencyPickerCell.h"
#include "currency-and-locations/AIPickerTableView.h"
#include "currency-and-locations/AIReceiptCurrencyPickerViewController.h"
#include "ui/ClassRegistry.h"

void CurrencyScreenClasses::registerAll() {
    auto& registry = ui::ClassRegistry::shared();
    // The text is the key and is not tied to the type by the compiler: renaming a class leaves its
    // key as it was, and a changed key must also be changed wherever the class is asked for by
    // name. A new class needs its own line here to be known to the registry.
    registry.registerType<AICurrencyConverterViewController>("AICurrencyConverterViewController");
    registry.registerType<AICurrencyChangerView>("AICurrencyChangerView");
    registry.registerType<AIPickerTableView>("AIPickerTableView");
    registry.registerType<AICurrencyPickerCell>("AICurrencyPickerCell");
    registry.registerType<AICurrencyExchangeTypePicker>("AICurrencyExchangeTypePicker");
    registry.registerType<AICurrencyListViewController>("AICurrencyListViewController");
    registry.registerType<AICurrencyCell>("AICurrencyCell");
    registry.registerType<AICurrencyEditListViewController>("AICurrencyEditListViewController");
    registry.registerType<AIReceiptCurrencyPickerViewController>("AIReceiptCurrencyPickerViewController");
}

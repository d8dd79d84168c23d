/*
 * Binds class names to C++ types in the shared registry so that screens and views can be created
 * from a string. SMSBankPages looks up its text pages this way, which means registration has to
 * come before the first page is made. The tracking tables use some of the same names as keys, so a
 * renamed class must be changed there as well.
 */
#include "sms-bank/SMSBankScreenClasses.h"

#include "sms-bank/AIAccountEditViewController.h"
#include "sms-bank/AISMSBankBalanceWallCell.h"
#include "sms-bank/AISMSBankBalticBalance.h"
#include "sms-bank/AISMSBankBalticCreditList.h"
#include "sms-bank/AISMSBankBalticDebitList.h"
#include "sms-bank/AISMSBankChecklistWallCell.h"
#include "sms-bank/AISMSBankHowToWallCell.h"
#include "sms-bank/AISMSBankInfoView.h"
#include "sms-bank/AISMSBankInfoWallCell.h"
#include "sms-bank/AISMSBankMax500WallCell.h"
#include "sms-bank/AISMSBankPayWallCell.h"
#include "sms-bank/AISMSBankSettingsViewController.h"
#include "sms-bank/AISMSBankTableViewCell.h"
#include "sms-bank/AISMSBankTransactionWallCell.h"
#include "sms-bank/AISMSBankWallView.h"
#include "sms-bank/AISMSSubMenuViewController.h"
#include "sms-bank/AISMSViewController.h"
#include "ui/ClassRegistry.h"

void SMSBankScreenClasses::registerAll() {
    // Taken by reference, so the entries land in the one registry that later lookups ask.
    auto& registry = ui::ClassRegistry::shared();
    registry.registerType<AISMSViewController>("AISMSViewController");
    registry.registerType<AISMSBankWallView>("AISMSBankWallView");
    registry.registerType<AISMSBankBaseWallCell>("AISMSBankBaseWallCell");
    registry.registerType<AISMSBankChecklistWallCell>("AISMSBankChecklistWallCell");
    registry.registerType<AISMSBankMax500WallCell>("AISMSBankMax500WallCell");
    registry.registerType<AISMSBankPayWallCell>("AISMSBankPayWallCell");
    registry.registerType<AISMSBankTransactionWallCell>("AISMSBankTransactionWallCell");
    registry.registerType<AISMSBankBalanceWallCell>("AISMSBankBalanceWallCell");
    // The Baltic forms aren't among the pages of SMSBankPages, though SMSBankTracking has
    // information entries for them.
    registry.registerType<AISMSBankBalticBalance>("AISMSBankBalticBalance");
    registry.registerType<AISMSBankBalticCreditList>("AISMSBankBalticCreditList");
    registry.registerType<AISMSBankBalticDebitList>("AISMSBankBalticDebitList");
    // SMSBankPages casts what this name creates to ui::ViewController; a type that isn't one would
    // give a log line and no page. The same holds for AISMSBankInfoWallCell.
    registry.registerType<AISMSBankHowToWallCell>("AISMSBankHowToWallCell");
    registry.registerType<AISMSBankInfoWallCell>("AISMSBankInfoWallCell");
    registry.registerType<AISMSBankTableViewCell>("AISMSBankTableViewCell");
    registry.registerType<AISMSBankInfoView>("AISMSBankInfoView");
    registry.registerType<AISMSSubMenuViewController>("AISMSSubMenuViewController");
    registry.registerType<AISMSBankSettingsViewController>("AISMSBankSettingsViewController");
    registry.registerType<AIAccountEditViewController>("AIAccountEditViewController");
}

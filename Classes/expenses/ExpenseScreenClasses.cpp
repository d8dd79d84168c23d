/*
 * Fills the shared class registry with the settlement screens and cells, each under its own class
 * name, so that they can be found by a string. One call does it all and keeps no state of its own.
 * An additional screen needs both its include above and an entry below.
 */
#include "expenses/ExpenseScreenClasses.h"

#include "expenses/AISettlementCell.h"
#include "expenses/AISettlementEditViewController.h"
#include "expenses/AISettlementLedgerHeaderCell.h"
#include "expenses/AISettlementLedgerMessageConfirmViewController.h"
#include "expenses/AISettlementLedgerTransactionViewController.h"
#include "expenses/AISettlementLedgerViewController.h"
#include "expenses/AISettlementListViewController.h"
#include "expenses/AISettlementPersonCell.h"
#include "expenses/AISettlementPersonExpensesViewController.h"
#include "expenses/AISettlementPersonListViewController.h"
#include "expenses/AISettlementPersonViewController.h"
#include "expenses/AISettlementReceiptCell.h"
#include "expenses/AISettlementReceiptEditPersonHeaderCell.h"
#include "expenses/AISettlementReceiptEditViewController.h"
#include "expenses/AISettlementReceiptListViewController.h"
#include "expenses/AISettlementReceiptPersonCell.h"
#include "expenses/AISettlementViewController.h"
#include "ui/ClassRegistry.h"

// Nothing here guards against a second call: each call registers the whole list again, so repeated
// calls rely on the registry taking a name it already holds.
void ExpenseScreenClasses::registerAll() {
    // Bound by reference so that the entries go into the shared registry and not into a local
    // copy.
    auto& registry = ui::ClassRegistry::shared();
    // The compiler checks the type but not the string beside it. When a class is renamed, both
    // have to change together; a mistyped name still compiles and leaves the class unknown under
    // its real one.
    registry.registerType<AISettlementListViewController>("AISettlementListViewController");
    registry.registerType<AISettlementCell>("AISettlementCell");
    registry.registerType<AISettlementViewController>("AISettlementViewController");
    registry.registerType<AISettlementReceiptListViewController>("AISettlementReceiptListViewController");
    registry.registerType<AISettlementReceiptCell>("AISettlementReceiptCell");
    registry.registerType<AISettlementReceiptEditViewController>("AISettlementReceiptEditViewController");
    registry.registerType<AISettlementReceiptPersonCell>("AISettlementReceiptPersonCell");
    registry.registerType<AISettlementReceiptEditPersonHeaderCell>("AISettlementReceiptEditPersonHeaderCell");
    registry.registerType<AISettlementEditViewController>("AISettlementEditViewController");
    registry.registerType<AISettlementPersonListViewController>("AISettlementPersonListViewController");
    registry.registerType<AISettlementPersonCell>("AISettlementPersonCell");
    registry.registerType<AISettlementPersonViewController>("AISettlementPersonViewController");
    registry.registerType<AISettlementPersonExpensesViewController>("AISettlementPersonExpensesViewController");
    registry.registerType<AISettlementLedgerViewController>("AISettlementLedgerViewController");
    registry.registerType<AISettlementLedgerHeaderCell>("AISettlementLedgerHeaderCell");
    registry.registerType<AISettlementLedgerTransactionViewController>("AISettlementLedgerTransactionViewController");
    registry.registerType<AISettlementLedgerMessageConfirmViewController>("AISettlementLedgerMessageConfirmViewController");
}

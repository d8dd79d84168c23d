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

namespace {

template <class T>
void registerOnce(ui::ClassRegistry& registry, const char* name) {
    if (!registry.contains(name)) registry.registerType<T>(name);
}

}  // namespace

void ExpenseScreenClasses::registerAll() {
    auto& registry = ui::ClassRegistry::shared();
    registerOnce<AISettlementListViewController>(registry, "AISettlementListViewController");
    registerOnce<AISettlementCell>(registry, "AISettlementCell");
    registerOnce<AISettlementViewController>(registry, "AISettlementViewController");
    registerOnce<AISettlementReceiptListViewController>(registry, "AISettlementReceiptListViewController");
    registerOnce<AISettlementReceiptCell>(registry, "AISettlementReceiptCell");
    registerOnce<AISettlementReceiptEditViewController>(registry, "AISettlementReceiptEditViewController");
    registerOnce<AISettlementReceiptPersonCell>(registry, "AISettlementReceiptPersonCell");
    registerOnce<AISettlementReceiptEditPersonHeaderCell>(registry, "AISettlementReceiptEditPersonHeaderCell");
    registerOnce<AISettlementEditViewController>(registry, "AISettlementEditViewController");
    registerOnce<AISettlementPersonListViewController>(registry, "AISettlementPersonListViewController");
    registerOnce<AISettlementPersonCell>(registry, "AISettlementPersonCell");
    registerOnce<AISettlementPersonViewController>(registry, "AISettlementPersonViewController");
    registerOnce<AISettlementPersonExpensesViewController>(registry, "AISettlementPersonExpensesViewController");
    registerOnce<AISettlementLedgerViewController>(registry, "AISettlementLedgerViewController");
    registerOnce<AISettlementLedgerHeaderCell>(registry, "AISettlementLedgerHeaderCell");
    registerOnce<AISettlementLedgerTransactionViewController>(registry, "AISettlementLedgerTransactionViewController");
    registerOnce<AISettlementLedgerMessageConfirmViewController>(registry, "AISettlementLedgerMessageConfirmViewController");
}

/*
 * Registers the three card view types with the shared class registry, under the same names as
 * their classes, so that interface files can create them by name.
 */
#include "campaigns/CampaignScreenClasses.h"

#include "campaigns/AICampaignTransactionListView.h"
#include "campaigns/AICampaignWallCell.h"
#include "campaigns/TransactionListTableCell.h"
#include "ui/ClassRegistry.h"

void CampaignScreenClasses::registerAll() {
    auto& registry = ui::ClassRegistry::shared();
    registry.registerType<AICampaignWallCell>("AICampaignWallCell");
    registry.registerType<AICampaignTransactionListView>("AICampaignTransactionListView");
    registry.registerType<TransactionListTableCell>("TransactionListTableCell");
}

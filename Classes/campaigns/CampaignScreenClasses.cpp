#include "campaigns/CampaignScreenClasses.h"

#include "campaigns/AICampaignWallCell.h"
#include "ui/ClassRegistry.h"

void CampaignScreenClasses::registerAll() {
    auto& registry = ui::ClassRegistry::shared();
    registry.registerType<AICampaignWallCell>("AICampaignWallCell");
}

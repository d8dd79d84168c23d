#include "campaigns/AICampaignWallCell.h"

#include "shell/FirstInterfaceObject.h"
#include "shell/IdentifiedSubview.h"

std::shared_ptr<AICampaignWallCell> AICampaignWallCell::fromInterface() {
    return firstInterfaceObject<AICampaignWallCell>(kInterfaceName);
}

void AICampaignWallCell::awakeFromInterface() {
    AIWallViewCell::awakeFromInterface();
    auto self = sharedView();
    wallViewCellBackground_ = IdentifiedSubview::find<ui::ImageView>(self, "wallViewCellBackground");
    cellTextLabel_ = IdentifiedSubview::find<ui::Label>(self, "cellTextLabel");
    topicLabel_ = IdentifiedSubview::find<ui::Label>(self, "topicLabel");
    wallViewCardBackground_ = IdentifiedSubview::find<ui::ImageView>(self, "wallViewCardBackground");
    closeButton_ = IdentifiedSubview::find<ui::Button>(self, "closeButton");
}

void AICampaignWallCell::setCampaignElement(std::shared_ptr<APCampaignElement> element) {
    campaignElement_ = std::move(element);
    setupWallCell();
}

void AICampaignWallCell::setTransactionView(std::shared_ptr<AICampaignTransactionListView> view) {
    transactionView_ = std::move(view);
}

void AICampaignWallCell::setupWallCell() {}

void AICampaignWallCell::accountClicked(int, std::function<void()>) {}

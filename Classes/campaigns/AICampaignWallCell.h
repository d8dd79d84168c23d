#pragma once

#include <functional>
#include <memory>
#include <string>

#include "campaigns/APCampaignElement.h"
#include "shell/AIWallViewCell.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

class AICampaignTransactionListView;

// One card of the menu's card area, drawn from its campaign element: a feed card, a
// quick-balance information or offer card, or the front of an account card. A ready account
// card flips to its transaction list.
class AICampaignWallCell : public AIWallViewCell {
public:
    static constexpr const char* kInterfaceName = "AICampaignWallCell";

    // The first object of the interface file "AICampaignWallCell"; nullptr when the file fails.
    static std::shared_ptr<AICampaignWallCell> fromInterface();

    std::string className() const override { return "AICampaignWallCell"; }
    void awakeFromInterface() override;

    const std::shared_ptr<APCampaignElement>& campaignElement() const { return campaignElement_; }
    // Keeps the element and redraws the card for it.
    void setCampaignElement(std::shared_ptr<APCampaignElement> element);

    const std::shared_ptr<ui::ImageView>& wallViewCellBackground() const { return wallViewCellBackground_; }
    const std::shared_ptr<ui::Label>& cellTextLabel() const { return cellTextLabel_; }
    const std::shared_ptr<ui::Label>& topicLabel() const { return topicLabel_; }
    const std::shared_ptr<ui::ImageView>& wallViewCardBackground() const { return wallViewCardBackground_; }
    const std::shared_ptr<ui::Button>& closeButton() const { return closeButton_; }
    const std::shared_ptr<AICampaignTransactionListView>& transactionView() const { return transactionView_; }
    void setTransactionView(std::shared_ptr<AICampaignTransactionListView> view);

    // Clears the card and draws it again for its element.
    void setupWallCell();
    // Flips a ready account card (number n) to its transaction list; `onClose` runs after
    // the flip back. Nothing when a back is showing or the front is not ready.
    void accountClicked(int n, std::function<void()> onClose);

private:
    std::shared_ptr<APCampaignElement> campaignElement_;
    std::shared_ptr<ui::ImageView> wallViewCellBackground_;
    std::shared_ptr<ui::Label> cellTextLabel_;
    std::shared_ptr<ui::Label> topicLabel_;
    std::shared_ptr<ui::ImageView> wallViewCardBackground_;
    std::shared_ptr<ui::Button> closeButton_;
    std::shared_ptr<AICampaignTransactionListView> transactionView_;
};

#pragma once

#include <memory>

class AICampaignView;
class APCampaignElement;

// The menu screen's side of the card area.
class AICampaignViewDelegate {
public:
    virtual ~AICampaignViewDelegate() = default;

    // A campaign card, the quick-balance offer or the settings card was tapped. Asked for with
    // respondsToDidSelectCampaignElement() before each call.
    virtual void campaignViewDidSelectCampaignElement(AICampaignView& /*view*/,
                                                      const std::shared_ptr<APCampaignElement>& /*element*/) {}
    virtual bool respondsToDidSelectCampaignElement() const { return true; }
    // Quick balance needs a new sign-in.
    virtual void reauthBalanceInApp() = 0;
};

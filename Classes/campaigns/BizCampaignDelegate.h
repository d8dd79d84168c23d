#pragma once

#include <memory>
#include <vector>

class APCampaignElement;
class BizCampaign;

// Hears a campaign loader's run, on the main thread. Both operations are optional.
class BizCampaignDelegate {
public:
    virtual ~BizCampaignDelegate() = default;

    // The run ended: the elements whose feed was read, the last settings entry first.
    virtual void bizCampaignDidFinishLoadingCampaignElements(BizCampaign& /*loader*/,
                                                             const std::vector<std::shared_ptr<APCampaignElement>>&) {}
    // A feed's download has started.
    virtual void bizCampaignDidStartDownloadingCampaignElements(BizCampaign& /*loader*/) {}
};

#pragma once

// The card area: hears every change of the quick-balance state. All three are required.
class BizBalanceInAppDelegate {
public:
    virtual ~BizBalanceInAppDelegate() = default;
    virtual void bizBalanceInAppUpdated() = 0;
    // The person chose to sign in again after a token error.
    virtual void forceReauth() = 0;
    virtual void startDownloadingCampaigns() = 0;
};

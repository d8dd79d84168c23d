#pragma once

#include <memory>
#include <string>

#include "articles/ArticleViewControllerDelegate.h"
#include "articles/YoutubeArticleListViewControllerDelegate.h"
#include "campaigns/AICampaignViewDelegate.h"
#include "quick-balance/BizEInvoiceDelegate.h"

class AICampaignView;
class AIEInvoiceLabel;
class AIMenuViewController;
namespace ui {
class ViewController;
}

// The menu screen's part in the card area and the e-invoice badge: acts on a tapped card by
// its kind (and hears the article page and the video list it opens go back), asks the menu for
// a new quick-balance sign-in, and shows the badge while quick balance is active and
// initialised and counts new e-invoices.
class AIMenuCampaignDelegate : public AICampaignViewDelegate,
                               public BizEInvoiceDelegate,
                               public ArticleViewControllerDelegate,
                               public YoutubeArticleListViewControllerDelegate,
                               public std::enable_shared_from_this<AIMenuCampaignDelegate> {
public:
    static constexpr const char* kSafariTarget = "Safari";
    static constexpr const char* kSettingsAppletClass = "AIBalanceInAppMenuAppletViewController";
    static constexpr const char* kSettingsAppletTitle = "BIASettings";

    explicit AIMenuCampaignDelegate(std::weak_ptr<AIMenuViewController> menu);
    // The one attached to the menu by CampaignMenuHooks; nullptr before.
    static std::shared_ptr<AIMenuCampaignDelegate> of(const AIMenuViewController& menu);

    // Fills the menu's places with the card area (from its interface file) and the badge, and
    // becomes their delegate and that of the service's e-invoice count. Make it with
    // std::make_shared.
    void attach();
    const std::shared_ptr<AICampaignView>& campaignView() const { return campaignView_; }
    const std::shared_ptr<AIEInvoiceLabel>& eInvoiceLabel() const { return eInvoiceLabel_; }

    void campaignViewDidSelectCampaignElement(AICampaignView& view,
                                              const std::shared_ptr<APCampaignElement>& element) override;
    void reauthBalanceInApp() override;
    void updatedEInvoiceCount() override;
    void popViewController() override;

    // The badge for the service's state and count.
    void updateBadge(AIMenuViewController& menu);

private:
    void openFeedAddress(const APCampaignElement& element);
    void openInBrowser(const std::string& address);
    void pushArticlePage(AIMenuViewController& menu, const APCampaignElement& element);
    void pushVideoList(AIMenuViewController& menu, const APCampaignElement& element);
    void push(AIMenuViewController& menu, const std::shared_ptr<ui::ViewController>& screen);
    void startSettingsApplet(AIMenuViewController& menu);

    std::weak_ptr<AIMenuViewController> menu_;
    std::shared_ptr<AICampaignView> campaignView_;
    std::shared_ptr<AIEInvoiceLabel> eInvoiceLabel_;
};

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "campaigns/AICampaignViewDelegate.h"
#include "campaigns/APCampaignElement.h"
#include "campaigns/BizCampaign.h"
#include "campaigns/BizCampaignDelegate.h"
#include "campaigns/CampaignBalanceService.h"
#include "core/Date.h"
#include "core/NotificationCenter.h"
#include "quick-balance/BizBalanceInAppDelegate.h"
#include "shell/AIWallView.h"
#include "shell/AIWallViewDelegate.h"
#include "ui/Label.h"
#include "ui/View.h"

class AICampaignWallCell;

// The strip of cards on the menu: the campaign cards of the feeds and the offer to activate
// quick balance, or, with quick balance active, the information cards, the publishable card,
// one card per shown account and the settings card. Plans and orders the cards, remembers the
// closed ones, tracks what comes into view and what is tapped, flips a ready account card and
// hands the other taps to its delegate. Main thread only.
class AICampaignView : public ui::View,
                       public AIWallViewDelegate,
                       public BizCampaignDelegate,
                       public BizBalanceInAppDelegate {
public:
    static constexpr const char* kInterfaceName = "AICampaignView";
    static constexpr const char* kMessageLabelIdentifier = "campaignMessageLabel";
    static constexpr const char* kShowBalanceActivated1Key = "showBalanceActivated1";
    static constexpr const char* kShowBalanceActivated2Key = "showBalanceActivated2";
    static constexpr const char* kClosedPublishableCardDateKey = "closedPublishableCardDate";
    static constexpr const char* kErrorMessageKey = "BalanceInAppErrorMessage";
    static constexpr const char* kPublishableCard = "Rssfeed0";
    static constexpr const char* kFeedCardFormat = "Rssfeed%d";
    static constexpr const char* kActivateBalanceCard = "ActivateBalance";
    static constexpr const char* kInfoCard1 = "BalanceActivated";
    static constexpr const char* kInfoCard2 = "BalanceActivated2";
    static constexpr const char* kAccountCardFormat = "Account%d";
    static constexpr const char* kDeactivateBalanceCard = "DeactivateBalance";
    static constexpr int kPageWidth = 320;
    static constexpr int kPagePadding = 18;
    static constexpr double kUnhighlightDelay = 0.5;

    using Elements = BizCampaign::Elements;
    using LoaderFactory = std::function<std::shared_ptr<BizCampaign>()>;

    AICampaignView();
    explicit AICampaignView(const gfx::Rect& frame);
    ~AICampaignView() override;

    std::string className() const override { return "AICampaignView"; }
    // The area's start once its interface file is loaded: the closed cards, the service's
    // delegate, the wall and the spinner. A download under way ends when the app terminates,
    // while the network layer is still there.
    void awakeFromInterface() override;

    std::shared_ptr<AICampaignViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<AICampaignViewDelegate> delegate) { delegate_ = std::move(delegate); }
    // The quick-balance service asked (the shared one unless set before the start).
    void setBalanceService(std::shared_ptr<CampaignBalanceService> service) { balanceService_ = std::move(service); }
    // Makes each campaign loader (a plain BizCampaign unless set).
    void setLoaderFactory(LoaderFactory factory) { loaderFactory_ = std::move(factory); }

    const std::shared_ptr<AIWallView>& campaignWallView() const { return campaignWallView_; }
    const std::shared_ptr<ui::Label>& campaignMessageLabel() const { return campaignMessageLabel_; }
    const std::shared_ptr<ui::View>& spinnerView() const { return spinnerView_; }
    const std::optional<Elements>& campaignElements() const { return campaignElements_; }
    const std::vector<std::string>& theCards() const { return theCards_; }
    const std::shared_ptr<BizCampaign>& bizCampaign() const { return bizCampaign_; }
    bool isShowingBalanceInApp() const { return isShowingBalanceInApp_; }
    const std::optional<core::Date>& closedPublishableCardDate() const { return closedPublishableCardDate_; }
    bool showActivatedCard1() const { return showActivatedCard1_; }
    bool showActivatedCard2() const { return showActivatedCard2_; }

    // The wall's data source and listener.
    int numberOfPagesInWallView(AIWallView& wall) override;
    int widthForPagesInWallView(AIWallView& wall) override;
    int paddingForPagesInWallView(AIWallView& wall) override;
    std::shared_ptr<AIWallViewCell> wallViewViewForIndexReusingView(AIWallView& wall, int index,
                                                                   const std::shared_ptr<AIWallViewCell>& reusingView) override;
    void wallViewSelectedIndexChanged(AIWallView& wall, int index) override;
    void wallViewDidSelectViewAtIndex(AIWallView& wall, AIWallViewCell& view, int index) override;
    bool offers(Operation operation) const override;

    // The quick-balance service's reports.
    void bizBalanceInAppUpdated() override;
    void forceReauth() override;
    void startDownloadingCampaigns() override;

    // The campaign loader's reports.
    void bizCampaignDidStartDownloadingCampaignElements(BizCampaign& loader) override;
    void bizCampaignDidFinishLoadingCampaignElements(BizCampaign& loader, const Elements& elements) override;

    void createWallView();
    void downloadCampaigns();
    void stopLoadingCampaignElements();
    void showSpinner();
    void hideSpinner();
    void setupCardsForCampaign();
    void setupCardsForBalanceInApp();
    bool shouldShowPublishableCard() const;
    void didClosePublishableCard();
    void didCloseActivateBalance();
    void didCloseActivateBalance2();
    void cardDidAppear(const std::string& card);
    // Clears the highlight of the card's background.
    static void unhighlightCell(AICampaignWallCell& cell);
    // The number of a card name from its eighth character on; 0 when there is none.
    static int extractIndexFromString(const std::string& name);

private:
    void setup();
    void reloadWall();
    // Removes the first entry of the card; false when it is not in the list.
    bool removeCard(const std::string& card);
    void bindCloseButton(AICampaignWallCell& cell, const std::string& card);
    void trackTap(const APCampaignElement& element, const std::string& end);
    void flipAccountCard(AICampaignWallCell& cell, int n);
    void scheduleUnhighlight(AICampaignWallCell& cell);
    void setScrollEnabled(bool enabled);
    std::shared_ptr<AICampaignView> sharedArea();

    std::shared_ptr<AIWallView> campaignWallView_;
    std::shared_ptr<ui::Label> campaignMessageLabel_;
    std::shared_ptr<ui::View> spinnerView_;
    std::optional<Elements> campaignElements_;
    std::vector<std::string> theCards_;
    std::shared_ptr<BizCampaign> bizCampaign_;
    bool isShowingBalanceInApp_ = false;
    std::optional<core::Date> closedPublishableCardDate_;
    bool showActivatedCard1_ = true;
    bool showActivatedCard2_ = true;
    std::weak_ptr<AICampaignViewDelegate> delegate_;
    std::shared_ptr<CampaignBalanceService> balanceService_;
    LoaderFactory loaderFactory_;
    core::ObserverToken terminateToken_;
};

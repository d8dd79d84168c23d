#pragma once

#include <functional>
#include <memory>
#include <string>

#include "campaigns/APCampaignElement.h"
#include "core/Decimal.h"
#include "quick-balance/BizBalanceInAppAccount.h"
#include "shell/AIImageView.h"
#include "shell/AIWallViewCell.h"
#include "ui/ActivityIndicatorView.h"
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
    static constexpr std::size_t kContentLimit = 125;
    static constexpr double kFlipDuration = 0.5;
    static constexpr double kBalanceBaseline = 90;

    // The first object of the interface file "AICampaignWallCell"; nullptr when the file fails.
    static std::shared_ptr<AICampaignWallCell> fromInterface();
    // The number of a card name ("Account3", "Rssfeed12"): the integer from its eighth
    // character on; 0 when there is none.
    static int cardNumber(const std::string& typeString);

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

    // The views a card kind adds; nullptr while the card shows none.
    const std::shared_ptr<AIImageView>& substituteImageView() const { return substituteImageView_; }
    const std::shared_ptr<ui::Label>& topTitle() const { return topTitle_; }
    const std::shared_ptr<ui::Label>& boldText() const { return boldText_; }
    const std::shared_ptr<ui::Label>& subText() const { return subText_; }
    const std::shared_ptr<ui::Label>& labelKR() const { return labelKR_; }
    const std::shared_ptr<ui::Label>& labelBalanceInKR() const { return labelBalanceInKR_; }
    const std::shared_ptr<ui::Label>& labelBalanceInOre() const { return labelBalanceInOre_; }
    const std::shared_ptr<ui::Label>& labelIn() const { return labelIn_; }
    const std::shared_ptr<ui::Label>& labelOut() const { return labelOut_; }
    const std::shared_ptr<ui::Label>& labelAmtIn() const { return labelAmtIn_; }
    const std::shared_ptr<ui::Label>& labelAmtOut() const { return labelAmtOut_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& spinner() const { return spinner_; }
    const std::shared_ptr<ui::Button>& reloadButton() const { return reloadButton_; }
    const std::shared_ptr<ui::View>& barBalanceIn() const { return barBalanceIn_; }
    const std::shared_ptr<ui::View>& barBalanceOut() const { return barBalanceOut_; }

    // Clears the card and draws it again for its element.
    void setupWallCell();
    void cleanupCell();
    void setBackgroundImageWithName(const std::string& name);
    void setCardBackgroundImageWithName(const std::string& name);
    void setTextLabelToTruncatedContent();

    // The number an amount text shows: blanks dropped, "," read as the decimal point, the
    // leading number taken; 0 when there is none.
    static core::Decimal getValueFromFormattedString(const std::string& text);
    // The body text of a video or social card from its element.
    static std::string truncatedContent(const APCampaignElement& element);

    // The reload button of a failed front: asks for the sums and balance of account `tag`.
    void reloadAccount(int tag);
    // Flips a ready account card (number n) to its transaction list; `onClose` runs after
    // the flip back. Nothing when a back is showing or the front is not ready.
    void accountClicked(int n, std::function<void()> onClose);

private:
    void setupWallCellForRSSFeed();
    void setupWallCellForYouTube();
    void setupWallCellForFacebook();
    void setupWallCellForTwitter();
    void setupWallCellForPublishableContent();
    void setupWallCellForBalanceActivated();
    void setupWallCellForBalanceActivated2();
    void setupWallCellForDeactivateBalance();
    void setupWallCellForActivateBalance();
    void setupWallCellForAccount(int n);
    void setupWallCellFrontForAccountLoading(int n, const BizBalanceInAppAccount& account);
    void setupWallCellFrontForAccountFailed(int n, const BizBalanceInAppAccount& account);
    void setupWallCellFrontForAccountReady(int n, const BizBalanceInAppAccount& account);
    void setupTopTitle(const BizBalanceInAppAccount& account, const std::string& name);
    void setImageForYouTube();
    void setImageForFacebook();

    struct InfoCard {
        const char* titleKey;
        const char* boldKey;
        const char* secondKey;
        double fontSize;
        const char* cardBackground;
        const char* illustration;
        bool closable;
    };
    void setupInfoCard(const InfoCard& card);
    void setFeedBody(const std::string& text);
    std::shared_ptr<AIImageView> addRemotePicture(const gfx::Rect& frame);
    void addSubstitutePicture(const std::string& imageName, const gfx::Rect& frame);
    void attachToAccount(const std::shared_ptr<BizBalanceInAppAccount>& account);
    void addBalanceLabels(const BizBalanceInAppAccount& account);
    void addSumRows(const BizBalanceInAppAccount& account, const core::Decimal& in, const core::Decimal& out);
    void removeBack();
    template <class T>
    void removeView(std::shared_ptr<T>& view);

    std::shared_ptr<APCampaignElement> campaignElement_;
    std::shared_ptr<ui::ImageView> wallViewCellBackground_;
    std::shared_ptr<ui::Label> cellTextLabel_;
    std::shared_ptr<ui::Label> topicLabel_;
    std::shared_ptr<ui::ImageView> wallViewCardBackground_;
    std::shared_ptr<ui::Button> closeButton_;
    std::shared_ptr<AICampaignTransactionListView> transactionView_;

    std::shared_ptr<AIImageView> substituteImageView_;
    std::shared_ptr<ui::Label> topTitle_;
    std::shared_ptr<ui::Label> boldText_;
    std::shared_ptr<ui::Label> subText_;
    std::shared_ptr<ui::Label> labelKR_;
    std::shared_ptr<ui::Label> labelBalanceInKR_;
    std::shared_ptr<ui::Label> labelBalanceInOre_;
    std::shared_ptr<ui::Label> labelIn_;
    std::shared_ptr<ui::Label> labelOut_;
    std::shared_ptr<ui::Label> labelAmtIn_;
    std::shared_ptr<ui::Label> labelAmtOut_;
    std::shared_ptr<ui::ActivityIndicatorView> spinner_;
    std::shared_ptr<ui::Button> reloadButton_;
    std::shared_ptr<ui::View> barBalanceIn_;
    std::shared_ptr<ui::View> barBalanceOut_;
    // The account whose front this card shows.
    std::weak_ptr<BizBalanceInAppAccount> account_;
};

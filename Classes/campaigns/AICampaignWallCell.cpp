/*
 * Draws one card of the wall from a campaign element. Setting the element runs setupWallCell,
 * which first strips the cell with cleanupCell and then hands over to a builder picked by the
 * element's type string. The builders fill the views from the interface file and add their own,
 * kept in members so that the next cleanup can take them off; they count on a stripped cell and a
 * set element. An account card also leaves a redraw closure with its account, which runs the same
 * path again. A tap on a ready account turns the card to its transaction list, whose close block
 * runs if a redraw drops that list.
 */
#include "campaigns/AICampaignWallCell.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "campaigns/AICampaignTransactionListView.h"
#include "campaigns/CampaignAccounts.h"
#include "campaigns/CampaignBarView.h"
#include "campaigns/CampaignBarWidths.h"
#include "campaigns/CampaignCardLook.h"
#include "core/Format.h"
#include "core/UTF16.h"
#include "shell/FirstInterfaceObject.h"
#include "shell/IdentifiedSubview.h"
#include "ui/Animator.h"
#include "ui/NamedImages.h"

namespace {

using Look = CampaignCardLook;

// The body label goes back to this frame at each cleanup, because fitting it to a text changes its
// size.
const gfx::Rect kBodyFrame{141, 21, 150, 105};
// Also the frame of YouTube and Facebook pictures when the cell has no background view to take one
// from.
const gfx::Rect kPublishablePictureFrame{30, 23, 102, 102};
// This frame and the next two share the centre x = 160: 80 + 160/2, 19 + 282/2 and 20 + 280/2.
const gfx::Rect kIllustrationFrame{80, 90, 160, 50};
const gfx::Rect kBalanceAdFrame{19, 20, 282, 65};
const gfx::Rect kActivateTextFrame{20, 80, 280, 50};
// Centred both ways: 0.21875 + 0.5625 + 0.21875 = 1 across and 0.125 + 0.75 + 0.125 = 1 down.
const gfx::Rect kVideoCrop{0.21875, 0.125, 0.5625, 0.75};
// Five points right of the row captions, which end at 40 + 40 = 80.
constexpr double kBarLeft = 85;
// The upper bar ends at 114 + 15 = 129, which leaves one point before the lower one at 130. A
// change to the height has to keep that gap.
constexpr double kInBarTop = 114;
constexpr double kOutBarTop = 130;
constexpr double kBarHeight = 15;

// Moves a fitted label up or down so that its text stands on `baseline`.
void standOnBaseline(ui::Label& label, double baseline) {
    // Works from the label's present height, so the label must be fitted to its text first.
    gfx::Rect f = label.frame();
    // A negative descender pushes the label's bottom below the baseline. With baseline 80, height
    // 50 and descender -9.3 the floor gives -10, so the top is 80 - 50 + 10 = 40 and the bottom
    // 90.
    double top = baseline - f.height() - std::floor(label.font().descender());
    label.setFrame({f.x(), top, f.width(), f.height()});
}

// Centres the label and then rounds its origin down to whole coordinates: a label 101 wide around
// x = 160 would start at 109.5 and is put at 109.
void placeWithFlooredOrigin(ui::Label& label, gfx::Point centre) {
    gfx::Rect f = label.frame();
    label.setFrame({std::floor(centre.x - f.width() / 2), std::floor(centre.y - f.height() / 2), f.width(), f.height()});
}

// The label keeps the frame it is given instead of being fitted, so the alignment decides which
// edge the text of a row lines up on.
std::shared_ptr<ui::Label> rowLabel(const gfx::Rect& frame, const std::string& text, const gfx::Font& font,
                                    gfx::TextAlignment alignment, const gfx::Color& color) {
    auto label = std::make_shared<ui::Label>(frame);
    label->setBackgroundColor(gfx::Color::clear());
    label->setFont(font);
    label->setTextAlignment(alignment);
    label->setTextColor(color);
    label->setText(text);
    return label;
}

// Gives the view for one sum. A sum that is not positive gets a grey line one point wide at the
// bar's left edge, and `width` is then ignored; both kinds come back as a plain view, so the
// caller treats them alike.
std::shared_ptr<ui::View> sumBar(double top, double width, bool positive, bool isIn) {
    if (!positive) {
        auto mark = std::make_shared<ui::View>(gfx::Rect{kBarLeft, top, 1, kBarHeight});
        mark->setBackgroundColor(gfx::Color::lightGray());
        return mark;
    }
    // The incoming bar lies above the outgoing one, so each rounds the right corner that faces
    // away from the other.
    return std::make_shared<CampaignBarView>(
        gfx::Rect{kBarLeft, top, width, kBarHeight}, isIn ? Look::inBarTop() : Look::outBarTop(),
        isIn ? Look::inBarBottom() : Look::outBarBottom(),
        isIn ? CampaignBarView::RoundedCorner::TopRight : CampaignBarView::RoundedCorner::BottomRight);
}

// Makes a missing text and an empty one the same, so callers choose their fallbacks with a single
// empty() test.
std::string textOf(const APCampaignElement::Text& text) { return text.value_or(""); }

}  // namespace

// Reads the number after the first seven characters, the length of "Account": "Account12" gives 12
// and "Account3b" gives 3. "Account" alone and "Accountx" give 0, so 0 can also mean that there
// was no number.
int AICampaignWallCell::cardNumber(const std::string& typeString) {
    if (typeString.size() <= 7) return 0;
    const char* start = typeString.c_str() + 7;
    char* end = nullptr;
    long value = std::strtol(start, &end, 10);
    return end == start ? 0 : static_cast<int>(value);
}

std::shared_ptr<AICampaignWallCell> AICampaignWallCell::fromInterface() {
    return firstInterfaceObject<AICampaignWallCell>(kInterfaceName);
}

// Looks the interface views up by identifier. The other methods test each of these pointers before
// use, so a cell that lacks one of them is still drawn with the rest.
void AICampaignWallCell::awakeFromInterface() {
    AIWallViewCell::awakeFromInterface();
    auto self = sharedView();
    wallViewCellBackground_ = IdentifiedSubview::find<ui::ImageView>(self, "wallViewCellBackground");
    cellTextLabel_ = IdentifiedSubview::find<ui::Label>(self, "cellTextLabel");
    topicLabel_ = IdentifiedSubview::find<ui::Label>(self, "topicLabel");
    wallViewCardBackground_ = IdentifiedSubview::find<ui::ImageView>(self, "wallViewCardBackground");
    closeButton_ = IdentifiedSubview::find<ui::Button>(self, "closeButton");
}

// Redraws even when the same element is set again. A null element leaves the cell stripped.
void AICampaignWallCell::setCampaignElement(std::shared_ptr<APCampaignElement> element) {
    campaignElement_ = std::move(element);
    setupWallCell();
}

// Swaps the pointer only: the former view stays on the cell and its close block is not run, unlike
// in removeBack. While a view is held here accountClicked does nothing, so the pointer must be
// cleared before the card can turn again.
void AICampaignWallCell::setTransactionView(std::shared_ptr<AICampaignTransactionListView> view) {
    transactionView_ = std::move(view);
}

// Builds the card anew from the current element; the redraw closure left with an account ends up
// here too. A type that matches none of the names leaves the stripped cell as it is.
void AICampaignWallCell::setupWallCell() {
    // Comes before the test of the element, so that a reused cell loses its old content even when
    // the new element is null or has no type.
    cleanupCell();
    if (!campaignElement_ || !campaignElement_->typeString()) return;
    const std::string& type = *campaignElement_->typeString();
    if (type == "RSSFeed") setupWallCellForRSSFeed();
    else if (type == "YouTube") setupWallCellForYouTube();
    else if (type == "FacebookFeed") setupWallCellForFacebook();
    else if (type == "TwitterFeed") setupWallCellForTwitter();
    else if (type == "BalanceActivated") setupWallCellForBalanceActivated();
    else if (type == "BalanceActivated2") setupWallCellForBalanceActivated2();
    else if (type == "ActivateBalance") setupWallCellForActivateBalance();
    else if (type == "DeactivateBalance") setupWallCellForDeactivateBalance();
    else if (type == "PublishableContentFeed") setupWallCellForPublishableContent();
    else if (type.starts_with("Account")) setupWallCellForAccount(cardNumber(type));
}

// Takes the member itself by reference and empties it, so a second cleanup finds nothing to
// remove.
template <class T>
void AICampaignWallCell::removeView(std::shared_ptr<T>& view) {
    if (!view) return;
    view->removeFromSuperview();
    view.reset();
}

// Returns the cell to a blank campaign card. Views from the interface file are kept and reset,
// while those added by the builders are removed and let go. A builder that adds a new member view
// needs a matching removal here, or the view stays on the reused cell.
void AICampaignWallCell::cleanupCell() {
    if (cellTextLabel_) {
        cellTextLabel_->setText("");
        // Undoes the sizeToFit of setFeedBody; otherwise the next text would be wrapped to the
        // width left by the one before.
        cellTextLabel_->setFrame(kBodyFrame);
    }
    if (topicLabel_) topicLabel_->setText("");
    if (wallViewCellBackground_) {
        wallViewCellBackground_->setImage(nullptr);
        // addRemotePicture hides this view, and cards that draw into it need it visible again.
        wallViewCellBackground_->setHidden(false);
    }
    if (closeButton_) closeButton_->setHidden(true);
    // Stopped while the pointer is still held; removeView empties it further down.
    if (spinner_) spinner_->stopAnimating();
    removeView(substituteImageView_);
    removeView(topTitle_);
    removeView(boldText_);
    removeView(subText_);
    removeView(labelKR_);
    removeView(labelBalanceInKR_);
    removeView(labelBalanceInOre_);
    removeView(labelIn_);
    removeView(labelOut_);
    removeView(labelAmtIn_);
    removeView(labelAmtOut_);
    removeView(barBalanceIn_);
    removeView(barBalanceOut_);
    removeBack();
    removeView(spinner_);
    removeView(reloadButton_);
    // From here on the redraw closure of the former account no longer matches this cell and does
    // nothing.
    account_.reset();
    // The default face. Account cards and information cards replace it with their own afterwards.
    setCardBackgroundImageWithName("card_campaign.png");
    // A reused cell does not keep the pressed look of the card it showed before.
    if (wallViewCardBackground_) wallViewCardBackground_->setHighlightedImage(nullptr);
}

void AICampaignWallCell::removeBack() {
    if (!transactionView_) return;
    // Moving the pointer out empties the member before the close block runs, so a call from that
    // block back into this cell finds no back and cannot run the block twice. The local keeps the
    // view alive until the block has returned.
    auto back = std::move(transactionView_);
    back->removeFromSuperview();
    // The card area locked the wall while the back showed; a redraw that drops the back
    // must hand that back as the close button would.
    back->runCloseBlock();
}

void AICampaignWallCell::setBackgroundImageWithName(const std::string& name) {
    if (!wallViewCellBackground_) return;
    wallViewCellBackground_->setImage(ui::NamedImages::image(name));
    wallViewCellBackground_->setUserInteractionEnabled(false);
}

void AICampaignWallCell::setCardBackgroundImageWithName(const std::string& name) {
    if (!wallViewCardBackground_) return;
    wallViewCardBackground_->setImage(ui::NamedImages::image(name));
    wallViewCardBackground_->setUserInteractionEnabled(false);
}

// Picks the text of a feed card: the content, cut if too long, else the title at its full length,
// else a localized notice that there is no description.
std::string AICampaignWallCell::truncatedContent(const APCampaignElement& element) {
    const std::string content = textOf(element.content());
    // Counts UTF-16 units and not bytes, so a letter such as "å" counts once. Content of exactly
    // kContentLimit units stays whole; one unit more and it is cut to the limit, with three dots
    // added beyond it.
    if (core::utf16Length(content) > kContentLimit)
        return core::format("%@...", core::substring(content, core::Range{0, kContentLimit}));
    if (!content.empty()) return content;
    // The test also proves that the title holds a value, which the dereference needs.
    if (!textOf(element.title()).empty()) return *element.title();
    return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey("NoDescriptionAvailableKey",
                                                                           "Ingen beskrivelse tilgjengelig");
}

void AICampaignWallCell::setTextLabelToTruncatedContent() {
    if (campaignElement_) setFeedBody(truncatedContent(*campaignElement_));
}

// The line count and the text must be set before the fit, which measures them. Zero lines means no
// limit, so a long text grows downwards.
void AICampaignWallCell::setFeedBody(const std::string& text) {
    if (!cellTextLabel_) return;
    cellTextLabel_->setNumberOfLines(0);
    cellTextLabel_->setText(text);
    cellTextLabel_->sizeToFit();
}

// Adds a picture view that the caller then gives an address or an image. The old pointer is
// overwritten without its view being removed, so the cell must have been cleaned before.
std::shared_ptr<AIImageView> AICampaignWallCell::addRemotePicture(const gfx::Rect& frame) {
    substituteImageView_ = std::make_shared<AIImageView>(frame);
    substituteImageView_->setIndicatorStyle(1);
    substituteImageView_->setUserInteractionEnabled(false);
    substituteImageView_->setBackgroundColor(gfx::Color::clear());
    // The new picture may take the same frame as the background view; cleanupCell shows that view
    // again.
    if (wallViewCellBackground_) wallViewCellBackground_->setHidden(true);
    addSubview(substituteImageView_);
    return substituteImageView_;
}

// For pictures that come with the app. The background view needs no hiding here, since cleanupCell
// has left it without an image.
void AICampaignWallCell::addSubstitutePicture(const std::string& imageName, const gfx::Rect& frame) {
    substituteImageView_ = std::make_shared<AIImageView>(frame);
    substituteImageView_->setUserInteractionEnabled(false);
    substituteImageView_->setBackgroundColor(gfx::Color::clear());
    substituteImageView_->setImage(ui::NamedImages::image(imageName));
    addSubview(substituteImageView_);
}

// An element without a picture address passes an empty string on; there is no local fallback as
// there is for Facebook.
void AICampaignWallCell::setImageForYouTube() {
    gfx::Rect frame = wallViewCellBackground_ ? wallViewCellBackground_->frame() : kPublishablePictureFrame;
    auto picture = addRemotePicture(frame);
    picture->setOverlayImage(ui::NamedImages::image("carousel_play.png"));
    picture->setCropRect(kVideoCrop);
    picture->setImageURLString(textOf(campaignElement_->imageURL()));
}

// Tries the element's remote picture first, then its local image and last the general Facebook
// one.
void AICampaignWallCell::setImageForFacebook() {
    gfx::Rect frame = wallViewCellBackground_ ? wallViewCellBackground_->frame() : kPublishablePictureFrame;
    auto picture = addRemotePicture(frame);
    // Aspect fill lets a picture outgrow its frame. One of 200 by 100 in a frame of 102 by 102
    // becomes 204 by 102, and clipping cuts the 51 points that stick out on each side.
    picture->setClipsToBounds(true);
    picture->setContentMode(ui::ContentMode::ScaleAspectFill);
    if (!textOf(campaignElement_->imageURL()).empty()) {
        picture->setImageURLString(*campaignElement_->imageURL());
        return;
    }
    const std::string local = textOf(campaignElement_->localImageName());
    picture->setImage(ui::NamedImages::image(local.empty() ? "fallback_facebook.png" : local));
}

void AICampaignWallCell::setupWallCellForRSSFeed() {
    // The topic is a key that is looked up, while the title serves as the body text.
    if (topicLabel_) topicLabel_->setText(Look::text(textOf(campaignElement_->titleKey())));
    setFeedBody(textOf(campaignElement_->title()));
    const std::string local = textOf(campaignElement_->localImageName());
    setBackgroundImageWithName(local.empty() ? "list_selected.png" : local);
    if (wallViewCardBackground_)
        wallViewCardBackground_->setHighlightedImage(ui::NamedImages::image("carousel_ribbondown.png"));
}

void AICampaignWallCell::setupWallCellForYouTube() {
    if (topicLabel_) topicLabel_->setText(Look::text(textOf(campaignElement_->titleKey())));
    setTextLabelToTruncatedContent();
    setImageForYouTube();
}

void AICampaignWallCell::setupWallCellForFacebook() {
    if (topicLabel_) topicLabel_->setText(Look::text(textOf(campaignElement_->titleKey())));
    setTextLabelToTruncatedContent();
    setImageForFacebook();
}

// Takes the body from the subtitle and shows it uncut, unlike the YouTube and Facebook cards,
// which go through truncatedContent.
void AICampaignWallCell::setupWallCellForTwitter() {
    if (topicLabel_) topicLabel_->setText(Look::text(textOf(campaignElement_->titleKey())));
    setFeedBody(textOf(campaignElement_->subTitle()));
    const std::string local = textOf(campaignElement_->localImageName());
    setBackgroundImageWithName(local.empty() ? "fallback_twitter.png" : local);
}

void AICampaignWallCell::setupWallCellForPublishableContent() {
    // Title and content are shown as they arrive, with no key looked up and no cut.
    if (topicLabel_) topicLabel_->setText(textOf(campaignElement_->title()));
    setFeedBody(textOf(campaignElement_->content()));
    auto picture = addRemotePicture({});
    picture->setFrame(kPublishablePictureFrame);
    picture->setImageURLString(textOf(campaignElement_->imageURL()));
    if (wallViewCardBackground_)
        wallViewCardBackground_->setHighlightedImage(ui::NamedImages::image("carousel_ribbondown.png"));
    // cleanupCell hides the button, so a card that can be closed has to show it itself.
    if (closeButton_) closeButton_->setHidden(false);
}

// Common layout of the information and settings cards: a title, a bold line centred at 54, a
// second line at 70 and the illustration from 90 to 140. The lines are centred after they are
// made, so a translation of another length stays in the middle.
void AICampaignWallCell::setupInfoCard(const InfoCard& card) {
    topTitle_ = Look::titleLine(Look::text(card.titleKey));
    addSubview(topTitle_);
    boldText_ = Look::fittedLabel(Look::text(card.boldKey), Look::arialBold(card.fontSize), gfx::Color::gray());
    boldText_->setCenter({Look::kCentreX, 54});
    addSubview(boldText_);
    subText_ = Look::fittedLabel(Look::text(card.secondKey), Look::arial(card.fontSize), gfx::Color::gray());
    subText_->setCenter({Look::kCentreX, 70});
    addSubview(subText_);
    setCardBackgroundImageWithName(card.cardBackground);
    addSubstitutePicture(card.illustration, kIllustrationFrame);
    if (closeButton_) closeButton_->setHidden(!card.closable);
}

void AICampaignWallCell::setupWallCellForBalanceActivated() {
    setupInfoCard({"BalanceActivatedKey", "BalanceActivatedBoldStringKey", "BalanceActivatedStringKey", 10,
                   "card_back.png", "illustration_flick.png", true});
}

void AICampaignWallCell::setupWallCellForBalanceActivated2() {
    setupInfoCard({"BalanceActivatedKey", "BalanceActivated2BoldStringKey", "BalanceActivated2StringKey", 11,
                   "card_front.png", "illustration_tap.png", true});
}

// The last value is false, so this card has no close button, unlike the two information cards.
void AICampaignWallCell::setupWallCellForDeactivateBalance() {
    setupInfoCard({"DeactivateBalanceTitleKey", "DeactivateBalanceClickToAddKey", "DeactivateBalanceOrAdministrateKey",
                   10, "card_back.png", "illustration_admin.png", false});
}

void AICampaignWallCell::setupWallCellForActivateBalance() {
    if (topicLabel_) topicLabel_->setText(Look::text("ActivateBalanceTitleKey"));
    // A fixed frame with unlimited lines instead of a fitted label, so the text wraps within 280
    // points.
    subText_ = std::make_shared<ui::Label>(kActivateTextFrame);
    subText_->setFont(Look::arial(12));
    subText_->setTextColor(gfx::Color::black());
    subText_->setBackgroundColor(gfx::Color::clear());
    subText_->setNumberOfLines(0);
    subText_->setTextAlignment(gfx::TextAlignment::Center);
    subText_->setText(Look::text("ActivateBalanceStringKey"));
    addSubview(subText_);
    addSubstitutePicture("balance_ad.png", kBalanceAdFrame);
    // The face and the hidden button are what cleanupCell has already set; this offer shows no
    // close button.
    setCardBackgroundImageWithName("card_campaign.png");
    if (closeButton_) closeButton_->setHidden(true);
}

// Ties the cell and the account together: the cell remembers whom it shows, and the account gets a
// closure to redraw it.
void AICampaignWallCell::attachToAccount(const std::shared_ptr<BizBalanceInAppAccount>& account) {
    account_ = account;
    // Both are held weakly because the closure is handed to the account. A strong pointer there
    // could keep the cell alive, and one to the account itself would form a ring.
    std::weak_ptr<core::Object> weakCell = weak_from_this();
    std::weak_ptr<BizBalanceInAppAccount> weakAccount = account;
    account->setWallCellRedraw([weakCell, weakAccount] {
        auto cell = std::dynamic_pointer_cast<AICampaignWallCell>(weakCell.lock());
        auto shown = weakAccount.lock();
        // Only while the cell still shows this account; a reused cell is left alone.
        if (cell && shown && cell->account_.lock() == shown) cell->setupWallCell();
    });
}

// An unknown account number leaves a blank card face.
void AICampaignWallCell::setupWallCellForAccount(int n) {
    auto account = CampaignAccounts::account(n);
    if (!account) return;
    // Done before the status is looked at, so a card whose status has no case below can still be
    // redrawn later.
    attachToAccount(account);
    switch (account->cardFrontStatus()) {
        case BizBalanceInAppAccount::Ready: setupWallCellFrontForAccountReady(n, *account); break;
        case BizBalanceInAppAccount::Loading: setupWallCellFrontForAccountLoading(n, *account); break;
        case BizBalanceInAppAccount::Failed: setupWallCellFrontForAccountFailed(n, *account); break;
        default: break;
    }
}

// Adds a note to the name of an account the user does not own. The name may already carry a sum in
// brackets from the ready card, and the note then follows as a second pair.
void AICampaignWallCell::setupTopTitle(const BizBalanceInAppAccount& account, const std::string& name) {
    std::string title = name;
    if (!account.isAccountOwner()) title = core::format("%@ (%@)", name, Look::text("SharedAccountKey"));
    topTitle_ = Look::titleLine(title);
    addSubview(topTitle_);
}

void AICampaignWallCell::setupWallCellFrontForAccountLoading(int, const BizBalanceInAppAccount& account) {
    setCardBackgroundImageWithName("card_front.png");
    setupTopTitle(account, account.name());
    spinner_ = Look::spinner({Look::kCentreX, 85});
    addSubview(spinner_);
    boldText_ = Look::statusLine(Look::text("FetchingBalanceKey"), 105);
    addSubview(boldText_);
}

// From top to bottom the card reads error line at 70, reload button at 95 and prompt at 120,
// whatever the order in which they are added.
void AICampaignWallCell::setupWallCellFrontForAccountFailed(int n, const BizBalanceInAppAccount& account) {
    setCardBackgroundImageWithName("card_front.png");
    setupTopTitle(account, account.name());
    reloadButton_ = Look::reloadButton({Look::kCentreX, 95});
    // The tag carries the account number to the action, which passes it to reloadAccount.
    reloadButton_->setTag(n);
    // The cell owns the button, so a strong pointer in the button's action would keep both alive
    // for good.
    std::weak_ptr<core::Object> weak = weak_from_this();
    reloadButton_->addAction(ui::TouchDown, [weak](ui::Control& sender) {
        if (auto cell = std::dynamic_pointer_cast<AICampaignWallCell>(weak.lock())) cell->reloadAccount(sender.tag());
    });
    addSubview(reloadButton_);
    boldText_ = Look::statusLine(Look::text("UpdateBalanceKey"), 120);
    addSubview(boldText_);
    subText_ = Look::statusLine(Look::text("TuvError_ViZ_TryAgainBalance"), 70);
    addSubview(subText_);
}

// Debit is the money out and credit the money in. The parsed numbers decide only the bars and the
// grey tones; the sums on the card are the account's own strings.
void AICampaignWallCell::setupWallCellFrontForAccountReady(int, const BizBalanceInAppAccount& account) {
    const core::Decimal out = getValueFromFormattedString(account.debit());
    const core::Decimal in = getValueFromFormattedString(account.credit());
    setCardBackgroundImageWithName("card_front.png");
    const bool nok = account.currencyType() == "NOK";
    // An account in another currency gets its balance in NOK added to the title, because the large
    // figure below is labelled with the account's currency.
    setupTopTitle(account, nok ? account.name() : core::format("%@ (NOK %@)", account.name(), account.balanceNOK()));

    boldText_ = Look::fittedLabel(Look::text("InOutBalanceKey"), Look::arial(8), gfx::Color::gray());
    placeWithFlooredOrigin(*boldText_, {bounds().width() / 2, 108});
    addSubview(boldText_);
    // The localized text is itself a format, with a place for the date of the last update.
    subText_ = Look::fittedLabel(core::format(Look::text("BalanceAvailableAtKey"), account.getFrontLastUpdatedDateAsString()),
                                 Look::arial(8), gfx::Color::gray());
    placeWithFlooredOrigin(*subText_, {bounds().width() / 2, 153});
    addSubview(subText_);

    addBalanceLabels(account);
    addSumRows(account, in, out);
}

// Lays out the large whole amount first and hangs the small labels on its sides, three points
// away. If the amount spans 110 to 210, the decimals start at 213 and a currency 14 wide starts at
// 110 - 3 - 14 = 93.
void AICampaignWallCell::addBalanceLabels(const BizBalanceInAppAccount& account) {
    labelBalanceInKR_ = Look::fittedLabel(account.getAvailableBalanceKroner(), Look::arialBold(44), gfx::Color::black());
    labelBalanceInKR_->setCenter({Look::kCentreX, labelBalanceInKR_->center().y});
    // All three labels use the same baseline, so the texts of size 44 and size 10 stand level
    // despite their different heights.
    standOnBaseline(*labelBalanceInKR_, kBalanceBaseline);
    addSubview(labelBalanceInKR_);
    // Read only after the amount has been centred, since both neighbours are placed from its
    // edges.
    const gfx::Rect balance = labelBalanceInKR_->frame();

    labelBalanceInOre_ = Look::fittedLabel(account.getAvailableBalanceOre(), Look::arialBold(10), gfx::Color::black());
    labelBalanceInOre_->setTextAlignment(gfx::TextAlignment::Left);
    gfx::Rect ore = labelBalanceInOre_->frame();
    labelBalanceInOre_->setFrame({balance.maxX() + 3, ore.y(), ore.width(), ore.height()});
    standOnBaseline(*labelBalanceInOre_, kBalanceBaseline);
    addSubview(labelBalanceInOre_);

    const std::string currency = account.currencyType() == "NOK" ? "KR" : account.currencyType();
    labelKR_ = Look::fittedLabel(currency, Look::arialBold(10), gfx::Color::black());
    labelKR_->setTextAlignment(gfx::TextAlignment::Right);
    gfx::Rect kr = labelKR_->frame();
    labelKR_->setFrame({balance.x() - 3 - kr.width(), kr.y(), kr.width(), kr.height()});
    standOnBaseline(*labelKR_, kBalanceBaseline);
    addSubview(labelKR_);
}

// Draws the incoming row above the outgoing one, each with a caption, a bar and an amount.
void AICampaignWallCell::addSumRows(const BizBalanceInAppAccount& account, const core::Decimal& in,
                                    const core::Decimal& out) {
    // Zero and negative sums count as not positive: their row turns light grey and sumBar draws a
    // thin line in place of a bar.
    const bool inPositive = in > core::Decimal::zero();
    const bool outPositive = out > core::Decimal::zero();
    const gfx::Color inColor = inPositive ? gfx::Color::gray() : gfx::Color::lightGray();
    const gfx::Color outColor = outPositive ? gfx::Color::gray() : gfx::Color::lightGray();
    const gfx::Font rowFont = Look::arialBold(10);
    labelIn_ = rowLabel({40, 117, 40, 10}, Look::text("InKey"), rowFont, gfx::TextAlignment::Right, inColor);
    labelOut_ = rowLabel({40, 132, 40, 10}, Look::text("OutKey"), rowFont, gfx::TextAlignment::Right, outColor);
    const bool nok = account.currencyType() == "NOK";
    // Gives "Kr 1 200,00" for NOK and, for example, "EUR 1 200,00" otherwise.
    auto amount = [&](const std::string& sum) {
        return nok ? core::format("Kr %@", sum) : core::format("%@ %@", account.currencyType(), sum);
    };
    const gfx::Font amountFont = Look::arialBold(9);
    labelAmtIn_ = rowLabel({240, 117, 60, 10}, amount(account.credit()), amountFont, gfx::TextAlignment::Left, inColor);
    labelAmtOut_ = rowLabel({240, 132, 60, 10}, amount(account.debit()), amountFont, gfx::TextAlignment::Left, outColor);
    addSubview(labelIn_);
    addSubview(labelOut_);
    addSubview(labelAmtIn_);
    addSubview(labelAmtOut_);

    // Both widths come from one call with both sums, so they have to be worked out together and
    // not row by row.
    const CampaignBarWidths widths = CampaignBarWidths::forSums(in, out);
    barBalanceIn_ = sumBar(kInBarTop, widths.in, inPositive, true);
    barBalanceOut_ = sumBar(kOutBarTop, widths.out, outPositive, false);
    addSubview(barBalanceIn_);
    addSubview(barBalanceOut_);
}

// Reads the number at the start of a formatted sum and ignores what follows it: "1 234,50" gives
// 1234.50 and "-12,5 kr" gives -12.5. A text that does not start with a number gives zero.
core::Decimal AICampaignWallCell::getValueFromFormattedString(const std::string& text) {
    std::string plain;
    // Drops the spaces between groups of digits and turns the decimal comma into the point that
    // the parsing below looks for.
    for (char c : text)
        if (c != ' ') plain += c == ',' ? '.' : c;
    // Returns the run of digits from `i`, which may be empty. `i` may equal the length but not
    // exceed it, or substr would throw. The cast is needed because isdigit is undefined for
    // negative char values.
    auto digitsFrom = [&](std::size_t i) {
        std::size_t j = i;
        while (j < plain.size() && std::isdigit(static_cast<unsigned char>(plain[j]))) ++j;
        return plain.substr(i, j - i);
    };
    // The leading number: an optional sign, digits, and a point with more digits.
    std::size_t at = 0;
    std::string sign;
    if (at < plain.size() && (plain[at] == '-' || plain[at] == '+')) sign = plain[at++];
    const std::string integer = digitsFrom(at);
    at += integer.size();
    // A point at the very end is allowed: for "5," the digits are sought at the end of the text
    // and come back empty.
    const std::string fraction = at < plain.size() && plain[at] == '.' ? digitsFrom(at + 1) : std::string();
    if (integer.empty() && fraction.empty()) return core::Decimal::zero();
    // Rebuilds a complete number from the parts: ",75" becomes "0.75", "-,5" becomes "-0.5" and
    // "5," becomes "5".
    const std::string number = sign + (integer.empty() ? "0" : integer) + (fraction.empty() ? "" : "." + fraction);
    return core::Decimal::fromString(number).value_or(core::Decimal::zero());
}

// Only starts the fetch; the card itself is not touched here.
void AICampaignWallCell::reloadAccount(int tag) { CampaignAccounts::fetchTransactionSumBalance(tag); }

// Turns a ready account card to its transaction list. On each early return `onClose` is dropped
// without being run, so the caller must not rely on it unless the card has turned.
void AICampaignWallCell::accountClicked(int n, std::function<void()> onClose) {
    // A second tap while the back is held must not put another one on top.
    if (transactionView_) return;
    auto account = CampaignAccounts::account(n);
    if (!account || account->cardFrontStatus() != BizBalanceInAppAccount::Ready) return;
    auto back = AICampaignTransactionListView::fromInterface();
    if (!back) return;
    // Stored before the flip, so that a redraw from now on finds the back and removes it.
    transactionView_ = back;
    back->attachToAccount(*account);
    // The back gets its account, its number and the close block before the fetch starts, so it is
    // set up when the transactions arrive.
    back->setupTransactionData(n, std::move(onClose));
    CampaignAccounts::fetchTransactions(n);
    auto self = sharedView();
    // The back is laid over the front, whose views stay in place beneath it. The closure holds
    // both views strongly, so they outlive this call for as long as it is kept.
    ui::Animator::transition(self, kFlipDuration, ui::AnimationOptions::TransitionFlipFromLeft,
                             [self, back] { self->addSubview(back); });
}

/*
 * Shows a paged wall of cards that holds either campaign feeds or the user's account balances. The
 * current pages are the names in theCards_, and the wall callbacks turn an index into a name and
 * the name into a cell, a tracking call or an action. Campaign elements come from a loader that
 * lives for one run, balances from the shared balance service. Both report back here, and
 * isShowingBalanceInApp_ decides which of the two card lists is built. Any change of theCards_ has
 * to be followed by reloadWall, or the wall and the names no longer agree.
 */
#include "campaigns/AICampaignView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "VuzoRed/RozUviDuzure.h"
#include "VuzoRed/TrackingEventKind.h"
#include "VuzoRed/UsageTracker.h"
#include "campaigns/AICampaignWallCell.h"
#include "core/Format.h"
#include "core/RunLoop.h"
#include "core/UserDefaults.h"
#include "quick-balance/BizBalanceInAppAccount.h"
#include "shell/IdentifiedSubview.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/ImageView.h"

namespace {

constexpr const char* kFeedCardPrefix = "Rssfeed";
constexpr const char* kAccountCardPrefix = "Account";
// Both prefixes above are seven letters long, so a card's number starts at index 7. A prefix of
// another length needs another offset.
constexpr std::size_t kNumberOffset = 7;

// "Account" followed by the card's number, as the area names account cards.
bool isAccountCard(const std::string& name) {
    // The bare prefix is refused because it has no number: "Account12" passes, "Account" and
    // "Account1a" do not.
    if (!name.starts_with(kAccountCardPrefix) || name.size() == kNumberOffset) return false;
    for (std::size_t i = kNumberOffset; i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return true;
}

struct TapTracking {
    const char* typeString;
    const char* end;
};

// A tapped type found here is tracked with the path end beside it and passed to the delegate. A
// type missing from the table gets neither.
constexpr TapTracking kTapTracking[] = {
    {"RSSFeed", "/"},
    {"YouTube", "/YouTubeListe/"},
    {"FacebookFeed", "/Facebook/"},
    {"TwitterFeed", "/Twitter/"},
    {"PublishableContentFeed", "/PublishableContent"},
    {"ActivateBalance", "/ActivateBalance/"},
    {"DeactivateBalance", "/DeactivateBalance/"},
};

// The match is exact, including case; nullptr means that the type is not tracked.
const char* trackingEndFor(const std::string& typeString) {
    for (const auto& row : kTapTracking)
        if (typeString == row.typeString) return row.end;
    return nullptr;
}

// Wraps a card name as an element, so that cards without downloaded content can use the same cell.
// The tap handler later reads the name back from the type string.
std::shared_ptr<APCampaignElement> bareElement(const std::string& card) {
    auto element = std::make_shared<APCampaignElement>();
    element->setTypeString(card);
    return element;
}

}  // namespace

AICampaignView::AICampaignView() { setup(); }

AICampaignView::AICampaignView(const gfx::Rect& frame) : ui::View(frame) { setup(); }

void AICampaignView::setup() {
    balanceService_ = CampaignBalanceService::shared();
    // Loaders are made through this function, one for each run, so a replacement set before a
    // download takes effect.
    loaderFactory_ = [] { return std::make_shared<BizCampaign>(); };
}

AICampaignView::~AICampaignView() {
    delegate_.reset();
    if (bizCampaign_) {
        // Detached before it is stopped, so that stopping cannot report to an area being
        // destroyed.
        bizCampaign_->setDelegate({});
        bizCampaign_->stopLoadingCampaingElements();
    }
}

std::shared_ptr<AICampaignView> AICampaignView::sharedArea() {
    return std::dynamic_pointer_cast<AICampaignView>(sharedView());
}

void AICampaignView::awakeFromInterface() {
    ui::View::awakeFromInterface();
    auto defaults = core::UserDefaults::standard();
    closedPublishableCardDate_ = defaults->dateForKey(kClosedPublishableCardDateKey);
    // Only the presence of the key counts: any stored value means the info card was closed, so the
    // number written on closing carries no meaning.
    showActivatedCard1_ = !defaults->hasValueForKey(kShowBalanceActivated1Key);
    showActivatedCard2_ = !defaults->hasValueForKey(kShowBalanceActivated2Key);
    campaignMessageLabel_ = IdentifiedSubview::find<ui::Label>(sharedView(), kMessageLabelIdentifier);
    auto self = sharedArea();
    balanceService_->setDelegate(std::static_pointer_cast<BizBalanceInAppDelegate>(self));
    // The observer holds the area weakly, so the notification centre does not keep it alive.
    std::weak_ptr<AICampaignView> weak = self;
    terminateToken_ = core::NotificationCenter::defaultCenter().addObserver(
        ui::Application::kWillTerminateNotification, nullptr, [weak](const core::Notification&) {
            if (auto area = weak.lock()) area->stopLoadingCampaignElements();
        });
    // The wall has to exist before showSpinner, which takes its frame and hides it.
    createWallView();
    campaignWallView_->setUnFocusAlpha(1.0f);
    // Gives the wall one card to offer before any report has arrived.
    if (theCards_.empty()) {
        theCards_ = {kActivateBalanceCard};
        isShowingBalanceInApp_ = false;
    }
    showSpinner();
}

void AICampaignView::createWallView() {
    auto wall = std::make_shared<AIWallView>(gfx::Rect{0, 0, bounds().width(), bounds().height()});
    wall->addBackground();
    wall->setDelegate(std::static_pointer_cast<AIWallViewDelegate>(sharedArea()));
    wall->setClipsToBounds(true);
    wall->setShowPageControl(true);
    campaignWallView_ = wall;
    addSubview(wall);
}

void AICampaignView::reloadWall() {
    if (campaignWallView_) campaignWallView_->reloadData();
}

// Loader

void AICampaignView::downloadCampaigns() {
    // A stored loader means a run is in progress, so a second request is ignored.
    if (bizCampaign_) return;
    // Held here too: a run whose feeds all fail ends inside its start, and the report lets go of it.
    auto loader = loaderFactory_();
    // Stored before the start, because the report methods ignore any loader that is not the one in
    // bizCampaign_.
    bizCampaign_ = loader;
    loader->setDelegate(std::static_pointer_cast<BizCampaignDelegate>(sharedArea()));
    loader->startLoadingAllCampaignElements();
}

void AICampaignView::stopLoadingCampaignElements() {
    // The member is emptied first, so a report sent while the loader stops fails the identity
    // check and is dropped.
    if (auto loader = std::exchange(bizCampaign_, nullptr)) {
        loader->setDelegate({});
        loader->stopLoadingCampaingElements();
    }
    hideSpinner();
}

void AICampaignView::bizCampaignDidStartDownloadingCampaignElements(BizCampaign& loader) {
    if (&loader != bizCampaign_.get()) return;
    showSpinner();
}

void AICampaignView::bizCampaignDidFinishLoadingCampaignElements(BizCampaign& loader, const Elements& elements) {
    if (&loader != bizCampaign_.get()) return;
    // Lets go of the loader before anything else, since bizBalanceInAppUpdated builds no cards
    // while bizCampaign_ is set.
    stopLoadingCampaignElements();
    // An empty result is stored as no elements at all, which makes the card lists skip the feeds.
    if (elements.empty())
        campaignElements_.reset();
    else
        campaignElements_ = elements;
    // While balances are shown, the new elements are only kept, and the balance update builds the
    // list that includes them.
    if (isShowingBalanceInApp_) {
        bizBalanceInAppUpdated();
        return;
    }
    setupCardsForCampaign();
    reloadWall();
    hideSpinner();
}

// Spinner

void AICampaignView::showSpinner() {
    // One spinner at most: repeated calls change nothing, and a single hideSpinner undoes them
    // all.
    if (spinnerView_) return;
    gfx::Rect cover = campaignWallView_ ? campaignWallView_->frame() : bounds();
    spinnerView_ = std::make_shared<ui::View>(cover);
    auto indicator = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::Gray);
    gfx::Rect frame = indicator->frame();
    // Cut to whole units so the indicator is not placed at a fraction: a cover 320 wide and an
    // indicator 21 wide give 149.5, so x is 149.
    frame.origin.x = std::trunc((cover.width() - frame.width()) * 0.5);
    frame.origin.y = std::trunc((cover.height() - frame.height()) * 0.5);
    indicator->setFrame(frame);
    indicator->startAnimating();
    spinnerView_->addSubview(indicator);
    addSubview(spinnerView_);
    if (campaignWallView_) campaignWallView_->setHidden(true);
    if (campaignMessageLabel_) campaignMessageLabel_->setHidden(true);
}

// Brings back the wall but not the message label, which stays hidden until an error shows it
// again.
void AICampaignView::hideSpinner() {
    if (!spinnerView_) return;
    spinnerView_->removeFromSuperview();
    spinnerView_.reset();
    if (campaignWallView_) campaignWallView_->setHidden(false);
}

// Card lists

bool AICampaignView::shouldShowPublishableCard() const {
    if (!campaignElements_ || campaignElements_->empty()) return false;
    const auto& first = campaignElements_->front();
    if (!first->content()) return false;
    const auto& published = first->publishedDate();
    return !published || !closedPublishableCardDate_ || *published != *closedPublishableCardDate_;
}

void AICampaignView::setupCardsForCampaign() {
    theCards_.clear();
    if (campaignElements_) {
        if (shouldShowPublishableCard()) theCards_.push_back(kPublishableCard);
        // Starts at 1 because element 0 has the publishable card. The number is the element's
        // position: 4 elements give feed cards 1, 2 and 3, and the cell method uses it to find the
        // element.
        for (std::size_t n = 1; n < campaignElements_->size(); ++n)
            theCards_.push_back(core::format(kFeedCardFormat, static_cast<int>(n)));
    }
    if (!balanceService_->canReloadTokenFromKeystore()) theCards_.push_back(kActivateBalanceCard);
}

// The list order is the page order: info cards still open, the publishable card, one card per
// account and the deactivation card. Account numbers start at 0, so 2 accounts give cards 0 and 1.
// Other feeds are left out in this mode.
void AICampaignView::setupCardsForBalanceInApp() {
    theCards_.clear();
    if (showActivatedCard1_) theCards_.push_back(kInfoCard1);
    if (showActivatedCard2_) theCards_.push_back(kInfoCard2);
    if (campaignElements_ && shouldShowPublishableCard()) theCards_.push_back(kPublishableCard);
    const int accounts = balanceService_->getNumAccounts();
    for (int k = 0; k < accounts; ++k) theCards_.push_back(core::format(kAccountCardFormat, k));
    theCards_.push_back(kDeactivateBalanceCard);
}

int AICampaignView::extractIndexFromString(const std::string& name) { return AICampaignWallCell::cardNumber(name); }

// Quick balance

void AICampaignView::bizBalanceInAppUpdated() {
    auto& service = *balanceService_;
    if (service.isActivated() && !service.isPending()) {
        // The wall goes to the first page only when the mode changes, so a later balance update
        // does not move the user.
        if (!isShowingBalanceInApp_) {
            isShowingBalanceInApp_ = true;
            if (campaignWallView_) campaignWallView_->scrollToPageIndex(0);
        }
        if (service.initializingBalanceInAppFailed()) {
            // Comes before the wall is hidden below, because hideSpinner makes the wall visible.
            hideSpinner();
            if (campaignMessageLabel_) {
                campaignMessageLabel_->setText(
                    RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(kErrorMessageKey, ""));
                campaignMessageLabel_->setHidden(false);
            }
            if (campaignWallView_) campaignWallView_->setHidden(true);
            return;
        }
        // A running campaign loader's report comes back here.
        if (bizCampaign_) return;
        setupCardsForBalanceInApp();
        reloadWall();
        hideSpinner();
        return;
    }
    if (service.isPending()) {
        if (service.isPerformingAuthorization()) {
            theCards_.clear();
            reloadWall();
            // This also hides the spinner, so showSpinner has to come after it.
            stopLoadingCampaignElements();
            campaignElements_.reset();
        }
        showSpinner();
        return;
    }
    // The flag is cleared before the download, because a run may finish inside its start and its
    // report picks the card list by this flag. The old elements are reset before it for the same
    // reason: afterwards, the reset could discard fresh ones.
    isShowingBalanceInApp_ = false;
    showSpinner();
    theCards_.clear();
    reloadWall();
    if (campaignWallView_) campaignWallView_->scrollToPageIndex(0);
    campaignElements_.reset();
    downloadCampaigns();
}

void AICampaignView::forceReauth() {
    if (auto delegate = delegate_.lock()) delegate->reauthBalanceInApp();
}

void AICampaignView::startDownloadingCampaigns() { downloadCampaigns(); }

// Wall

int AICampaignView::numberOfPagesInWallView(AIWallView&) { return static_cast<int>(theCards_.size()); }

int AICampaignView::widthForPagesInWallView(AIWallView&) { return kPageWidth; }

int AICampaignView::paddingForPagesInWallView(AIWallView&) { return kPagePadding; }

// Adds the two optional operations implemented in this class to those the base class already
// offers.
bool AICampaignView::offers(Operation operation) const {
    return operation == Operation::DidSelectView || operation == Operation::SelectedIndexChanged ||
           AIWallViewDelegate::offers(operation);
}

std::shared_ptr<AIWallViewCell> AICampaignView::wallViewViewForIndexReusingView(
    AIWallView&, int index, const std::shared_ptr<AIWallViewCell>& reusingView) {
    // The index comes from the wall, so it is checked against the current list before it is used.
    if (index < 0 || index >= static_cast<int>(theCards_.size())) return nullptr;
    auto cell = std::dynamic_pointer_cast<AICampaignWallCell>(reusingView);
    if (!cell) cell = AICampaignWallCell::fromInterface();
    if (!cell) return nullptr;
    const std::string& card = theCards_[static_cast<std::size_t>(index)];
    if (card.starts_with(kFeedCardPrefix)) {
        // The number in the name is a position in campaignElements_, checked because the elements
        // may have been reset since the name was made.
        const int n = extractIndexFromString(card);
        if (campaignElements_ && n >= 0 && n < static_cast<int>(campaignElements_->size()))
            cell->setCampaignElement((*campaignElements_)[static_cast<std::size_t>(n)]);
    } else {
        cell->setCampaignElement(bareElement(card));
    }
    bindCloseButton(*cell, card);
    return cell;
}

void AICampaignView::bindCloseButton(AICampaignWallCell& cell, const std::string& card) {
    const auto& button = cell.closeButton();
    if (!button) return;
    // Cells are reused, so the button may still carry the action of an earlier card; without this,
    // one press could close the wrong card as well.
    button->removeAllActions();
    void (AICampaignView::*close)() = nullptr;
    if (card == kInfoCard1)
        close = &AICampaignView::didCloseActivateBalance;
    else if (card == kInfoCard2)
        close = &AICampaignView::didCloseActivateBalance2;
    else if (card == kPublishableCard)
        close = &AICampaignView::didClosePublishableCard;
    // Cards other than the three above get no close action.
    if (!close) return;
    std::weak_ptr<AICampaignView> weak = sharedArea();
    button->addAction(ui::TouchUpInside, [weak, close](ui::Control&) {
        if (auto self = weak.lock()) ((*self).*close)();
    });
}

void AICampaignView::wallViewSelectedIndexChanged(AIWallView&, int index) {
    if (index < 0 || index >= static_cast<int>(theCards_.size())) return;
    // Copied, not referenced, because a rebuild of theCards_ during the fetch would leave a
    // reference dangling.
    const std::string card = theCards_[static_cast<std::size_t>(index)];
    if (balanceService_->isActivated() && isAccountCard(card))
        balanceService_->fetchTransactionSumBalance(extractIndexFromString(card));
    // Flipping an account card turns scrolling off, so a change of page makes sure that it is on
    // again.
    setScrollEnabled(true);
    cardDidAppear(card);
}

// Names that match no branch are not counted. Account cards are told by their pattern, since their
// number varies.
void AICampaignView::cardDidAppear(const std::string& card) {
    auto tracker = UsageTracker::sharedInstance();
    if (card == kInfoCard1)
        tracker->infoCard1DidAppear();
    else if (card == kInfoCard2)
        tracker->infoCard2DidAppear();
    else if (card == kDeactivateBalanceCard)
        tracker->addAccountCardDidAppear();
    else if (card == kActivateBalanceCard || card == kPublishableCard)
        tracker->promotionDidAppear();
    else if (isAccountCard(card))
        tracker->accountOverviewDidAppear(extractIndexFromString(card));
}

// An account card flips only when its front is ready and is never passed to the delegate. Types in
// the tracking table are tracked first and then handed on. Every campaign cell gets the short
// highlight, even when the tap leads to nothing else.
void AICampaignView::wallViewDidSelectViewAtIndex(AIWallView&, AIWallViewCell& view, int) {
    auto* cell = dynamic_cast<AICampaignWallCell*>(&view);
    if (!cell) return;
    auto element = cell->campaignElement();
    // An element without a type becomes an empty string, which matches neither an account card nor
    // a table row.
    const std::string type = element && element->typeString() ? *element->typeString() : std::string();
    if (isAccountCard(type)) {
        const int n = extractIndexFromString(type);
        if (balanceService_->accountFrontStatus(n) == BizBalanceInAppAccount::Ready) flipAccountCard(*cell, n);
    } else if (const char* end = trackingEndFor(type)) {
        if (type == "PublishableContentFeed") UsageTracker::sharedInstance()->didClickPromotion();
        trackTap(*element, end);
        auto delegate = delegate_.lock();
        if (delegate && delegate->respondsToDidSelectCampaignElement())
            delegate->campaignViewDidSelectCampaignElement(*this, element);
    }
    scheduleUnhighlight(*cell);
}

void AICampaignView::trackTap(const APCampaignElement& element, const std::string& end) {
    // A sub path of "/News" gives "/Feed/News"; without one the path is just "/Feed".
    const std::string subPath = "/Feed" + element.trackingSubPath().value_or("");
    RozUviDuzure::sharedInstance()->sendEventWithType(
        TrackingEventKindContent, RozUviDuzure::webTrendPathMainPath("/Startside", subPath, end), "Feed", "Startside");
}

// The wall cannot be scrolled while the back is shown; the callback given to the cell turns
// scrolling on again when the back is closed.
void AICampaignView::flipAccountCard(AICampaignWallCell& cell, int n) {
    std::weak_ptr<AICampaignView> weak = sharedArea();
    cell.accountClicked(n, [weak] {
        if (auto self = weak.lock()) self->setScrollEnabled(true);
    });
    setScrollEnabled(false);
}

void AICampaignView::setScrollEnabled(bool enabled) {
    if (campaignWallView_) campaignWallView_->scrollView()->setScrollEnabled(enabled);
}

// Each tap clears its own card's highlight, whatever was tapped since.
void AICampaignView::scheduleUnhighlight(AICampaignWallCell& cell) {
    if (const auto& background = cell.wallViewCardBackground()) background->setHighlighted(true);
    // Held weakly, so a card that goes away within the delay is skipped and not kept alive by the
    // timer.
    std::weak_ptr<core::Object> weak = cell.weak_from_this();
    core::dispatchMainAfter(kUnhighlightDelay, [weak] {
        if (auto card = std::dynamic_pointer_cast<AICampaignWallCell>(weak.lock())) unhighlightCell(*card);
    });
}

void AICampaignView::unhighlightCell(AICampaignWallCell& cell) {
    if (const auto& background = cell.wallViewCardBackground()) background->setHighlighted(false);
}

// Closing cards

bool AICampaignView::removeCard(const std::string& card) {
    for (auto it = theCards_.begin(); it != theCards_.end(); ++it)
        if (*it == card) {
            theCards_.erase(it);
            return true;
        }
    return false;
}

void AICampaignView::didClosePublishableCard() {
    // Checked before the tracking call, so a press on a card already gone is not counted.
    if (std::find(theCards_.begin(), theCards_.end(), kPublishableCard) == theCards_.end()) return;
    UsageTracker::sharedInstance()->didClosePromotion();
    removeCard(kPublishableCard);
    reloadWall();
    // The date is what shouldShowPublishableCard compares later. If the element has none, the
    // stored key is removed, nothing is remembered and the card can return with the next list.
    closedPublishableCardDate_ =
        campaignElements_ && !campaignElements_->empty() ? campaignElements_->front()->publishedDate() : std::nullopt;
    auto defaults = core::UserDefaults::standard();
    if (closedPublishableCardDate_)
        defaults->setDate(*closedPublishableCardDate_, kClosedPublishableCardDateKey);
    else
        defaults->removeObjectForKey(kClosedPublishableCardDateKey);
    defaults->synchronize();
}

void AICampaignView::didCloseActivateBalance() {
    if (!removeCard(kInfoCard1)) return;
    reloadWall();
    // The stored key is read only on waking, so the member is changed too; otherwise the next
    // balance update would add the card again.
    showActivatedCard1_ = false;
    auto defaults = core::UserDefaults::standard();
    defaults->setInteger(1, kShowBalanceActivated1Key);
    defaults->synchronize();
}

// Works like the first info card but with its own flag and key, so closing one leaves the other
// open.
void AICampaignView::didCloseActivateBalance2() {
    if (!removeCard(kInfoCard2)) return;
    reloadWall();
    showActivatedCard2_ = false;
    auto defaults = core::UserDefaults::standard();
    defaults->setInteger(1, kShowBalanceActivated2Key);
    defaults->synchronize();
}

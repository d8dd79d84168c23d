/*
 * Works through a queue of campaign elements with one connection, parser and listener per feed,
 * and gathers the elements whose feeds were read. Success and failure both come back to
 * startDownloadingNextCampaignElements, which either starts another feed or ends the run in
 * finishRun. A finished, non-empty array goes to a process-wide slot and, archived, to the user
 * defaults, from where loadCampaignElements can serve it without a download.
 */
#include "campaigns/BizCampaign.h"

#include <cmath>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "VuzoRed/APURLConnection.h"
#include "VuzoRed/APURLConnectionDelegate.h"
#include "campaigns/APCampaignParser.h"
#include "campaigns/BizCampaignElementFactory.h"
#include "core/KeyedArchiver.h"
#include "core/KeyedUnarchiver.h"
#include "core/UserDefaults.h"
#include "quick-balance/BizBalanceInApp.h"
#include "shell/BizLanguage.h"
#include "shell/BizLocalizedData.h"

namespace {

// Shared by all loaders; empty until the first save and again after any loader is destroyed.
std::optional<BizCampaign::Elements>& savedElements() {
    static std::optional<BizCampaign::Elements> slot;
    return slot;
}

}  // namespace

// Hands one connection's reports to the loader while it lives; the connection keeps this
// listener, not the loader.
class BizCampaign::ConnectionListener : public APURLConnectionDelegate {
public:
    explicit ConnectionListener(std::weak_ptr<BizCampaign> loader) : loader_(std::move(loader)) {}
    // After this the lock in each report fails, so late reports from a replaced or stopped
    // connection cannot move the run on.
    void detach() { loader_.reset(); }

    void didStartDownloading() override {
        if (auto loader = loader_.lock()) loader->didStartDownloading();
    }
    void didFailDownloadingWithError(const std::optional<core::Error>&) override {
        if (auto loader = loader_.lock()) loader->didFailDownloading();
    }
    void didFinishParsing(const core::Value& result) override {
        auto loader = loader_.lock();
        if (!loader) return;
        // A result that is not a campaign element counts as a failed feed, so the run still goes
        // on.
        auto element = std::dynamic_pointer_cast<APCampaignElement>(result.asObject());
        if (element)
            loader->didFinishParsing(element);
        else
            loader->didFailDownloading();
    }

private:
    std::weak_ptr<BizCampaign> loader_;
};

BizCampaign::BizCampaign()
    : addressForKey_([](const std::string& key) {
          return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(key, "");
      }) {}

BizCampaign::~BizCampaign() {
    stopLoadingCampaingElements();
    // Empties the slot for the whole process, so the next loadCampaignElements reads the user
    // defaults.
    savedElements().reset();
}

void BizCampaign::startLoadingAllCampaignElements() {
    downloadQueue_.clear();
    allCampaignElements_.clear();
    downloadQueue_ = readCampaignsToLoadFromPlist();
    // Three entries give the positions 2, 1 and 0. An empty queue gives -1, so the run ends at
    // once and the delegate gets an empty array.
    queuePosition_ = static_cast<int>(downloadQueue_.size()) - 1;
    startDownloadingNextCampaignElements();
}

BizCampaign::Elements BizCampaign::readCampaignsToLoadFromPlist() const {
    auto service = BizBalanceInApp::sharedInstance();
    // An activation that is still pending counts as not activated, so the ordinary section is
    // used.
    const bool balanceInApp = service && service->isActivated() && !service->isPending();
    auto data = localizedData_ ? localizedData_ : BizLocalizedData::sharedInstance();
    Elements elements;
    const core::Value* section =
        data->getDataForAppletWithName(balanceInApp ? kBalanceInAppCampaignsSection : kCampaignsSection);
    if (!section || !section->asArray()) return elements;
    for (const auto& entry : *section->asArray())
        if (const auto* dictionary = entry.asDictionary())
            elements.push_back(BizCampaignElementFactory::createFromDictionary(*dictionary));
    return elements;
}

void BizCampaign::startDownloadingNextCampaignElements() {
    // A campaign whose address gives no web request counts as a failed feed.
    while (queuePosition_ >= 0) {
        const auto& element = downloadQueue_[static_cast<std::size_t>(queuePosition_)];
        // Lowered before the address is tested and the download started, so a skipped entry cannot
        // repeat the loop and a report finds the position already moved on.
        --queuePosition_;
        const std::string address = element->URLKey() ? addressForKey_(*element->URLKey()) : std::string();
        if (!APCampaignElement::isWebAddress(address)) continue;
        // Must come before the parser is set: connection_ may be null or still belong to the feed
        // before. The parser in turn is set before the download starts.
        reCreateConnection();
        auto parser = std::make_shared<APCampaignParser>();
        parser->setCampaignElement(element);
        connection_->setParserDelegate(parser);
        connection_->startDownloadingForURL(address);
        return;
    }
    finishRun();
}

void BizCampaign::finishRun() {
    // A run in which every feed failed leaves the previously saved array in place.
    if (!allCampaignElements_.empty()) saveCampaignElements(allCampaignElements_);
    downloadQueue_.clear();
    // The delegate gets a copy, because it may start a new run from its callback, which clears
    // allCampaignElements_.
    const Elements result = allCampaignElements_;
    if (auto delegate = delegate_.lock()) delegate->bizCampaignDidFinishLoadingCampaignElements(*this, result);
}

void BizCampaign::reCreateConnection() {
    // The listener is detached first, so that stopping the old connection cannot report a failure
    // and start yet another feed.
    if (listener_) listener_->detach();
    if (connection_) connection_->stopDownload();
    previousConnection_ = std::move(connection_);
    listener_ = std::make_shared<ConnectionListener>(weak_from_this());
    connection_ = std::make_shared<APURLConnection>();
    connection_->setConnectionDelegate(listener_);
}

void BizCampaign::stopLoadingCampaingElements() {
    if (listener_) listener_->detach();
    if (connection_) {
        // Takes the parser away before stopping, and the listener is already detached, so neither
        // is reached through this connection afterwards.
        connection_->setParserDelegate(nullptr);
        connection_->stopDownload();
    }
    previousConnection_ = std::move(connection_);
    connection_.reset();
    queuePosition_ = 0;
}

void BizCampaign::didStartDownloading() {
    if (auto delegate = delegate_.lock()) delegate->bizCampaignDidStartDownloadingCampaignElements(*this);
}

void BizCampaign::didFailDownloading() { startDownloadingNextCampaignElements(); }

void BizCampaign::didFinishParsing(const std::shared_ptr<APCampaignElement>& element) {
    allCampaignElements_.push_back(element);
    startDownloadingNextCampaignElements();
}

void BizCampaign::saveCampaignElements(const Elements& elements) {
    // The slot is set before archiving, so this process has the new array even if archiving fails.
    savedElements() = elements;
    APCampaignElement::registerClass();
    core::Value::Array array;
    for (const auto& element : elements) array.emplace_back(std::static_pointer_cast<core::Object>(element));
    auto data = core::KeyedArchiver::archivedData(core::Value(std::move(array)));
    if (!data) return;
    auto defaults = core::UserDefaults::standard();
    defaults->setData(*data, kElementArrayKey);
    defaults->synchronize();
}

std::optional<BizCampaign::Elements> BizCampaign::loadCampaignElements() {
    if (savedElements()) return savedElements();
    auto data = core::UserDefaults::standard()->dataForKey(kElementArrayKey);
    if (!data) return std::nullopt;
    // The class is registered before reading, as it is before writing, so that the archive's
    // objects can be matched to it.
    APCampaignElement::registerClass();
    auto value = core::KeyedUnarchiver::unarchiveValue(*data);
    if (!value || !value->asArray()) return std::nullopt;
    Elements elements;
    for (const auto& item : *value->asArray())
        if (auto element = std::dynamic_pointer_cast<APCampaignElement>(item.asObject())) elements.push_back(element);
    // The slot is not filled here, so calls read the defaults again until a save. Items of another
    // type are dropped, which can leave an empty array rather than none.
    return elements;
}

// Answering yes also stores the time and language, so a second call straight after normally says
// no. Ask only when a load will follow.
bool BizCampaign::shouldReloadCampaignElements() {
    auto defaults = core::UserDefaults::standard();
    std::string language = defaults->stringForKey(kUserSetLanguageKey).value_or("");
    // Without a language set by the user, the first of the app's list is compared, or an empty
    // string if the list is empty.
    if (!defaults->stringForKey(kUserSetLanguageKey)) {
        const auto languages = BizLanguage::langugageArray();
        language = languages.empty() ? std::string() : languages.front();
    }
    const core::Date now = core::Date::now();
    if (auto updated = defaults->dateForKey(kUpdatedKey)) {
        const double elapsed = std::trunc(now.timeIntervalSince(*updated));
        // The fraction is cut off first, so 21600.9 seconds still count as fresh and 21601 do not.
        // A language that was never stored equals no string and so forces a reload.
        if (elapsed <= kReloadInterval && defaults->stringForKey(kLanguageKey) == language) return false;
    }
    defaults->setDate(now, kUpdatedKey);
    defaults->setString(language, kLanguageKey);
    defaults->synchronize();
    return true;
}

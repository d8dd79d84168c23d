/*
 * Downloads the bank's configuration and decides whether this app version may use quick balance.
 * fetchConfig does the blocking request and the checks on a background queue, then hands status
 * and parsed body to the main queue. statusForBody runs the checks from coarse to fine: body
 * present, JSON, required keys, version list, own version. The same parsed body later supplies the
 * cache times through timeoutForDownloadType.
 */
#include "quick-balance/BizBalanceInAppConfig.h"

#include <array>
#include <charconv>

#include "core/Assert.h"
#include "core/Bundle.h"
#include "core/JSON.h"
#include "core/RunLoop.h"
#include "net/URLConnection.h"
#include "net/URLRequest.h"
#include "quick-balance/BizBalanceInAppDownloadType.h"
#include "shell/BizSettings.h"

namespace {

// In the order they are checked.
constexpr std::array<const char*, 5> kRequiredKeys = {BizBalanceInAppConfig::kValidVersionsKey, "accountsTimeout",
                                                      "eInvoiceTimeout", "transactionsTimeout", "sumBalanceTimeout"};

// Each name here also stands in kRequiredKeys, so a configuration that passed the format check has
// it. A new kind needs an entry in both.
const char* timeoutKey(int type) {
    switch (type) {
        case eBalanceInAppDownloadTypeAccounts: return "accountsTimeout";
        case eBalanceInAppDownloadTypeSumBalance: return "sumBalanceTimeout";
        case eBalanceInAppDownloadTypeTransactions: return "transactionsTimeout";
        case eBalanceInAppDownloadTypeEInvoice: return "eInvoiceTimeout";
        default: return nullptr;
    }
}

}  // namespace

std::string BizBalanceInAppConfig::configURL() {
    return "https://" + BizSettings::stringForKey("BankMobileHost") + kConfigPath;
}

void BizBalanceInAppConfig::fetchConfig(Completion completion) {
    // The address is built on the calling thread, before the work moves to the background.
    std::string url = configURL();
    core::dispatchGlobal([url, completion = std::move(completion)]() mutable {
        std::optional<core::Data> body;
        if (auto request = net::URLRequest::withURLString(url); request.url()) {
            auto result = net::URLConnection::sendSynchronousRequest(request);
            // A failed request leaves body empty, which statusForBody turns into Failed, so the
            // completion hears of it too. The completion is called without a check and must not be
            // empty.
            if (result.succeeded()) body = std::move(result.data);
        }
        std::optional<core::Value> config;
        int status = statusForBody(body, config);
        core::dispatchMain([completion = std::move(completion), status, config = std::move(config)] {
            completion(status, config);
        });
    });
}

// A Failed status does not mean that config is empty: a JSON body that lacks "accountsTimeout"
// fails but is still handed out. The reset keeps an earlier value from surviving a missing body.
int BizBalanceInAppConfig::statusForBody(const std::optional<core::Data>& body, std::optional<core::Value>& config) {
    config.reset();
    if (!body || body->empty()) return Failed;
    config = core::JSON::read(std::string_view(reinterpret_cast<const char*>(body->data()), body->size())).take();
    if (!config) return Failed;
    if (!config->asDictionary() || !formatIsValidForConfig(*config)) return Failed;
    // The format check above has to come first, as it ensures that find does not return null here.
    if (!config->find(kValidVersionsKey)->asArray()) return Failed;
    return currentAppVersionIsValidForConfig(*config);
}

std::int64_t BizBalanceInAppConfig::timeoutForDownloadType(int type, const std::optional<core::Value>& config) {
    const char* key = timeoutKey(type);
    // An unknown kind is caught before the configuration is looked at, so it shows up even when
    // none was loaded.
    SOLVRA_ASSERT(key != nullptr, "Unexpected eBalanceInAppDownloadType.");
    if (!config) return 0;
    return integerValue(config->find(key));
}

// Versions are compared as whole texts, so "2.1" does not match a listed "2.1.0". Entries that are
// not text are passed over.
int BizBalanceInAppConfig::currentAppVersionIsValidForConfig(const core::Value& config) {
    auto version = core::Bundle::main()->objectForInfoDictionaryKey("CFBundleShortVersionString");
    const std::string* own = version ? version->asString() : nullptr;
    const core::Value* listed = config.find(kValidVersionsKey);
    if (!own || !listed || !listed->asArray()) return NotListed;
    for (const auto& entry : *listed->asArray()) {
        if (const std::string* text = entry.asString(); text && *text == *own) return Listed;
    }
    return NotListed;
}

// Looks at presence only, not at types: a timeout given as the text "300" passes and is read by
// integerValue.
bool BizBalanceInAppConfig::formatIsValidForConfig(const core::Value& config) {
    for (const char* key : kRequiredKeys) {
        const core::Value* value = config.find(key);
        if (!value || value->isNull()) return false;
    }
    return true;
}

std::int64_t BizBalanceInAppConfig::integerValue(const core::Value* value) {
    if (!value) return 0;
    if (auto number = value->asInt64()) return *number;
    const std::string* text = value->asString();
    if (!text && value->numberText()) text = value->numberText();
    if (!text) return 0;
    std::int64_t result = 0;
    const char* begin = text->data();
    // std::from_chars takes a minus but no plus, so the plus is skipped: "+60" gives 60. Reading
    // stops at the first other character, so "12abc" gives 12. With no digits or a number too
    // large, result keeps its 0.
    if (!text->empty() && *begin == '+') ++begin;
    std::from_chars(begin, text->data() + text->size(), result);
    return result;
}

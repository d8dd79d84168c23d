/*
 * Builds a small resource folder in the test's home and points SOLVRA_RESOURCES at it for as long
 * as the bundle object lives. The constructor copies the model and flags, writes the two property
 * lists, switches the variable and then resets the store; the destructor resets the store again
 * and puts the variable back. The free functions build rate list documents and parse them on a
 * background thread while the main loop runs.
 */
#include "CurrencyTestBundle.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>

#include "core/Clock.h"
#include "core/FileManager.h"
#include "core/PropertyList.h"
#include "core/RunLoop.h"
#include "core/Thread.h"
#include "currency-and-locations/APCurrencyParser.h"
#include "VuzoRed/APCoreData.h"
#include "support/SleepPassing.h"
#include "support/TemporaryHome.h"

namespace currencytest {

namespace {

// Goes through the entries of one folder without descending itself. A source that can't be listed
// counts as empty, so the target folder is still asked for but nothing is copied.
void copyFolder(const std::string& from, const std::string& to) {
    (void)core::FileManager::createDirectory(to, true);
    for (const auto& name : core::FileManager::contentsOfDirectory(from).valueOr(std::vector<std::string>{}))
        (void)core::FileManager::copy(from + "/" + name, to + "/" + name);
}

std::string appResources() {
    const char* resources = std::getenv("SOLVRA_RESOURCES");
    return resources ? resources : SOLVRA_TEST_FIXTURES "/../../Resources";
}

}  // namespace

CurrencyTestBundle::CurrencyTestBundle(std::vector<std::string> priorityCurrencies, std::string bankWebHost) {
    const char* home = std::getenv("SOLVRA_HOME");
    path_ = std::string(home ? home : ".") + "/TestBundle";
    (void)core::FileManager::createDirectory(path_, true);
    // Read before the variable is redirected below. Looked up later, it would name this bundle,
    // and addScreenResources() would copy the folder onto itself.
    appResources_ = appResources();
    const std::string& resources = appResources_;
    // "_32.png" is seven characters long, so the length test asks for at least one character of a
    // code in front: "US_32.png" passes, "_32.png" does not.
    for (const auto& name : core::FileManager::contentsOfDirectory(resources).valueOr(std::vector<std::string>{}))
        if (name.size() > 7 && name.ends_with("_32.png")) (void)core::FileManager::copy(resources + "/" + name, path_ + "/" + name);
    copyFolder(resources + "/SolvraEntityMap.model", path_ + "/SolvraEntityMap.model");

    core::Value::Array listed;
    for (auto& code : priorityCurrencies) listed.emplace_back(code);
    core::Value::Dictionary currency{{"LocalCurrency", core::Value("NOK")}, {"PriorityCurrencies", core::Value(listed)}};
    core::Value::Dictionary localized{{"Currency", core::Value(currency)}};
    (void)core::FileManager::write(path_ + "/LocalizedData.plist", *core::PropertyList::write(core::Value(localized)), true);
    writeSettings(bankWebHost);

    // An unset variable is remembered as an empty optional, which the destructor needs to tell it
    // from one set to an empty text.
    if (const char* previous = std::getenv("SOLVRA_RESOURCES")) previousResources_ = previous;
    setenv("SOLVRA_RESOURCES", path_.c_str(), 1);
    // Comes after the switch, so that the store made next belongs to this bundle and not to the
    // one before.
    APCoreData::sharedInstance()->resetInstance();
    core::ManualClock::install(core::RealClock().now());
}

CurrencyTestBundle::~CurrencyTestBundle() {
    // The store is let go while the variable still names this bundle; only then does the old value
    // return.
    APCoreData::sharedInstance()->resetInstance();
    if (previousResources_) setenv("SOLVRA_RESOURCES", previousResources_->c_str(), 1);
    else unsetenv("SOLVRA_RESOURCES");
}

void CurrencyTestBundle::addScreenResources() const {
    const std::string& resources = appResources_;
    for (const auto& name : core::FileManager::contentsOfDirectory(resources).valueOr(std::vector<std::string>{})) {
        if (name.ends_with(".png") || name.ends_with(".html")) (void)core::FileManager::copy(resources + "/" + name, path_ + "/" + name);
        if (name == "Interfaces" || name.ends_with(".lproj")) copyFolder(resources + "/" + name, path_ + "/" + name);
    }
}

// The US flag's picture serves for every code: "XX" gives "XX_32.png". US_32.png must therefore be
// among the images copied by the constructor.
void CurrencyTestBundle::addFlag(const std::string& code) const {
    (void)core::FileManager::copy(path_ + "/US_32.png", path_ + "/" + code + "_32.png");
}

void CurrencyTestBundle::setBankWebHost(const std::string& host) const { writeSettings(host); }

// Writes the whole file anew with the host as its only entry, so a second call replaces the first
// host.
void CurrencyTestBundle::writeSettings(const std::string& host) const {
    core::Value::Dictionary settings{{"BankWebHost", core::Value(host)}};
    (void)core::FileManager::write(path_ + "/Settings.plist", *core::PropertyList::write(core::Value(settings)), true);
}

void CurrencyTestBundle::writeStrings(const std::string& body) const {
    (void)core::FileManager::createDirectory(path_ + "/en.lproj", true);
    (void)core::FileManager::write(path_ + "/en.lproj/Localizable.strings", body, true);
}

std::string fixture(const std::string& name) { return testsupport::fixturePath("currency/" + name); }

core::Data bytes(const std::string& text) { return core::Data(text.begin(), text.end()); }

// Must be called on the main thread, since the result arrives through the main loop. A parse that
// has not ended after 20 seconds fails the test and returns false.
bool parseOnThread(const std::string& document) {
    // -1 means still running, 0 failed and 1 parsed. The value is shared with the thread because
    // the thread can outlast this function when the wait gives up.
    auto outcome = std::make_shared<std::atomic<int>>(-1);
    core::Thread::detach("APParseController", [document, outcome] {
        auto parser = std::make_shared<APCurrencyParser>();
        const bool parsed = parser->boolByParsingData(bytes(document));
        // Queued after the merge, as the parse driver's report is.
        core::dispatchMain([outcome, parsed] { *outcome = parsed ? 1 : 0; });
    });
    EXPECT_TRUE(testsupport::runPassingSleeps([&] { return *outcome >= 0; }, 20.0));
    return *outcome == 1;
}

// Texts go in unescaped. With no records the list holds just its time.
std::string rateList(const std::vector<std::string>& records, const std::string& listTime) {
    std::string text = "<kursliste><oppdatert>" + listTime + "</oppdatert>";
    for (const auto& entry : records) text += entry;
    return text + "</kursliste>";
}

// Unit, buying and selling rate are fixed at 1, 1.0 and 1.2; only the median varies. The extra
// text lands just before the closing tag, so it can add further elements to the record.
std::string record(const std::string& iso, const std::string& code, const std::string& median, const std::string& extra) {
    return "<valutakurs><land>L-" + iso + "</land><isokode>" + iso + "</isokode><kode>" + code + "</kode><navn>N-" + iso +
           "</navn><enhet>1</enhet><kjop>1.0</kjop><salg>1.2</salg><midtkurs>" + median + "</midtkurs>" + extra +
           "</valutakurs>";
}

}  // namespace currencytest

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"

namespace currencytest {

// A bundle made for one test inside its home: the object model, the app's flag images, a
// "LocalizedData.plist" with the local currency NOK and the listed currencies, and a
// "Settings.plist" naming the rate host. It is the main bundle while it lives, with a fresh
// store and a manual clock set to the real time.
class CurrencyTestBundle {
public:
    explicit CurrencyTestBundle(std::vector<std::string> priorityCurrencies = {"EUR", "USD"},
                                std::string bankWebHost = "127.0.0.1:1");
    ~CurrencyTestBundle();
    CurrencyTestBundle(const CurrencyTestBundle&) = delete;
    CurrencyTestBundle& operator=(const CurrencyTestBundle&) = delete;

    const std::string& path() const { return path_; }
    // Adds what screens need: the interface files, every image, the HTML pages and the app's texts.
    void addScreenResources() const;
    void addFlag(const std::string& code) const;
    void setBankWebHost(const std::string& host) const;
    void writeStrings(const std::string& body) const;

private:
    void writeSettings(const std::string& host) const;

    std::string path_;
    std::string appResources_;
    std::optional<std::string> previousResources_;
};

std::string fixture(const std::string& name);
core::Data bytes(const std::string& text);

// Runs one parse on a thread of its own, as the parse driver does, and waits on the main
// loop until it has ended and its save is merged into the main context.
bool parseOnThread(const std::string& document);

// A rate list of the given records, each "<valutakurs>" element given whole.
std::string rateList(const std::vector<std::string>& records, const std::string& listTime = "10.01.2014 12:00");
std::string record(const std::string& iso, const std::string& code, const std::string& median,
                   const std::string& extra = "");

}  // namespace currencytest

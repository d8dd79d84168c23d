#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

namespace demo {

// The app's deployment settings (Resources/Settings.plist) as the demo server reads them:
// the texts by key, and the host names they give.
class DemoSettings {
public:
    static std::optional<DemoSettings> read(const std::string& path, std::string& error);
    explicit DemoSettings(std::map<std::string, std::string> texts) : texts_(std::move(texts)) {}

    std::optional<std::string> text(const std::string& key) const;
    // The host a setting names: its value when the key says it is a host ("...Host..."),
    // else the host of the address it holds.
    std::optional<std::string> host(const std::string& key) const;
    // Every host the settings name.
    std::set<std::string> hosts() const;

private:
    std::map<std::string, std::string> texts_;
};

}  // namespace demo

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/Value.h"

// The bank's remote quick-balance configuration: which app versions may use it, and how
// long a reply of each request kind may be served again.
class BizBalanceInAppConfig {
public:
    static constexpr const char* kConfigPath = "/portalfront/tuv_mob/config/tuv_version_control";
    static constexpr const char* kValidVersionsKey = "validVersions";

    enum Status : int { Listed = 0, NotListed = 1, Failed = 2 };

    // The status and the parsed body (none when the body was no JSON).
    using Completion = std::function<void(int status, const std::optional<core::Value>& config)>;

    // "https://<BankMobileHost><kConfigPath>".
    static std::string configURL();
    // Downloads and checks the configuration on a background queue and calls the
    // completion once on the main queue.
    static void fetchConfig(Completion completion);
    // The status for a downloaded body (nullopt: no body) and its parsed form.
    static int statusForBody(const std::optional<core::Data>& body, std::optional<core::Value>& config);

    // Seconds a reply of the kind stays fresh; 0 when the configuration or the key is missing.
    static std::int64_t timeoutForDownloadType(int type, const std::optional<core::Value>& config);
    // 0 when "validVersions" lists the app's short version, else 1.
    static int currentAppVersionIsValidForConfig(const core::Value& config);
    // Every key present and not null.
    static bool formatIsValidForConfig(const core::Value& config);

    // A number or a text of digits (optionally signed) as an integer; 0 otherwise.
    static std::int64_t integerValue(const core::Value* value);
};

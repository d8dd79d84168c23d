#pragma once

#include <string>

#include "core/Value.h"

namespace core {

// An error as a value: domain, code, user info and a localized description.
class Error {
public:
    Error() = default;
    Error(std::string domain, long code, Value::Dictionary userInfo = {});

    const std::string& domain() const { return domain_; }
    long code() const { return code_; }
    const Value::Dictionary& userInfo() const { return userInfo_; }
    // The user info's "NSLocalizedDescription" when present, else a text from domain and code.
    std::string localizedDescription() const;
    // "Error Domain=<domain> Code=<code> \"<description>\"" as the platform prints errors.
    std::string description() const;

    bool operator==(const Error& other) const = default;

    static constexpr const char* kLocalizedDescriptionKey = "NSLocalizedDescription";

private:
    std::string domain_;
    long code_ = 0;
    Value::Dictionary userInfo_;
};

}  // namespace core

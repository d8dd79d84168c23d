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
    // Errors of system calls: the code is the errno value.
    static constexpr const char* kPOSIXDomain = "NSPOSIXErrorDomain";
    static constexpr const char* kFilePathKey = "NSFilePath";
    static constexpr const char* kLineNumberKey = "NSLineNumber";

    // An error whose user info holds the given description.
    static Error make(std::string domain, long code, std::string description, Value::Dictionary userInfo = {});
    // A POSIX error from errno, described as "<what>: <strerror>", with the path in the user info.
    static Error posix(int errorNumber, const std::string& what, const std::string& path = {});

private:
    std::string domain_;
    long code_ = 0;
    Value::Dictionary userInfo_;
};

}  // namespace core

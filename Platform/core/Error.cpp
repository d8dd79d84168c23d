/*
 * Builds errors from a domain, a code and a user info dictionary and puts them into words; the
 * description is kept in the user info and looked up there on each request.
 */
#include "core/Error.h"

#include <cstring>

namespace core {

Error::Error(std::string domain, long code, Value::Dictionary userInfo)
    : domain_(std::move(domain)), code_(code), userInfo_(std::move(userInfo)) {}

Error Error::make(std::string domain, long code, std::string description, Value::Dictionary userInfo) {
    // Replaces any description already in the caller's user info.
    userInfo[kLocalizedDescriptionKey] = Value(std::move(description));
    return Error(std::move(domain), code, std::move(userInfo));
}

Error Error::posix(int errorNumber, const std::string& what, const std::string& path) {
    Value::Dictionary userInfo;
    if (!path.empty()) userInfo[kFilePathKey] = Value(path);
    std::string text = what.empty() ? std::string(std::strerror(errorNumber))
                                    : what + ": " + std::strerror(errorNumber);
    return make(kPOSIXDomain, errorNumber, std::move(text), std::move(userInfo));
}

std::string Error::localizedDescription() const {
    auto it = userInfo_.find(kLocalizedDescriptionKey);
    // An entry that is not a string counts as absent, so the text then comes from domain and code,
    // ending for example in "(NSPOSIXErrorDomain error 2.)".
    if (it != userInfo_.end() && it->second.asString()) return *it->second.asString();
    return "The operation couldn't be completed. (" + domain_ + " error " + std::to_string(code_) + ".)";
}

std::string Error::description() const {
    return "Error Domain=" + domain_ + " Code=" + std::to_string(code_) + " \"" + localizedDescription() + "\"";
}

}  // namespace core

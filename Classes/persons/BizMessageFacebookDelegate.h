#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/Error.h"
#include "core/Value.h"
#include "persons/APPerson.h"

namespace social {
class Request;
}

// What a finished Facebook request hands back: the friends list as cached persons, or the
// entry that matches a synchronised person (none when nothing matched).
struct BizMessageFacebookResult {
    std::optional<std::vector<std::shared_ptr<APPerson>>> persons;
    std::optional<core::Value::Dictionary> entry;
};

// The screen that waits for a sign-in or a request of the Facebook connection.
class BizMessageFacebookDelegate {
public:
    virtual ~BizMessageFacebookDelegate() = default;
    virtual void didFinishFacebookLogin() = 0;
    // Always without an error.
    virtual void didFailFacebookLoginWithError(const std::optional<core::Error>& error) = 0;
    virtual void didStartFacebookRequest(social::Request& /*request*/) {}
    virtual void didFailFacebookRequestWithError(const std::optional<core::Error>& /*error*/) {}
    virtual void didFinishFacebookRequestWithObject(const BizMessageFacebookResult& /*result*/) {}
};

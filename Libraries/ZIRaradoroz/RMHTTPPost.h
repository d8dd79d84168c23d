#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "RMHTTPPostDelegate.h"
#include "core/URL.h"
#include "core/Value.h"
#include "net/URLRequest.h"

// Sends fields and files as one multipart/form-data request and tells its delegate whether
// the server answered 200.
class RMHTTPPost {
public:
    static constexpr const char* kBoundary = "yttFXK60KJvB0Evu";

    // A text field; a file URL (sent as application/octet-stream under its last path
    // component); an image dictionary {"type": "image/jpg", "filename", "data"}; any other
    // value has no form part and is left out.
    using FormValue = std::variant<std::string, core::URL, core::Value>;
    using FormFields = std::map<std::string, FormValue>;

    const std::weak_ptr<RMHTTPPostDelegate>& delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<RMHTTPPostDelegate> delegate) { delegate_ = std::move(delegate); }

    // Builds the body (with the fixed boundary, or a fresh one when the fixed one occurs in the
    // data) and sends it. Blocks the calling thread.
    void postWithDict(const FormFields& fields, const std::optional<core::URL>& url);
    void sendHTTPPost(const net::URLRequest& request);

    // The body in the fields' key order; nullopt when the boundary occurs in a part's data or a
    // file cannot be read.
    static std::optional<core::Data> dataForPOSTWithDictionary(const FormFields& fields, const std::string& boundary);
    // A name for a part header: '"', CR and LF percent-encoded so that it cannot end the header.
    static std::string escapedHeaderName(const std::string& name);

private:
    std::weak_ptr<RMHTTPPostDelegate> delegate_;
};

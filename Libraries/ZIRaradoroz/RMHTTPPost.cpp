/*
 * Turns a map of form fields into a multipart/form-data body and posts it synchronously. partFor()
 * makes the headers and content of a field, and dataForPOSTWithDictionary() joins the parts with
 * delimiter lines. postWithDict() builds with the fixed boundary first, then with random ones if
 * that fails, and passes the request to sendHTTPPost(), which reports the outcome to the delegate.
 */
#include "RMHTTPPost.h"

#include <algorithm>

#include "core/FileManager.h"
#include "core/Format.h"
#include "core/Log.h"
#include "core/Random.h"
#include "net/URLConnection.h"

namespace {

// `headers` already ends with the blank line that divides it from the content, so the two are
// written back to back.
struct Part {
    std::string headers;
    core::Data content;
};

void append(core::Data& data, std::string_view text) { data.insert(data.end(), text.begin(), text.end()); }

bool contains(const core::Data& data, std::string_view needle) {
    return std::search(data.begin(), data.end(), needle.begin(), needle.end()) != data.end();
}

std::string disposition(const std::string& name, const std::string& fileName) {
    // Ends with a single CRLF, so the caller has to add a further header line and the blank line.
    return core::format("Content-Disposition: form-data; name=\"%@\"; filename=\"%@\"\r\n",
                        RMHTTPPost::escapedHeaderName(name), RMHTTPPost::escapedHeaderName(fileName));
}

std::string contentType(const std::string& type) {
    std::string clean;
    // A line break inside the value would begin a new header line, so CR and LF are dropped.
    for (char c : type)
        if (c != '\r' && c != '\n') clean += c;
    return clean;
}

// The headers and content of one field; nullopt for a value that has no part, an empty
// part with `failed` set when a file cannot be read.
std::optional<Part> partFor(const std::string& key, const RMHTTPPost::FormValue& value, bool& failed) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        Part part{core::format("Content-Disposition: form-data; name=\"%@\"\r\n\r\n", RMHTTPPost::escapedHeaderName(key)),
                  {}};
        append(part.content, *text);
        return part;
    }
    if (const auto* url = std::get_if<core::URL>(&value)) {
        if (!url->isFileURL()) return std::nullopt;
        auto bytes = core::FileManager::read(url->fileSystemPath());
        if (!bytes) {
            failed = true;
            return std::nullopt;
        }
        return Part{disposition(key, url->lastPathComponent()) + "Content-Type: application/octet-stream\r\n\r\n",
                    std::move(*bytes)};
    }
    const auto& other = std::get<core::Value>(value);
    const auto* image = other.asDictionary();
    if (!image || other.stringOr("type") != "image/jpg") return std::nullopt;
    const auto* data = other.find("data");
    Part part{disposition(key, other.stringOr("filename")) +
                  core::format("Content-Type: %@\r\n\r\n", contentType(other.stringOr("type"))),
              {}};
    // An image dictionary without data still gets its part, with empty content.
    if (data && data->asData()) part.content = *data->asData();
    return part;
}

std::string randomBoundary() {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string boundary;
    // The alphabet has 62 characters once its closing NUL is taken off, so byte 65 gives 65 % 62 =
    // 3, the letter 'D'. 24 bytes give 24 characters.
    for (auto byte : core::randomBytes(24)) boundary += alphabet[byte % (sizeof alphabet - 1)];
    return boundary;
}

}  // namespace

std::string RMHTTPPost::escapedHeaderName(const std::string& name) {
    std::string escaped;
    for (char c : name) {
        switch (c) {
            case '"': escaped += "%22"; break;
            case '\r': escaped += "%0D"; break;
            case '\n': escaped += "%0A"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

std::optional<core::Data> RMHTTPPost::dataForPOSTWithDictionary(const FormFields& fields, const std::string& boundary) {
    const std::string delimiter = "--" + boundary;
    core::Data body;
    for (const auto& [key, value] : fields) {
        // partFor() returns nullopt both for an unreadable file and for a value without a part;
        // `failed` tells them apart. The first gives up the whole body, the second skips just this
        // field.
        bool failed = false;
        auto part = partFor(key, value, failed);
        if (failed) return std::nullopt;
        if (!part) continue;
        // The search is for the two dashes and the boundary together, as only that sequence could
        // be taken for a delimiter.
        if (contains(part->content, delimiter)) return std::nullopt;
        append(body, delimiter + "\r\n");
        append(body, part->headers);
        body.insert(body.end(), part->content.begin(), part->content.end());
        append(body, "\r\n");
    }
    // The closing delimiter carries two more dashes. With no parts at all, the body is this line
    // alone.
    append(body, delimiter + "--\r\n");
    return body;
}

void RMHTTPPost::postWithDict(const FormFields& fields, const std::optional<core::URL>& url) {
    std::string boundary = kBoundary;
    auto body = dataForPOSTWithDictionary(fields, boundary);
    // Up to four more tries. A new boundary cures a clash with the data, but a file that stays
    // unreadable uses up all the tries and leaves the body empty.
    for (int attempt = 0; !body && attempt < 4; ++attempt) {
        boundary = randomBoundary();
        body = dataForPOSTWithDictionary(fields, boundary);
    }
    net::URLRequest request;
    request.setURL(url);
    request.setMethod(net::HTTPMethod::Post);
    // `boundary` holds the value of the last try, so the header names the same boundary as the
    // body.
    request.setValueForHTTPHeaderField(core::format("multipart/form-data; boundary=%@", boundary), "Content-Type");
    if (body) request.setBody(std::move(*body));
    else request.setURL(std::nullopt);  // no body could be built: the post fails
    sendHTTPPost(request);
}

void RMHTTPPost::sendHTTPPost(const net::URLRequest& request) {
    const auto result = net::URLConnection::sendSynchronousRequest(request);
    const int status = result.statusCode();
    core::Log::write(core::format("Post statuscode: %d", status));
    // Locked after the blocking request, so a delegate that went away in the meantime is not
    // called.
    auto delegate = delegate_.lock();
    if (!delegate) return;
    // Success is exactly 200; other 2xx answers such as 201 or 204 count as failed.
    if (status == 200) delegate->postSuccess();
    else delegate->postFailed();
}

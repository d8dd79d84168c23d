#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace core {

// An absolute URL (RFC 3986), or a file URL. parse() answers nullopt for text that
// does not parse (spaces, a missing scheme, a bad port, ...).
class URL {
public:
    struct QueryItem {
        std::string name;
        std::optional<std::string> value;  // nullopt for "?flag" without "="
        bool operator==(const QueryItem&) const = default;
    };

    static std::optional<URL> parse(const std::string& text);
    static std::optional<URL> parse(const std::string& text, const URL& base);  // relative reference
    static URL fileURL(const std::string& path);

    const std::string& absoluteString() const { return text_; }
    std::string scheme() const;  // lower case
    std::string host() const;
    std::optional<int> port() const;
    std::string user() const;
    std::string password() const;
    std::string path() const;  // percent-decoded
    std::string percentEncodedPath() const;
    std::optional<std::string> query() const;
    std::optional<std::string> fragment() const;
    std::vector<QueryItem> queryItems() const;  // names and values percent-decoded, '+' kept
    std::string lastPathComponent() const;
    std::string pathExtension() const;
    bool isFileURL() const;
    // For a file URL: the file system path.
    std::string fileSystemPath() const;

    bool operator==(const URL& other) const { return text_ == other.text_; }

private:
    std::string text_;
    struct Parts {
        std::string scheme, user, password, host, path, query, fragment;
        std::optional<int> port;
        bool hasQuery = false, hasFragment = false, hasAuthority = false;
    } parts_;
};

}  // namespace core

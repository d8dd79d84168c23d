// Input: a URL-choice byte, then Set-Cookie values, one a line. Each value is parsed alone
// and as a date; all of them go through an in-memory storage, which then answers the URL.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/Date.h"
#include "core/URL.h"
#include "net/HTTPCookie.h"
#include "net/HTTPCookieStorage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static const char* urls[] = {"https://www.bank.example/a/b/c", "http://bank.example", "https://10.0.0.1/x/",
                                 "http://[::1]:8080/", "https://sub.www.bank.example/a"};
    const auto url = core::URL::parse(urls[data[0] % 5]);
    if (!url) return 0;
    const core::Date now(1.4e9);
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    net::URLResponse::HeaderLines lines;
    while (!text.empty()) {
        auto newline = text.find('\n');
        std::string field(text.substr(0, newline));
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        net::parseCookieDate(field);
        if (auto cookie = net::HTTPCookie::parseSetCookie(field, *url, now)) {
            if (!cookie->matches(*url) && cookie->domain == url->host() && cookie->path == "/" && !cookie->secure)
                std::abort();
        }
        lines.emplace_back("Set-Cookie", field);
    }
    net::HTTPCookieStorage storage("");
    storage.setCookiesFromHeaderLines(lines, *url);
    net::HTTPCookieStorage::requestHeaderFields(storage.cookiesForURL(*url));
    return 0;
}

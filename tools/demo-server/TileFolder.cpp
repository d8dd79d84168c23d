/*
 * Turns the path of a tile request into a file name relative to the tiles folder, and gives the
 * URL pattern that leads to such paths. fileFor takes off the prefix and the extension, then
 * accepts exactly three numbers.
 */
#include "demo-server/TileFolder.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace demo {

namespace {

// Nine digits keep a number below the limit of a 32-bit int.
constexpr std::size_t kMaxDigits = 9;
constexpr const char* kExtension = ".png";

bool isNumber(const std::string& text) {
    return !text.empty() && text.size() <= kMaxDigits &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

bool TileFolder::isTilePath(const std::string& path) { return path.rfind(kPathPrefix, 0) == 0; }

std::optional<std::string> TileFolder::fileFor(const std::string& path) {
    if (!isTilePath(path)) return std::nullopt;
    std::string rest = path.substr(std::string(kPathPrefix).size());
    const std::string extension = kExtension;
    // The length is compared first, so the subtraction cannot wrap below zero.
    if (rest.size() <= extension.size() || rest.compare(rest.size() - extension.size(), extension.size(), extension) != 0)
        return std::nullopt;
    rest.erase(rest.size() - extension.size());
    std::vector<std::string> parts;
    // "3/4/5" gives three parts. "3//5" also gives three, but the empty one fails isNumber, as
    // ".." would.
    for (std::size_t start = 0;;) {
        const std::size_t slash = rest.find('/', start);
        parts.push_back(rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    if (parts.size() != 3 || !std::all_of(parts.begin(), parts.end(), isNumber)) return std::nullopt;
    return parts[0] + "/" + parts[1] + "/" + parts[2] + extension;
}

std::string TileFolder::urlTemplate(int port) {
    return "https://127.0.0.1:" + std::to_string(port) + kPathPrefix + "{z}/{x}/{y}" + kExtension;
}

}  // namespace demo

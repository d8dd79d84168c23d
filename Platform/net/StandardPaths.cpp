#include "net/StandardPaths.h"

#include <cstdlib>

namespace net {

namespace {
std::string dataHome() {
    if (const char* home = std::getenv("SOLVRA_HOME")) return std::string(home) + "/data";
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/solvra";
    const char* user = std::getenv("HOME");
    return std::string(user ? user : ".") + "/.local/share/solvra";
}
}  // namespace

std::string cookiesFilePath() { return dataHome() + "/Library/Cookies/Cookies.json"; }

}  // namespace net

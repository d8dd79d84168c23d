#pragma once

#include <string>

namespace net {

// Library/Cookies/Cookies.json under the standard folders (read on every call).
std::string cookiesFilePath();

}  // namespace net

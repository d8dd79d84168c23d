#pragma once

#include <string>

namespace net {

// Library/Cookies/Cookies.json under the standard folders.
std::string cookiesFilePath();

}  // namespace net

// A fuzzed format string with a fixed set of arguments of every kind.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/Decimal.h"
#include "core/Format.h"
#include "core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The initialiser runs on the first input only and silences the log for all later ones.
    static const bool quiet = [] {
        core::Log::setSink([](core::LogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;
    // Used first without arguments, then with eight. One of these is a string holding specifiers
    // itself.
    const std::string_view format(reinterpret_cast<const char*>(data), size);
    (void)core::format(format);
    (void)core::format(format, "\u00e6\u00f8\u00e5", -42, 3.5, core::Decimal(-7), 18446744073709551615ull,
                       std::string("%@ %d %n"), -0.0, core::Decimal::notANumber());
    return 0;
}

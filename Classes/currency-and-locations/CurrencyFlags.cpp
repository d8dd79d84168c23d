/*
 * Builds a flag's file name from a currency code and looks the image up by that name. The three
 * lookups share one helper, which tests the code first, so a refused code gives null without a
 * lookup.
 */
#include "currency-and-locations/CurrencyFlags.h"

#include <algorithm>

#include "core/CaseMapping.h"
#include "core/Format.h"
#include "ui/NamedImages.h"

namespace {

std::shared_ptr<gfx::Image> named(const char* format, const std::string& code) {
    if (!CurrencyFlags::isPlainCode(code)) return nullptr;
    return ui::NamedImages::image(core::format(format, code));
}

}  // namespace

bool CurrencyFlags::isPlainCode(const std::string& code) {
    return (code.size() == 2 || code.size() == 3) &&
           std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

std::shared_ptr<gfx::Image> CurrencyFlags::flag(const std::string& code) { return named("%@_32.png", code); }

// Upper-casing comes before the test, so "eur" finds EUR_32.png here while flag() refuses it.
std::shared_ptr<gfx::Image> CurrencyFlags::largeFlag(const std::string& iso) { return named("%@_32.png", core::uppercase(iso)); }

std::shared_ptr<gfx::Image> CurrencyFlags::smallFlag(const std::string& iso) { return named("%@_16.png", core::uppercase(iso)); }

/*
 * Decides whether an edit of the e-mail or phone field is taken, without changing the text itself.
 * A backspace passes at once; otherwise the text is built as it would become, checked against the
 * field's rules, and then the replacement is checked for allowed characters.
 */
#include "persons/PersonEditFieldFilter.h"

#include <algorithm>
#include <string_view>

#include "core/Trimming.h"
#include "core/UTF16.h"

namespace {

// Char32_t elements make æ, ø and å one element each, to match the code points that trimming hands
// over.
constexpr std::u32string_view kEmailCharacters =
    U"abcdefghijklmnopqrstuvwxyzæøåABCDEFGHIJKLMNOPQRSTUVWXYZÆØÅ1234567890.!#$%&'*+-/=?^_`{|}~@";

bool isBackspace(core::Range range, const std::string& replacement) {
    return range.length == 1 && replacement.empty();
}

// The replacement keeps something once disallowed characters are stripped from its ends.
bool keepsAllowed(const std::string& replacement, std::u32string_view allowed) {
    return !core::trimCharacters(replacement, [allowed](char32_t c) {
                return allowed.find(c) == std::u32string_view::npos;
            }).empty();
}

}  // namespace

bool PersonEditFieldFilter::shouldChangeEmail(const std::string& text, core::Range range,
                                              const std::string& replacement) {
    if (isBackspace(range, replacement)) return true;
    const std::string result = core::replaceCharactersInRange(text, core::clampRange(text, range), replacement);
    // Judged only when the replacement brings a dot, so a double dot already in the text does not
    // block other typing. A dot typed after "a." gives "a.." and is refused.
    if (replacement.find('.') != std::string::npos && result.find("..") != std::string::npos) return false;
    if (replacement.find('@') != std::string::npos && std::count(result.begin(), result.end(), '@') > 1) return false;
    return keepsAllowed(replacement, kEmailCharacters);
}

bool PersonEditFieldFilter::shouldChangePhone(const std::string& text, core::Range range,
                                              const std::string& replacement) {
    if (isBackspace(range, replacement)) return true;
    const std::string result = core::replaceCharactersInRange(text, core::clampRange(text, range), replacement);
    // Blanks are free but a "+" counts: "+47 12345678" uses 11 of the 15.
    const auto digits = static_cast<std::size_t>(std::count_if(result.begin(), result.end(), [](char c) { return c != ' '; }));
    if (digits > kMaxPhoneCharacters) return false;
    // The search starts at index 1, so a leading "+" passes, while a second one typed before "+47"
    // gives "++47" and is refused.
    if (result.find('+', 1) != std::string::npos) return false;
    return keepsAllowed(replacement, range.location == 0 ? U"0123456789+ " : U"0123456789 ");
}

/*
 * Turns the bytes of a string table into a map from key to text, or into an error that describes
 * the first problem. The bytes are first decoded to UTF-8 according to their byte order mark, and
 * the parser then works on that decoded text alone. The parser is a recursive descent over a
 * single cursor: the entry loop calls the token reader, which calls the quoted text and escape
 * readers. A failure records its message and line in the parser and travels up as an empty
 * optional. Parsing stops there, so no partial table is returned.
 */
#include "core/StringTable.h"

#include <unicode/ustring.h>

#include <cstdint>
#include <vector>

#include "core/UTF8Validation.h"

namespace core {

namespace {

// A line of 0 means that no line is known, as for decoding failures, and the user info then stays
// empty.
Error makeError(const std::string& text, long line) {
    Value::Dictionary userInfo;
    if (line > 0) userInfo[Error::kLineNumberKey] = Value(static_cast<long long>(line));
    return Error::make(StringTable::kErrorDomain, StringTable::MalformedInput, text, std::move(userInfo));
}

// The file's text as UTF-8, decoded after its byte order mark.
std::optional<std::string> decode(std::string_view bytes, std::string& problem) {
    // The cast to unsigned matters where char is signed: 0xFF would otherwise compare as -1 and
    // spoil the shifts below.
    auto byteAt = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    bool littleEndian = bytes.size() >= 2 && byteAt(0) == 0xFF && byteAt(1) == 0xFE;
    bool bigEndian = bytes.size() >= 2 && byteAt(0) == 0xFE && byteAt(1) == 0xFF;
    // Without a UTF-16 mark the bytes must be UTF-8, whose own mark is optional and is removed so
    // that it does not become part of the first key.
    if (!littleEndian && !bigEndian) {
        if (bytes.size() >= 3 && byteAt(0) == 0xEF && byteAt(1) == 0xBB && byteAt(2) == 0xBF) bytes.remove_prefix(3);
        if (!isValidUtf8(bytes)) {
            problem = "the file is not valid UTF-8";
            return std::nullopt;
        }
        return std::string(bytes);
    }
    if (bytes.size() % 2 != 0) {
        problem = "the UTF-16 file has an odd number of bytes";
        return std::nullopt;
    }
    std::vector<UChar> units;
    units.reserve(bytes.size() / 2);
    // Starts at 2 to leave out the byte order mark. The bytes FF FE 41 00 give the single unit
    // 0x0041.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
        units.push_back(littleEndian ? static_cast<UChar>(byteAt(i) | (byteAt(i + 1) << 8))
                                     : static_cast<UChar>((byteAt(i) << 8) | byteAt(i + 1)));
    }
    // A file that holds only the mark is an empty text, not an error.
    if (units.empty()) return std::string();
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    // The first call has no buffer and only measures the length. ICU reports
    // U_BUFFER_OVERFLOW_ERROR for this, so that status is expected, while other failures mean bad
    // input such as an unpaired surrogate.
    u_strToUTF8(nullptr, 0, &length, units.data(), static_cast<int32_t>(units.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) {
        problem = "the file is not valid UTF-16";
        return std::nullopt;
    }
    std::string text(static_cast<size_t>(length), '\0');
    // ICU functions return at once when the status already holds a failure, so it must be reset
    // before the second call.
    status = U_ZERO_ERROR;
    // The buffer has no room for a terminator. ICU reports that as a warning, which U_FAILURE does
    // not count.
    u_strToUTF8(text.data(), length, nullptr, units.data(), static_cast<int32_t>(units.size()), &status);
    if (U_FAILURE(status)) {
        problem = "the file is not valid UTF-16";
        return std::nullopt;
    }
    return text;
}

// Writes one to four bytes by the size of the code point. U+00E9 takes the second branch: 0xC0 | 3
// and 0x80 | 0x29 give C3 A9. Surrogates are not checked here, so callers must replace them first.
void appendUtf8(std::uint32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// The character must have passed isHex; anything that is not a digit or a lower-case letter is
// taken as A to F.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

bool isWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           c == '+' || c == '/' || c == ':' || c == '.' || c == '-';
}

// Keeps a view of the text, which must outlive the parser. The problem and line are meaningful
// only after entries() has returned nothing.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    // Reads entries until only white space and comments remain, so an empty text gives an empty
    // table. Each entry needs its ';', including the last one.
    std::optional<StringTable::Entries> entries() {
        StringTable::Entries entries;
        while (true) {
            if (!skipTrivia()) return std::nullopt;
            if (atEnd()) return entries;
            auto key = token("a key");
            if (!key) return std::nullopt;
            if (!skipTrivia()) return std::nullopt;
            std::string value;
            if (peek() == '=') {
                ++position_;
                if (!skipTrivia()) return std::nullopt;
                auto text = token("a text after '='");
                if (!text) return std::nullopt;
                value = std::move(*text);
                if (!skipTrivia()) return std::nullopt;
            } else {
                value = *key;
            }
            // At the end of the text peek() gives '\0', so a missing last semicolon is reported
            // here too. The key is moved from only after this message can no longer need it.
            if (peek() != ';') return fail("expected ';' after the entry for \"" + *key + "\"");
            ++position_;
            entries.insert_or_assign(std::move(*key), std::move(value));
        }
    }

    const std::string& problem() const { return problem_; }
    long line() const { return line_; }

private:
    bool atEnd() const { return position_ >= text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[position_]; }

    std::nullopt_t fail(std::string problem) {
        problem_ = std::move(problem);
        line_ = 1;
        for (size_t i = 0; i < position_ && i < text_.size(); ++i) {
            if (text_[i] == '\n') ++line_;
        }
        return std::nullopt;
    }

    // Returns false only for an unclosed block comment. The cursor then still stands at its
    // opening, so the reported line is where the comment starts, not the end of the text.
    bool skipTrivia() {
        while (!atEnd()) {
            char c = text_[position_];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
                ++position_;
            } else if (text_.substr(position_, 2) == "//") {
                size_t end = text_.find('\n', position_);
                position_ = end == std::string_view::npos ? text_.size() : end + 1;
            } else if (text_.substr(position_, 2) == "/*") {
                size_t end = text_.find("*/", position_ + 2);
                if (end == std::string_view::npos) {
                    fail("a comment is not closed");
                    return false;
                }
                position_ = end + 2;
            } else {
                return true;
            }
        }
        return true;
    }

    // Expects the cursor on the first character of the token. Since '/' is a word character,
    // comments must have been skipped before this call, or "//" would be read as a word.
    std::optional<std::string> token(const std::string& what) {
        if (peek() == '"') return quoted();
        size_t start = position_;
        while (!atEnd() && isWordCharacter(text_[position_])) ++position_;
        if (position_ == start) return fail("expected " + what);
        return std::string(text_.substr(start, position_ - start));
    }

    // Copies bytes unchanged apart from escapes, so a quoted text may span lines and hold UTF-8.
    // An unclosed one is reported at the end of the text, where the cursor has arrived.
    std::optional<std::string> quoted() {
        ++position_;
        std::string out;
        while (true) {
            if (atEnd()) return fail("a quoted text is not closed");
            char c = text_[position_++];
            if (c == '"') return out;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (atEnd()) return fail("a quoted text is not closed");
            char escape = text_[position_++];
            switch (escape) {
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                case 'a': out += '\a'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'v': out += '\v'; break;
                case 'U':
                case 'u': unicodeEscape(out); break;
                default:
                    if (escape >= '0' && escape <= '7') {
                        octalEscape(escape, out);
                    } else {
                        out += escape;  // \" \\ \' and any other character stand for themselves
                    }
            }
        }
    }

    // Takes up to four digits and stops early at any other character; with no digit at all the
    // result is 0.
    std::uint32_t hexUnit() {
        std::uint32_t unit = 0;
        for (int k = 0; k < 4 && !atEnd() && isHex(text_[position_]); ++k) {
            unit = unit * 16 + static_cast<std::uint32_t>(hexValue(text_[position_++]));
        }
        return unit;
    }

    // Joins two escapes that form a surrogate pair into one code point. For \UD83D\UDE00 the sum
    // is 0x10000 + 0xF400 + 0x200 = 0x1F600, written as one four-byte sequence.
    void unicodeEscape(std::string& out) {
        std::uint32_t unit = hexUnit();
        if (unit >= 0xD800 && unit <= 0xDBFF && text_.substr(position_, 2).size() == 2 &&
            text_[position_] == '\\' && (text_[position_ + 1] == 'U' || text_[position_ + 1] == 'u')) {
            size_t saved = position_;
            position_ += 2;
            std::uint32_t low = hexUnit();
            if (low >= 0xDC00 && low <= 0xDFFF) {
                appendUtf8(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), out);
                return;
            }
            // The second escape was not a low surrogate, so the cursor goes back to its backslash
            // and quoted() reads it as an escape of its own.
            position_ = saved;
        }
        if (unit >= 0xD800 && unit <= 0xDFFF) unit = 0xFFFD;  // a lone surrogate
        appendUtf8(unit, out);
    }

    // Reads at most three digits, counting the one already consumed. The value is a code point,
    // not a raw byte: \351 is 233, so U+00E9 is written as two bytes.
    void octalEscape(char first, std::string& out) {
        std::uint32_t value = static_cast<std::uint32_t>(first - '0');
        for (int k = 0; k < 2 && !atEnd() && text_[position_] >= '0' && text_[position_] <= '7'; ++k) {
            value = value * 8 + static_cast<std::uint32_t>(text_[position_++] - '0');
        }
        appendUtf8(value, out);
    }

    std::string_view text_;
    size_t position_ = 0;
    std::string problem_;
    long line_ = 0;
};

}  // namespace

Result<StringTable::Entries> StringTable::parse(std::string_view bytes) {
    std::string problem;
    auto text = decode(bytes, problem);
    if (!text) return makeError("malformed string table: " + problem, 0);
    // The decoded text stays in this function for as long as the parser views it. The entries own
    // their strings and can be returned.
    Parser parser(*text);
    auto entries = parser.entries();
    if (!entries) {
        return makeError("malformed string table: " + parser.problem() + " (line " + std::to_string(parser.line()) + ")",
                         parser.line());
    }
    return std::move(*entries);
}

}  // namespace core

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace contacts {

// Splits vCard text into logical content lines: CRLF, LF or CR ends a line, a line that
// starts with a blank or a tab continues the one before (folding), and a quoted-printable
// value that ends in "=" continues on the next line (a soft break). A logical line longer
// than the limit is cut at the limit and flagged.
class VCardLexer {
public:
    static constexpr std::size_t kMaxLineBytes = 512 * 1024;

    struct Line {
        std::string text;
        bool tooLong = false;
    };

    explicit VCardLexer(std::string_view input, std::size_t maxLineBytes = kMaxLineBytes);

    std::optional<Line> next();

private:
    std::optional<std::string_view> nextPhysicalLine();
    std::optional<std::string_view> peekPhysicalLine();
    void append(Line& line, std::string_view text) const;
    bool continuesWithSoftBreak(const Line& line, std::string_view following);

    std::string_view input_;
    std::size_t position_ = 0;
    std::size_t maxLineBytes_;
    // Whether the line being built carries a quoted-printable value; unknown until its
    // name and parameters have been seen.
    std::optional<bool> quotedPrintable_;
    std::size_t colonSearchFrom_ = 0;
};

}  // namespace contacts

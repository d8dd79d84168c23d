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

    // 3.0 and 4.0 unfold by dropping the line break and the blank after it. 2.1 folds
    // at white space, which stays; and its Base64 values may also go on over lines
    // without a leading blank, up to the blank line that ends them.
    enum class Folding { Modern, Version21 };

    struct Line {
        std::string text;
        bool tooLong = false;
    };

    explicit VCardLexer(std::string_view input, std::size_t maxLineBytes = kMaxLineBytes);

    std::optional<Line> next();
    // For the lines after the next one read; the card's VERSION line decides.
    void setFolding(Folding folding) { folding_ = folding; }

private:
    std::optional<std::string_view> nextPhysicalLine();
    std::optional<std::string_view> peekPhysicalLine();
    void append(Line& line, std::string_view text) const;
    bool continuesWithSoftBreak(const Line& line, std::string_view following);
    bool continuesBase64(const Line& line, std::string_view following);
    // The line's ENCODING in upper case once its parameters have been seen.
    const std::optional<std::string>& encoding(const Line& line);

    std::string_view input_;
    std::size_t position_ = 0;
    std::size_t maxLineBytes_;
    Folding folding_ = Folding::Modern;
    // The encoding of the line being built; unknown until its name and parameters have
    // been seen.
    std::optional<std::string> encoding_;
    std::size_t colonSearchFrom_ = 0;
};

}  // namespace contacts

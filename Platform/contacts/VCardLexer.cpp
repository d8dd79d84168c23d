/*
 * Walks once through the input and joins physical lines into logical ones. For each logical line,
 * next() takes the first non-blank physical line, then peeks at the following one and consumes it
 * only if it continues the value. Whether it does can depend on the line's encoding, which is
 * worked out from the parameters gathered so far and cached until the next logical line. The
 * folding mode persists between calls, so the caller has to set it as soon as it has read the
 * card's version. The input is only viewed and must outlive the lexer.
 */
#include "contacts/VCardLexer.h"

#include <algorithm>

#include "contacts/VCardProperty.h"
#include "contacts/VCardText.h"

namespace contacts {

VCardLexer::VCardLexer(std::string_view input, std::size_t maxLineBytes)
    : input_(input), maxLineBytes_(maxLineBytes) {}

// Leaves the position alone. A blank line comes back as an empty view, and nullopt means the end
// of the input.
std::optional<std::string_view> VCardLexer::peekPhysicalLine() {
    if (position_ >= input_.size()) return std::nullopt;
    std::size_t end = input_.find_first_of("\r\n", position_);
    if (end == std::string_view::npos) end = input_.size();
    return input_.substr(position_, end - position_);
}

std::optional<std::string_view> VCardLexer::nextPhysicalLine() {
    auto line = peekPhysicalLine();
    if (!line) return std::nullopt;
    position_ += line->size();
    // Taking an optional CR and then an optional LF makes CRLF a single break; otherwise each CRLF
    // would leave a blank line behind, which ends a 2.1 Base64 value.
    if (position_ < input_.size() && input_[position_] == '\r') ++position_;
    if (position_ < input_.size() && input_[position_] == '\n') ++position_;
    return line;
}

void VCardLexer::append(Line& line, std::string_view text) const {
    if (line.tooLong) return;
    // The text never grows past the limit, so the subtraction below cannot wrap. With a limit of
    // 10 and 8 bytes held, 5 more add 2 and set the flag; exactly 2 more fit without it.
    if (line.text.size() + text.size() > maxLineBytes_) {
        line.text.append(text.substr(0, maxLineBytes_ - line.text.size()));
        line.tooLong = true;
        return;
    }
    line.text.append(text);
}

const std::optional<std::string>& VCardLexer::encoding(const Line& line) {
    if (!encoding_) {
        // The encodings belong to 2.1, where parameter values are never quoted, so the
        // first colon ends the parameters. The search resumes where it stopped.
        std::size_t colon = line.text.find(':', colonSearchFrom_);
        if (colon == std::string::npos) {
            // Remembering the end keeps a line folded many times from being searched from its
            // start at each fold.
            colonSearchFrom_ = line.text.size();
            return encoding_;
        }
        // Only the part up to the colon is parsed, which spares copying a long value. A line that
        // does not parse gets an empty encoding, so the question counts as settled.
        auto property = VCardProperty::parse(std::string_view(line.text).substr(0, colon + 1));
        encoding_ = property ? property->encoding() : std::string();
    }
    return encoding_;
}

bool VCardLexer::continuesWithSoftBreak(const Line& line, std::string_view following) {
    // The last character of a cut line is where the limit fell, not where the writer ended the
    // line, so a "=" there says nothing.
    if (line.tooLong || line.text.empty() || line.text.back() != '=') return false;
    if (encoding(line) != "QUOTED-PRINTABLE") return false;
    // A broken writer's last soft break must not swallow the end of the card.
    return !vcardtext::equalsIgnoringCase(vcardtext::trimmed(following), "END:VCARD");
}

bool VCardLexer::continuesBase64(const Line& line, std::string_view following) {
    // An empty line ends the value, and outside 2.1 a continuation needs its leading blank.
    if (folding_ != Folding::Version21 || following.empty()) return false;
    const auto& lineEncoding = encoding(line);
    if (lineEncoding != "BASE64" && lineEncoding != "B") return false;
    // Only Base64 goes on; a property line (it has a colon) ends the value as well.
    return std::all_of(following.begin(), following.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
               c == '/' || c == '=' || c == ' ' || c == '\t';
    });
}

std::optional<VCardLexer::Line> VCardLexer::next() {
    std::optional<std::string_view> first;
    // Blank lines between properties carry nothing.
    while ((first = nextPhysicalLine()) && first->empty()) {
    }
    if (!first) return std::nullopt;

    Line line;
    // The cache describes the previous logical line and would give this one the wrong encoding.
    encoding_.reset();
    colonSearchFrom_ = 0;
    append(line, *first);
    while (auto following = peekPhysicalLine()) {
        // Tested before folding, because a blank that starts the line after a soft break is part
        // of the value and must stay.
        if (continuesWithSoftBreak(line, *following)) {
            line.text.pop_back();
            append(line, *following);
        } else if (!following->empty() && (following->front() == ' ' || following->front() == '\t')) {
            // "NOTE:ab" followed by " cd" becomes "NOTE:abcd" in modern folding and "NOTE:ab cd"
            // in 2.1.
            append(line, folding_ == Folding::Version21 ? *following : following->substr(1));
        } else if (continuesBase64(line, *following)) {
            append(line, *following);
        } else {
            break;
        }
        // Reached also when the line is already too long, so its remaining folded pieces are
        // consumed instead of turning up as lines of their own.
        nextPhysicalLine();
    }
    return line;
}

}  // namespace contacts

#include "contacts/VCardLexer.h"

#include "contacts/VCardText.h"

namespace contacts {

VCardLexer::VCardLexer(std::string_view input, std::size_t maxLineBytes)
    : input_(input), maxLineBytes_(maxLineBytes) {}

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
    if (position_ < input_.size() && input_[position_] == '\r') ++position_;
    if (position_ < input_.size() && input_[position_] == '\n') ++position_;
    return line;
}

void VCardLexer::append(Line& line, std::string_view text) const {
    if (line.tooLong) return;
    if (line.text.size() + text.size() > maxLineBytes_) {
        line.text.append(text.substr(0, maxLineBytes_ - line.text.size()));
        line.tooLong = true;
        return;
    }
    line.text.append(text);
}

bool VCardLexer::continuesWithSoftBreak(const Line& line, std::string_view following) {
    if (line.tooLong || line.text.empty() || line.text.back() != '=') return false;
    if (!quotedPrintable_) {
        // Quoted-printable belongs to 2.1, where parameter values are never quoted, so the
        // first colon ends the parameters. The search resumes where it stopped.
        std::size_t colon = line.text.find(':', colonSearchFrom_);
        if (colon == std::string::npos) {
            colonSearchFrom_ = line.text.size();
            return false;
        }
        quotedPrintable_ = vcardtext::containsIgnoringCase(std::string_view(line.text).substr(0, colon),
                                                           "QUOTED-PRINTABLE");
    }
    if (!*quotedPrintable_) return false;
    // A broken writer's last soft break must not swallow the end of the card.
    return !vcardtext::equalsIgnoringCase(vcardtext::trimmed(following), "END:VCARD");
}

std::optional<VCardLexer::Line> VCardLexer::next() {
    std::optional<std::string_view> first;
    // Blank lines between properties carry nothing.
    while ((first = nextPhysicalLine()) && first->empty()) {
    }
    if (!first) return std::nullopt;

    Line line;
    quotedPrintable_.reset();
    colonSearchFrom_ = 0;
    append(line, *first);
    while (auto following = peekPhysicalLine()) {
        if (continuesWithSoftBreak(line, *following)) {
            line.text.pop_back();
            append(line, *following);
        } else if (!following->empty() && (following->front() == ' ' || following->front() == '\t')) {
            append(line, following->substr(1));
        } else {
            break;
        }
        nextPhysicalLine();
    }
    return line;
}

}  // namespace contacts

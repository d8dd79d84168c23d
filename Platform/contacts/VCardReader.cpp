#include "contacts/VCardReader.h"

#include <algorithm>
#include <optional>

#include "contacts/VCardEncoding.h"
#include "contacts/VCardLexer.h"
#include "contacts/VCardProperty.h"
#include "contacts/VCardText.h"

namespace contacts {

namespace {

// A character-set name fit for a log line.
std::string printableName(std::string_view name) {
    std::string result;
    for (char c : name.substr(0, 40)) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.';
        result.push_back(plain ? c : '?');
    }
    return result;
}

std::string phoneLabel(const VCardProperty& property) {
    auto types = property.types();
    auto has = [&](const char* type) { return std::find(types.begin(), types.end(), type) != types.end(); };
    if (has("cell") || has("mobile")) return labels::kMobile;
    if (has("fax")) return labels::kFax;
    if (has("pager")) return labels::kPager;
    if (has("main")) return labels::kMain;
    if (has("home")) return labels::kHome;
    if (has("work")) return labels::kWork;
    return labels::kOther;
}

std::string emailLabel(const VCardProperty& property) {
    if (property.hasType("home")) return labels::kHome;
    if (property.hasType("work")) return labels::kWork;
    return labels::kOther;
}

// Builds one person from the properties of one card.
class CardBuilder {
public:
    // False (with the reason) when the card cannot be read.
    bool add(const VCardProperty& property, std::string& problem) {
        const std::string& name = property.name;
        if (name == "N" || name == "FN" || name == "NICKNAME" || name == "TEL" || name == "EMAIL") {
            auto text = decodedText(property, problem);
            if (!text) return false;
            addText(property, *text);
        } else if (name == "PHOTO") {
            addPhoto(property);
        }
        return true;
    }

    Person finish() {
        // Without a structured name the formatted one is what the card calls the person.
        if (person_.firstName.empty() && person_.lastName.empty()) person_.firstName = formattedName_;
        return std::move(person_);
    }

private:
    static std::optional<std::string> decodedText(const VCardProperty& property, std::string& problem) {
        std::string bytes = property.value;
        if (property.encoding() == "QUOTED-PRINTABLE") bytes = vcardencoding::decodeQuotedPrintable(bytes);
        std::string charset = property.charset();
        if (charset.empty()) return vcardencoding::guessToUtf8(bytes);
        auto converted = vcardencoding::toUtf8(bytes, charset);
        if (!converted) problem = "unknown character set \"" + printableName(charset) + "\"";
        return converted;
    }

    void addText(const VCardProperty& property, const std::string& text) {
        const std::string& name = property.name;
        if (name == "N") {
            auto parts = vcardtext::splitUnescaped(text, ';');
            person_.lastName = std::string(vcardtext::trimmed(vcardtext::unescape(parts[0])));
            if (parts.size() > 1) person_.firstName = std::string(vcardtext::trimmed(vcardtext::unescape(parts[1])));
        } else if (name == "FN") {
            formattedName_ = std::string(vcardtext::trimmed(vcardtext::unescape(text)));
        } else if (name == "NICKNAME") {
            if (person_.nickname.empty()) {
                person_.nickname = std::string(vcardtext::trimmed(vcardtext::unescape(vcardtext::splitUnescaped(text, ',')[0])));
            }
        } else if (name == "TEL") {
            std::string number(vcardtext::trimmed(vcardtext::unescape(text)));
            if (vcardtext::startsWithIgnoringCase(number, "tel:")) number.erase(0, 4);
            if (!number.empty()) person_.phoneNumbers.push_back({phoneLabel(property), number});
        } else if (name == "EMAIL") {
            std::string address(vcardtext::trimmed(vcardtext::unescape(text)));
            if (vcardtext::startsWithIgnoringCase(address, "mailto:")) address.erase(0, 7);
            if (!address.empty()) person_.emailAddresses.push_back({emailLabel(property), address});
        }
    }

    void addPhoto(const VCardProperty& property) {
        if (person_.imageData) return;
        std::string_view value = property.value;
        std::string encoding = property.encoding();
        if (vcardtext::startsWithIgnoringCase(value, "data:")) {
            // 4.0: a data URI; only its Base64 form carries an image.
            std::size_t comma = value.find(',');
            if (comma == std::string_view::npos) return;
            if (!vcardtext::containsIgnoringCase(value.substr(0, comma), ";base64")) return;
            value = value.substr(comma + 1);
        } else if (encoding != "BASE64" && encoding != "B") {
            return;  // a link to a picture elsewhere: nothing is fetched
        }
        auto bytes = vcardencoding::decodeBase64(value);
        if (bytes && !bytes->empty()) person_.imageData = std::move(*bytes);
    }

    Person person_;
    std::string formattedName_;
};

bool isCardBoundary(const VCardProperty& property, const char* keyword) {
    return property.name == keyword && vcardtext::equalsIgnoringCase(vcardtext::trimmed(property.value), "VCARD");
}

}  // namespace

VCardReader::Result VCardReader::read(std::string_view text) {
    Result result;
    VCardLexer lexer(text);
    std::optional<CardBuilder> card;
    std::size_t cardNumber = 0;
    int depth = 0;  // cards nested in a card (2.1 agents) are passed over
    std::string problem;

    while (auto line = lexer.next()) {
        if (!card) {
            auto property = VCardProperty::parse(line->text);
            if (property && isCardBoundary(*property, "BEGIN")) {
                card.emplace();
                ++cardNumber;
                depth = 1;
                problem.clear();
            }
            continue;
        }
        if (line->tooLong && problem.empty()) {
            problem = "a line longer than " + std::to_string(VCardLexer::kMaxLineBytes) + " bytes";
        }
        auto property = VCardProperty::parse(line->text);
        if (!property) continue;
        if (isCardBoundary(*property, "BEGIN")) {
            ++depth;
        } else if (isCardBoundary(*property, "END")) {
            if (--depth == 0) {
                if (problem.empty()) {
                    result.people.push_back(card->finish());
                } else {
                    result.problems.push_back("card " + std::to_string(cardNumber) + ": " + problem);
                }
                card.reset();
            }
        } else if (depth == 1 && problem.empty() && !line->tooLong) {
            card->add(*property, problem);
        }
    }
    if (card) result.problems.push_back("card " + std::to_string(cardNumber) + ": cut off before its end");
    return result;
}

}  // namespace contacts

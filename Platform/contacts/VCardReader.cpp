/*
 * Reads cards one logical line at a time and collects a person for each card that could be read.
 * The lexer supplies the lines, VCardProperty splits them, and a CardBuilder that exists only
 * between a card's BEGIN and END gathers the fields. Control also flows back: the VERSION line
 * switches the lexer's folding and the builder's escaping for the lines after it. The first
 * problem in a card stops the gathering, but its lines are still followed to the matching END so
 * that the next card starts cleanly. Only then is it decided whether the card yields a person or a
 * problem.
 */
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
    // At most 40 bytes are kept and anything unusual, line breaks included, becomes "?": "utf 8"
    // is shown as "utf?8".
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
    // The order settles lines with several types. The kind of device comes before the place, so
    // "WORK,CELL" is a mobile number and "HOME,FAX" a fax.
    if (has("cell") || has("mobile")) return labels::kMobile;
    if (has("fax")) return labels::kFax;
    if (has("pager")) return labels::kPager;
    if (has("main") || has("x-main")) return labels::kMain;
    if (has("home")) return labels::kHome;
    if (has("work")) return labels::kWork;
    return labels::kOther;
}

std::string emailLabel(const VCardProperty& property) {
    // An address marked both home and work counts as home.
    if (property.hasType("home")) return labels::kHome;
    if (property.hasType("work")) return labels::kWork;
    return labels::kOther;
}

// Builds one person from the properties of one card.
class CardBuilder {
public:
    // From the card's VERSION line on.
    void setEscaping(vcardtext::Escaping escaping) { escaping_ = escaping; }

    // False (with the reason) when the card cannot be read.
    bool add(const VCardProperty& property, std::string& problem) {
        const std::string& name = property.name;
        if (name == "N" || name == "FN" || name == "NICKNAME" || name == "TEL" || name == "EMAIL") {
            // Only the properties used here are decoded, so an unknown character set on an ignored
            // property does not cost the card.
            auto text = decodedText(property, problem);
            if (!text) return false;
            addText(property, *text);
        } else if (name == "PHOTO") {
            // The raw property is passed on, because picture data must not go through character
            // conversion.
            addPhoto(property);
        }
        return true;
    }

    Person finish() {
        // Without a structured name the formatted one is what the card calls the person;
        // an empty N is a name left empty on purpose (a person known by a nickname).
        if (!hasStructuredName_) person_.firstName = formattedName_;
        // Empties the builder, so it may be called only once per card.
        return std::move(person_);
    }

private:
    static std::optional<std::string> decodedText(const VCardProperty& property, std::string& problem) {
        std::string bytes = property.value;
        // The character set describes the bytes behind the escapes, so these are resolved first:
        // "=E9" in ISO-8859-1 becomes the byte E9 and then a two-byte UTF-8 letter.
        if (property.encoding() == "QUOTED-PRINTABLE") bytes = vcardencoding::decodeQuotedPrintable(bytes);
        std::string charset = property.charset();
        if (charset.empty()) return vcardencoding::guessToUtf8(bytes);
        auto converted = vcardencoding::toUtf8(bytes, charset);
        if (!converted) problem = "unknown character set \"" + printableName(charset) + "\"";
        return converted;
    }

    std::string unescaped(std::string_view text) const {
        // trimmed() returns a view into the temporary from unescape(), so the copy must be made
        // within this same expression. Trimming comes last and thus also removes line breaks that
        // were written as escapes at either end.
        return std::string(vcardtext::trimmed(vcardtext::unescape(text, escaping_)));
    }

    void addText(const VCardProperty& property, const std::string& text) {
        const std::string& name = property.name;
        if (name == "N") {
            hasStructuredName_ = true;
            // Splitting comes before unescaping, otherwise an escaped semicolon would separate:
            // "Doe\;Roe;Ann" gives the last name "Doe;Roe" and the first name "Ann". There is
            // always a first part, but a second only if the text has a separator.
            auto parts = vcardtext::splitUnescaped(text, ';', escaping_);
            person_.lastName = unescaped(parts[0]);
            if (parts.size() > 1) person_.firstName = unescaped(parts[1]);
        } else if (name == "FN") {
            // Kept aside, since an N line may still follow; finish() decides whether it is used.
            formattedName_ = unescaped(text);
        } else if (name == "NICKNAME") {
            // Only the first entry of a list is taken, so "Al,Bo" gives "Al", and later NICKNAME
            // lines are ignored once one is set.
            if (person_.nickname.empty()) person_.nickname = unescaped(vcardtext::splitUnescaped(text, ',', escaping_)[0]);
        } else if (name == "TEL") {
            std::string number = unescaped(text);
            if (vcardtext::startsWithIgnoringCase(number, "tel:")) number.erase(0, 4);
            // A line with no number, or with nothing after "tel:", adds no entry.
            if (!number.empty()) person_.phoneNumbers.push_back({phoneLabel(property), number});
        } else if (name == "EMAIL") {
            std::string address = unescaped(text);
            if (vcardtext::startsWithIgnoringCase(address, "mailto:")) address.erase(0, 7);
            if (!address.empty()) person_.emailAddresses.push_back({emailLabel(property), address});
        }
    }

    void addPhoto(const VCardProperty& property) {
        // The first picture that decodes is kept. One that fails leaves this unset, so a later
        // PHOTO line can still supply it.
        if (person_.imageData) return;
        std::optional<core::Data> bytes;
        if (vcardtext::startsWithIgnoringCase(property.value, "data:")) {
            bytes = vcardencoding::decodeDataURI(property.value);  // 4.0
        } else if (std::string encoding = property.encoding(); encoding == "BASE64" || encoding == "B") {
            bytes = vcardencoding::decodeBase64(property.value);
        }
        // Anything else is a link to a picture elsewhere: nothing is fetched.
        if (bytes && !bytes->empty()) person_.imageData = std::move(*bytes);
    }

    Person person_;
    std::string formattedName_;
    bool hasStructuredName_ = false;
    // Applies to lines that come before VERSION, or to a card that has none.
    vcardtext::Escaping escaping_ = vcardtext::Escaping::Modern;
};

// The keyword must be in upper case, as parsed names are. The value counts too: "BEGIN:VEVENT"
// opens no card.
bool isCardBoundary(const VCardProperty& property, const char* keyword) {
    return property.name == keyword && vcardtext::equalsIgnoringCase(vcardtext::trimmed(property.value), "VCARD");
}

}  // namespace

VCardReader::Result VCardReader::read(std::string_view text) {
    Result result;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte-order mark
    VCardLexer lexer(text);
    std::optional<CardBuilder> card;
    std::size_t cardNumber = 0;
    int depth = 0;  // cards nested in a card (2.1 agents) are passed over
    std::string problem;
    bool pictureLeftOut = false;
    const std::string tooLong = "a line longer than " + std::to_string(VCardLexer::kMaxLineBytes) + " bytes";

    while (auto line = lexer.next()) {
        auto property = VCardProperty::parse(line->text);
        // Between cards all lines but a BEGIN are ignored, over-long ones included.
        if (!card) {
            if (property && isCardBoundary(*property, "BEGIN")) {
                card.emplace();
                ++cardNumber;
                depth = 1;
                problem.clear();
                pictureLeftOut = false;
                // The card before may have switched the lexer to 2.1, and this one has not stated
                // its version yet.
                lexer.setFolding(VCardLexer::Folding::Modern);
            }
            continue;
        }
        // A cut line still has its name at the front, so the property can be recognized, but its
        // value is incomplete and must not be used. An over-long line that is no picture spoils
        // the card even when it sits in a nested one.
        if (line->tooLong) {
            // A picture too large to read costs only the picture, not the person.
            if (property && property->name == "PHOTO") {
                // Only the outer card's picture is reported, since nested cards are passed over
                // anyway.
                pictureLeftOut = pictureLeftOut || depth == 1;
            } else if (problem.empty()) {
                problem = tooLong;
            }
            continue;
        }
        if (!property) continue;
        if (isCardBoundary(*property, "BEGIN")) {
            ++depth;
        } else if (isCardBoundary(*property, "END")) {
            // An outer card with one nested card counts 1, 2, 1, 0, and only the last END closes
            // it.
            if (--depth == 0) {
                std::string number = "card " + std::to_string(cardNumber) + ": ";
                // An unreadable card reports just its problem; a picture left out of it is not
                // listed as well.
                if (!problem.empty()) {
                    result.problems.push_back(number + problem);
                } else {
                    result.people.push_back(card->finish());
                    if (pictureLeftOut) result.leftOut.push_back(number + "the picture (" + tooLong + ")");
                }
                card.reset();
            }
        } else if (depth == 1 && property->name == "VERSION") {
            // Reached only at depth 1, so a nested card's version cannot change how the outer card
            // is read.
            bool version21 = vcardtext::trimmed(property->value) == "2.1";
            lexer.setFolding(version21 ? VCardLexer::Folding::Version21 : VCardLexer::Folding::Modern);
            card->setEscaping(version21 ? vcardtext::Escaping::Version21 : vcardtext::Escaping::Modern);
        } else if (depth == 1 && problem.empty()) {
            // The result can be ignored because a failure also fills the problem, which stops
            // further additions through the condition above.
            card->add(*property, problem);
        }
    }
    // The input ended before the matching END, so the person gathered so far is dropped, and this
    // message stands in for any earlier problem of the card.
    if (card) result.problems.push_back("card " + std::to_string(cardNumber) + ": cut off before its end");
    return result;
}

}  // namespace contacts

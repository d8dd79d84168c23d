/*
 * Writes one person as a complete vCard 3.0 text. Each line is built in full, with the field texts
 * escaped before the format's own separators are added, and is then folded as it is appended to
 * the output. Labels become type parameters that the reader maps back to the same labels.
 */
#include "contacts/VCardWriter.h"

#include <span>

#include "contacts/VCardText.h"
#include "core/Base64.h"

namespace contacts {

namespace {

constexpr std::size_t kFoldWidth = 75;

// UTF-8 bytes after the first of a character have the bit pattern 10xxxxxx.
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

void appendFolded(std::string& out, const std::string& line) {
    std::size_t position = 0;
    std::size_t width = kFoldWidth;
    // A line of 200 bytes is written as 75, 74 and 51 bytes of content, with a blank in front of
    // the second and third part.
    while (line.size() - position > width) {
        // The cut then moves back while it would fall inside a multi-byte character. It stays at
        // least one byte past the position, so the loop always advances.
        std::size_t cut = position + width;
        while (cut > position + 1 && isContinuationByte(line[cut])) --cut;
        out.append(line, position, cut - position);
        out += "\r\n ";
        position = cut;
        width = kFoldWidth - 1;  // the leading blank counts
    }
    out.append(line, position, std::string::npos);
    out += "\r\n";
}

const char* phoneType(const std::string& label) {
    if (label == labels::kMobile) return "CELL";
    if (label == labels::kMain) return "VOICE,X-MAIN";  // "main" is no registered type
    if (label == labels::kHome) return "HOME";
    if (label == labels::kWork) return "WORK";
    if (label == labels::kFax) return "FAX";
    if (label == labels::kPager) return "PAGER";
    // Any other label is written without a type, which the reader turns into "other".
    return nullptr;
}

const char* emailType(const std::string& label) {
    if (label == labels::kHome) return "INTERNET,HOME";
    if (label == labels::kWork) return "INTERNET,WORK";
    return "INTERNET";
}

const char* imageType(const core::Data& bytes) {
    // The type is taken from the leading bytes, with the size tested first so that short data is
    // never read past its end. Unrecognized data gets no type parameter.
    if (bytes.size() >= 4 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G') return "PNG";
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8) return "JPEG";
    if (bytes.size() >= 3 && bytes[0] == 'G' && bytes[1] == 'I' && bytes[2] == 'F') return "GIF";
    return nullptr;
}

std::string formattedName(const Person& person) {
    std::string name = person.firstName;
    // The blank appears only between two names, so a lone last name has none in front. The
    // nickname serves when both are empty.
    if (!person.lastName.empty()) name += (name.empty() ? "" : " ") + person.lastName;
    return name.empty() ? person.nickname : name;
}

}  // namespace

std::string VCardWriter::write(const Person& person) {
    using vcardtext::escape;
    std::string out;
    appendFolded(out, "BEGIN:VCARD");
    appendFolded(out, "VERSION:3.0");
    // The last name comes first. The semicolons between the five components are added after
    // escaping, so one inside a name cannot shift the parts.
    appendFolded(out, "N:" + escape(person.lastName) + ";" + escape(person.firstName) + ";;;");
    appendFolded(out, "FN:" + escape(formattedName(person)));
    if (!person.nickname.empty()) appendFolded(out, "NICKNAME:" + escape(person.nickname));
    for (const auto& phone : person.phoneNumbers) {
        const char* type = phoneType(phone.label);
        appendFolded(out, std::string("TEL") + (type ? std::string(";TYPE=") + type : "") + ":" + escape(phone.value));
    }
    for (const auto& email : person.emailAddresses) {
        appendFolded(out, std::string("EMAIL;TYPE=") + emailType(email.label) + ":" + escape(email.value));
    }
    // Also guards the dereferences below, and keeps an empty picture from being written as a PHOTO
    // line without data.
    if (person.hasImageData()) {
        const char* type = imageType(*person.imageData);
        appendFolded(out, std::string("PHOTO;ENCODING=b") + (type ? std::string(";TYPE=") + type : "") + ":" +
                              core::base64Encode(std::span<const std::uint8_t>(*person.imageData)));
    }
    appendFolded(out, "END:VCARD");
    return out;
}

}  // namespace contacts

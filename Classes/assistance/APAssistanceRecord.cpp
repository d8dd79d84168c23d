/*
 * Converts an assistance order between its in-memory form, the service's XML and the keyed
 * archive. One table pairs the element name, archive key and kind of each property, and the
 * constructor, serializeElements, encode and decode all walk the properties through it, switching
 * on the kind. XML follows the table's order, while the archive follows archiveKeys() and looks up
 * each row by key. Unreadable dates and coordinates become none and an unreadable order number
 * becomes 0, so reading a node does not report bad values.
 */
#include "assistance/APAssistanceRecord.h"

#include <charconv>
#include <functional>
#include <mutex>

#include "core/ArchivableRegistry.h"
#include "core/DateFormatter.h"
#include "core/KeyedArchiver.h"
#include "core/KeyedUnarchiver.h"
#include "core/Trimming.h"
#include "soap/XMLText.h"

namespace {

constexpr const char* kDatePattern = "yyyy-MM-dd'T'HH:mm:ss.SSS";
// The locale is fixed rather than taken from the phone, because this text is exchanged with the
// service.
constexpr const char* kDateLocale = "en_US";

}  // namespace

// The wire and archive names of every property, in the wire's fixed order (the archive codes
// them in the order of archiveKeys()). Befriended by the record, for the member pointers.
struct APAssistanceRecordFields {
    using Text = std::optional<std::string> APAssistanceRecord::*;
    // A new kind needs a case in four switches: the node constructor, serializeElements, encode
    // and decode.
    enum class Kind { Text, Date, Latitude, Longitude, Number };
    struct Field {
        const char* element;
        const char* archiveKey;
        Kind kind;
        // Set only for Kind::Text rows. The other kinds leave it null and name their member in the
        // switches, so it must not be used outside a Text case.
        Text text = nullptr;
    };
    static const std::vector<Field>& table();
};

using Field = APAssistanceRecordFields::Field;
using Kind = APAssistanceRecordFields::Kind;

const std::vector<Field>& APAssistanceRecordFields::table() {
    // Row order is the order of the elements sent, so moving a row changes the XML. The archive
    // keys are matched letter by letter, odd spellings and the capital in "TuvAssistanceStatus"
    // included; altering one would leave values already archived under the old key unread.
    static const std::vector<Field> table = {
        {"Spraak", "Tuvlangugage", Kind::Text, &APAssistanceRecord::language_},
        {"OppdragKilde", "TuvrecordSource", Kind::Text, &APAssistanceRecord::recordSource_},
        {"ObjektNr", "TuvcarRegistrationNumber", Kind::Text, &APAssistanceRecord::carRegistrationNumber_},
        {"RekvirentNavn", "TuvpersonName", Kind::Text, &APAssistanceRecord::personName_},
        {"VenteTlf", "TuvpersonPhoneNumber", Kind::Text, &APAssistanceRecord::personPhoneNumber_},
        {"VenteTlfSerieNr", "TuvpersonPhoneID", Kind::Text, &APAssistanceRecord::personPhoneID_},
        {"Skadetidspunkt", "TuvaccidentDate", Kind::Date},
        {"SkadeAdresse", "TuvaccidentAddress", Kind::Text, &APAssistanceRecord::accidentAddress_},
        {"SkadeSted", "TuvaccidentPlace", Kind::Text, &APAssistanceRecord::accidentPlace_},
        {"SkadeAdresseLat", "TuvaccidentLatitude", Kind::Latitude},
        {"SkadeAdresseLon", "TuvaccidentLongitude", Kind::Longitude},
        {"Oppdrag", "TuvassistanceID", Kind::Number},
        {"Skadeaarsak", "TuvaccidentType", Kind::Text, &APAssistanceRecord::accidentType_},
        {"FormidlingInfoOverskrift", "TuvassistanceInformationTitle", Kind::Text,
         &APAssistanceRecord::assistanceInformationTitle_},
        {"FormidlingInfoDetalj1", "TuvassistanceInformationStatus", Kind::Text,
         &APAssistanceRecord::assistanceInformationStatus_},
        {"FormidlingInfoDetalj2", "TuvassistanceInformationDetails", Kind::Text,
         &APAssistanceRecord::assistanceInformationDetails_},
        {"FormidlingStatus", "TuvAssistanceStatus", Kind::Text, &APAssistanceRecord::assistanceStatus_},
    };
    return table;
}

namespace {

const std::vector<Field>& fields() { return APAssistanceRecordFields::table(); }

// Compares contents, not pointers, and returns a reference into the static table, which stays
// valid. Each key in archiveKeys() must have a row, since an unmatched key yields the first row,
// the language one.
const Field& fieldForKey(const std::string& key) {
    for (const auto& field : fields())
        if (key == field.archiveKey) return field;
    return fields().front();
}

// Drops a namespace prefix, so "ns1:Oppdrag" matches "Oppdrag"; a name without a colon is returned
// unchanged.
std::string localName(const std::string& name) {
    auto colon = name.find(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

// The first element of that name below `node`: the direct children first, then each
// child's own descendants in turn.
std::optional<xml::Node> descendant(const xml::Node& node, const std::string& name) {
    const auto children = node.children();
    // This pass ends before any child is entered, so a direct child wins over an equally named
    // element nested in an earlier sibling.
    for (const auto& child : children)
        if (localName(child.name()) == name) return child;
    // Goes fully through one child before the next: a match three levels down in the first child
    // is taken ahead of one two levels down in the second.
    for (const auto& child : children)
        if (auto found = descendant(child, name)) return found;
    return std::nullopt;
}

// An attribute of the node itself wins over any element of that name. None means that neither was
// found.
std::optional<std::string> fieldText(const xml::Node& node, const std::string& name) {
    if (auto attribute = node.attribute(name)) return attribute;
    if (auto element = descendant(node, name)) return element->text();
    return std::nullopt;
}

// Accepts a number only if it fills the whole trimmed text: " 42 " gives 42 and "-3" gives -3,
// while "42a", "+5", an empty text and "3000000000", which is beyond 32 bits, all give 0. The
// result alone cannot tell a real 0 from a failure.
std::int32_t wholeNumber(const std::string& text) {
    const std::string trimmed = core::trimWhitespaceAndNewlines(text);
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if (error != std::errc() || end != trimmed.data() + trimmed.size()) return 0;
    return value;
}

std::optional<core::Decimal> decimalNumber(const std::string& text) {
    auto number = core::Decimal::fromString(core::trimWhitespaceAndNewlines(text));
    // NaN is turned into none, so a coordinate read from a node is either absent or a number.
    if (!number || number->isNaN()) return std::nullopt;
    return number;
}

// One formatter, used on the main thread only as everything here is; the lock keeps a
// stray caller safe.
std::string withDateFormatter(const std::function<std::string(core::DateFormatter&)>& use) {
    // The lock is held while `use` runs, so `use` must not call this function again: the mutex is
    // not recursive and the thread would block on itself.
    static std::mutex mutex;
    static core::DateFormatter formatter(kDatePattern, kDateLocale);
    std::lock_guard lock(mutex);
    return use(formatter);
}

}  // namespace

// Differs from the table's order: the order number comes first here but twelfth in the XML. A
// property missing from this list is neither archived nor restored.
const std::vector<std::string>& APAssistanceRecord::archiveKeys() {
    static const std::vector<std::string> keys = {
        "TuvassistanceID", "Tuvlangugage", "TuvrecordSource", "TuvcarRegistrationNumber", "TuvpersonName",
        "TuvpersonPhoneNumber", "TuvpersonPhoneID", "TuvaccidentDate", "TuvaccidentAddress", "TuvaccidentPlace",
        "TuvaccidentLatitude", "TuvaccidentLongitude", "TuvaccidentType", "TuvassistanceInformationTitle",
        "TuvassistanceInformationStatus", "TuvassistanceInformationDetails", "TuvAssistanceStatus",
    };
    return keys;
}

void APAssistanceRecord::registerClass() {
    static std::once_flag once;
    // The flag makes repeated calls harmless, from several threads too: the class is registered
    // under kClassName once.
    std::call_once(once, [] { core::ArchivableRegistry::shared().registerClass<APAssistanceRecord>(kClassName); });
}

std::shared_ptr<APAssistanceRecord> APAssistanceRecord::newWithNode(const std::optional<xml::Node>& node) {
    if (!node) return nullptr;
    return std::make_shared<APAssistanceRecord>(*node);
}

APAssistanceRecord::APAssistanceRecord(const xml::Node& node) {
    // Each property is looked up by name, so the order of the elements received does not matter. A
    // missing one ends as none, or as 0 for the order number.
    for (const auto& field : fields()) {
        auto text = fieldText(node, field.element);
        switch (field.kind) {
        case Kind::Text: this->*field.text = std::move(text); break;
        case Kind::Date: accidentDate_ = text ? dateFromText(*text) : std::nullopt; break;
        case Kind::Latitude: accidentLatitude_ = text ? decimalNumber(*text) : std::nullopt; break;
        case Kind::Longitude: accidentLongitude_ = text ? decimalNumber(*text) : std::nullopt; break;
        case Kind::Number: assistanceID_ = text ? wholeNumber(*text) : 0; break;
        }
    }
}

// A missing text and an unrecognised one both give StatusUnknown; "mottatt" in lower case is
// unrecognised.
APAssistanceRecord::Status APAssistanceRecord::assistanceRecordStatus() const {
    if (!assistanceStatus_) return StatusUnknown;
    if (*assistanceStatus_ == "Mottatt") return StatusReceived;
    if (*assistanceStatus_ == "Avbestilt") return StatusCancelled;
    if (*assistanceStatus_ == "Formidlet") return StatusDispatched;
    return StatusUnknown;
}

std::string APAssistanceRecord::serialize(const std::string& elementName) const {
    // The element name goes in as it is, without escaping, so it must be a valid XML name.
    return "<" + elementName + ">" + serializeElements() + "</" + elementName + ">";
}

std::string APAssistanceRecord::serializeElements() const {
    std::string elements;
    // A property that is none gets no element, but one holding an empty string is still written.
    // The order number has no empty state, so a new record yields just its "Oppdrag" element with
    // 0.
    for (const auto& field : fields()) {
        std::optional<std::string> text;
        switch (field.kind) {
        case Kind::Text: text = this->*field.text; break;
        case Kind::Date:
            if (accidentDate_) text = dateText(*accidentDate_);
            break;
        case Kind::Latitude:
            if (accidentLatitude_) text = accidentLatitude_->toString();
            break;
        case Kind::Longitude:
            if (accidentLongitude_) text = accidentLongitude_->toString();
            break;
        case Kind::Number: text = std::to_string(assistanceID_); break;
        }
        if (text) elements += soap::textElement(field.element, *text);
    }
    return elements;
}

std::string APAssistanceRecord::dateText(core::Date date) {
    return withDateFormatter([date](core::DateFormatter& formatter) { return formatter.stringFromDate(date); });
}

std::optional<core::Date> APAssistanceRecord::dateFromText(const std::string& text) {
    std::string complete = core::trimWhitespaceAndNewlines(text);
    // Fills the text up to the full pattern. "2013-06-03" becomes "2013-06-03T00:00:00.000", which
    // has its dot already, so the next step leaves it alone; "2013-06-03T14:05:00" only gains
    // ".000".
    if (complete.find('T') == std::string::npos) complete += "T00:00:00.000";
    if (complete.find('.') == std::string::npos) complete += ".000";
    std::optional<core::Date> date;
    // The date leaves through the captured variable; the empty string merely satisfies the
    // callback's return type. Capturing by reference works because the callback has finished
    // before withDateFormatter returns.
    withDateFormatter([&](core::DateFormatter& formatter) {
        date = formatter.dateFromString(complete);
        return std::string();
    });
    return date;
}

void APAssistanceRecord::encode(core::KeyedArchiver& coder) const {
    // Absent properties are skipped rather than stored as empty, so their keys do not occur in the
    // archive. The order number is stored even when 0.
    for (const auto& key : archiveKeys()) {
        const Field& field = fieldForKey(key);
        switch (field.kind) {
        case Kind::Text:
            if (this->*field.text) coder.encode(key, *(this->*field.text));
            break;
        case Kind::Date:
            if (accidentDate_) coder.encode(key, *accidentDate_);
            break;
        case Kind::Latitude:
            if (accidentLatitude_) coder.encode(key, *accidentLatitude_);
            break;
        case Kind::Longitude:
            if (accidentLongitude_) coder.encode(key, *accidentLongitude_);
            break;
        case Kind::Number: coder.encode(key, static_cast<long long>(assistanceID_)); break;
        }
    }
}

bool APAssistanceRecord::decode(core::KeyedUnarchiver& coder) {
    // Each property is overwritten, so nothing the record held before survives.
    for (const auto& key : archiveKeys()) {
        const Field& field = fieldForKey(key);
        switch (field.kind) {
        case Kind::Text: this->*field.text = coder.decodeString(key); break;
        case Kind::Date: accidentDate_ = coder.decodeDate(key); break;
        case Kind::Latitude: accidentLatitude_ = coder.decodeDecimal(key); break;
        case Kind::Longitude: accidentLongitude_ = coder.decodeDecimal(key); break;
        case Kind::Number: {
            auto number = coder.decodeInt64(key).value_or(0);
            // The range is tested before narrowing: a stored 3000000000 becomes 0 instead of
            // wrapping to an unrelated order number.
            assistanceID_ = number >= INT32_MIN && number <= INT32_MAX ? static_cast<std::int32_t>(number) : 0;
            break;
        }
        }
    }
    return true;
}

// Hashes the very text operator== compares, so equal records hash alike. The XML is built anew on
// each call.
std::size_t APAssistanceRecord::hash() const { return std::hash<std::string>()(serialize()); }

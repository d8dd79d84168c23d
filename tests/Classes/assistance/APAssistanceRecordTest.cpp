/*
 * Checks the text forms of an assistance record: its XML elements in both directions, its accident
 * date, its status word, its keyed archive and its equality. fullRecord() and kFullElements
 * describe one and the same record, once through setters and once as XML, so a change to either
 * has to be matched in the other. The serialization test writes a record, compares the literal
 * text and reads it back through parsed(); the archive test ends on the same literal. The tests
 * are table driven where many inputs share one rule, with a trace naming the failing case.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "assistance/APAssistanceRecord.h"
#include "core/DateFormatter.h"
#include "core/KeyedArchiver.h"
#include "core/KeyedUnarchiver.h"
#include "xml/Document.h"

namespace {

using Status = APAssistanceRecord::Status;

// The optional is dereferenced unchecked, so the text must match the whole pattern, milliseconds
// included; "2013-06-03" alone would not do. The pattern carries no zone, so the text names a
// local time.
core::Date localDate(const std::string& text) {
    core::DateFormatter formatter("yyyy-MM-dd'T'HH:mm:ss.SSS", "en_US");
    return *formatter.dateFromString(text);
}

// Null stands for text that is not well-formed XML, and newWithNode may add a null of its own, so
// callers assert on the result before they use it.
std::shared_ptr<APAssistanceRecord> parsed(const std::string& element) {
    auto result = xml::Document::parse(element);
    if (!result.document) return nullptr;
    return APAssistanceRecord::newWithNode(result.document->root());
}

// Every property set, each to a value of its own.
APAssistanceRecord fullRecord() {
    APAssistanceRecord record;
    record.setAssistanceID(1234);
    record.setLanguage("N");
    record.setRecordSource("DEZI");
    record.setCarRegistrationNumber("AB12345");
    record.setPersonName("Ola Nordmann");
    record.setPersonPhoneNumber("+4791234567");
    record.setPersonPhoneID("6F9619FF-8B86-D011-B42D-00C04FC964FF");
    record.setAccidentDate(localDate("2013-06-03T11:05:30.250"));
    record.setAccidentAddress("Storgata 1");
    record.setAccidentPlace("Ved bensinstasjonen");
    // The arguments are the digits and a power of ten: 5991234 × 10^-5 is 59.91234, the text
    // expected in SkadeAdresseLat.
    record.setAccidentLatitude(core::Decimal(5991234, -5));
    // The third argument makes the value negative. 370380 × 10^-5 is written as -3.7038, so the
    // trailing zero of the digits must not reach the XML.
    record.setAccidentLongitude(core::Decimal(370380, -5, true));
    record.setAccidentType("STA");
    record.setAssistanceInformationTitle("Bilberging");
    record.setAssistanceInformationStatus("Bil er sendt");
    record.setAssistanceInformationDetails("Ventetid 30 min");
    record.setAssistanceStatus("Formidlet");
    return record;
}

// The order of elements is part of the expectation: Oppdrag stands after the longitude although
// the ID is set first above. The information status goes to FormidlingInfoDetalj1 and the details
// to FormidlingInfoDetalj2, while FormidlingStatus carries the assistance status.
const char* const kFullElements =
    "<Spraak>N</Spraak><OppdragKilde>DEZI</OppdragKilde><ObjektNr>AB12345</ObjektNr>"
    "<RekvirentNavn>Ola Nordmann</RekvirentNavn><VenteTlf>+4791234567</VenteTlf>"
    "<VenteTlfSerieNr>6F9619FF-8B86-D011-B42D-00C04FC964FF</VenteTlfSerieNr>"
    "<Skadetidspunkt>2013-06-03T11:05:30.250</Skadetidspunkt><SkadeAdresse>Storgata 1</SkadeAdresse>"
    "<SkadeSted>Ved bensinstasjonen</SkadeSted><SkadeAdresseLat>59.91234</SkadeAdresseLat>"
    "<SkadeAdresseLon>-3.7038</SkadeAdresseLon><Oppdrag>1234</Oppdrag><Skadeaarsak>STA</Skadeaarsak>"
    "<FormidlingInfoOverskrift>Bilberging</FormidlingInfoOverskrift>"
    "<FormidlingInfoDetalj1>Bil er sendt</FormidlingInfoDetalj1>"
    "<FormidlingInfoDetalj2>Ventetid 30 min</FormidlingInfoDetalj2><FormidlingStatus>Formidlet</FormidlingStatus>";

TEST(APAssistanceRecordSerialization, WritesPresentPropertiesInTheFixedOrder) {
    APAssistanceRecord typedPlace;
    typedPlace.setAccidentPlace("E6 ved Moss");
    typedPlace.setAccidentType("PUN");
    APAssistanceRecord position;
    position.setAccidentLatitude(core::Decimal(5991234, -5));
    position.setAccidentLongitude(core::Decimal(370380, -5, true));
    APAssistanceRecord escaped;
    // The name already holds the characters "&amp;", which must become "&amp;amp;". A writer that
    // left existing entities alone would have them read back as a bare "&", and the round trip
    // would no longer give an equal record.
    escaped.setPersonName("Ola & Kari <\"AS\"> &amp;");
    APAssistanceRecord emptyText;
    // Set to empty, which differs from never set: it has to produce an empty pair of tags, whereas
    // an unset address produces no element at all.
    emptyText.setAccidentAddress("");

    struct Case {
        const char* what;
        APAssistanceRecord record;
        std::string elements;
    };
    // Oppdrag appears in each expected text, even as 0, because the ID is a plain number without
    // an unset state. The other properties are optional and are left out until they have a value.
    const std::vector<Case> cases = {
        {"a new record", APAssistanceRecord(), "<Oppdrag>0</Oppdrag>"},
        {"a typed place", typedPlace, "<SkadeSted>E6 ved Moss</SkadeSted><Oppdrag>0</Oppdrag><Skadeaarsak>PUN</Skadeaarsak>"},
        {"a position", position,
         "<SkadeAdresseLat>59.91234</SkadeAdresseLat><SkadeAdresseLon>-3.7038</SkadeAdresseLon><Oppdrag>0</Oppdrag>"},
        {"text escaped once", escaped,
         "<RekvirentNavn>Ola &amp; Kari &lt;&quot;AS&quot;&gt; &amp;amp;</RekvirentNavn><Oppdrag>0</Oppdrag>"},
        {"an empty text is a value", emptyText, "<SkadeAdresse></SkadeAdresse><Oppdrag>0</Oppdrag>"},
        {"every property", fullRecord(), kFullElements},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.record.serializeElements(), c.elements);
        // The argument replaces only the outer tag; the elements inside stay the same. The
        // registration call relies on this to send the record as impRec.
        EXPECT_EQ(c.record.serialize(), "<IPhoneOppdragRekord>" + c.elements + "</IPhoneOppdragRekord>");
        EXPECT_EQ(c.record.serialize("impRec"), "<impRec>" + c.elements + "</impRec>");
        // Well formed, and read back to the same record.
        auto back = parsed(c.record.serialize());
        // An assertion rather than an expectation, since the next line dereferences the pointer.
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, c.record);
    }
}

TEST(APAssistanceRecordReading, FindsEachFieldAsAttributeOrNearestElement) {
    // Each field is placed to separate one lookup rule from another. The nested Oppdrag 9 comes
    // earlier in the document than the direct child 77, so a search that took the first match in
    // document order would return 9. The spaces around 77 have to be ignored too.
    auto record = parsed(
        "<Rec Spraak=\"E\"><Spraak>N</Spraak>"
        "<Wrap><Oppdrag>9</Oppdrag><FormidlingStatus>Mottatt</FormidlingStatus></Wrap>"
        "<Oppdrag> 77 </Oppdrag><a:SkadeAdresseLat xmlns:a=\"urn:a\">59.5</a:SkadeAdresseLat>"
        "<SkadeAdresseLon>ten</SkadeAdresseLon><Other><Deep><Skadeaarsak>KOL</Skadeaarsak></Deep></Other></Rec>");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->language(), "E");            // the attribute comes first
    EXPECT_EQ(record->assistanceID(), 77);         // a direct child before a deeper one
    EXPECT_EQ(record->assistanceStatus(), "Mottatt");
    EXPECT_EQ(record->accidentType(), "KOL");
    // 595 × 10^-1 is 59.5. The element has a prefix and a namespace of its own, so fields are
    // matched by local name.
    EXPECT_EQ(record->accidentLatitude(), core::Decimal(595, -1));
    EXPECT_FALSE(record->accidentLongitude());     // not a number
    EXPECT_FALSE(record->personName());            // missing
    EXPECT_FALSE(record->accidentDate());

    struct Number {
        const char* text;
        std::int32_t value;
    };
    // Text that is not wholly a number in range reads as 0, the same value as a missing ID. "12x"
    // is not cut to 12, and 99999999999, which is beyond the 32-bit maximum of 2147483647, is
    // neither clamped nor wrapped.
    for (const auto& n : std::vector<Number>{{"", 0}, {"12x", 0}, {"-4", -4}, {"99999999999", 0}, {"2147483647", 2147483647}}) {
        SCOPED_TRACE(n.text);
        EXPECT_EQ(parsed(std::string("<R><Oppdrag>") + n.text + "</Oppdrag></R>")->assistanceID(), n.value);
    }
    EXPECT_FALSE(APAssistanceRecord::newWithNode(std::nullopt));
}

TEST(APAssistanceRecordReading, ReadsTheAccidentDateInItsShortForms) {
    struct Case {
        const char* text;
        std::optional<std::string> local;  // the time meant, complete
    };
    // A date alone means midnight and a missing fraction means zero milliseconds, but a time
    // without seconds is refused. 2013-02-30 has the right shape and must still be refused, not
    // rolled over into March.
    const std::vector<Case> cases = {
        {"2013-06-03T11:05:30.123", "2013-06-03T11:05:30.123"},
        {"2013-06-03T11:05:30", "2013-06-03T11:05:30.000"},
        {"2013-06-03", "2013-06-03T00:00:00.000"},
        {"2013-02-30", std::nullopt},
        {"2013-06-03T11:05", std::nullopt},
        {"03.06.2013", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto date = APAssistanceRecord::dateFromText(c.text);
        // Comparing presence first makes it valid to dereference the date below whenever a local
        // time is expected.
        ASSERT_EQ(date.has_value(), c.local.has_value());
        if (c.local) {
            EXPECT_EQ(*date, localDate(*c.local));
        }
    }
    // The last millisecond of the year shows that writing neither drops the fraction nor rounds it
    // up into the next day.
    EXPECT_EQ(APAssistanceRecord::dateText(localDate("2013-12-31T23:59:59.999")), "2013-12-31T23:59:59.999");
}

TEST(APAssistanceRecordStatus, ComparesTheStatusWordExactly) {
    struct Case {
        std::optional<std::string> word;
        Status status;
    };
    // Only the exact words count: another letter case or a trailing space gives StatusUnknown, as
    // do an empty and an absent word.
    const std::vector<Case> cases = {
        {"Mottatt", APAssistanceRecord::StatusReceived}, {"Formidlet", APAssistanceRecord::StatusDispatched},
        {"Avbestilt", APAssistanceRecord::StatusCancelled}, {"avbestilt", APAssistanceRecord::StatusUnknown},
        {"AVBESTILT", APAssistanceRecord::StatusUnknown}, {"Mottatt ", APAssistanceRecord::StatusUnknown},
        {"", APAssistanceRecord::StatusUnknown}, {std::nullopt, APAssistanceRecord::StatusUnknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word.value_or("(none)"));
        APAssistanceRecord record;
        record.setAssistanceStatus(c.word);
        EXPECT_EQ(record.assistanceRecordStatus(), c.status);
    }
}

TEST(APAssistanceRecordArchive, RoundTripsEveryFieldUnderTheFixedKeys) {
    // These strings are written into the archive itself, so they are compared exactly, letter case
    // included. Renaming a key would leave that field unread in data archived under the former
    // one.
    const std::vector<std::string> keys = {
        "TuvassistanceID", "Tuvlangugage", "TuvrecordSource", "TuvcarRegistrationNumber", "TuvpersonName",
        "TuvpersonPhoneNumber", "TuvpersonPhoneID", "TuvaccidentDate", "TuvaccidentAddress", "TuvaccidentPlace",
        "TuvaccidentLatitude", "TuvaccidentLongitude", "TuvaccidentType", "TuvassistanceInformationTitle",
        "TuvassistanceInformationStatus", "TuvassistanceInformationDetails", "TuvAssistanceStatus",
    };
    EXPECT_EQ(APAssistanceRecord::archiveKeys(), keys);
    // Done before the round trip, because unarchiving asks for the object by its class name.
    APAssistanceRecord::registerClass();

    auto original = std::make_shared<APAssistanceRecord>(fullRecord());
    auto data = core::KeyedArchiver::archivedData(std::static_pointer_cast<const core::Archivable>(original));
    ASSERT_TRUE(data);
    // The raw bytes are searched as text, which checks the keys in the data actually written and
    // not just the list that archiveKeys() returns.
    const std::string bytes(data->begin(), data->end());
    for (const auto& key : keys) EXPECT_NE(bytes.find(key), std::string::npos) << key;

    // A failed read becomes null here, so the assertion below reports it instead of the test using
    // a missing value.
    auto back =
        core::KeyedUnarchiver::unarchiveObject<APAssistanceRecord>(*data, APAssistanceRecord::kClassName).valueOr(nullptr);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->assistanceID(), 1234);
    EXPECT_EQ(back->accidentDate(), original->accidentDate());  // to the millisecond and beyond
    EXPECT_EQ(back->accidentLongitude(), original->accidentLongitude());
    EXPECT_EQ(back->serializeElements(), kFullElements);

    // A record with few properties archives only those; the rest read back empty.
    auto sparse = std::make_shared<APAssistanceRecord>();
    sparse->setAccidentPlace("Moss");
    auto sparseData = core::KeyedArchiver::archivedData(std::static_pointer_cast<const core::Archivable>(sparse));
    auto sparseBack = core::KeyedUnarchiver::unarchiveObject<APAssistanceRecord>(*sparseData, APAssistanceRecord::kClassName)
                          .valueOr(nullptr);
    ASSERT_TRUE(sparseBack);
    EXPECT_EQ(sparseBack->accidentPlace(), "Moss");
    EXPECT_EQ(sparseBack->assistanceID(), 0);
    EXPECT_FALSE(sparseBack->language());
    EXPECT_FALSE(sparseBack->accidentDate());
    EXPECT_FALSE(sparseBack->accidentLatitude());
}

TEST(APAssistanceRecordEquality, EqualRecordsHashAlike) {
    APAssistanceRecord first = fullRecord();
    APAssistanceRecord second = fullRecord();
    APAssistanceRecord other = fullRecord();
    other.setAssistanceStatus("Avbestilt");
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.hash(), second.hash());
    EXPECT_FALSE(first == other);
    // The first two records are equal and must fall together, leaving two entries. This needs the
    // hash and the equality operator to agree: equal records with different hashes could leave
    // three.
    std::unordered_set<APAssistanceRecord> set{first, second, other};
    EXPECT_EQ(set.size(), 2u);
}

}  // namespace

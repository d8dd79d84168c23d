/*
 * Feeds card text in the 2.1, 3.0 and 4.0 styles to the reader and compares the people it returns,
 * then checks the writer by reading its output back. The reader reports on two levels: problems
 * lists cards that were dropped, and leftOut lists parts missing from cards that were kept. Most
 * tests are tables run by one loop, where the label of an entry is printed on failure. The
 * comparisons use equality on the whole person, so an unexpected extra value fails as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contacts/VCardReader.h"
#include "contacts/VCardWriter.h"

namespace {

using contacts::LabeledValue;
using contacts::Person;
using contacts::VCardReader;
using contacts::VCardWriter;

// Takes the first name first, while a card's N property has the last name first: N:Nord;Kari is
// person("Kari", "Nord").
Person person(std::string first, std::string last, std::vector<LabeledValue> phones = {},
              std::vector<LabeledValue> emails = {}, std::string nickname = {}) {
    Person p;
    p.firstName = std::move(first);
    p.lastName = std::move(last);
    p.nickname = std::move(nickname);
    p.phoneNumbers = std::move(phones);
    p.emailAddresses = std::move(emails);
    return p;
}

// The expected list holds the people in the order of their cards.
struct Sample {
    const char* what;
    std::string text;
    std::vector<Person> expected;
};

// Unfolding in 3.0 removes the line break and one blank or tab: "exam", break, " ple.com" becomes
// "example.com". In quoted-printable text a trailing "=" joins lines, so "S=C3=B8r=" and "ensen"
// give "Sørensen" in UTF-8. Bytes that are not UTF-8 and have no declared charset are read as
// Latin-1, so F8 becomes C3 B8.
TEST(VCardReader, ReadsSamplesToThePeopleTheyDescribe) {
    // Labels are mapped: CELL becomes "mobile", and a missing type, or "pager" on an email,
    // becomes "other". Without N the FN text becomes the first name, and a card with neither still
    // yields a person. Only the first nickname of a list is kept, where an escaped comma does not
    // separate. A card nested under AGENT adds no person of its own.
    const std::vector<Sample> samples = {
        {"3.0 with folded lines",
         "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Nord;Kari;;;\r\nFN:Kari Nord\r\n"
         "EMAIL;TYPE=INTERNET,WORK:kari.nord@exam\r\n ple.com\r\nTEL;TYPE=CELL:+47 912\r\n\t34 567\r\nEND:VCARD\r\n",
         {person("Kari", "Nord", {{"mobile", "+47 91234 567"}}, {{"work", "kari.nord@example.com"}})}},
        {"2.1 quoted-printable soft breaks",
         "BEGIN:VCARD\nVERSION:2.1\nN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:S=C3=B8r=\nensen;=C3=85se\n"
         "TEL;HOME;VOICE:22 33 44 55\nNOTE;QUOTED-PRINTABLE:first=\n line=0D=0A=\nsecond\nEND:VCARD\n",
         {person("\xC3\x85se", "S\xC3\xB8rensen", {{"home", "22 33 44 55"}})}},
        {"2.1 Latin-1 declared and undeclared",
         "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=ISO-8859-1;QUOTED-PRINTABLE:Bj=F8rnstad;Per\r\nEND:VCARD\r\n"
         "BEGIN:VCARD\r\nVERSION:2.1\r\nN:M\xF8ller;J\xF8rn\r\nTEL;CELL;PREF:12345678\r\nEND:VCARD\r\n",
         {person("Per", "Bj\xC3\xB8rnstad"),
          person("J\xC3\xB8rn", "M\xC3\xB8ller", {{"mobile", "12345678"}})}},
        {"escaped separators",
         "BEGIN:VCARD\nVERSION:3.0\nN:Hansen\\, Jr.;Ola\\;Nils;;;\nNICKNAME:Ola\\, the Elder,Oldie\n"
         "EMAIL:ola\\\\x@example.com\nEND:VCARD\n",
         {person("Ola;Nils", "Hansen, Jr.", {}, {{"other", "ola\\x@example.com"}}, "Ola, the Elder")}},
        {"missing names",
         "BEGIN:VCARD\nVERSION:3.0\nFN:Taxi Central\nTEL;TYPE=WORK:07000\nEND:VCARD\n"
         "BEGIN:VCARD\nVERSION:3.0\nTEL:112\nEND:VCARD\n"
         "BEGIN:VCARD\nVERSION:3.0\nN:;;;;\nFN:\nEMAIL;TYPE=HOME:a@b.no\nEND:VCARD\n",
         {person("Taxi Central", "", {{"work", "07000"}}), person("", "", {{"other", "112"}}),
          person("", "", {}, {{"home", "a@b.no"}})}},
        {"4.0 parameter lists and URIs, lower-case names, nested agent",
         "begin:vcard\nversion:4.0\nn:Berg;Liv;;;\ntel;type=\"cell,voice\";value=uri:tel:+4799887766\n"
         "item1.tel;type=main:+4722000000\nAGENT:BEGIN:VCARD\nBEGIN:VCARD\nN:Agent;Secret\nEND:VCARD\n"
         "email;type=pager:x@y.z\nend:vcard\n",
         {person("Liv", "Berg", {{"mobile", "+4799887766"}, {"main", "+4722000000"}}, {{"other", "x@y.z"}})}},
        {"text around cards and blank lines",
         "garbage before\n\nBEGIN:VCARD\n\nN:A;B\nno colon here\nEND:VCARD\ntrailing\n", {person("B", "A")}},
    };
    for (const auto& sample : samples) {
        auto result = VCardReader::read(sample.text);
        // Stray text around cards and lines without a colon are passed over silently, so they must
        // not appear as problems either.
        EXPECT_TRUE(result.problems.empty()) << sample.what;
        EXPECT_EQ(result.people, sample.expected) << sample.what;
    }
}

// The PNG signature, and a picture line too long to read in the 3.0 and the 2.1 form.
const core::Data kSignature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// 614400 characters, over the limit of 524288. They are all valid Base64, so only the length can
// be the reason for leaving the picture out.
const std::string kHugeBase64 = std::string(600 * 1024, 'A');

// Every line is short, but 8000 of them hold 608000 characters without the line breaks. This shows
// that the limit applies to the joined value and not just to single lines.
std::string base64Lines(std::size_t count) {
    std::string lines;
    for (std::size_t i = 0; i < count; ++i) lines += std::string(76, 'A') + "\r\n";
    return lines;
}

// Works on its own copy and returns it, so a table entry can be written as one expression.
Person withPicture(Person p, core::Data picture) {
    p.imageData = std::move(picture);
    return p;
}

TEST(VCardReader, ReadsTheFormsAddressBooksExport) {
    // leftOut is empty by default, so an entry that does not mention it requires that nothing was
    // dropped.
    struct Fixture {
        const char* what;
        std::string text;
        Person expected;
        std::vector<std::string> leftOut = {};
    };
    const std::string tooLong = "card 1: the picture (a line longer than 524288 bytes)";
    // The 2.1 rules differ from 3.0: the blank of a folded line stays, giving "Kari Anne", and a
    // backslash escapes only ";", so "Berg\nes" keeps its backslash. Base64 may continue on lines
    // without a blank: "iVBO", "Rw0K" and "Ggo=" join to the PNG signature, ending at a blank line
    // or at the next property. The TEL after each picture shows that reading resumes at the right
    // line.
    const std::vector<Fixture> fixtures = {
        {"byte-order mark", "\xEF\xBB\xBF" "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Nord;Kari;;;\r\nEND:VCARD\r\n",
         person("Kari", "Nord")},
        {"3.0 picture line over the limit",
         "BEGIN:VCARD\nVERSION:3.0\nN:Berg;Liv\nPHOTO;ENCODING=b;TYPE=JPEG:" + kHugeBase64 +
             "\nTEL;TYPE=CELL:+4799887766\nEND:VCARD\n",
         person("Liv", "Berg", {{"mobile", "+4799887766"}}), {tooLong}},
        {"2.1 picture over the limit on unfolded lines",
         "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Berg;Liv\r\nPHOTO;ENCODING=BASE64;TYPE=JPEG:\r\n" + base64Lines(8000) +
             "\r\nTEL;CELL:+4799887766\r\nEND:VCARD\r\n",
         person("Liv", "Berg", {{"mobile", "+4799887766"}}), {tooLong}},
        {"empty N beside FN", "BEGIN:VCARD\nVERSION:3.0\nN:;;;;\nFN:Kiwi\nNICKNAME:Kiwi\nEND:VCARD\n",
         person("", "", {}, {}, "Kiwi")},
        {"2.1 folding keeps the blank", "BEGIN:VCARD\nVERSION:2.1\nN:Nord;Kari\n Anne\nEND:VCARD\n",
         person("Kari Anne", "Nord")},
        {"2.1 backslashes other than before ';' are text",
         "BEGIN:VCARD\nVERSION:2.1\nN:Berg\\nes;Ola\\;Nils\nEMAIL:o\\,la\\\\@example.no\nEND:VCARD\n",
         person("Ola;Nils", "Berg\\nes", {}, {{"other", "o\\,la\\\\@example.no"}})},
        {"2.1 Base64 on lines without a blank, up to the blank line",
         "BEGIN:VCARD\nVERSION:2.1\nN:A;B\nPHOTO;ENCODING=BASE64;TYPE=PNG:iVBO\nRw0K\nGgo=\n\nTEL;CELL:1\nEND:VCARD\n",
         withPicture(person("B", "A", {{"mobile", "1"}}), kSignature)},
        {"2.1 Base64 without its blank line ends at the next property",
         "BEGIN:VCARD\nVERSION:2.1\nN:A;B\nPHOTO;BASE64:iVBORw0K\nGgo=\nTEL;CELL:1\nEND:VCARD\n",
         withPicture(person("B", "A", {{"mobile", "1"}}), kSignature)},
        {"4.0 percent-encoded data URI",
         "BEGIN:VCARD\nVERSION:4.0\nN:A;B;;;\nPHOTO:data:image/png,%89PNG%0d%0A%1A%0A\nEND:VCARD\n",
         withPicture(person("B", "A"), kSignature)},
        {"MAIN and X-MAIN phone types",
         "BEGIN:VCARD\nVERSION:3.0\nN:A;B\nTEL;TYPE=MAIN:1\nTEL;TYPE=VOICE,X-MAIN:2\nEND:VCARD\n",
         person("B", "A", {{"main", "1"}, {"main", "2"}})},
    };
    for (const auto& fixture : fixtures) {
        auto result = VCardReader::read(fixture.text);
        EXPECT_TRUE(result.problems.empty()) << fixture.what;
        // Fatal, because people[0] is read next.
        ASSERT_EQ(result.people.size(), 1u) << fixture.what;
        EXPECT_EQ(result.people[0], fixture.expected) << fixture.what;
        EXPECT_EQ(result.leftOut, fixture.leftOut) << fixture.what;
    }
}

// The first picture lacks its final "=" and must still decode: eleven characters carry the eight
// signature bytes. The third is only a link, which is not fetched, and the fourth is not Base64.
TEST(VCardReader, ReadsPicturesInBase64AndDataURIsButFetchesNoLinks) {
    // "iVBORw0KGgo=" is the PNG signature.
    auto result = VCardReader::read(
        "BEGIN:VCARD\nVERSION:2.1\nN:A;B\nPHOTO;PNG;ENCODING=BASE64:\n iVBORw0K\n Ggo\n\nEND:VCARD\n"
        "BEGIN:VCARD\nVERSION:4.0\nN:C;D\nPHOTO:data:image/png;base64,iVBORw0KGgo=\nEND:VCARD\n"
        "BEGIN:VCARD\nVERSION:3.0\nN:E;F\nPHOTO;VALUE=uri:http://127.0.0.1:1/p.png\nEND:VCARD\n"
        "BEGIN:VCARD\nVERSION:3.0\nN:G;H\nPHOTO;ENCODING=b:!!not base64!!\nEND:VCARD\n");
    // All four cards survive, since an unusable picture costs only the picture.
    ASSERT_EQ(result.people.size(), 4u);
    const core::Data signature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    EXPECT_EQ(result.people[0].imageData, signature);
    EXPECT_EQ(result.people[1].imageData, signature);
    EXPECT_FALSE(result.people[2].hasImageData());
    EXPECT_FALSE(result.people[3].hasImageData());
}

TEST(VCardReader, SkipsBrokenCardsAndKeepsTheOthers) {
    const std::string good = "BEGIN:VCARD\nVERSION:3.0\nN:Good;Guy\nEND:VCARD\n";
    // One megabyte in a NOTE. Unlike an oversized picture, an overlong line here drops the whole
    // card.
    const std::string longLine = "NOTE:" + std::string(1024 * 1024, 'x') + "\n";
    // problem is the start of the expected message; an empty one means that no problem may be
    // reported.
    struct Case {
        const char* what;
        std::string text;
        std::string problem;
    };
    // Card numbers count every card in the text, so the truncated one after a good card is number
    // 2. The control character in the charset name is reported as "?". In the last case the soft
    // break would swallow END:VCARD, yet the card must still end there.
    const std::vector<Case> cases = {
        {"truncated", good + "BEGIN:VCARD\nVERSION:3.0\nN:Cut;Off\nTEL:1", "card 2: cut off before its end"},
        {"unknown charset", "BEGIN:VCARD\nVERSION:2.1\nN;CHARSET=X-NOPE\x01:A;B\nEND:VCARD\n" + good,
         "card 1: unknown character set \"X-NOPE?\""},
        {"one megabyte line", "BEGIN:VCARD\nVERSION:3.0\nN:Long;Line\n" + longLine + "END:VCARD\n" + good,
         "card 1: a line longer than"},
        {"one megabyte folded", "BEGIN:VCARD\nN:A;B\nNOTE:" + std::string(600 * 1024, 'y') + "\n " +
                                    std::string(600 * 1024, 'z') + "\nEND:VCARD\n" + good,
         "card 1: a line longer than"},
        {"soft break before the end", "BEGIN:VCARD\nVERSION:2.1\nN;QUOTED-PRINTABLE:Good;Guy=\nEND:VCARD\n",
         ""},
    };
    for (const auto& c : cases) {
        auto result = VCardReader::read(c.text);
        // Each text holds exactly one usable card, so a broken neighbour may neither add a person
        // nor take the good one with it.
        ASSERT_EQ(result.people.size(), 1u) << c.what;
        EXPECT_EQ(result.people[0].lastName, "Good") << c.what;
        if (c.problem.empty()) {
            EXPECT_TRUE(result.problems.empty()) << c.what;
        } else {
            ASSERT_EQ(result.problems.size(), 1u) << c.what;
            // rfind() with position 0 can match only at the very start, which makes this a prefix
            // test.
            EXPECT_EQ(result.problems[0].rfind(c.problem, 0), 0u) << c.what << ": " << result.problems[0];
        }
    }
}

TEST(VCardWriter, WritesACardThatReadsBackTheSame) {
    // The names hold quotes, commas, semicolons, a backslash and a newline, so the round trip
    // fails if the writer and the reader disagree on escaping.
    Person written = person("Ærlig \"Æ\" Ø,ystein;", "Back\\slash\nNewline",
                            {{"mobile", "+47 900 00 000"}, {"main", "22 00 00 00"}, {"home", "1"}, {"work", "2"},
                             {"fax", "3"}, {"pager", "4"}, {"other", "5"}},
                            {{"work", "w@example.com"}, {"home", "h@example.com"}, {"other", "o@example.com"}},
                            "Nick, Name");
    // Long enough to fold, with two-byte characters across the fold points.
    written.lastName += std::string(40, 'a') + "ææææææææææææææææææææææææææææææææææææææææ";
    written.imageData = core::Data{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // Adds the byte values 0 to 199, including zero and values above 127. With the signature that
    // makes 208 bytes or 280 Base64 characters, so the picture has to be folded too.
    for (int i = 0; i < 200; ++i) written.imageData->push_back(static_cast<std::uint8_t>(i));

    std::string text = VCardWriter::write(written);
    EXPECT_EQ(text.rfind("BEGIN:VCARD\r\nVERSION:3.0\r\n", 0), 0u);
    EXPECT_NE(text.find("PHOTO;ENCODING=b;TYPE=PNG:"), std::string::npos);
    // MAIN is not among the standard 3.0 phone types, so the label goes out as an X- type beside
    // VOICE. The reader turns X-MAIN back into "main".
    EXPECT_NE(text.find("\r\nTEL;TYPE=VOICE,X-MAIN:22 00 00 00\r\n"), std::string::npos);
    EXPECT_EQ(text.find("TYPE=MAIN"), std::string::npos);
    std::size_t start = 0;
    // Walks the CRLF-terminated lines; the length checked leaves out the line break itself.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        EXPECT_LE(end - start, 75u) << text.substr(start, end - start);
        // A line starting with a blank continues the one before. The byte after the blank must not
        // have the form 10xxxxxx, which in UTF-8 is the inside of a character; "æ" is C3 A6, so a
        // fold between the two would put A6 there.
        if (end + 3 < text.size() && text[end + 2] == ' ') {
            EXPECT_NE(text[end + 3] & 0xC0, 0x80) << "fold inside a character";
        }
    }

    auto result = VCardReader::read(text);
    ASSERT_EQ(result.people.size(), 1u);
    EXPECT_TRUE(result.problems.empty());
    EXPECT_EQ(result.people[0], written);
}

TEST(VCardWriter, APersonKnownOnlyByANicknameReadsBackTheSame) {
    Person written = person("", "", {{"mobile", "+47 900 00 000"}}, {}, "Kiwi");
    std::string text = VCardWriter::write(written);
    // The nickname stands in for the missing name in FN while N stays empty. The reader must then
    // leave the first name empty instead of taking "Kiwi" from FN, or the final comparison fails.
    EXPECT_NE(text.find("\r\nN:;;;;\r\nFN:Kiwi\r\n"), std::string::npos) << text;
    auto result = VCardReader::read(text);
    ASSERT_EQ(result.people.size(), 1u);
    EXPECT_EQ(result.people[0], written);
}

}  // namespace

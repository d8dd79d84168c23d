/*
 * Checks the delimited text parser through both of its ways in: parseFile, which reads an open
 * file in chunks of a chosen size, and parseBytes, which cuts bytes in memory and hands raw rows
 * to a callback. The helpers parse and parseInMemory bring both to the same list of rows, so one
 * table of cases serves them. Chunk size must not affect the result, so inputs are repeated with
 * sizes that cut through quotes, line ends and characters. The remaining tests cover the row
 * length bound, encodings, delimiter detection and the state of the file handle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "currency-and-locations/CSVParser.h"
#include "core/FileManager.h"

namespace {

using Rows = std::vector<CSVParser::Row>;

// Calls without a name share one file, so each replaces the bytes of the one before.
std::string writeFile(const std::string& bytes, const std::string& name = "table.csv") {
    std::string path = core::FileManager::documentsDirectory() + "/" + name;
    EXPECT_TRUE(core::FileManager::write(path, bytes, true));
    return path;
}

// The settings are made after opening and before parseFile, which is where they take effect. An
// error text is dereferenced just when the check fails, because gtest does not evaluate the
// streamed part otherwise.
Rows parse(const std::string& bytes, char delimiter = '\t', int bufferSize = CSVParser::kDefaultBufferSize,
           unsigned encoding = CSVParser::kUTF8StringEncoding) {
    CSVParser parser;
    EXPECT_TRUE(parser.openFile(writeFile(bytes)));
    parser.setDelimiter(delimiter);
    parser.setBufferSize(bufferSize);
    parser.setEncoding(encoding);
    Rows rows = parser.parseFile();
    EXPECT_FALSE(parser.error()) << *parser.error();
    return rows;
}

// The same bytes cut in memory, each field made a text.
Rows parseInMemory(const std::string& bytes, unsigned encoding = CSVParser::kUTF8StringEncoding) {
    CSVParser parser;
    parser.setDelimiter('\t');
    parser.setEncoding(encoding);
    Rows rows;
    EXPECT_TRUE(parser.parseBytes(bytes, [&](const CSVParser::RawRow& raw) {
        CSVParser::Row row;
        // The fields arrive as views of undecoded bytes. They are turned into texts inside the
        // callback, so that no view is kept after it returns.
        for (std::string_view field : raw) row.push_back(parser.parseString(field));
        rows.push_back(std::move(row));
    }));
    return rows;
}

struct QuotingCase {
    const char* name;
    std::string bytes;
    Rows rows;
};

// Each input must give the same rows four times: with the default buffer, with two tiny ones and
// in memory. An unterminated quote silently drops its row; parse() also checks that no error is
// reported for it.
TEST(CSVParser, QuotingRowsAndFields) {
    const std::vector<QuotingCase> cases = {
        {"two quotes are one empty field", "a\t\"\"\tb\n", {{"a", "", "b"}}},
        {"separator inside quotes", "\"x\ty\"\tz\n", {{"x\ty", "z"}}},
        {"line break inside quotes", "\"one\ntwo\"\tz\n", {{"one\ntwo", "z"}}},
        {"doubled quotes around a word", "\"\"\"word\"\"\"\tz\n", {{"\"word\"", "z"}}},
        {"escaped quote inside a quoted field", "\"a\"\"b\"\n", {{"a\"b"}}},
        {"opening quote without a closing one keeps its quotes", "\"ab\"c\td\n", {{"\"ab\"c", "d"}}},
        {"blanks stay", " a \t b\n", {{" a ", " b"}}},
        {"trailing delimiter gives an empty last field", "a\tb\t\nc\n", {{"a", "b", ""}, {"c"}}},
        {"CRLF reads like LF and blank lines give no rows", "\r\na\tb\r\n\r\n\nc\td\r\n", {{"a", "b"}, {"c", "d"}}},
        {"no line break at the end", "a\tb", {{"a", "b"}}},
        {"unterminated quote drops the row", "a\tb\n\"c\td\n", {{"a", "b"}}},
        {"empty file", "", {}},
        {"only line breaks", "\n\r\n\n", {}},
        {"a lone CR ends a row within a line", "a\tb\rc\td\n", {{"a", "b"}, {"c", "d"}}},
        {"rows ended by CR with one LF at the end", "a\rb\tc\rd\n", {{"a"}, {"b", "c"}, {"d"}}},
        {"a quoted line break after plain fields", "a\tb\t\"c\nd\"\te\n", {{"a", "b", "c\nd", "e"}}},
        {"a plain row after a quoted line break", "\"x\ny\"\nplain\trow\n", {{"x\ny"}, {"plain", "row"}}},
        {"empty fields at both ends", "\t\t\nx\t\r\n", {{"", "", ""}, {"x", ""}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parse(c.bytes), c.rows) << c.name;
        // With a chunk of 1, both CRLF and a doubled quote are split between two reads, so the
        // parser has to carry its state across.
        for (int chunk : {1, 3}) EXPECT_EQ(parse(c.bytes, '\t', chunk), c.rows) << c.name << ", chunks of " << chunk;
        EXPECT_EQ(parseInMemory(c.bytes), c.rows) << c.name << ", in memory";
    }
}

TEST(CSVParser, SmallChunksGiveTheSameRowsAsOneLargeChunk) {
    // About 5000 bytes of rows of about 300 bytes, with quotes and CRLF to cut across.
    std::string bytes;
    // A row has 295 bytes, or 296 from id10 on, which makes 10 * 295 + 7 * 296 = 5022 bytes in
    // all.
    for (int row = 0; row < 17; ++row) {
        bytes += "id" + std::to_string(row) + "\t\"quoted\ttab " + std::string(120, 'q') + "\"\t" +
                 std::string(150, 'x') + "\t\"\"\"\"\r\n";
    }
    ASSERT_GT(bytes.size(), 4900u);
    // 65536 bytes hold the whole input in one read, which makes this the reference for the small
    // chunks.
    const Rows whole = parse(bytes, '\t', 1 << 16);
    ASSERT_EQ(whole.size(), 17u);
    EXPECT_EQ(whole[3][1], "quoted\ttab " + std::string(120, 'q'));
    // Four quotes: the outer two enclose the field and the inner two stand for one.
    EXPECT_EQ(whole[3][3], "\"");
    // The sizes around 300 lie just above the row length, so the cut moves a few bytes further
    // into each following row.
    for (int chunk : {1, 2, 3, 7, 64, 299, 300, 301, 2048}) EXPECT_EQ(parse(bytes, '\t', chunk), whole) << chunk;
}

// The middle row has 20005 bytes before its line break and spans about ten chunks of 2048, so its
// fields have to be joined from several reads.
TEST(CSVParser, RowLongerThanTheChunkIsRead) {
    const std::string longField(10000, 'L');
    const Rows rows = parse("head\tline\n" + longField + "\t\"" + longField + "\tq\"\nlast\n", '\t', 2048);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1], (CSVParser::Row{longField, longField + "\tq"}));
    EXPECT_EQ(rows[2], (CSVParser::Row{"last"}));
}

// The short first row is complete before the long one starts, yet parseFile returns nothing: an
// error discards the rows already read. parseBytes reports the same error through its false
// result.
TEST(CSVParser, RowBeyondTheBoundIsAnErrorWithoutRows) {
    const std::string bytes = "a\tb\n" + std::string(CSVParser::kMaximumCarryBytes + 5000, 'x') + "\n";
    CSVParser parser;
    ASSERT_TRUE(parser.openFile(writeFile(bytes)));
    parser.setDelimiter('\t');
    EXPECT_TRUE(parser.parseFile().empty());
    EXPECT_EQ(parser.error(), "Row too long");

    CSVParser inMemory;
    inMemory.setDelimiter('\t');
    EXPECT_FALSE(inMemory.parseBytes(bytes, [](const CSVParser::RawRow&) {}));
    EXPECT_EQ(inMemory.error(), "Row too long");
}

TEST(CSVParser, Encodings) {
    const std::string latin1 = "Troms\xF8\tGr\xFCnerl\xF8kka\n";
    const std::string utf8 = "Troms\xC3\xB8\tGr\xC3\xBCnerl\xC3\xB8kka\n";
    const CSVParser::Row expected = {"Troms\xC3\xB8", "Gr\xC3\xBCnerl\xC3\xB8kka"};
    EXPECT_EQ(parse(latin1, '\t', 2048, CSVParser::kISOLatin1StringEncoding), Rows{expected});
    EXPECT_EQ(parse(utf8, '\t', 2048, CSVParser::kUTF8StringEncoding), Rows{expected});
    // Bytes that are not UTF-8 fall back to Latin 1 field by field.
    EXPECT_EQ(parse(latin1, '\t', 2048, CSVParser::kUTF8StringEncoding), Rows{expected});
    // A UTF-8 sequence cut by a chunk boundary still decodes.
    EXPECT_EQ(parse(utf8, '\t', 6, CSVParser::kUTF8StringEncoding), Rows{expected});
    // Text that the encoding cannot hold is the empty text.
    EXPECT_EQ(parse(latin1, '\t', 2048, CSVParser::kASCIIStringEncoding), (Rows{{"", ""}}));
    EXPECT_EQ(parseInMemory(latin1, CSVParser::kISOLatin1StringEncoding), Rows{expected});
    EXPECT_EQ(parseInMemory(latin1, CSVParser::kUTF8StringEncoding), Rows{expected});
}

// The separator that comes first in the first line wins: "a;b,c" gives ';' and "a,b;c" gives ','.
// Later lines do not count, so "abc" followed by "d,e" gives 0 and each line stays one field.
TEST(CSVParser, DelimiterDetection) {
    struct Case {
        std::string bytes;
        char delimiter;
        Rows rows;
    };
    const std::vector<Case> cases = {
        {"a;b,c\n1;2,3\n", ';', {{"a", "b,c"}, {"1", "2,3"}}},
        {"a,b;c\n", ',', {{"a", "b;c"}}},
        {"a\tb,c\n", '\t', {{"a", "b,c"}}},
        {"abc\nd,e\n", 0, {{"abc"}, {"d,e"}}},
    };
    for (const auto& c : cases) {
        CSVParser parser;
        ASSERT_TRUE(parser.openFile(writeFile(c.bytes)));
        EXPECT_EQ(parser.autodetectDelimiter(), c.delimiter) << c.bytes;
        // With 0 parseFile detects the delimiter itself and keeps what it found, as the last check
        // shows. The detection above has not used up input: the first row is still returned.
        parser.setDelimiter(0);
        EXPECT_EQ(parser.parseFile(), c.rows) << c.bytes;
        EXPECT_EQ(parser.delimiter(), c.delimiter);
    }
}

TEST(CSVParser, NoOpenFileGivesNoRows) {
    CSVParser parser;
    EXPECT_EQ(parser.fileHandle(), 0);
    EXPECT_EQ(parser.bufferSize(), 2048);
    EXPECT_EQ(parser.delimiter(), 0);
    EXPECT_EQ(parser.encoding(), 5u);
    EXPECT_TRUE(parser.parseFile().empty());
    EXPECT_FALSE(parser.openFile(core::FileManager::documentsDirectory() + "/missing.csv"));
    // A failed open may leave a negative handle, so an open file is recognised by a handle above 0
    // and not by one that differs from 0.
    EXPECT_LT(parser.fileHandle(), 1);
    EXPECT_TRUE(parser.parseFile().empty());

    // The same parser can be used again after a failed open.
    ASSERT_TRUE(parser.openFile(writeFile("a\n")));
    EXPECT_GT(parser.fileHandle(), 0);
    parser.closeFile();
    EXPECT_EQ(parser.fileHandle(), 0);
    EXPECT_TRUE(parser.parseFile().empty());
}

}  // namespace

#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Cuts a delimited text file (comma, semicolon or tab, double-quote quoting) into
// rows of fields. The file is read by descriptor in chunks of bufferSize bytes; a
// row may be longer than a chunk (the buffer grows, up to kMaximumCarryBytes).
// parseBytes cuts bytes already in memory the same way, handing out each field's bytes.
class CSVParser {
public:
    using Row = std::vector<std::string>;
    // The bytes of each field of one row as they stand, quotes included.
    using RawRow = std::vector<std::string_view>;

    // Platform string-encoding numbers.
    static constexpr unsigned kASCIIStringEncoding = 1;
    static constexpr unsigned kUTF8StringEncoding = 4;
    static constexpr unsigned kISOLatin1StringEncoding = 5;

    static constexpr int kDefaultBufferSize = 2048;
    // The most bytes of one unfinished row kept between chunks.
    static constexpr std::size_t kMaximumCarryBytes = 1 << 20;

    CSVParser() = default;
    ~CSVParser();
    CSVParser(const CSVParser&) = delete;
    CSVParser& operator=(const CSVParser&) = delete;

    // Opens read-only (closing a file opened before); true when a descriptor was obtained.
    bool openFile(const std::string& path);
    void closeFile();
    // 0 when no file is open, below 1 after a failed open.
    int fileHandle() const { return fileHandle_; }

    char delimiter() const { return delimiter_; }
    // 0 means: detect it from the first line at the start of the parse.
    void setDelimiter(char delimiter) { delimiter_ = delimiter; }
    int bufferSize() const { return bufferSize_; }
    // Values below 1 are ignored.
    void setBufferSize(int bytes);
    unsigned encoding() const { return encoding_; }
    void setEncoding(unsigned encoding) {
        encoding_ = encoding;
        checkedUTF8_ = false;
    }
    // UTF-8 for bytes that the caller found valid UTF-8 as a whole: each field is then valid
    // too and its text is its bytes, unchecked.
    void setCheckedUTF8Encoding() {
        encoding_ = kUTF8StringEncoding;
        checkedUTF8_ = true;
    }

    // The first of comma, semicolon and tab on the file's first line (within the first
    // bufferSize bytes); stored and returned, 0 when there is none.
    char autodetectDelimiter();

    // Every row of the file, in order; none when no file is open or on an error
    // (error() then tells which).
    std::vector<Row> parseFile();
    // The same, handing each row to `onRow` as soon as it is complete; the handler may take
    // the row's fields. False when no file is open or on an error (error() tells which);
    // the rows handed over before an error do not count then.
    bool parseFile(const std::function<void(Row& row)>& onRow);
    const std::optional<std::string>& error() const { return error_; }
    // The rows of bytes in memory, as parseFile gives them from a file: each row's raw
    // fields go to `onRow` (parseString makes a field's text), valid during the call. A
    // field longer than kMaximumCarryBytes is the "Row too long" error.
    bool parseBytes(std::string_view bytes, const std::function<void(const RawRow& row)>& onRow);

    // The text of one field from its bytes [lastStop, stop): outer quotes removed,
    // doubled quotes made single, decoded with the encoding.
    std::string parseString(const char* stop, const char* lastStop) const;
    std::string parseString(std::string_view field) const;
    // Whether a field's text is its bytes as they stand (known only for checked UTF-8).
    bool isTextItsBytes(std::string_view field) const {
        return checkedUTF8_ && (field.empty() || field.front() != '"');
    }
    // The field's text appended to `text`.
    void appendString(std::string_view field, std::string& text) const {
        if (isTextItsBytes(field)) {
            text.append(field);
            return;
        }
        appendDecodedString(field, text);
    }

private:
    class FieldScanner;

    bool readChunk(std::string& buffer, bool& endOfFile);
    static char delimiterOnFirstLine(const char* begin, const char* end);
    void announceDelimiter() const;
    bool fail(std::string message);
    void appendDecodedString(std::string_view field, std::string& text) const;

    int fileHandle_ = 0;
    int bufferSize_ = kDefaultBufferSize;
    char delimiter_ = 0;
    unsigned encoding_ = kISOLatin1StringEncoding;
    bool checkedUTF8_ = false;
    std::optional<std::string> error_;
};

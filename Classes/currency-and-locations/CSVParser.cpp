#include "CSVParser.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

#include "WordBytes.h"
#include "core/Log.h"
#include "core/UTF8Validation.h"

namespace {

bool isLineBreak(char c) { return c == '\n' || c == '\r'; }

bool isASCII(std::string_view bytes) {
    std::uint64_t any = 0;
    std::size_t i = 0;
    for (std::uint64_t word; i + sizeof word <= bytes.size(); i += sizeof word) {
        std::memcpy(&word, bytes.data() + i, sizeof word);
        any |= word;
    }
    for (; i < bytes.size(); ++i) any |= static_cast<unsigned char>(bytes[i]);
    return (any & 0x8080808080808080ull) == 0;
}

void appendLatin1AsUTF8(std::string_view bytes, std::string& text) {
    text.reserve(text.size() + bytes.size() + bytes.size() / 8);
    for (char c : bytes) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text.push_back(c);
        } else {
            text.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            text.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
}

void appendDecoded(std::string_view bytes, unsigned encoding, std::string& text) {
    if (isASCII(bytes)) {
        text.append(bytes);
        return;
    }
    switch (encoding) {
    case CSVParser::kUTF8StringEncoding:
        if (core::isValidUtf8(bytes)) {
            text.append(bytes);
        } else {
            appendLatin1AsUTF8(bytes, text);
        }
        return;
    case CSVParser::kISOLatin1StringEncoding:
        appendLatin1AsUTF8(bytes, text);
        return;
    default:
        return;
    }
}

std::string unescapeQuotes(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        text.push_back(bytes[i]);
        if (bytes[i] == '"' && i + 1 < bytes.size() && bytes[i + 1] == '"') ++i;
    }
    return text;
}

}  // namespace

CSVParser::~CSVParser() { closeFile(); }

bool CSVParser::openFile(const std::string& path) {
    closeFile();
    fileHandle_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fileHandle_ < 1) {
        // 0 would read as "no file"; a failed open stays below 1.
        if (fileHandle_ == 0) ::close(0);
        fileHandle_ = -1;
        return false;
    }
    return true;
}

void CSVParser::closeFile() {
    if (fileHandle_ > 0) ::close(fileHandle_);
    fileHandle_ = 0;
}

void CSVParser::setBufferSize(int bytes) {
    if (bytes > 0) bufferSize_ = bytes;
}

char CSVParser::delimiterOnFirstLine(const char* begin, const char* end) {
    for (const char* p = begin; p < end && !isLineBreak(*p); ++p) {
        if (*p == ',' || *p == ';' || *p == '\t') return *p;
    }
    return 0;
}

void CSVParser::announceDelimiter() const {
    std::printf("delim is %c / %d :-)\n", delimiter_, delimiter_);
}

char CSVParser::autodetectDelimiter() {
    if (fileHandle_ < 1 || ::lseek(fileHandle_, 0, SEEK_SET) < 0) return 0;
    std::string buffer;
    bool endOfFile = false;
    if (!readChunk(buffer, endOfFile)) return 0;
    delimiter_ = delimiterOnFirstLine(buffer.data(), buffer.data() + buffer.size());
    if (delimiter_ != 0) announceDelimiter();
    return delimiter_;
}

// Appends up to one chunk; a short read means the end of the file.
bool CSVParser::readChunk(std::string& buffer, bool& endOfFile) {
    const std::size_t start = buffer.size();
    const auto chunk = static_cast<std::size_t>(bufferSize_);
    buffer.resize(start + chunk);
    std::size_t filled = 0;
    while (filled < chunk) {
        ssize_t n = ::read(fileHandle_, buffer.data() + start + filled, chunk - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            buffer.resize(start + filled);
            return false;
        }
        if (n == 0) {
            endOfFile = true;
            break;
        }
        filled += static_cast<std::size_t>(n);
    }
    buffer.resize(start + filled);
    return true;
}

bool CSVParser::fail(std::string message) {
    core::Log::warning("CSVParser: " + message);
    error_ = std::move(message);
    return false;
}

// Finds the fields in bytes that may come in pieces: keeps where the unfinished field of
// the unfinished row starts, and whether it is inside quotes, from one piece to the next.
class CSVParser::FieldScanner {
public:
    explicit FieldScanner(char delimiter) : delimiter_(static_cast<unsigned char>(delimiter)) {
        special_[static_cast<unsigned char>('"')] = true;
        special_[static_cast<unsigned char>('\n')] = true;
        special_[static_cast<unsigned char>('\r')] = true;
        if (delimiter != 0) special_[static_cast<unsigned char>(delimiter)] = true;
    }

    // Hands each field ended in data[position, size) to onField(field, endsRow). Stops at
    // the end of the data or, before the end of all bytes, where a quote's pair may follow.
    template <typename OnField>
    void scan(const char* data, std::size_t size, bool endOfBytes, OnField&& onField) {
        lineFeed_ = 0;
        while (pos_ < size) {
            if (!inRow_) {
                if (isLineBreak(data[pos_])) {
                    ++pos_;
                    continue;
                }
                if (scanPlainRow(data, size, onField)) continue;
                inRow_ = true;
                fieldStart_ = pos_;
            }
            if (inQuotes_) {
                const void* quote = std::memchr(data + pos_, '"', size - pos_);
                if (quote == nullptr) {
                    pos_ = size;
                    return;
                }
                pos_ = static_cast<std::size_t>(static_cast<const char*>(quote) - data);
            } else {
                pos_ = nextSpecial(data, pos_, size);
                if (pos_ == size) return;
            }
            const char c = data[pos_];
            if (c == '"') {
                if (pos_ + 1 == size && !endOfBytes) return;
                if (pos_ + 1 < size && data[pos_ + 1] == '"') {
                    pos_ += 2;
                } else {
                    inQuotes_ = !inQuotes_;
                    ++pos_;
                }
                continue;
            }
            const bool endsRow = isLineBreak(c);
            onField(std::string_view(data + fieldStart_, pos_ - fieldStart_), endsRow);
            ++pos_;
            fieldStart_ = pos_;
            if (endsRow) inRow_ = false;
        }
    }

    // At the end of all bytes: the last row's last field, unless it is inside quotes (then
    // the row is dropped).
    template <typename OnField>
    void finish(const char* data, std::size_t size, OnField&& onField) {
        if (inRow_ && !inQuotes_) onField(std::string_view(data + fieldStart_, size - fieldStart_), true);
    }

    // A row at position with neither quotes nor carriage returns, ended by a line feed (or a
    // carriage return and a line feed), is cut at its delimiters in one go, as the byte-wise
    // scan would cut it. False, with nothing done, for any other row.
    template <typename OnField>
    bool scanPlainRow(const char* data, std::size_t size, OnField& onField) {
        // A row that opens with a quote (as in files that quote every field) is left at once.
        if (delimiter_ == 0 || data[pos_] == '"') return false;
        // The next line feed is looked for once per scan and kept, so that the search stays
        // linear in rows that the byte-wise scan takes.
        if (lineFeed_ <= pos_) {
            const void* found = std::memchr(data + pos_, '\n', size - pos_);
            lineFeed_ = found ? static_cast<std::size_t>(static_cast<const char*>(found) - data) : size;
        }
        if (lineFeed_ == size) return false;
        const char* start = data + pos_;
        const char* end = data + lineFeed_;
        if (end[-1] == '\r') --end;
        const auto length = static_cast<std::size_t>(end - start);
        if (std::memchr(start, '\r', length) != nullptr || std::memchr(start, '"', length) != nullptr) return false;
        const char delimiter = static_cast<char>(delimiter_);
        for (const char* field = start;;) {
            const auto left = static_cast<std::size_t>(end - field);
            const auto* stop = static_cast<const char*>(std::memchr(field, delimiter, left));
            if (stop == nullptr) {
                onField(std::string_view(field, left), true);
                break;
            }
            onField(std::string_view(field, static_cast<std::size_t>(stop - field)), false);
            field = stop + 1;
        }
        pos_ = lineFeed_ + 1;
        fieldStart_ = pos_;
        return true;
    }

    bool atEnd(std::size_t size) const { return pos_ >= size; }
    bool inRow() const { return inRow_; }
    // How far the unfinished field started (from the start of the data).
    std::size_t fieldStart() const { return fieldStart_; }
    // The data before the unfinished field (or all of it, between rows) was dropped.
    void dropped(std::size_t bytes) {
        pos_ -= bytes;
        fieldStart_ = inRow_ ? fieldStart_ - bytes : 0;
    }

private:
    std::uint64_t specialBytes(std::uint64_t word) const {
        return WordBytes::equalTo(word, '"') | WordBytes::equalTo(word, '\n') | WordBytes::equalTo(word, '\r') |
               (delimiter_ != 0 ? WordBytes::equalTo(word, delimiter_) : 0);
    }

    // The first quote, line break or delimiter at or after position, eight bytes at a time.
    std::size_t nextSpecial(const char* data, std::size_t position, std::size_t size) const {
        std::uint64_t word;
        while (position + sizeof word <= size) {
            std::memcpy(&word, data + position, sizeof word);
            if (const std::uint64_t marks = specialBytes(word)) {
                // In memory order the lowest byte comes first only on little-endian machines.
                if constexpr (std::endian::native == std::endian::little)
                    return position + static_cast<std::size_t>(std::countr_zero(marks)) / 8;
                break;
            }
            position += sizeof word;
        }
        while (position < size && !special_[static_cast<unsigned char>(data[position])]) ++position;
        return position;
    }

    unsigned char delimiter_;
    std::array<bool, 256> special_{};
    bool inRow_ = false;
    bool inQuotes_ = false;
    std::size_t fieldStart_ = 0;
    std::size_t pos_ = 0;
    // The first line feed at or after pos_ in this scan's data, or its size when there is none;
    // 0 until the scan looks for one.
    std::size_t lineFeed_ = 0;
};

std::vector<CSVParser::Row> CSVParser::parseFile() {
    std::vector<Row> rows;
    if (!parseFile([&rows](Row& row) { rows.push_back(std::move(row)); })) rows.clear();
    return rows;
}

bool CSVParser::parseFile(const std::function<void(Row& row)>& onRow) {
    error_.reset();
    if (fileHandle_ < 1) return false;
    if (::lseek(fileHandle_, 0, SEEK_SET) < 0) return fail("Could not read the file");

    std::string buffer;
    bool endOfFile = false;
    if (!readChunk(buffer, endOfFile)) return fail("Could not read the file");
    if (delimiter_ == 0) {
        delimiter_ = delimiterOnFirstLine(buffer.data(), buffer.data() + buffer.size());
        if (delimiter_ != 0) announceDelimiter();
    }

    FieldScanner scanner(delimiter_);
    Row row;
    auto onField = [&](std::string_view field, bool endsRow) {
        row.push_back(parseString(field));
        if (!endsRow) return;
        const std::size_t width = row.size();
        onRow(row);
        row.clear();
        row.reserve(width);
    };
    for (;;) {
        scanner.scan(buffer.data(), buffer.size(), endOfFile, onField);
        if (endOfFile && scanner.atEnd(buffer.size())) {
            scanner.finish(buffer.data(), buffer.size(), onField);
            return true;
        }
        // Carry the unfinished field to the front and read on.
        const std::size_t done = scanner.inRow() ? scanner.fieldStart() : buffer.size();
        buffer.erase(0, done);
        scanner.dropped(done);
        if (buffer.size() > kMaximumCarryBytes) return fail("Row too long");
        if (!readChunk(buffer, endOfFile)) return fail("Could not read the file");
    }
}

bool CSVParser::parseBytes(std::string_view bytes, const std::function<void(const RawRow& row)>& onRow) {
    error_.reset();
    if (delimiter_ == 0) {
        const std::size_t head = std::min(bytes.size(), static_cast<std::size_t>(bufferSize_));
        delimiter_ = delimiterOnFirstLine(bytes.data(), bytes.data() + head);
        if (delimiter_ != 0) announceDelimiter();
    }
    FieldScanner scanner(delimiter_);
    RawRow row;
    bool tooLong = false;
    auto onField = [&](std::string_view field, bool endsRow) {
        tooLong = tooLong || field.size() > kMaximumCarryBytes;
        row.push_back(field);
        if (!endsRow || tooLong) return;
        onRow(row);
        row.clear();
    };
    scanner.scan(bytes.data(), bytes.size(), true, onField);
    scanner.finish(bytes.data(), bytes.size(), onField);
    if (tooLong) return fail("Row too long");
    return true;
}

std::string CSVParser::parseString(const char* stop, const char* lastStop) const {
    return parseString(std::string_view(lastStop, static_cast<std::size_t>(stop - lastStop)));
}

std::string CSVParser::parseString(std::string_view bytes) const {
    std::string text;
    appendString(bytes, text);
    return text;
}

void CSVParser::appendDecodedString(std::string_view bytes, std::string& text) const {
    if (bytes.size() >= 2 && bytes.front() == '"' && bytes.back() == '"') {
        bytes = bytes.substr(1, bytes.size() - 2);
        if (bytes.find("\"\"") != std::string_view::npos) {
            appendDecoded(unescapeQuotes(bytes), encoding_, text);
            return;
        }
    }
    appendDecoded(bytes, encoding_, text);
}

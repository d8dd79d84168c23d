#include "CSVParser.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

#include "core/Log.h"
#include "core/UTF8Validation.h"

namespace {

bool isLineBreak(char c) { return c == '\n' || c == '\r'; }

bool isASCII(std::string_view bytes) {
    unsigned char any = 0;
    for (char c : bytes) any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

std::string latin1ToUTF8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 8);
    for (char c : bytes) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text.push_back(c);
        } else {
            text.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            text.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return text;
}

std::string decode(std::string_view bytes, unsigned encoding) {
    if (isASCII(bytes)) return std::string(bytes);
    switch (encoding) {
    case CSVParser::kUTF8StringEncoding:
        if (core::isValidUtf8(bytes)) return std::string(bytes);
        return latin1ToUTF8(bytes);
    case CSVParser::kISOLatin1StringEncoding:
        return latin1ToUTF8(bytes);
    default:
        return {};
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

    std::array<bool, 256> special{};
    special[static_cast<unsigned char>('"')] = true;
    special[static_cast<unsigned char>('\n')] = true;
    special[static_cast<unsigned char>('\r')] = true;
    if (delimiter_ != 0) special[static_cast<unsigned char>(delimiter_)] = true;

    Row row;
    bool inRow = false;
    bool inQuotes = false;
    std::size_t fieldStart = 0;
    std::size_t pos = 0;
    for (;;) {
        const char* data = buffer.data();
        const std::size_t size = buffer.size();
        while (pos < size) {
            if (!inRow) {
                if (isLineBreak(data[pos])) {
                    ++pos;
                    continue;
                }
                inRow = true;
                fieldStart = pos;
            }
            if (inQuotes) {
                const void* quote = std::memchr(data + pos, '"', size - pos);
                if (quote == nullptr) {
                    pos = size;
                    break;
                }
                pos = static_cast<std::size_t>(static_cast<const char*>(quote) - data);
            } else {
                while (pos < size && !special[static_cast<unsigned char>(data[pos])]) ++pos;
                if (pos == size) break;
            }
            const char c = data[pos];
            if (c == '"') {
                // The pair's second half may still be in the file.
                if (pos + 1 == size && !endOfFile) break;
                if (pos + 1 < size && data[pos + 1] == '"') {
                    pos += 2;
                } else {
                    inQuotes = !inQuotes;
                    ++pos;
                }
                continue;
            }
            row.push_back(parseString(data + pos, data + fieldStart));
            ++pos;
            fieldStart = pos;
            if (isLineBreak(c)) {
                const std::size_t width = row.size();
                onRow(row);
                row.clear();
                row.reserve(width);
                inRow = false;
            }
        }
        if (endOfFile && pos >= size) {
            if (inRow && !inQuotes) {
                row.push_back(parseString(data + size, data + fieldStart));
                onRow(row);
            }
            return true;
        }
        // Carry the unfinished field to the front and read on.
        if (inRow) {
            buffer.erase(0, fieldStart);
            pos -= fieldStart;
            fieldStart = 0;
        } else {
            buffer.clear();
            pos = 0;
        }
        if (buffer.size() > kMaximumCarryBytes) return fail("Row too long");
        if (!readChunk(buffer, endOfFile)) return fail("Could not read the file");
    }
}

std::string CSVParser::parseString(const char* stop, const char* lastStop) const {
    std::string_view bytes(lastStop, static_cast<std::size_t>(stop - lastStop));
    if (bytes.size() >= 2 && bytes.front() == '"' && bytes.back() == '"') {
        bytes = bytes.substr(1, bytes.size() - 2);
        if (bytes.find("\"\"") != std::string_view::npos) return decode(unescapeQuotes(bytes), encoding_);
    }
    return decode(bytes, encoding_);
}

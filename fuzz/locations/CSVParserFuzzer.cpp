// Input: delimiter byte, chunk-size byte, encoding byte, then the file's bytes. The
// rows read in small chunks must equal the rows read in one chunk.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "currency-and-locations/CSVParser.h"

namespace {

// Opens the file afresh for each call and applies the settings before reading. An error aborts, so
// only complete readings are compared.
std::vector<CSVParser::Row> parse(const std::string& path, char delimiter, int chunk, unsigned encoding) {
    CSVParser parser;
    if (!parser.openFile(path)) std::abort();
    parser.setDelimiter(delimiter);
    parser.setBufferSize(chunk);
    parser.setEncoding(encoding);
    auto rows = parser.parseFile();
    if (parser.error()) std::abort();
    return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    static const char delimiters[] = {'\t', ',', ';', '"', '\n', 'a'};
    const char delimiter = delimiters[data[0] % sizeof delimiters];
    // Gives 1 to 64 and never 0: a byte of 130 becomes 3.
    const int chunk = 1 + data[1] % 64;
    static const unsigned encodings[] = {CSVParser::kUTF8StringEncoding, CSVParser::kISOLatin1StringEncoding,
                                         CSVParser::kASCIIStringEncoding, 99};
    const unsigned encoding = encodings[data[2] % 4];

    int file = memfd_create("csv", MFD_CLOEXEC);
    // Failing to make or fill the memory file says nothing about the parser, so the input is
    // dropped.
    if (file < 0) return 0;
    const std::size_t length = size - 3;
    if (length > 0 && write(file, data + 3, length) != static_cast<ssize_t>(length)) {
        close(file);
        return 0;
    }
    // Opening this path starts at offset 0, although the write left the descriptor at the end. The
    // descriptor must stay open until both readings are done.
    const std::string path = "/proc/self/fd/" + std::to_string(file);
    auto small = parse(path, delimiter, chunk, encoding);
    // 65,536 bytes hold the whole file in one chunk up to that size.
    auto whole = parse(path, delimiter, 1 << 16, encoding);
    if (small != whole) std::abort();
    close(file);
    return 0;
}

// Reading and typing 50,000 places of a tab-separated location feed, next to
// splitting the same file into fields with plain memchr and doing nothing with them.
// Prints the medians of their CPU times and the ratio.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "currency-and-locations/MapAnnotationCSVParser.h"
#include "currency-and-locations/ServiceLocation.h"
#include "support/MedianRatioReporter.h"

namespace {

// The feed is generated once into an in-memory file, and both sides read it through the same path,
// so no disk is involved. The app side turns the rows into typed places; the plain side finds the
// same lines and fields and drops them. The ratio therefore shows the cost of typing on top of
// reading and splitting.
constexpr int kPlaces = 50000;

// A header and kPlaces rows of 18 fields each, with every row ending in a newline. Row 7, for
// example, has postcode 8, type Bank and latitude 59.7, and its holiday field is empty.
std::string feed() {
    static const char* types[] = {"Bank,Finance", "ATM", "Bank", "Real estate", "Insurance"};
    std::string text =
        "ID\tNAVN\tADRESSE\tPOSTSTED\tFYLKE\tKOMMUNE\tPOSTNR\tTELEFON\tEPOST\tAAPNINGSTIDER\tTYPE\tTJENESTER\t"
        "LAT\tLON\tSOMMER\tHELLIGDAG\tVALUTA\tSOMMERPERIODE\n";
    for (int i = 0; i < kPlaces; ++i) {
        const std::string n = std::to_string(i);
        text += n + "\tTuv Kontor " + n + "\tStorgata " + n + "\tTROMS\xC3\xB8\tTroms\tTroms\xC3\xB8\t" +
                std::to_string(i % 9000 + 1) + "\t+47 22 48 " + n + "\tpost@example.test\t" +
                "2:09:00:16:00,3:09:00:16:00,4:09:00:16:00,5:09:00:16:00,6:09:00:15:00,7,1\t" + types[i % 5] +
                "\tValuta\t59." + n + "\t10." + n + "\t2:10:00:15:00\t\tNOK\t0601-0815\n";
    }
    return text;
}

// The feed in an anonymous file, named by its /proc path.
const std::string& feedPath() {
    // The descriptor stays open, which keeps the file alive and the path valid. Opening that path
    // gives a new file position at the start, although the write left this descriptor at the end.
    static const std::string path = [] {
        const std::string bytes = feed();
        int file = memfd_create("feed", 0);
        // A short write counts as a failure, since a cut feed would falsify both sides.
        if (file < 0 || write(file, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
        return "/proc/self/fd/" + std::to_string(file);
    }();
    return path;
}

void BM_ReadAndTypeLocations(benchmark::State& state) {
    std::size_t places = 0;
    for (auto _ : state) {
        MapAnnotationCSVParser parser(feedPath());
        auto read = parser.parseServiceLocations();
        places = read.size();
        benchmark::DoNotOptimize(read.data());
    }
    // The header must not be counted as a place.
    if (places != kPlaces) state.SkipWithError("wrong number of places");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kPlaces));
}

void BM_PlainMemchrSplit(benchmark::State& state) {
    std::string buffer;
    for (auto _ : state) {
        FILE* file = std::fopen(feedPath().c_str(), "rb");
        buffer.resize(1 << 16);
        std::size_t fields = 0;
        std::string pending;
        std::size_t got;
        while ((got = std::fread(buffer.data(), 1, buffer.size(), file)) > 0) {
            // A chunk of 64 KiB usually ends in the middle of a line; pending carries that rest
            // over to be completed by the next chunk.
            pending.append(buffer.data(), got);
            const char* start = pending.data();
            const char* end = start + pending.size();
            while (const char* line = static_cast<const char*>(std::memchr(start, '\n', end - start))) {
                for (const char* field = start;;) {
                    // The last field of a line has no tab after it, so 17 tabs make 18 fields, and
                    // an empty field counts as well.
                    const char* tab = static_cast<const char*>(std::memchr(field, '\t', line - field));
                    ++fields;
                    benchmark::DoNotOptimize(field);
                    if (!tab) break;
                    field = tab + 1;
                }
                start = line + 1;
            }
            // Drops the finished lines. This invalidates start and end, which are taken afresh for
            // the next chunk.
            pending.erase(0, start - pending.data());
        }
        std::fclose(file);
        benchmark::DoNotOptimize(fields);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kPlaces));
}

BENCHMARK(BM_ReadAndTypeLocations)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainMemchrSplit)->Unit(benchmark::kMillisecond);


}  // namespace

int main(int argc, char** argv) {
    std::printf("places: %d\n", kPlaces);
    return benchsupport::runAndCompare(argc, argv,
                                       {{"location feed (aim 4 or less)", "BM_ReadAndTypeLocations", "BM_PlainMemchrSplit"}});
}

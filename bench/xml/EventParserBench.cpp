// The event parser against plain libxml2 SAX2 with empty callbacks, on the same
// generated 5 MB feed. Prints the medians of their CPU times and the ratio.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "xml/Parser.h"
#include "support/MedianRatioReporter.h"

namespace {

// The text is generated on the first call and kept, so both benchmarks parse the very same bytes.
const std::string& feed() {
    static const std::string bytes = [] {
        std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<rss version=\"2.0\" xmlns:media=\"urn:example:media\"><channel><title>News</title>\n";
        // The size is tested before each item is added, so the item that crosses 5,242,880 bytes
        // is still written whole and the feed ends slightly above that.
        for (int i = 0; text.size() < 5 * 1024 * 1024; ++i) {
            std::string n = std::to_string(i);
            text += "<item id=\"" + n + "\"><title>Headline number " + n + " &amp; more</title>"
                    "<link>https://example.com/news/" + n + "</link><pubDate>Mon, 02 Jan 2012 10:00:00 +0100</pubDate>"
                    "<category>Rates</category><description><![CDATA[<p>Body text of the article, " + n +
                    ", with a few words to read.</p>]]></description>"
                    "<media:content url=\"https://example.com/" + n + ".jpg\" medium=\"image\" width=\"120\"/></item>\n";
        }
        return text + "</channel></rss>\n";
    }();
    return bytes;
}

// Overrides nothing, so events end in the base class's own handlers.
class Quiet : public xml::ParserDelegate {};

void BM_EventParser(benchmark::State& state) {
    auto delegate = std::make_shared<Quiet>();
    xml::Parser parser(feed());
    parser.setDelegate(delegate);
    for (auto _ : state) {
        if (!parser.parse()) state.SkipWithError("parse failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * feed().size()));
}

// These do nothing but must be set: libxml2 skips a null handler, and the cost of the calls would
// then be missing from the baseline.
void noStartElement(void*, const xmlChar*, const xmlChar*, const xmlChar*, int, const xmlChar**, int, int,
                    const xmlChar**) {}
void noEndElement(void*, const xmlChar*, const xmlChar*, const xmlChar*) {}
void noCharacters(void*, const xmlChar*, int) {}

void BM_PlainLibxml2Sax(benchmark::State& state) {
    xmlSAXHandler sax;
    // Zeroing leaves every handler not set below null, which libxml2 takes as not wanted.
    std::memset(&sax, 0, sizeof sax);
    // Without this mark libxml2 does not use the namespace-aware element handlers set below.
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = noStartElement;
    sax.endElementNs = noEndElement;
    sax.characters = noCharacters;
    sax.ignorableWhitespace = noCharacters;
    sax.cdataBlock = noCharacters;
    for (auto _ : state) {
        // The size must fit an int; at about 5 MB it is far below that limit.
        if (xmlSAXUserParseMemory(&sax, nullptr, feed().data(), static_cast<int>(feed().size())) != 0) {
            state.SkipWithError("parse failed");
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * feed().size()));
}

BENCHMARK(BM_EventParser)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLibxml2Sax)->Unit(benchmark::kMillisecond);


}  // namespace

int main(int argc, char** argv) {
    // This call also builds the feed, so its generation falls outside the timed loops.
    std::printf("document: %zu bytes\n", feed().size());
    return benchsupport::runAndCompare(argc, argv, {{"event parser (aim 1.25 or less)", "BM_EventParser", "BM_PlainLibxml2Sax"}});
}

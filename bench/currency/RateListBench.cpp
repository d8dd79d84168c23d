// Parsing and storing a rate list of 200 currencies against plain libxml2 SAX2 with empty
// callbacks over the same bytes. Prints the ratio of their CPU times (ours over plain).
#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "core/FileManager.h"
#include "core/PropertyList.h"
#include "currency-and-locations/APCurrencyParser.h"
#include "currency-and-locations/BizCurrency.h"
#include "VuzoRed/APCoreData.h"
#include "support/BestTimeReporter.h"

namespace {

constexpr int kCurrencies = 200;

std::string code(int i) { return {'Q', static_cast<char>('A' + i / 26), static_cast<char>('A' + i % 26)}; }

// Two lists that differ in every rate, so that each parse updates every record.
std::string rateList(int variant) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kursliste><oppdatert>10.01.2014 12:00</oppdatert>\n";
    for (int i = 0; i < kCurrencies; ++i) {
        const std::string rate = std::to_string(100 + i) + "." + std::to_string(10 + variant);
        text += "<valutakurs><land>Land " + code(i) + "</land><isokode>" + code(i) + "</isokode><kode>" + code(i) +
                "X</kode><navn>Valuta " + code(i) + "</navn><enhet>100</enhet><kjop>" + rate + "</kjop><salg>" + rate +
                "</salg><midtkurs>" + rate + "</midtkurs><forrige>" + rate + "</forrige><endring>0.05</endring>"
                "<seddel><kjop>" + rate + "</kjop><salg>" + rate + "</salg></seddel></valutakurs>\n";
    }
    return text + "</kursliste>\n";
}

const std::string& list(int variant) {
    static const std::string lists[2] = {rateList(0), rateList(1)};
    return lists[variant];
}

// A home and a bundle with the object model and a flag for every listed currency.
std::string makeBundle() {
    char folder[] = "/tmp/solvra-bench-currency-XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    const std::string home = folder;
    setenv("SOLVRA_HOME", home.c_str(), 1);
    const std::string bundle = home + "/Bundle";
    const std::string model = bundle + "/SolvraEntityMap.model";
    core::FileManager::createDirectory(model, true);
    const std::string source = SOLVRA_SOURCE_DIR "/Resources/SolvraEntityMap.model";
    for (const auto& name : core::FileManager::contentsOfDirectory(source).value_or(std::vector<std::string>{}))
        core::FileManager::copy(source + "/" + name, model + "/" + name);
    for (int i = 0; i < kCurrencies; ++i)
        core::FileManager::copy(SOLVRA_SOURCE_DIR "/Resources/US_32.png", bundle + "/" + code(i) + "_32.png");
    core::Value::Dictionary currency{{"LocalCurrency", core::Value("NOK")}};
    core::FileManager::write(bundle + "/LocalizedData.plist",
                             *core::PropertyList::write(core::Value(core::Value::Dictionary{{"Currency", core::Value(currency)}})),
                             true);
    setenv("SOLVRA_RESOURCES", bundle.c_str(), 1);
    APCurrencyParser::setStartPause(0);
    return home;
}

void BM_ParseAndStoreRateList(benchmark::State& state) {
    int variant = 0;
    for (auto _ : state) {
        auto parser = std::make_shared<APCurrencyParser>();
        const auto& bytes = list(variant);
        if (!parser->boolByParsingData(core::Data(bytes.begin(), bytes.end()))) state.SkipWithError("parse failed");
        variant = 1 - variant;
    }
    if (BizCurrency::currencies().size() != kCurrencies + 1) state.SkipWithError("records missing");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * list(0).size()));
}

void noStartElement(void*, const xmlChar*, const xmlChar*, const xmlChar*, int, const xmlChar**, int, int,
                    const xmlChar**) {}
void noEndElement(void*, const xmlChar*, const xmlChar*, const xmlChar*) {}
void noCharacters(void*, const xmlChar*, int) {}

void BM_PlainLibxml2Sax(benchmark::State& state) {
    xmlSAXHandler sax;
    std::memset(&sax, 0, sizeof sax);
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = noStartElement;
    sax.endElementNs = noEndElement;
    sax.characters = noCharacters;
    sax.ignorableWhitespace = noCharacters;
    int variant = 0;
    for (auto _ : state) {
        const auto& bytes = list(variant);
        if (xmlSAXUserParseMemory(&sax, nullptr, bytes.data(), static_cast<int>(bytes.size())) != 0)
            state.SkipWithError("parse failed");
        variant = 1 - variant;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * list(0).size()));
}

BENCHMARK(BM_ParseAndStoreRateList)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_PlainLibxml2Sax)->Unit(benchmark::kMillisecond)->Repetitions(5);


}  // namespace

int main(int argc, char** argv) {
    const std::string home = makeBundle();
    benchmark::Initialize(&argc, argv);
    benchsupport::BestTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    APCoreData::sharedInstance()->resetInstance();
    std::filesystem::remove_all(home);
    const double ours = reporter.seconds["BM_ParseAndStoreRateList"];
    const double plain = reporter.seconds["BM_PlainLibxml2Sax"];
    if (ours > 0 && plain > 0)
        std::printf("rate list: %d currencies, %zu bytes\nratio parse-and-store/plain SAX: %.1f\n", kCurrencies,
                    list(0).size(), ours / plain);
    return 0;
}

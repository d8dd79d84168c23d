// Feeds arbitrary bytes to the event parser. The first byte picks an event
// count after which the delegate aborts, so abort paths are covered too.
#include <cstddef>
#include <cstdint>
#include <string>

#include "xml/Parser.h"

namespace {

class Delegate : public xml::ParserDelegate {
public:
    explicit Delegate(int abortAfter) : abortAfter_(abortAfter) {}

    void didStartElement(xml::Parser& parser, const std::string& name, const std::string& uri, const std::string&,
                         const xml::Attributes& attributes) override {
        sink_ += name.size() + uri.size() + attributes.size();
        for (const auto& [key, value] : attributes) sink_ += key.size() + value.size();
        count(parser);
    }
    void didEndElement(xml::Parser& parser, const std::string& name, const std::string&, const std::string&) override {
        sink_ += name.size();
        count(parser);
    }
    void foundCharacters(xml::Parser& parser, std::string_view text) override {
        // Reads both ends of the view, so a wrong start or length shows up; front() and back() are
        // undefined on an empty view.
        if (!text.empty()) sink_ += static_cast<unsigned char>(text.front()) + static_cast<unsigned char>(text.back());
        count(parser);
    }
    void parseErrorOccurred(xml::Parser& parser, const xml::ParseError& error) override {
        sink_ += error.message.size();
        count(parser);
    }

private:
    void count(xml::Parser& parser) {
        // Counts before comparing, so the first event is 1 and abort() is called once at most.
        // Neither 0 nor -1 is ever matched by normal counting.
        if (++events_ == abortAfter_) parser.abort();
    }

    int abortAfter_;
    int events_ = 0;
    std::size_t sink_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Guards both data[0] and size - 1, which would wrap around on empty input.
    if (size == 0) return 0;
    // A first byte of 5 aborts at the fifth event, parse errors included; 0 and values from 32 up
    // let the parse run to its end.
    auto delegate = std::make_shared<Delegate>(data[0] < 32 ? data[0] : -1);
    xml::Parser parser(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    parser.setDelegate(delegate);
    parser.parse();
    return 0;
}

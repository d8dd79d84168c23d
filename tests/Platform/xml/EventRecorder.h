/*
 * Turns xml::Parser callbacks into strings, so that a test can compare a whole parse with one
 * vector. Handlers build a line and pass it to record(), which calls the hook and then appends;
 * text that extends the previous text line bypasses both.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "xml/Parser.h"

// Records a parse as readable lines; neighbouring pieces of text are joined into one line.
class EventRecorder : public xml::ParserDelegate {
public:
    std::vector<std::string> events;
    // One entry for each piece of text kept, showing how the parser split what events joins.
    std::vector<std::string> pieces;
    std::vector<xml::ParseError> errors;
    // Called with each event line before it is recorded; may abort the parser.
    std::function<void(xml::Parser&, const std::string&)> onEvent;
    // When false, the block goes to the base class, which hands it on as ordinary characters.
    bool keepCDATA = true;
    // Text past this many bytes is counted, not kept.
    std::size_t textLimit = SIZE_MAX;
    std::size_t textSeen = 0;

    void didStartDocument(xml::Parser& parser) override { record(parser, "start document"); }
    void didEndDocument(xml::Parser& parser) override { record(parser, "end document"); }

    void didStartElement(xml::Parser& parser, const std::string& name, const std::string& uri,
                         const std::string& qualifiedName, const xml::Attributes& attributes) override {
        std::string line = "<" + name;
        if (!uri.empty()) line += " {" + uri + "}";
        if (qualifiedName != name) line += " qname=" + qualifiedName;
        for (const auto& [key, value] : attributes) line += " " + key + "=" + value;
        record(parser, line + ">");
    }

    void didEndElement(xml::Parser& parser, const std::string& name, const std::string&, const std::string&) override {
        record(parser, "</" + name + ">");
    }

    void foundCharacters(xml::Parser& parser, std::string_view text) override {
        // Counted before the limit is checked, so the total stays complete. With a limit of 10 and
        // two pieces of 6 bytes, the second brings the count to 12 and is dropped whole.
        textSeen += text.size();
        if (textSeen > textLimit) return;
        pieces.emplace_back(text);
        // Searching from position 0 makes this a prefix test. The hook sees only the first piece
        // of a run, as later ones are appended here.
        if (!events.empty() && events.back().rfind("text:", 0) == 0) {
            events.back() += text;
        } else {
            record(parser, "text:" + std::string(text));
        }
    }

    void foundCDATA(xml::Parser& parser, std::string_view block) override {
        if (keepCDATA) {
            record(parser, "cdata:" + std::string(block));
        } else {
            ParserDelegate::foundCDATA(parser, block);
        }
    }

    void parseErrorOccurred(xml::Parser& parser, const xml::ParseError& error) override {
        errors.push_back(error);
        record(parser, "error " + std::to_string(error.code));
    }

private:
    void record(xml::Parser& parser, std::string line) {
        // The hook runs first, but its event is recorded even if it aborts the parser.
        if (onEvent) onEvent(parser, line);
        events.push_back(std::move(line));
    }
};

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "articles/YoutubeItem.h"
#include "xml/ParserDelegate.h"

// Reads the entries of the video feed. Names are compared as written, prefix included
// ("media:title"); only elements inside an "entry" count. An entry without a usable video id
// is left out. A parse that breaks off keeps the entries read so far and logs the error.
class YoutubeFeedParser : public xml::ParserDelegate {
public:
    using Entries = std::vector<std::shared_ptr<YoutubeItem>>;
    // Told of each entry as it ends, already numbered and appended (on the parsing thread).
    using EntryHandler = std::function<void(const std::shared_ptr<YoutubeItem>&)>;

    static Entries parse(std::string bytes, EntryHandler onEntry = {});
    // "dd.MM.yyyy" in the device's zone of a feed's publication time; empty when it is none.
    static std::string displayDate(const std::string& published);

    void didStartDocument(xml::Parser&) override;
    void didStartElement(xml::Parser&, const std::string& elementName, const std::string&, const std::string&,
                         const xml::Attributes&) override;
    void foundCharacters(xml::Parser&, std::string_view characters) override;
    void didEndElement(xml::Parser&, const std::string& elementName, const std::string&, const std::string&) override;
    void parseErrorOccurred(xml::Parser&, const xml::ParseError& error) override;

private:
    void endEntry();
    void endField(const std::string& name, const std::string& text);

    EntryHandler onEntry_;
    Entries entries_;
    std::shared_ptr<YoutubeItem> current_;
    std::string text_;
    bool insideEntry_ = false;
};

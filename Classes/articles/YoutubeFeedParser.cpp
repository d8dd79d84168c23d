/*
 * Reads a video feed as a stream of XML events and gathers a YoutubeItem for each entry. The
 * entry's start tag makes current_, the end tags inside it pass the text collected so far to
 * endField, and the entry's own end tag keeps the item if it has a video id. The handler runs
 * during the parse, before the list is returned.
 */
#include "articles/YoutubeFeedParser.h"

#include "articles/ArticleRowText.h"
#include "articles/YoutubeVideoId.h"
#include "core/DateFormatter.h"
#include "core/Format.h"
#include "core/Log.h"
#include "core/Trimming.h"
#include "xml/Parser.h"

YoutubeFeedParser::Entries YoutubeFeedParser::parse(std::string bytes, EntryHandler onEntry) {
    auto reader = std::make_shared<YoutubeFeedParser>();
    reader->onEntry_ = std::move(onEntry);
    xml::Parser parser(std::move(bytes));
    parser.setDelegate(reader);
    parser.parse();
    // Entries completed before a parse error are still returned; the error itself is just logged.
    return std::move(reader->entries_);
}

std::string YoutubeFeedParser::displayDate(const std::string& published) {
    // Read as the instant it names (UTC or an offset, with or without fractions of a second).
    const auto date = core::DateFormatter::dateFromRFC3339String(published);
    // An unreadable date gives an empty text, so the row's description then starts with " - ".
    return date ? ArticleRowText::dateText(*date) : std::string();
}

void YoutubeFeedParser::didStartDocument(xml::Parser&) {
    text_.clear();
    entries_.clear();
    insideEntry_ = false;
}

void YoutubeFeedParser::didStartElement(xml::Parser&, const std::string& elementName, const std::string&,
                                        const std::string&, const xml::Attributes&) {
    // Drops what came before this tag, such as the whitespace between elements, so a field starts
    // with its own text.
    text_.clear();
    if (elementName != "entry") return;
    current_ = std::make_shared<YoutubeItem>();
    insideEntry_ = true;
}

// Appended because a parser may deliver the text of one element in several pieces.
void YoutubeFeedParser::foundCharacters(xml::Parser&, std::string_view characters) { text_.append(characters); }

void YoutubeFeedParser::didEndElement(xml::Parser&, const std::string& elementName, const std::string&,
                                      const std::string&) {
    if (elementName == "entry") {
        endEntry();
    } else if (insideEntry_ && current_) {
        // Reached just inside an entry, so the feed's own id does not end up in a video.
        endField(elementName, core::trimWhitespaceAndNewlines(text_));
    }
}

void YoutubeFeedParser::endEntry() {
    insideEntry_ = false;
    auto item = std::exchange(current_, nullptr);
    // Entries without a video id are dropped before numbering, which keeps the indexes free of
    // gaps: if the second of three is dropped, the third gets index 1.
    if (!item || item->youtubeId().empty()) return;
    item->setItemIndex(entries_.size());
    entries_.push_back(item);
    // The handler gets the same object as the list, so a thumbnail stored in it later shows up in
    // both.
    if (onEntry_) onEntry_(item);
}

void YoutubeFeedParser::endField(const std::string& name, const std::string& text) {
    YoutubeItem& item = *current_;
    if (name == "id") {
        // Without a recognisable video id both links are emptied as well, and endEntry then
        // discards the item.
        const std::string id = YoutubeVideoId::fromEntryId(text).value_or("");
        item.setYoutubeId(id);
        item.setVideoLink(id.empty() ? std::string() : YoutubeVideoId::videoLink(id));
        item.setImageLink(id.empty() ? std::string() : YoutubeVideoId::imageLink(id));
    } else if (name == "media:title") {
        item.setVideoTitle(text);
    } else if (name == "media:description") {
        item.setDescription(text);
    } else if (name == "published") {
        item.setPublishedDate(displayDate(text));
    }
}

void YoutubeFeedParser::parseErrorOccurred(xml::Parser&, const xml::ParseError& error) {
    core::Log::error(core::format("APCampaignParser: %@, Line: %d",
                                  core::format("Unable to parse data. (Error code %i )", error.code), error.line));
}

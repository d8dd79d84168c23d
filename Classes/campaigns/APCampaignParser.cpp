/*
 * Runs a feed body through an event-driven XML parser and copies the fields of the first entry
 * into the campaign element set beforehand. Text gathers in elementString_ between tags, and each
 * end tag inside the entry passes it to the handler for the element's dialect. The end of the
 * first entry aborts the parse, so later entries are not read. That abort differs from a cancelled
 * thread, which sets cancelled_ and makes parseData return nothing.
 */
#include "campaigns/APCampaignParser.h"

#include <cctype>

#include "VuzoRed/EntityDecoder.h"
#include "VuzoRed/NSDateExtension.h"
#include "VuzoRed/NSStringExtension.h"
#include "core/Log.h"
#include "core/RegularExpression.h"
#include "core/Substrings.h"
#include "core/Thread.h"
#include "core/Trimming.h"
#include "shell/BizSettings.h"

namespace {

std::optional<std::string> trimmed(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return core::trimWhitespaceAndNewlines(*text);
}

// The part after the last "/", trailing slashes left aside.
std::string lastPathComponent(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // The loop above stops at one character, so "/" comes back as it is; "a/b/" gives "b", and a
    // path without a slash comes back whole.
    auto slash = path.rfind('/');
    if (slash == std::string::npos || path.size() == 1) return path;
    return path.substr(slash + 1);
}

std::optional<core::Date> date(const std::optional<std::string>& text, const char* format,
                               const std::optional<std::string>& locale) {
    return NSDateExtension::dateFromString(text, std::nullopt, format, locale);
}

std::optional<std::string> withoutTags(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    // Static, so the pattern is compiled once, on the first call that has text.
    static const auto tag = core::RegularExpression::compile("<[^>]+>");
    // Decoding comes first, so that tags the feed wrote as entities turn into real tags and are
    // removed as well. Each pass takes out at least three characters per match, so the loop ends.
    std::string plain = EntityDecoder::decode(*text);
    while (tag->matchesAnywhere(plain)) plain = tag->replaceAll(plain, "");
    return plain;
}

std::optional<std::string> plainTextFromHTML(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    // The order is the reverse of withoutTags: markup goes first, so an escaped "<" in the text is
    // decoded afterwards and stays as a character.
    return EntityDecoder::decode(NSStringExtension::stringByRemovingMarkup(*text));
}

}  // namespace

std::optional<core::Value> APCampaignParser::parseData(const core::Data& data) {
    cancelled_ = false;
    xml::Parser parser(std::string(data.begin(), data.end()));
    // weak_from_this needs this object to be owned by a shared_ptr; otherwise the delegate would
    // be empty and no event would arrive.
    parser.setDelegate(weak_from_this());
    parser.parse();
    if (cancelled_ || !campaignElement_) return std::nullopt;
    return core::Value(std::static_pointer_cast<core::Object>(campaignElement_));
}

// With the path "/photos/12/" the result is the base followed by "12"; an empty path gives the
// base alone. Only the first four characters are tested, so "https" passes too.
std::string APCampaignParser::urlFromBase(const std::string& base, const std::string& path) {
    if (path.size() >= 4) {
        std::string scheme = path.substr(0, 4);
        // The cast to unsigned char matters because std::tolower is undefined for negative values,
        // which bytes outside ASCII can have.
        for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (scheme == "http") return path;
    }
    return base + lastPathComponent(path);
}

// Reads campaignElement_ without a check, so callers must first make sure that it is set, as both
// element callbacks do. A missing or unknown type gives Other, whose entries fill nothing.
APCampaignParser::Dialect APCampaignParser::dialect() const {
    const auto& type = campaignElement_->typeString();
    if (!type) return Dialect::Other;
    if (*type == "RSSFeed" || *type == "TwitterFeed" || *type == "PublishableContentFeed") return Dialect::Blog;
    if (*type == "YouTube") return Dialect::Video;
    if (*type == "FacebookFeed") return Dialect::Social;
    return Dialect::Other;
}

// The entry tag does not follow the dialect: "PublishableContentFeed" shares the Blog handler with
// the RSS types, but its entries are "entry", not "item".
std::string APCampaignParser::entryElement() const {
    const auto& type = campaignElement_->typeString();
    if (type && (*type == "RSSFeed" || *type == "TwitterFeed")) return "item";
    return "entry";
}

void APCampaignParser::didStartDocument(xml::Parser&) {
    elementString_ = std::string();
    isInEntryTag_ = false;
}

void APCampaignParser::didStartElement(xml::Parser&, const std::string& elementName, const std::string&,
                                       const std::string&, const xml::Attributes& attributes) {
    // Starting a child drops the text its parent had so far, and ending it clears the buffer
    // again. For "<title>a<b>c</b>d</title>" the title is therefore "d".
    elementString_ = std::string();
    if (!campaignElement_) return;
    // The social link keeps its address in an attribute, which the end callback does not get, so
    // it is read here. The flag is set afterwards, so only elements inside the entry come this
    // way.
    if (isInEntryTag_ && dialect() == Dialect::Social) socialStart(elementName, attributes);
    if (elementName == entryElement()) isInEntryTag_ = true;
}

void APCampaignParser::foundCharacters(xml::Parser&, std::string_view characters) {
    if (characters.empty()) return;
    if (!elementString_) elementString_ = std::string();
    // Appended, because a parser may deliver one run of text in several pieces.
    elementString_->append(characters);
}

void APCampaignParser::didEndElement(xml::Parser& parser, const std::string& elementName, const std::string&,
                                     const std::string&) {
    // Cancellation is noticed at end tags, before anything more is written to the element.
    if (core::Thread::current()->isCancelled()) {
        cancelled_ = true;
        parser.abort();
        return;
    }
    if (!campaignElement_) return;
    // Kept before the flag is cleared. Text outside an entry, such as the feed's own title, thus
    // never reaches the entry handlers.
    bool wasInEntry = isInEntryTag_;
    if (elementName == entryElement()) {
        isInEntryTag_ = false;
        parser.abort();
    }
    // An element with no character data gives none.
    std::optional<std::string> text = elementString_ && !elementString_->empty() ? elementString_ : std::nullopt;
    if (wasInEntry) {
        switch (dialect()) {
        case Dialect::Blog: blogEnd(elementName, trimmed(text)); break;
        case Dialect::Video: videoEnd(elementName, trimmed(text)); break;
        case Dialect::Social: socialEnd(elementName, trimmed(text)); break;
        case Dialect::Other: break;
        }
    } else if (dialect() == Dialect::Social && elementName == "logo") {
        // The picture belongs to the feed, not the entry, so it is found only when "logo" comes
        // before the first entry ends and aborts the parse.
        campaignElement_->setImageURL(text);
    }
    elementString_.reset();
}

void APCampaignParser::parseErrorOccurred(xml::Parser&, const xml::ParseError& error) {
    // The aborts made in didEndElement are reported here as well; they are the normal end of a
    // parse and not worth a log line.
    if (error.code == xml::ParseError::kAborted) return;
    core::Log::error("APCampaignParser: Unable to parse data. (Error code " + std::to_string(error.code) +
                     " ), Line: " + std::to_string(error.line));
}

void APCampaignParser::blogEnd(const std::string& name, const std::optional<std::string>& text) {
    APCampaignElement& element = *campaignElement_;
    if (name == "title") {
        element.setTitle(text);
    } else if (name == "description") {
        element.setSubTitle(text);
    } else if (name == "content:encoded") {
        element.setContent(text);
    } else if (name == "link") {
        element.setURL(text);
    } else if (name == "pubDate") {
        // substr(5) cuts the weekday, so "Tue, 05 Mar 2013 10:00:00 +0000" is read from "05 Mar".
        // A text shorter than five characters would make substr throw, hence the test.
        if (!text || text->size() < 5) {
            element.setPublishedDate(std::nullopt);
        } else {
            element.setPublishedDate(date(text->substr(5), "dd MMM yyyy HH:mm:ss '+0000'", "en_EN"));
        }
    } else if (name == "published") {
        element.setPublishedDate(date(text, "yyyy-MM-dd HH:mm:ss", "en_US"));
    } else if (name == "image") {
        element.setImageURL(text);
    }
}

void APCampaignParser::videoEnd(const std::string& name, const std::optional<std::string>& text) {
    APCampaignElement& element = *campaignElement_;
    if (name == "id") {
        if (!text) return;
        // Both addresses are built from the last part of the id: an id ending in "/videos/abc"
        // gives "abc". Without text, the element keeps the addresses it had.
        const std::string id = lastPathComponent(*text);
        element.setURL("https://" + BizSettings::stringForKey("VideoServiceHost") + "/watch?v=" + id);
        element.setImageURL("https://" + BizSettings::stringForKey("VideoThumbnailHost") + "/vi/" + id +
                            "/hqdefault.jpg");
    } else if (name == "published") {
        element.setPublishedDate(date(text, "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'AAA'Z'", std::nullopt));
    } else if (name == "title") {
        element.setTitle(text);
    } else if (name == "content") {
        element.setContent(text);
    }
}

void APCampaignParser::socialStart(const std::string& name, const xml::Attributes& attributes) {
    if (name != "link") return;
    const std::string* href = attributes.find("href");
    const std::string base = "https://" + BizSettings::stringForKey("FacebookTouchHost") +
                             "/#/story.php?id=" + BizSettings::stringForKey("BankFacebookPageID") +
                             "&v=wall&story_fbid=";
    campaignElement_->setURL(core::replaceAll(urlFromBase(base, href ? *href : std::string()), "www", "touch"));
}

// The entry's "title" becomes the subtitle, while "name" supplies the title.
void APCampaignParser::socialEnd(const std::string& name, const std::optional<std::string>& text) {
    APCampaignElement& element = *campaignElement_;
    if (name == "title") {
        element.setSubTitle(plainTextFromHTML(text));
    } else if (name == "published") {
        element.setPublishedDate(date(text, "yyyy-MM-dd'T'HH:mm:ss'+01:00'", "en_US"));
    } else if (name == "content") {
        element.setContent(withoutTags(text));
    } else if (name == "name") {
        element.setTitle(text);
    }
}

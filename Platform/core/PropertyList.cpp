/*
 * Converts between XML property lists and Value trees. Reading lets libxml2 parse the whole text
 * into a document, then TreeReader walks the elements recursively and builds the Value. Writing
 * has TreeWriter recurse through a Value and append indented lines to one string, between a header
 * and a footer that PropertyList::write adds. Both walks stop at the first problem and keep its
 * message, which makeError turns into the Error handed back. The number, date and string forms on
 * the two sides must stay in step, so that written text can be read again.
 */
#include "core/PropertyList.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>
#include <cmath>
#include <memory>
#include <mutex>

#include "core/FileManager.h"
#include "core/Base64.h"
#include "core/detail/IsoDate.h"
#include "core/detail/NumberText.h"
#include "core/UTF8Validation.h"

namespace core {

namespace {

using detail::NumberText;

// Freeing a parser context does not free the document it produced, so the two have separate owners
// and deleters.
struct ParserContextDeleter {
    void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};
struct DocumentDeleter {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};

// Sets up libxml2's global state once per process; threads that arrive meanwhile wait until it is
// done.
void initializeLibxml() {
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

std::string nodeName(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

// Gives an empty string for blank input. For "  42 " first is 2 and last is 3, so the length is 3
// - 2 + 1 = 2.
std::string trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool isBlank(const xmlChar* content) {
    if (!content) return true;
    for (const xmlChar* c = content; *c; ++c) {
        if (*c != ' ' && *c != '\t' && *c != '\r' && *c != '\n') return false;
    }
    return true;
}

// Folds only ASCII letters, so the result does not depend on the locale.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Builds a Value from the element tree; the first problem ends the walk.
class TreeReader {
public:
    std::optional<Value> readDocument(const xmlNode* root) {
        if (!root) return fail(root, "the document has no root element");
        // A root other than plist is read as the value itself, so a bare dict element is accepted
        // as a document.
        if (nodeName(root) != "plist") return readValue(root);
        const xmlNode* only = nullptr;
        for (const xmlNode* child = root->children; child; child = child->next) {
            // skippable() has already recorded the problem, so an empty result is enough here and
            // in the other loops.
            if (!skippable(child)) return std::nullopt;
            if (child->type != XML_ELEMENT_NODE) continue;
            if (only) return fail(child, "the plist element holds more than one value");
            only = child;
        }
        if (!only) return fail(root, "the plist element holds no value");
        return readValue(only);
    }

    const std::string& message() const { return message_; }
    long line() const { return line_; }

private:
    std::optional<Value> fail(const xmlNode* node, std::string message) {
        if (message_.empty()) {
            message_ = std::move(message);
            line_ = node ? static_cast<long>(xmlGetLineNo(node)) : 0;
        }
        return std::nullopt;
    }

    // Whitespace, comments and processing instructions may stand between elements.
    bool skippable(const xmlNode* node) {
        // True for elements as well, so callers must still test the node type before they treat a
        // child as a value.
        switch (node->type) {
            case XML_ELEMENT_NODE:
            case XML_COMMENT_NODE:
            case XML_PI_NODE: return true;
            case XML_TEXT_NODE:
                if (isBlank(node->content)) return true;
                fail(node, "unexpected text between elements");
                return false;
            default: fail(node, "unexpected content between elements"); return false;
        }
    }

    // Joins the pieces, since a comment splits the text around it: "ab", a comment and "cd" give
    // "abcd". An element without children gives an empty string, not a failure.
    std::optional<std::string> textOf(const xmlNode* element) {
        std::string text;
        for (const xmlNode* child = element->children; child; child = child->next) {
            switch (child->type) {
                case XML_TEXT_NODE:
                case XML_CDATA_SECTION_NODE:
                    if (child->content) text += reinterpret_cast<const char*>(child->content);
                    break;
                case XML_COMMENT_NODE:
                case XML_PI_NODE: break;
                // The parser does not substitute entities, so references to declared ones stay in
                // the tree as nodes of their own. Predefined ones such as the ampersand's arrive
                // as plain text.
                case XML_ENTITY_REF_NODE: fail(child, "entity references are not allowed"); return std::nullopt;
                default: fail(child, "<" + nodeName(element) + "> may hold only text"); return std::nullopt;
            }
        }
        return text;
    }

    // Dispatches on the case-sensitive element name. Containers and booleans come first because
    // they walk their own children; the remaining kinds need the element's text, and textOf()
    // rejects child elements.
    std::optional<Value> readValue(const xmlNode* element) {
        std::string name = nodeName(element);
        if (name == "dict") return readDictionary(element);
        if (name == "array") return readArray(element);
        if (name == "true" || name == "false") {
            for (const xmlNode* child = element->children; child; child = child->next) {
                if (!skippable(child)) return std::nullopt;
                if (child->type == XML_ELEMENT_NODE) return fail(child, "<" + name + "/> must be empty");
            }
            return Value(name == "true");
        }
        auto text = textOf(element);
        if (!text) return std::nullopt;
        // String text is kept exactly, blanks and line breaks included, while numbers and dates
        // are trimmed first.
        if (name == "string") return Value(std::move(*text));
        if (name == "integer") return readInteger(element, trimmed(*text));
        if (name == "real") return readReal(element, trimmed(*text));
        if (name == "date") {
            auto date = detail::parseIsoDate(trimmed(*text));
            if (!date) return fail(element, "not an ISO 8601 date: \"" + trimmed(*text) + "\"");
            return Value(*date);
        }
        if (name == "data") {
            // Property lists break Base64 into lines; the decoder itself takes none.
            std::string compact;
            for (char c : *text) {
                if (c != ' ' && c != '\t' && c != '\n' && c != '\r') compact += c;
            }
            auto bytes = base64Decode(compact);
            if (!bytes) return fail(element, "<data> does not hold Base64");
            return Value(std::move(*bytes));
        }
        if (name == "key") return fail(element, "<key> outside a dictionary");
        return fail(element, "unknown element <" + name + ">");
    }

    std::optional<Value> readInteger(const xmlNode* element, const std::string& text) {
        auto number = NumberText::parse(text);
        // A fraction point or an exponent is refused even when the value is whole, so "1e3" is not
        // an integer here.
        if (!number || text.find_first_of(".eE") != std::string::npos) {
            return fail(element, "not an integer: \"" + text + "\"");
        }
        // A number beyond 64 bits, such as 9223372036854775808, keeps its digits as a Number
        // instead of failing.
        if (auto integer = number->toInt64()) return Value(static_cast<long long>(*integer));
        return Value::number(text);
    }

    std::optional<Value> readReal(const xmlNode* element, const std::string& text) {
        std::string_view unsigned_ = text;
        bool negative = false;
        if (!unsigned_.empty() && (unsigned_[0] == '+' || unsigned_[0] == '-')) {
            negative = unsigned_[0] == '-';
            unsigned_.remove_prefix(1);
        }
        // Compared with the sign still on, so "nan" matches here but "-nan" does not; the
        // infinities below accept a sign.
        if (equalsIgnoringCase(text, "nan")) return Value(std::nan(""));
        if (equalsIgnoringCase(unsigned_, "inf") || equalsIgnoringCase(unsigned_, "infinity")) {
            return Value(negative ? -HUGE_VAL : HUGE_VAL);
        }
        auto number = NumberText::parse(text);
        if (!number) return fail(element, "not a real number: \"" + text + "\"");
        auto value = number->toDouble();
        if (value) {
            // Tests whether the double loses digits by comparing its shortest text with the input.
            // "0.1" comes back as 0.1 and becomes a double; a real with 30 significant digits does
            // not come back and stays a Number.
            auto shortest = NumberText::parse(*detail::shortestText(*value));
            if (shortest && *shortest == *number) return Value(*value);
        }
        return Value::number(text);
    }

    std::optional<Value> readArray(const xmlNode* element) {
        Value::Array array;
        for (const xmlNode* child = element->children; child; child = child->next) {
            if (!skippable(child)) return std::nullopt;
            if (child->type != XML_ELEMENT_NODE) continue;
            auto item = readValue(child);
            if (!item) return std::nullopt;
            array.push_back(std::move(*item));
        }
        return Value(std::move(array));
    }

    // Children must alternate between key and value. An engaged key means that a value is due, so
    // a second key element in that place reaches readValue() and fails there.
    std::optional<Value> readDictionary(const xmlNode* element) {
        Value::Dictionary dictionary;
        std::optional<std::string> key;
        const xmlNode* keyNode = nullptr;
        for (const xmlNode* child = element->children; child; child = child->next) {
            if (!skippable(child)) return std::nullopt;
            if (child->type != XML_ELEMENT_NODE) continue;
            if (!key) {
                if (nodeName(child) != "key") return fail(child, "expected <key> in a dictionary");
                key = textOf(child);
                if (!key) return std::nullopt;
                // Remembered so that a key left without a value is reported at its own line.
                keyNode = child;
                continue;
            }
            auto item = readValue(child);
            if (!item) return std::nullopt;
            // When a key occurs twice, the later value replaces the earlier one.
            dictionary.insert_or_assign(std::move(*key), std::move(*item));
            // Moving the string out leaves the optional engaged; without the reset the next key
            // would be read as a value.
            key.reset();
        }
        if (key) return fail(keyNode, "the key \"" + *key + "\" has no value");
        return Value(std::move(dictionary));
    }

    std::string message_;
    long line_ = 0;
};

// A line of 0 or less counts as unknown and leaves the line number out of the user info.
Error makeError(long code, const std::string& text, long line = 0) {
    Value::Dictionary userInfo;
    if (line > 0) userInfo[Error::kLineNumberKey] = Value(static_cast<long long>(line));
    return Error::make(PropertyList::kErrorDomain, code, text, std::move(userInfo));
}

// Writes the XML text of a value; the first value without a property-list form stops it.
class TreeWriter {
public:
    // Returns false at the first value it cannot write. The output then holds an incomplete
    // document, which the caller must discard.
    bool write(const Value& value, int depth) {
        switch (value.kind()) {
            case Value::Kind::Null: return refuse("null has no property-list form");
            case Value::Kind::Object: return refuse("an object has no property-list form");
            case Value::Kind::Bool: line(depth, *value.asBool() ? "<true/>" : "<false/>"); return true;
            case Value::Kind::Integer:
                line(depth, "<integer>" + std::to_string(*value.asInt64()) + "</integer>");
                return true;
            case Value::Kind::Real: line(depth, "<real>" + realText(*value.asDouble()) + "</real>"); return true;
            case Value::Kind::Decimal: {
                const Decimal decimal = *value.asDecimal();
                // NaN is spelled out here in the form that readReal() recognises.
                line(depth, "<real>" + (decimal.isNaN() ? std::string("nan") : decimal.toString()) + "</real>");
                return true;
            }
            case Value::Kind::Number: return writeNumber(*value.numberText(), depth);
            case Value::Kind::String: {
                auto text = escaped(*value.asString());
                if (!text) return false;
                line(depth, "<string>" + *text + "</string>");
                return true;
            }
            case Value::Kind::Data:
                line(depth, "<data>" + base64Encode(*value.asData()) + "</data>");
                return true;
            case Value::Kind::Date:
                line(depth, "<date>" + detail::isoDateText(*value.asDate()) + "</date>");
                return true;
            case Value::Kind::Array: return writeArray(*value.asArray(), depth);
            case Value::Kind::Dictionary: return writeDictionary(*value.asDictionary(), depth);
        }
        return refuse("unknown value kind");
    }

    // Mutable on purpose: PropertyList::write puts the header in before the walk, appends the
    // footer after it and moves the finished string out.
    std::string& output() { return output_; }
    const std::string& problem() const { return problem_; }

private:
    // Returns false so that a bool method can record the problem and leave in one statement.
    bool refuse(std::string problem) {
        problem_ = std::move(problem);
        return false;
    }

    void line(int depth, const std::string& text) {
        output_.append(static_cast<size_t>(depth), '\t');
        output_ += text;
        output_ += '\n';
    }

    // Non-finite values get words that readReal() accepts: it strips the sign of "+infinity" and
    // matches the rest. Only finite values reach shortestText().
    static std::string realText(double value) {
        if (std::isnan(value)) return "nan";
        if (std::isinf(value)) return value < 0 ? "-infinity" : "+infinity";
        return *detail::shortestText(value);
    }

    bool writeNumber(const std::string& literal, int depth) {
        auto number = NumberText::parse(literal);
        if (!number) return refuse("not a number: \"" + literal + "\"");
        // The spelling picks the tag, by the same characters that readInteger() refuses: "1e3"
        // goes out as a real although it is whole.
        bool integral = literal.find_first_of(".eE") == std::string::npos;
        std::string tag = integral ? "integer" : "real";
        line(depth, "<" + tag + ">" + number->plainText() + "</" + tag + ">");
        return true;
    }

    std::optional<std::string> escaped(const std::string& text) {
        // Checked before any escaping, because escapes cannot make up for characters that XML
        // forbids.
        if (!isXmlText(text)) {
            refuse("a string holds bytes that are not UTF-8 or characters XML cannot carry");
            return std::nullopt;
        }
        std::string result;
        result.reserve(text.size());
        for (char c : text) {
            switch (c) {
                case '&': result += "&amp;"; break;
                case '<': result += "&lt;"; break;
                // Escaped because XML does not allow the sequence "]]>" in ordinary text.
                case '>': result += "&gt;"; break;
                // An XML parser turns a bare carriage return into a line feed; the character
                // reference keeps it intact.
                case '\r': result += "&#13;"; break;
                default: result += c;
            }
        }
        return result;
    }

    bool writeArray(const Value::Array& array, int depth) {
        if (array.empty()) {
            line(depth, "<array/>");
            return true;
        }
        line(depth, "<array>");
        for (const Value& item : array) {
            if (!write(item, depth + 1)) return false;
        }
        line(depth, "</array>");
        return true;
    }

    bool writeDictionary(const Value::Dictionary& dictionary, int depth) {
        if (dictionary.empty()) {
            line(depth, "<dict/>");
            return true;
        }
        line(depth, "<dict>");
        for (const auto& [key, item] : dictionary) {
            // Keys go through the same check and escaping as strings, so one unsuitable key makes
            // the whole write fail.
            auto text = escaped(key);
            if (!text) return false;
            line(depth + 1, "<key>" + *text + "</key>");
            if (!write(item, depth + 1)) return false;
        }
        line(depth, "</dict>");
        return true;
    }

    std::string output_;
    std::string problem_;
};

}  // namespace

Result<Value> PropertyList::read(std::string_view xml) {
    initializeLibxml();
    // The libxml2 call takes the length as an int, so a larger size would not survive the cast.
    if (xml.size() > static_cast<size_t>(INT_MAX)) return makeError(MalformedInput, "the property list is too large");
    std::unique_ptr<xmlParserCtxt, ParserContextDeleter> context(xmlNewParserCtxt());
    if (!context) return makeError(MalformedInput, "cannot create an XML parser");
    // No network, no entity substitution, no DTD loading.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;
    // The null arguments are the base URL and the encoding; without an encoding libxml2 detects it
    // from the document itself. Recovery mode is not requested, so input that is not well-formed
    // gives no document.
    std::unique_ptr<xmlDoc, DocumentDeleter> document(
        xmlCtxtReadMemory(context.get(), xml.data(), static_cast<int>(xml.size()), nullptr, nullptr, options));
    if (!document) {
        const xmlError* last = xmlCtxtGetLastError(context.get());
        // libxml2 ends its messages with a line break, which trimmed() removes. Without a recorded
        // error a general text is used and no line is given.
        std::string message = last && last->message ? trimmed(last->message) : "not well-formed XML";
        return makeError(MalformedInput, "malformed property list: " + message, last ? last->line : 0);
    }
    TreeReader reader;
    // The nodes belong to the document, which must live until the walk ends. The Value holds
    // copies of their text and does not depend on it afterwards.
    auto value = reader.readDocument(xmlDocGetRootElement(document.get()));
    if (!value) return makeError(MalformedInput, "malformed property list: " + reader.message(), reader.line());
    return std::move(*value);
}

Result<Value> PropertyList::readFile(const std::string& path) {
    SOLVRA_TRY_ASSIGN(auto bytes, FileManager::read(path));
    // The view points into bytes, which stays alive until read() has returned.
    return read(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Result<std::string> PropertyList::write(const Value& value) {
    TreeWriter writer;
    writer.output() = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
    // Depth 0 puts the top value at the left margin, level with the plist tag; nested items gain
    // one tab per level.
    if (!writer.write(value, 0))
        return makeError(UnsupportedValue, "cannot write a property list: " + writer.problem());
    writer.output() += "</plist>\n";
    // output() returns a reference, so without the move the whole text would be copied.
    return std::move(writer.output());
}

// Repeats the refusals of TreeWriter without building text, so a change to what the writer accepts
// must be made here too. Containers are searched recursively until the first unwritable item;
// empty ones are writable.
bool PropertyList::isWritable(const Value& value) {
    switch (value.kind()) {
        case Value::Kind::Null:
        case Value::Kind::Object: return false;
        case Value::Kind::Number: return NumberText::parse(*value.numberText()).has_value();
        case Value::Kind::String: return isXmlText(*value.asString());
        case Value::Kind::Array:
            for (const Value& item : *value.asArray()) {
                if (!isWritable(item)) return false;
            }
            return true;
        case Value::Kind::Dictionary:
            for (const auto& [key, item] : *value.asDictionary()) {
                if (!isXmlText(key) || !isWritable(item)) return false;
            }
            return true;
        // Covers booleans, integers, reals, decimals, data and dates, which the writer does not
        // refuse.
        default: return true;
    }
}

}  // namespace core

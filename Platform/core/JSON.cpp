/*
 * Reading passes the events of nlohmann's streaming parser to a builder, which keeps a stack of
 * open containers and hands each finished value to the container around it. Writing walks a Value
 * recursively and appends to a single string. Both directions report trouble by returning false
 * and leaving a message, which the two public functions at the end wrap in an Error. Numbers
 * travel as text, so a fraction is not rounded on its way in.
 */
#include "core/JSON.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "core/detail/NumberText.h"

namespace core {

namespace {

using nlohmann::json;
using detail::NumberText;

Error makeError(long code, const std::string& text) { return Error::make(JSON::kErrorDomain, code, text); }

// Builds the Value straight from the parser's events, so that each number keeps its text.
class ValueBuilder : public nlohmann::json_sax<json> {
public:
    bool null() override { return add(Value()); }
    bool boolean(bool value) override { return add(Value(value)); }
    // Integers arrive here without their text, but a 64-bit integer turned back into decimal
    // digits loses nothing.
    bool number_integer(number_integer_t value) override { return add(Value::number(std::to_string(value))); }
    bool number_unsigned(number_unsigned_t value) override { return add(Value::number(std::to_string(value))); }
    // The double is ignored and the token's own text kept, so 0.10 stays "0.10". Integers too
    // large for 64 bits also come this way, because the parser falls back to a float for them, and
    // they keep all their digits.
    bool number_float(number_float_t, const string_t& text) override { return add(Value::number(text)); }
    bool string(string_t& value) override { return add(Value(std::move(value))); }
    bool binary(binary_t&) override { return refuse("binary values are not JSON"); }

    bool start_object(std::size_t) override { return open(Value(Value::Dictionary{})); }
    // A key event comes before its value, so the key waits in the object's frame until add() uses
    // it.
    bool key(string_t& key) override {
        frames_.back().key = std::move(key);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Value(Value::Array{})); }
    bool end_array() override { return close(); }

    // The library starts its messages with a bracketed identifier such as
    // "[json.exception.parse_error.101] "; only the text after the first "] " is kept.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& exception) override {
        std::string text = exception.what();
        size_t bracket = text.find("] ");
        return refuse(bracket == std::string::npos ? text : text.substr(bracket + 2));
    }

    // Moves the root out, so it is meant to be called once, after parsing has ended.
    std::optional<Value> result() {
        if (!message_.empty() || !root_) return std::nullopt;
        return std::move(root_);
    }
    const std::string& message() const { return message_; }

private:
    // A container still being filled, with the key its next value goes under. Arrays leave the key
    // empty.
    struct Frame {
        Value container;
        std::string key;
    };

    bool refuse(std::string message) {
        if (message_.empty()) message_ = std::move(message);
        return false;
    }

    // Places a finished value: as the root when no container is open, else in the innermost one.
    // For {"a":[1]}, 1 is appended to the array, closing the array stores it under "a", and
    // closing the dictionary makes it the root.
    bool add(Value value) {
        if (frames_.empty()) {
            root_ = std::move(value);
            return true;
        }
        Frame& top = frames_.back();
        if (auto* array = top.container.asArray()) {
            array->push_back(std::move(value));
        } else {
            // A repeated key keeps its last value: {"a":1,"a":2} reads as a = 2.
            top.container.asDictionary()->insert_or_assign(std::move(top.key), std::move(value));
            top.key.clear();
        }
        return true;
    }

    bool open(Value container) {
        // Checked before the push, so 512 containers may be open at once and the 513th is refused.
        if (frames_.size() >= static_cast<size_t>(JSON::kMaxDepth)) return refuse("nesting too deep");
        frames_.push_back(Frame{std::move(container), {}});
        return true;
    }

    bool close() {
        // The container must be moved out before the pop destroys its frame, and the pop must come
        // before add(), which then sees the parent on top.
        Value finished = std::move(frames_.back().container);
        frames_.pop_back();
        return add(std::move(finished));
    }

    std::vector<Frame> frames_;
    std::optional<Value> root_;
    std::string message_;
};

// After a failure the output holds a partial text, so a caller must look at the result of write()
// before taking it.
class Writer {
public:
    bool write(const Value& value) {
        switch (value.kind()) {
            case Value::Kind::Null: out_ += "null"; return true;
            case Value::Kind::Bool: out_ += *value.asBool() ? "true" : "false"; return true;
            case Value::Kind::Integer: out_ += std::to_string(*value.asInt64()); return true;
            case Value::Kind::Real: {
                auto text = detail::shortestText(*value.asDouble());
                if (!text) return refuse("NaN and infinities are not JSON numbers");
                out_ += *text;
                return true;
            }
            case Value::Kind::Decimal: {
                auto decimal = *value.asDecimal();
                if (decimal.isNaN()) return refuse("NaN is not a JSON number");
                return writeNumber(decimal.toString());
            }
            case Value::Kind::Number: return writeNumber(*value.numberText());
            case Value::Kind::String: return writeString(*value.asString());
            case Value::Kind::Data: return refuse("data has no JSON form");
            case Value::Kind::Date: return refuse("a date has no JSON form");
            case Value::Kind::Object: return refuse("an object has no JSON form");
            case Value::Kind::Array: {
                out_ += '[';
                bool first = true;
                for (const Value& item : *value.asArray()) {
                    if (!first) out_ += ',';
                    first = false;
                    if (!write(item)) return false;
                }
                out_ += ']';
                return true;
            }
            case Value::Kind::Dictionary: {
                out_ += '{';
                bool first = true;
                for (const auto& [key, item] : *value.asDictionary()) {
                    if (!first) out_ += ',';
                    first = false;
                    if (!writeString(key)) return false;
                    out_ += ':';
                    if (!write(item)) return false;
                }
                out_ += '}';
                return true;
            }
        }
        // Each case above returns, so only a kind without a case gets here.
        return refuse("unknown value kind");
    }

    std::string& output() { return out_; }
    const std::string& problem() const { return problem_; }

private:
    bool refuse(std::string problem) {
        problem_ = std::move(problem);
        return false;
    }

    // A literal that is already valid JSON is copied unchanged, so 1.50 keeps its last zero. Other
    // text is parsed and written in plain form, or refused if it is no number.
    bool writeNumber(const std::string& literal) {
        if (NumberText::isJSONNumber(literal)) {
            out_ += literal;
            return true;
        }
        auto number = NumberText::parse(literal);
        if (!number) return refuse("not a number: \"" + literal + "\"");
        out_ += number->plainText();
        return true;
    }

    bool writeString(const std::string& text) {
        try {
            out_ += json(text).dump(-1, ' ', false, json::error_handler_t::strict);
            return true;
        } catch (const json::exception&) {
            return refuse("a string is not UTF-8");
        }
    }

    std::string out_;
    std::string problem_;
};

}  // namespace

Result<Value> JSON::read(std::string_view text) {
    ValueBuilder builder;
    bool parsed = false;
    try {
        // The parser also checks that nothing but whitespace follows the value, so "1 2" is
        // malformed.
        parsed = json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& exception) {
        return makeError(MalformedInput, std::string("malformed JSON: ") + exception.what());
    }
    auto value = parsed ? builder.result() : std::nullopt;
    if (!value) {
        std::string message = builder.message().empty() ? "incomplete input" : builder.message();
        return makeError(MalformedInput, "malformed JSON: " + message);
    }
    return std::move(*value);
}

Result<std::string> JSON::write(const Value& value) {
    Writer writer;
    if (!writer.write(value)) return makeError(UnsupportedValue, "cannot write JSON: " + writer.problem());
    return std::move(writer.output());
}

}  // namespace core

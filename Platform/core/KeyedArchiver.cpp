/*
 * Flattens a graph into a table of records plus one root value. Each object met for the first time
 * gets the next index and a record, and its own encode() calls back into the archiver to fill that
 * record; the place that refers to it stores just the index. The header, table and root are joined
 * once the whole graph has been walked. The first error is kept in the shared state, and the
 * archive is given out only if there is none.
 */
#include "core/KeyedArchiver.h"

#include "core/ArchiveCoding.h"

namespace core {

using archive::ByteWriter;
using archive::Tag;

struct KeyedArchiver::State {
    // The fields hold values already encoded, tag included. The map sorts them, so they are
    // archived in key order, whatever order encode() wrote them in.
    struct Record {
        std::string className;
        std::map<std::string, std::vector<std::uint8_t>> fields;
    };
    std::vector<Record> records;
    // Keyed by address, so two equal but separate objects get two records. An object must stay
    // alive until archiving ends, since a new one at the same address would be taken for it.
    std::map<const Archivable*, std::size_t> indexes;
    std::vector<std::size_t> encoding;  // the records being filled, innermost last
    int depth = 0;
    std::string error;

    void fail(std::string message) {
        if (error.empty()) error = std::move(message);
    }

    // The index is registered before encode() runs, which is what ends cycles. If A refers to B
    // and B back to A, A gets 0 and B gets 1, and B's field finds A already listed and stores
    // reference 0.
    std::size_t objectIndex(KeyedArchiver& coder, const Archivable& object) {
        auto found = indexes.find(&object);
        if (found != indexes.end()) return found->second;
        const std::size_t index = records.size();
        indexes.emplace(&object, index);
        records.push_back({object.className(), {}});
        encoding.push_back(index);
        object.encode(coder);
        encoding.pop_back();
        return index;
    }

    void write(KeyedArchiver& coder, ByteWriter& out, const Value& value) {
        // After an error the walk may go on through encode() calls, but it adds no more values;
        // the incomplete bytes are dropped at the end.
        if (!error.empty()) return;
        // The counter lives in the state, so it keeps rising through nested encode() calls and
        // bounds the recursion across objects as well as within one value.
        if (++depth > archive::kMaxDepth) {
            fail("the graph nests deeper than " + std::to_string(archive::kMaxDepth) + " levels");
            --depth;
            return;
        }
        writeValue(coder, out, value);
        --depth;
    }

    void writeValue(KeyedArchiver& coder, ByteWriter& out, const Value& value) {
        switch (value.kind()) {
            case Value::Kind::Null: out.tag(Tag::Null); return;
            case Value::Kind::Bool: out.tag(value.asBool().value_or(false) ? Tag::True : Tag::False); return;
            case Value::Kind::Integer:
                out.tag(Tag::Integer);
                // Zigzag keeps small negative numbers short: -1 is stored as 1, and 1 as 2.
                out.zigzag(value.asInt64().value_or(0));
                return;
            case Value::Kind::Real:
                out.tag(Tag::Real);
                out.real(value.asDouble().value_or(0));
                return;
            case Value::Kind::Decimal:
                out.tag(Tag::Decimal);
                out.string(value.asDecimal().value_or(Decimal::notANumber()).toString());
                return;
            case Value::Kind::Number:
                out.tag(Tag::Number);
                out.string(*value.numberText());
                return;
            case Value::Kind::String:
                out.tag(Tag::String);
                out.string(*value.asString());
                return;
            case Value::Kind::Data:
                out.tag(Tag::Data);
                out.raw(*value.asData());
                return;
            case Value::Kind::Date:
                out.tag(Tag::Date);
                out.real(value.asDate()->timeIntervalSince1970());
                return;
            case Value::Kind::Array:
                out.tag(Tag::Array);
                out.varint(value.asArray()->size());
                for (const Value& item : *value.asArray()) write(coder, out, item);
                return;
            case Value::Kind::Dictionary:
                out.tag(Tag::Dictionary);
                out.varint(value.asDictionary()->size());
                for (const auto& [key, item] : *value.asDictionary()) {
                    out.string(key);
                    write(coder, out, item);
                }
                return;
            case Value::Kind::Object: {
                auto object = value.asObject();
                // A null object fails this cast too and is reported as "(none)".
                auto archivable = std::dynamic_pointer_cast<const Archivable>(object);
                if (!archivable) {
                    fail("an object of class " + (object ? object->className() : std::string("(none)")) +
                         " cannot be archived");
                    return;
                }
                const std::size_t index = objectIndex(coder, *archivable);
                out.tag(Tag::Reference);
                out.varint(index);
                return;
            }
        }
    }

    std::vector<std::uint8_t> finish(KeyedArchiver& coder, const Value& root) {
        // The root has to be written first, because this walk fills the records; their count,
        // which precedes the table, is not known before it ends.
        ByteWriter rootBytes;
        write(coder, rootBytes, root);
        ByteWriter out;
        for (char c : archive::kMagic) out.byte(static_cast<std::uint8_t>(c));
        out.byte(archive::kVersion);
        out.varint(records.size());
        for (const Record& record : records) {
            out.string(record.className);
            out.varint(record.fields.size());
            for (const auto& [key, bytes] : record.fields) {
                out.string(key);
                // Copied without a length in front: the tag and payload already tell a reader
                // where the value ends.
                out.bytes().insert(out.bytes().end(), bytes.begin(), bytes.end());
            }
        }
        out.bytes().insert(out.bytes().end(), rootBytes.bytes().begin(), rootBytes.bytes().end());
        return std::move(out.bytes());
    }
};

KeyedArchiver::KeyedArchiver() : state_(std::make_unique<State>()) {}

KeyedArchiver::~KeyedArchiver() = default;

Result<Data> KeyedArchiver::archivedData(const Value& root) {
    KeyedArchiver coder;
    Data bytes = coder.state_->finish(coder, root);
    if (!coder.state_->error.empty()) return Error::make(kErrorDomain, UnsupportedValue, coder.state_->error);
    return bytes;
}

Result<Data> KeyedArchiver::archivedData(const std::shared_ptr<const Archivable>& root) {
    // Value holds objects as non-const; the archiver only reads them.
    return archivedData(Value(std::const_pointer_cast<Archivable>(root)));
}

// Fills the record of the object whose encode() is running, and does nothing when there is none.
// The value goes to a buffer of its own, because writing it may start and finish the records of
// other objects.
void KeyedArchiver::encode(const std::string& key, const Value& value) {
    if (state_->encoding.empty()) return;
    ByteWriter out;
    state_->write(*this, out, value);
    // The record may have moved while nested objects were added: index it afresh.
    state_->records[state_->encoding.back()].fields[key] = std::move(out.bytes());
}

void KeyedArchiver::encodeObject(const std::string& key, const std::shared_ptr<const Archivable>& object) {
    // A null pointer is stored as Null, so the key is still present in the archive.
    encode(key, object ? Value(std::const_pointer_cast<Archivable>(object)) : Value());
}

}  // namespace core

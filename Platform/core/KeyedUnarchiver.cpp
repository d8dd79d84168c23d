/*
 * Reading runs in two stages. First the bytes are parsed into records and a root, with
 * placeholders for objects, so that the structure is checked before any object exists. Then the
 * placeholders are resolved on demand: an object is created by its class name and its decode()
 * calls back into the unarchiver, which looks up fields in the innermost record being decoded and
 * may create further objects on the way. The first error is kept in the shared state and makes the
 * decoding calls after it return nothing.
 */
#include "core/KeyedUnarchiver.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_set>
#include <vector>

#include "core/ArchivableRegistry.h"
#include "core/ArchiveCoding.h"

namespace core {

using archive::ByteReader;
using archive::Tag;

namespace {

// Stands for an object-table entry while the archive is read, before objects exist.
class Reference : public Object {
public:
    explicit Reference(std::size_t index) : index(index) {}
    std::string className() const override { return "archive reference"; }
    // The parser has checked this against the size of the object table, so the vectors below are
    // indexed with it directly.
    const std::size_t index;
};

// One entry of the object table as read. Objects among its fields are still placeholders, and they
// stay so here: resolving builds new values and leaves the record as it was.
struct Record {
    std::string className;
    Value::Dictionary fields;
};

// Reads the bytes into records and a root in which objects are References.
class Parser {
public:
    explicit Parser(std::span<const std::uint8_t> data) : in_(data) {}

    // Reads strictly in archive order: magic, version, object table, root. On false, error() tells
    // why and the two outputs may be partly filled.
    bool parse(std::vector<Record>& records, Value& root) {
        if (!in_.literal(archive::kMagic)) return fail("not a keyed archive");
        auto version = in_.byte();
        if (!version || *version != archive::kVersion) return fail("unknown archive version");
        auto count = in_.count();
        if (!count) return fail("truncated object table");
        // Set before any field is read, because a field may refer to a record further on: in a
        // table of 3, record 0 may name index 2.
        objectCount_ = *count;
        records.resize(objectCount_);
        for (Record& record : records) {
            auto className = in_.string();
            if (!className || className->empty()) return fail("damaged class name");
            record.className = std::move(*className);
            if (!readFields(record.fields, 0)) return false;
        }
        auto value = readValue(0);
        if (!value) return false;
        // The root must end exactly where the data ends.
        if (!in_.atEnd()) return fail("bytes after the root value");
        root = std::move(*value);
        return true;
    }

    const std::string& error() const { return error_; }

private:
    bool fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
        return false;
    }

    // Serves both the records of the table and plain dictionaries, which share one layout. Values
    // sit one level deeper than their container.
    bool readFields(Value::Dictionary& fields, int depth) {
        auto count = in_.count();
        if (!count) return fail("truncated entry count");
        for (std::size_t i = 0; i < *count; ++i) {
            auto key = in_.string();
            if (!key) return fail("truncated key");
            auto value = readValue(depth + 1);
            if (!value) return false;
            // emplace() leaves an existing entry alone and reports it, so a duplicate key is an
            // error here and not a silent overwrite.
            if (!fields.emplace(std::move(*key), std::move(*value)).second) return fail("a key appears twice");
        }
        return true;
    }

    std::optional<Value> readValue(int depth) {
        // Bounds the recursion between readValue() and readFields(). The count starts at 0 for the
        // root and again for each record, since a reference is read as a mere index and not
        // followed.
        if (depth > archive::kMaxDepth) return failed("nesting too deep");
        auto tag = in_.byte();
        if (!tag) return failed("truncated value");
        // A byte that is no known tag matches no case and ends at the error below the switch.
        switch (static_cast<Tag>(*tag)) {
            case Tag::Null: return Value();
            case Tag::False: return Value(false);
            case Tag::True: return Value(true);
            case Tag::Integer: {
                auto i = in_.zigzag();
                if (!i) return failed("truncated integer");
                return Value(static_cast<long long>(*i));
            }
            case Tag::Real:
            case Tag::Date: {
                auto d = in_.real();
                if (!d) return failed("truncated number");
                // Both kinds carry the same eight-byte payload, so the tag alone decides whether
                // it becomes a number or a date.
                return *tag == static_cast<std::uint8_t>(Tag::Real) ? Value(*d) : Value(Date(*d));
            }
            case Tag::Decimal: {
                auto text = in_.string();
                if (!text) return failed("truncated decimal");
                // The archive spells a decimal that is not a number as "NaN", which is matched
                // here before the text goes to the decimal parser.
                if (*text == "NaN") return Value(Decimal::notANumber());
                auto decimal = Decimal::fromString(*text);
                if (!decimal) return failed("damaged decimal");
                return Value(*decimal);
            }
            case Tag::Number: {
                auto text = in_.string();
                if (!text) return failed("truncated number");
                return Value::number(std::move(*text));
            }
            case Tag::String: {
                auto text = in_.string();
                if (!text) return failed("truncated string");
                return Value(std::move(*text));
            }
            case Tag::Data: {
                auto length = in_.varint();
                if (!length) return failed("truncated data");
                auto bytes = in_.raw(*length);
                if (!bytes) return failed("truncated data");
                return Value(std::move(*bytes));
            }
            case Tag::Array: {
                auto count = in_.count();
                if (!count) return failed("truncated array");
                Value::Array items;
                // A count of 1,000,000 reserves 256 slots; the vector grows beyond that as items
                // are really read.
                items.reserve(std::min<std::size_t>(*count, 256));  // the count is not trusted yet
                for (std::size_t i = 0; i < *count; ++i) {
                    auto item = readValue(depth + 1);
                    if (!item) return std::nullopt;
                    items.push_back(std::move(*item));
                }
                return Value(std::move(items));
            }
            case Tag::Dictionary: {
                Value::Dictionary entries;
                if (!readFields(entries, depth)) return std::nullopt;
                return Value(std::move(entries));
            }
            case Tag::Reference: {
                auto index = in_.varint();
                if (!index) return failed("truncated object reference");
                // With 3 records, indexes 0 to 2 pass and 3 is refused.
                if (*index >= objectCount_) return failed("object reference out of range");
                return Value(std::shared_ptr<Object>(std::make_shared<Reference>(static_cast<std::size_t>(*index))));
            }
        }
        return failed("unknown value tag");
    }

    // The counterpart of fail() for functions that return a value: it records the message and
    // gives the empty result in one step.
    std::optional<Value> failed(std::string message) {
        fail(std::move(message));
        return std::nullopt;
    }

    ByteReader in_;
    std::size_t objectCount_ = 0;
    std::string error_;
};

}  // namespace

// Shared by all decoding calls of one run. The records, objects and strong sets are parallel
// vectors under the same index, so the last two must be sized to the table before anything is
// resolved.
struct KeyedUnarchiver::State {
    std::vector<Record> records;
    // Null until the object is first asked for. The entries keep each object alive until the
    // unarchiver goes away, even one that has been handed out through back references alone.
    std::vector<std::shared_ptr<Archivable>> objects;
    std::vector<std::size_t> decoding;  // the records being decoded, innermost last
    std::vector<std::set<std::size_t>> strong;  // per record, the records handed to it strongly
    int depth = 0;
    std::string error;

    void fail(std::string message) {
        if (error.empty()) error = std::move(message);
    }

    // An object handed out through a strong reference may keep what it gets, so a strong
    // reference that would close a cycle of strong references is refused: such a graph
    // would keep itself alive. Cycles are decoded through weak back references.
    std::shared_ptr<Archivable> object(KeyedUnarchiver& coder, std::size_t index, bool weak) {
        // This comes before the lookup of finished objects, because handing out an existing object
        // again adds a new holder that could close a cycle. The root has no holder, so nothing is
        // recorded for it.
        if (!weak && !decoding.empty() && !holdStrongly(decoding.back(), index)) {
            fail("the archive holds a cycle of strong references (through an object of class " +
                 records[index].className + ")");
            return nullptr;
        }
        // The object may still be in the middle of its own decode(): a child asking for its parent
        // gets the parent with some fields not yet set.
        if (objects[index]) return objects[index];
        const std::string& className = records[index].className;
        auto made = ArchivableRegistry::shared().create(className);
        if (!made) {
            fail("no class registered as " + className);
            return nullptr;
        }
        // Stored before decode() runs, so that a back reference from inside finds this object;
        // otherwise it would create a second one and recurse.
        objects[index] = made;
        // The push makes field lookups go to this object's record while its decode() runs, and the
        // pop gives the outer object its own record back.
        decoding.push_back(index);
        const bool accepted = made->decode(coder);
        decoding.pop_back();
        // If decode() gave up because something nested failed, the deeper message was recorded
        // first and is the one that stays.
        if (!accepted) fail("an object of class " + className + " refused its fields");
        return error.empty() ? made : nullptr;
    }

    // Records that `from` holds `to`; false when `to` already holds `from`, directly or further down.
    bool holdStrongly(std::size_t from, std::size_t to) {
        // This link passed the check when it was added, and no link that closes a cycle has been
        // let in since.
        if (strong[from].count(to)) return true;
        // If 0 holds 1 and 1 holds 2, a request by 2 for 0 is refused, because 2 can be reached
        // from 0. An object asking for itself is refused as well, as start and goal are then the
        // same.
        if (reaches(to, from)) return false;
        strong[from].insert(to);
        return true;
    }

    // A depth-first search with its own stack, so a long chain of objects does not deepen the call
    // stack. The seen set has each record expanded once even when several others hold it.
    bool reaches(std::size_t start, std::size_t goal) const {
        std::vector<std::size_t> pending{start};
        std::unordered_set<std::size_t> seen;
        while (!pending.empty()) {
            std::size_t at = pending.back();
            pending.pop_back();
            if (at == goal) return true;
            if (!seen.insert(at).second) continue;
            pending.insert(pending.end(), strong[at].begin(), strong[at].end());
        }
        return false;
    }

    // The value with every Reference replaced by its object. The depth counts values
    // and objects together, across the objects being decoded.
    Value resolved(KeyedUnarchiver& coder, const Value& value, bool weak = false) {
        const bool nests = value.kind() == Value::Kind::Object || value.kind() == Value::Kind::Array ||
                           value.kind() == Value::Kind::Dictionary;
        // Plain values hold no references, so they are returned as they are and do not count
        // towards the depth.
        if (!nests) return value;
        if (depth >= archive::kMaxDepth) {
            fail("the graph nests too deep");
            return Value();
        }
        ++depth;
        // The depth stays raised while nested objects decode, since their fields come back through
        // this function with the same state.
        Value result = resolvedNested(coder, value, weak);
        --depth;
        return result;
    }

    // The weak flag counts only when the value itself is a reference. Objects inside an array or
    // dictionary are resolved as strong ones, whatever the caller asked for.
    Value resolvedNested(KeyedUnarchiver& coder, const Value& value, bool weak) {
        switch (value.kind()) {
            case Value::Kind::Object: {
                auto reference = std::dynamic_pointer_cast<Reference>(value.asObject());
                if (!reference) return value;
                auto made = object(coder, reference->index, weak);
                // A failed object becomes Null here; the recorded error keeps callers from taking
                // that for real data.
                return made ? Value(std::shared_ptr<Object>(made)) : Value();
            }
            case Value::Kind::Array: {
                Value::Array items;
                items.reserve(value.asArray()->size());
                for (const Value& item : *value.asArray()) items.push_back(resolved(coder, item));
                return Value(std::move(items));
            }
            case Value::Kind::Dictionary: {
                Value::Dictionary entries;
                for (const auto& [key, item] : *value.asDictionary()) entries.emplace(key, resolved(coder, item));
                return Value(std::move(entries));
            }
            default: return value;
        }
    }

    // Finds a raw field of the object being decoded; null when the key is missing or no decode()
    // is running. The pointer stays valid through nested decoding, because the records do not
    // change after parsing.
    const Value* field(const std::string& key) const {
        if (decoding.empty()) return nullptr;
        const auto& fields = records[decoding.back()].fields;
        auto found = fields.find(key);
        return found == fields.end() ? nullptr : &found->second;
    }
};

KeyedUnarchiver::KeyedUnarchiver() : state_(std::make_unique<State>()) {}

KeyedUnarchiver::~KeyedUnarchiver() = default;

Result<Value> KeyedUnarchiver::unarchiveValue(std::span<const std::uint8_t> data) {
    KeyedUnarchiver coder;
    State& state = *coder.state_;
    Parser parser(data);
    Value root;
    if (!parser.parse(state.records, root))
        return Error::make(kErrorDomain, DamagedArchive, "damaged archive: " + parser.error());
    // One slot per record, made before resolving starts, since object() and holdStrongly() index
    // these vectors without growing them.
    state.objects.resize(state.records.size());
    state.strong.resize(state.records.size());
    Value result = state.resolved(coder, root);
    // Must be checked before the result is used: after a failure the result may hold Null where an
    // object belongs.
    if (!state.error.empty()) return Error::make(kErrorDomain, UndecodableObject, state.error);
    return result;
}

Result<std::shared_ptr<Archivable>> KeyedUnarchiver::unarchiveObject(std::span<const std::uint8_t> data,
                                                                     std::string_view className) {
    // Check the root's class in the table before anything is made.
    {
        Parser parser(data);
        std::vector<Record> records;
        Value root;
        if (!parser.parse(records, root))
            return Error::make(kErrorDomain, DamagedArchive, "damaged archive: " + parser.error());
        auto reference = std::dynamic_pointer_cast<Reference>(root.asObject());
        // Comparing names in the table means that no decode() runs for an archive with another
        // root class. The index needs no check, as the parser refuses one out of range.
        if (!reference || records[reference->index].className != className)
            return Error::make(kErrorDomain, UnexpectedRoot, "the root is not an object of class " + std::string(className));
    }
    // Parses the data a second time; the records of the first pass served just the class check and
    // are gone by now.
    SOLVRA_TRY_ASSIGN(auto root, unarchiveValue(data));
    auto object = std::dynamic_pointer_cast<Archivable>(root.asObject());
    if (!object) return Error::make(kErrorDomain, UnexpectedRoot, "the root object is not archivable");
    return object;
}

// True for a field that holds Null as well. It looks at the raw record, so no object is created by
// asking.
bool KeyedUnarchiver::containsValueForKey(const std::string& key) const { return state_->field(key) != nullptr; }

// The error is checked twice: first so that nothing more is resolved after an earlier failure,
// then for a failure in this very field. A stored Null comes back as a Null value, while a missing
// key gives nothing.
std::optional<Value> KeyedUnarchiver::decodeValue(const std::string& key) {
    const Value* raw = state_->field(key);
    if (!raw || !state_->error.empty()) return std::nullopt;
    Value value = state_->resolved(*this, *raw);
    if (!state_->error.empty()) return std::nullopt;
    return value;
}

// For a reference from a child to its owner. The link is left out of the cycle check, so the
// caller must hold the result weakly, or the two objects would keep each other alive. Just a field
// that is itself an object qualifies; an array of objects gives null.
std::shared_ptr<Object> KeyedUnarchiver::decodeBackReference(const std::string& key) {
    const Value* raw = state_->field(key);
    if (!raw || raw->kind() != Value::Kind::Object || !state_->error.empty()) return nullptr;
    Value value = state_->resolved(*this, *raw, true);
    return state_->error.empty() ? value.asObject() : nullptr;
}

// A field of another kind gives nothing but records no error, so decode() can choose between a
// default and refusing. The field is resolved before its kind is looked at, so asking for a string
// where an object is stored still creates that object.
std::optional<std::string> KeyedUnarchiver::decodeString(const std::string& key) {
    auto value = decodeValue(key);
    if (!value || !value->asString()) return std::nullopt;
    return *value->asString();
}

std::optional<std::int64_t> KeyedUnarchiver::decodeInt64(const std::string& key) {
    auto value = decodeValue(key);
    // No conversion takes place: a real or a JSON number gives nothing, even if its value is
    // whole.
    if (!value || value->kind() != Value::Kind::Integer) return std::nullopt;
    return value->asInt64();
}

std::optional<bool> KeyedUnarchiver::decodeBool(const std::string& key) {
    auto value = decodeValue(key);
    if (!value || value->kind() != Value::Kind::Bool) return std::nullopt;
    return value->asBool();
}

// More lenient than decodeInt64(): it accepts whatever isNumeric() admits and leaves the
// conversion to Value.
std::optional<double> KeyedUnarchiver::decodeDouble(const std::string& key) {
    auto value = decodeValue(key);
    if (!value || !value->isNumeric()) return std::nullopt;
    return value->asDouble();
}

std::optional<Decimal> KeyedUnarchiver::decodeDecimal(const std::string& key) {
    auto value = decodeValue(key);
    // The value is asked for its decimal form directly, with no detour through decodeDouble(),
    // which could round it.
    if (!value || !value->isNumeric()) return std::nullopt;
    return value->asDecimal();
}

std::optional<Data> KeyedUnarchiver::decodeData(const std::string& key) {
    auto value = decodeValue(key);
    if (!value || !value->asData()) return std::nullopt;
    // Returns a copy, since the resolved value ends with this call.
    return *value->asData();
}

std::optional<Date> KeyedUnarchiver::decodeDate(const std::string& key) {
    auto value = decodeValue(key);
    if (!value) return std::nullopt;
    return value->asDate();
}

}  // namespace core

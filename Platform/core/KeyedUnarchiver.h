#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/Archivable.h"
#include "core/Result.h"
#include "core/Value.h"

namespace core {

// Reads what KeyedArchiver wrote (the layout is in KeyedArchiver.h). The whole
// archive is checked before any object is made; a damaged archive, an unknown class
// or an object that refuses its fields gives an error, never a partly filled graph.
class KeyedUnarchiver {
public:
    static constexpr const char* kErrorDomain = "core.KeyedUnarchiver";
    enum ErrorCode : long { DamagedArchive = 1, UnexpectedRoot = 2, UndecodableObject = 3 };

    static Result<Value> unarchiveValue(std::span<const std::uint8_t> data);

    // The root object, only when it is of the given class; a good result never holds an
    // empty pointer.
    static Result<std::shared_ptr<Archivable>> unarchiveObject(std::span<const std::uint8_t> data,
                                                               std::string_view className);
    template <class T>
    static Result<std::shared_ptr<T>> unarchiveObject(std::span<const std::uint8_t> data, std::string_view className) {
        SOLVRA_TRY_ASSIGN(auto root, unarchiveObject(data, className));
        auto object = std::dynamic_pointer_cast<T>(std::move(root));
        if (!object) return Error::make(kErrorDomain, UnexpectedRoot, "the root object is not of the expected type");
        return object;
    }

    // For Archivable::decode, about the object being decoded. An absent key, and a
    // value of another kind, decode to nothing.
    bool containsValueForKey(const std::string& key) const;
    std::optional<Value> decodeValue(const std::string& key);
    std::optional<std::string> decodeString(const std::string& key);
    std::optional<std::int64_t> decodeInt64(const std::string& key);
    std::optional<bool> decodeBool(const std::string& key);
    std::optional<double> decodeDouble(const std::string& key);
    std::optional<Decimal> decodeDecimal(const std::string& key);
    std::optional<Data> decodeData(const std::string& key);
    std::optional<Date> decodeDate(const std::string& key);
    template <class T>
    std::shared_ptr<T> decodeObject(const std::string& key) {
        auto value = decodeValue(key);
        return value ? std::dynamic_pointer_cast<T>(value->asObject()) : nullptr;
    }
    // A back reference, for archives with cycles. What decodeObject and decodeValue give is
    // held strongly, and a strong reference to an object that already holds the object being
    // decoded (directly or further down, itself included) refuses the archive: a decoded
    // graph never keeps itself alive. Such a reference must be read with this instead.
    template <class T>
    std::weak_ptr<T> decodeWeakObject(const std::string& key) {
        return std::dynamic_pointer_cast<T>(decodeBackReference(key));
    }

    ~KeyedUnarchiver();

private:
    KeyedUnarchiver();
    std::shared_ptr<Object> decodeBackReference(const std::string& key);
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace core

#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Archivable.h"
#include "core/Result.h"
#include "core/Value.h"

namespace core {

// Writes a graph of Values and Archivable objects as a keyed archive; KeyedUnarchiver
// reads it back. Each object is written once, however often it is referred to, so
// shared objects stay shared and cycles end.
//
// Archive layout (all integers unsigned LEB128 varints unless said otherwise):
//
//   archive    := "SVKA" version:byte(1) objectCount object{objectCount} root:value
//   object     := className:string fieldCount (key:string value){fieldCount}
//   value      := tag:byte payload
//     0x00 null            0x01 false            0x02 true
//     0x03 integer         zigzag varint
//     0x04 real            8 bytes IEEE 754, little-endian
//     0x05 decimal         string: its plain text, or "NaN"
//     0x06 number          string: the literal as read from JSON
//     0x07 string          string
//     0x08 data            length, bytes
//     0x09 date            8 bytes IEEE 754, seconds since 1970
//     0x0A array           count, value{count}
//     0x0B dictionary      count, (key:string value){count}
//     0x0C object          index into the object table
//   string     := byteLength UTF-8 bytes
//
// Keys within one object or dictionary are unique. Nothing follows the root value.
// Nesting deeper than 512 arrays, dictionaries or objects is refused on both sides.
class KeyedArchiver {
public:
    static constexpr const char* kErrorDomain = "core.KeyedArchiver";
    enum ErrorCode : long { UnsupportedValue = 1 };

    // An error when the graph holds an object that is not Archivable or nests too deep.
    static Result<Data> archivedData(const Value& root);
    static Result<Data> archivedData(const std::shared_ptr<const Archivable>& root);

    // For Archivable::encode. A key written twice keeps the last value.
    void encode(const std::string& key, const Value& value);
    void encodeObject(const std::string& key, const std::shared_ptr<const Archivable>& object);

    ~KeyedArchiver();

private:
    KeyedArchiver();
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace core

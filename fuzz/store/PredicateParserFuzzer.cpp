// Parses arbitrary predicate formats with a few arguments, then evaluates whatever parses
// against a small dictionary, so that both the parser and the evaluator see hostile input.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "store/Predicate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view format(reinterpret_cast<const char*>(data), size);
    std::vector<core::Value> arguments{core::Value("text"), core::Value(7), core::Value("name"),
                                       core::Value(core::Value::Array{1, "a"}), core::Value()};
    auto predicate = store::Predicate::withFormat(format, arguments);
    if (!predicate) predicate = store::Predicate::withFormat(format, {});
    if (predicate) {
        core::Value::Dictionary row{{"name", "Zoë"}, {"count", 3}, {"items", core::Value::Array{"a", "b", core::Value()}},
                                    {"nested", core::Value::Dictionary{{"name", "x"}}}};
        predicate->evaluate(core::Value(row));
        (void)predicate->description();
    }
    return 0;
}

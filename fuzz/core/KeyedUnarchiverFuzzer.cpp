// Feeds arbitrary bytes to the keyed unarchiver, with two registered classes that
// read their fields through every typed decoder and keep references to each other: strong
// ones forward, weak ones back, so that no decoded graph may keep itself alive.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/ArchivableRegistry.h"
#include "core/KeyedArchiver.h"
#include "core/KeyedUnarchiver.h"

namespace {

class Node : public core::Archivable {
public:
    std::string className() const override { return "Node"; }
    void encode(core::KeyedArchiver& coder) const override {
        coder.encode("name", name);
        coder.encodeObject("next", next);
        coder.encode("extra", extra);
    }
    bool decode(core::KeyedUnarchiver& coder) override {
        name = coder.decodeString("name").value_or("");
        next = coder.decodeObject<Node>("next");
        parent = coder.decodeWeakObject<Node>("parent");
        extra = coder.decodeValue("extra").value_or(core::Value());
        (void)coder.decodeInt64("name");
        (void)coder.decodeBool("flag");
        (void)coder.decodeDouble("extra");
        (void)coder.decodeDecimal("extra");
        (void)coder.decodeData("extra");
        (void)coder.decodeDate("extra");
        return !coder.containsValueForKey("refuse");
    }

    std::string name;
    std::shared_ptr<Node> next;
    std::weak_ptr<Node> parent;
    core::Value extra;
};

class Leaf : public Node {
public:
    std::string className() const override { return "Leaf"; }
};

bool registerClasses() {
    core::ArchivableRegistry::shared().registerClass<Node>("Node");
    core::ArchivableRegistry::shared().registerClass<Leaf>("Leaf");
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = registerClasses();
    (void)registered;
    const std::span<const std::uint8_t> bytes(data, size);
    if (auto value = core::KeyedUnarchiver::unarchiveValue(bytes)) {
        // Whatever decodes must archive again.
        (void)core::KeyedArchiver::archivedData(*value);
        (void)value->description();
    }
    (void)core::KeyedUnarchiver::unarchiveObject<Node>(bytes, "Node");
    return 0;
}

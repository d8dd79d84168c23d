/*
 * Turns a JSON description into live objects connected to an owner. The entry points form a chain:
 * load() finds the file, loadFile() reads it, loadText() parses it and loadValue() hands the
 * document to a Build. The build creates objects recursively and queues their outlets and actions,
 * binds the queues once all entries are accepted, and finally wakes the objects. A failure at any
 * stage comes back as an error whose message starts with the file or source name.
 */
#include "ui/InterfaceLoader.h"

#include <fstream>
#include <set>
#include <sstream>

#include "core/JSON.h"
#include "ui/ClassRegistry.h"

namespace ui {

namespace {

// Every failure carries the same code 1, so only the message tells one from another.
core::Error loadError(const std::string& message) { return core::Error::make(InterfaceObject::kErrorDomain, 1, message); }

// Keys that create() does not pass to setProperty(). The build reads the others itself, while
// "comment" is read nowhere and may hold anything.
const std::set<std::string> kReservedKeys = {"class", "outlet", "outletCollection", "actions", "comment"};

// One pass over a file: objects are made and given their properties; outlets and actions are
// collected and checked, then bound together once nothing failed.
class Build {
public:
    Build(InterfaceOwner* owner, std::string source) : owner_(owner), source_(std::move(source)) {
        // The owner must declare its names before any entry is read, because the collect methods
        // look them up at once. Nothing is added to bindings_ afterwards.
        if (owner_) owner_->bindInterface(bindings_);
    }

    InterfaceLoadResult run(const core::Value& document) {
        InterfaceObjects result;
        const auto* objects = document.asDictionary() ? document.find("objects") : nullptr;
        if (!objects || !objects->asArray()) return fail("the file needs an \"objects\" array");
        if (objects->asArray()->empty()) return fail("the file has no objects");
        const auto& list = *objects->asArray();
        for (std::size_t i = 0; i < list.size(); ++i) {
            // The place grows with the nesting and ends up in error messages: item 1 of a list
            // under key "k" in a first object of class C is "objects[0] (C).k[1]".
            auto object = create(list[i], "objects[" + std::to_string(i) + "]");
            if (!object) return fail(error_);
            // Only top-level objects are returned; nested ones reach the caller through the
            // properties of their parents.
            result.objects.push_back(std::move(object));
        }
        if (!bind()) return fail(error_);
        // Comes after bind(), so that an object being woken finds all outlets and actions in
        // place. created_ includes the nested objects, with each parent ahead of its children.
        for (const auto& object : created_) object->awakeFromInterface();
        return result;
    }

private:
    // The setter is a raw pointer into bindings_, which lives as long as the Build; the same goes
    // for the action below.
    struct PendingOutlet {
        std::shared_ptr<InterfaceObject> object;
        const InterfaceBindings::OutletSetter* setter;
        std::string where;
    };
    struct PendingAction {
        std::shared_ptr<InterfaceObject> object;
        std::string event;
        const Action* action;
        std::string where;
    };

    core::Error fail(const std::string& message) const { return loadError(source_ + ": " + message); }

    // Returns false so that a checking method can record the message and leave in one statement.
    // run() adds the source name later, through fail().
    bool error(const std::string& where, const std::string& message) {
        error_ = where + ": " + message;
        return false;
    }

    std::string ownerName() const { return owner_ ? owner_->ownerName() : std::string(); }

    std::shared_ptr<InterfaceObject> create(const core::Value& entry, const std::string& where) {
        if (!entry.asDictionary()) {
            error(where, "an object must be a JSON object");
            return nullptr;
        }
        const auto* className = entry.find("class");
        if (!className || !className->asString()) {
            error(where, "an object needs a \"class\" name");
            return nullptr;
        }
        auto object = ClassRegistry::shared().create(*className->asString());
        if (!object) {
            error(where, "unknown class '" + *className->asString() + "'");
            return nullptr;
        }
        std::string here = where + " (" + *className->asString() + ")";
        // Recorded before its properties are converted, which puts a parent ahead of its nested
        // objects in created_.
        created_.push_back(object);
        for (const auto& [key, value] : *entry.asDictionary()) {
            if (kReservedKeys.count(key)) continue;
            // A nested object is complete, with its own properties set, before the parent receives
            // it. Its outlets and actions are still only queued then, so setProperty() must not
            // count on them.
            auto converted = convert(value, here + "." + key);
            if (!converted) return nullptr;
            if (auto set = object->setProperty(key, *converted); !set) {
                error(here, set.error().localizedDescription());
                return nullptr;
            }
        }
        // The queues of nested objects were filled during the conversion above, so their outlets
        // are bound before those of this object.
        if (!collectOutlets(entry, object, here) || !collectActions(entry, object, here)) return nullptr;
        return object;
    }

    // Nested objects (dictionaries with a "class") become the objects themselves.
    std::optional<core::Value> convert(const core::Value& value, const std::string& where) {
        // A dictionary without "class" is plain data and is returned unchanged, without a search
        // for objects inside it.
        if (value.asDictionary() && value.find("class")) {
            auto object = create(value, where);
            if (!object) return std::nullopt;
            return core::Value(std::static_pointer_cast<core::Object>(object));
        }
        if (const auto* array = value.asArray()) {
            core::Value::Array out;
            // Lists are converted item by item, so they may mix objects and plain values; one bad
            // item fails the whole list.
            for (std::size_t i = 0; i < array->size(); ++i) {
                auto item = convert((*array)[i], where + "[" + std::to_string(i) + "]");
                if (!item) return std::nullopt;
                out.push_back(std::move(*item));
            }
            return core::Value(std::move(out));
        }
        return value;
    }

    bool collectOutlets(const core::Value& entry, const std::shared_ptr<InterfaceObject>& object, const std::string& where) {
        std::vector<std::string> names;
        if (const auto* outlet = entry.find("outlet")) {
            // A single name and a list of names both end up in names. An empty list is accepted
            // and binds nothing, so it needs no owner either.
            if (outlet->asString()) names.push_back(*outlet->asString());
            else if (const auto* list = outlet->asArray()) {
                for (const auto& item : *list) {
                    if (!item.asString()) return error(where, "\"outlet\" must name outlets as strings");
                    names.push_back(*item.asString());
                }
            } else {
                return error(where, "\"outlet\" must be a name or a list of names");
            }
        }
        for (const auto& name : names) {
            if (!owner_) return error(where, "outlet '" + name + "' needs an owner, and the file was loaded without one");
            const auto* setter = bindings_.findOutlet(name);
            if (!setter) return error(where, "the owner " + ownerName() + " has no outlet '" + name + "'");
            outlets_.push_back({object, setter, where});
        }
        // An object may name an outlet and a collection together; both go into the same queue, as
        // their setters have the same type.
        if (const auto* collection = entry.find("outletCollection")) {
            if (!collection->asString()) return error(where, "\"outletCollection\" must be a name");
            const auto& name = *collection->asString();
            if (!owner_) return error(where, "outlet collection '" + name + "' needs an owner");
            const auto* setter = bindings_.findOutletCollection(name);
            if (!setter) return error(where, "the owner " + ownerName() + " has no outlet collection '" + name + "'");
            outlets_.push_back({object, setter, where});
        }
        return true;
    }

    bool collectActions(const core::Value& entry, const std::shared_ptr<InterfaceObject>& object, const std::string& where) {
        const auto* actions = entry.find("actions");
        if (!actions) return true;
        if (!actions->asDictionary()) return error(where, "\"actions\" must map events to action names");
        for (const auto& [event, names] : *actions->asDictionary()) {
            // One name, or a list of names called in order.
            std::vector<const core::Value*> list;
            if (const auto* many = names.asArray()) {
                for (const auto& name : *many) list.push_back(&name);
            } else {
                // A lone value is treated as a list of one, so the checks below serve both forms.
                list.push_back(&names);
            }
            // Unlike an empty list of outlets, an empty list of actions is an error.
            if (list.empty()) return error(where, "the action for '" + event + "' must be a name");
            for (const core::Value* name : list) {
                if (!name->asString()) return error(where, "the action for '" + event + "' must be a name");
                // Checked ahead of binding, because bind() does not look at the answer of
                // connectAction().
                if (!object->sendsEvent(event))
                    return error(where, "class " + object->className() + " sends no event '" + event + "'");
                if (!owner_) return error(where, "action '" + *name->asString() + "' needs an owner");
                const auto* action = bindings_.findAction(*name->asString());
                if (!action) return error(where, "the owner " + ownerName() + " has no action '" + *name->asString() + "'");
                actions_.push_back({object, event, action, where});
            }
        }
        return true;
    }

    // The class of an object is matched against its outlet only here, by the cast inside the
    // setter, which answers an empty string on success. Actions are connected after every outlet
    // was accepted.
    bool bind() {
        for (const auto& pending : outlets_) {
            std::string why = (*pending.setter)(pending.object);
            if (!why.empty()) return error(pending.where, why);
        }
        // The action is passed by value, so the object does not depend on bindings_, which goes
        // away with the Build.
        for (const auto& pending : actions_) pending.object->connectAction(pending.event, *pending.action);
        return true;
    }

    // May be null: a file that names no outlets and no actions loads without an owner.
    InterfaceOwner* owner_;
    std::string source_;
    InterfaceBindings bindings_;
    std::vector<std::shared_ptr<InterfaceObject>> created_;
    std::vector<PendingOutlet> outlets_;
    std::vector<PendingAction> actions_;
    std::string error_;
};

}  // namespace

InterfaceLoadResult InterfaceLoader::load(const std::string& name, InterfaceOwner* owner, const core::Bundle* bundle) {
    // Shares ownership of the main bundle until the method returns, since bundle is only a raw
    // pointer to it.
    std::shared_ptr<core::Bundle> main;
    if (!bundle) {
        main = core::Bundle::main();
        bundle = main.get();
    }
    // Having no bundle at all is reported in the same way as a missing file.
    auto path = bundle ? bundle->pathForResource(name, "json", kFolder) : std::nullopt;
    if (!path) return loadError(name + ".json: no such interface file");
    return loadFile(*path, owner);
}

bool InterfaceLoader::exists(const std::string& name, const core::Bundle* bundle) {
    std::shared_ptr<core::Bundle> main;
    if (!bundle) {
        main = core::Bundle::main();
        bundle = main.get();
    }
    // Tells only whether the file is found; it is neither read nor parsed, so load() can still
    // fail.
    return bundle && bundle->pathForResource(name, "json", kFolder).has_value();
}

InterfaceLoadResult InterfaceLoader::loadFile(const std::string& path, InterfaceOwner* owner) {
    std::ifstream in(path, std::ios::binary);
    // Shortens the path to its last part for messages: "a/b/Main.json" gives "Main.json". Without
    // a slash, npos + 1 wraps to 0 and the whole path is kept.
    std::string source = path.substr(path.find_last_of('/') + 1);
    if (!in) return loadError(source + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return loadText(text.str(), owner, source);
}

InterfaceLoadResult InterfaceLoader::loadText(std::string_view json, InterfaceOwner* owner, const std::string& source) {
    auto document = core::JSON::read(json);
    if (!document) return loadError(source + ": not valid JSON (" + document.error().localizedDescription() + ")");
    return loadValue(*document, owner, source);
}

InterfaceLoadResult InterfaceLoader::loadValue(const core::Value& document, InterfaceOwner* owner,
                                               const std::string& source) {
    // Each load gets a Build of its own, so no queue or error carries over from one load to the
    // next.
    return Build(owner, source).run(document);
}

}  // namespace ui

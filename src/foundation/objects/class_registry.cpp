/*
 * Keeps one map from stored names to factories behind a reader-writer lock: registration takes it
 * exclusively, lookup and listing share it. CreateObject copies the function pointer out under the
 * lock and calls it afterwards, so constructors run unlocked.
 */
#include "foundation/objects/class_registry.h"

#include <functional>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <string>

namespace murvel {
namespace {

struct Registry {
    std::shared_mutex mutex;
    // std::less<> lets find compare a string_view without building a std::string.
    std::map<std::string, ObjectFactory, std::less<>> factories = {
        {std::string(QIVObject::kStoredName), [] { return std::make_unique<QIVObject>(); }}};
};

Registry& TheRegistry() {
    // Made on the first call, which the language keeps to one thread.
    static Registry registry;
    return registry;
}

ObjectFactory FindFactory(std::string_view storedName) {
    Registry& registry = TheRegistry();
    const std::shared_lock lock(registry.mutex);
    const auto found = registry.factories.find(storedName);
    return found != registry.factories.end() ? found->second : nullptr;
}

}  // namespace

void RegisterClass(std::string_view storedName, ObjectFactory factory) {
    Registry& registry = TheRegistry();
    const std::unique_lock lock(registry.mutex);
    registry.factories.insert_or_assign(std::string(storedName), factory);
}

std::unique_ptr<QIVObject> CreateObject(std::string_view storedName) {
    const ObjectFactory factory = FindFactory(storedName);
    return factory != nullptr ? factory() : nullptr;
}

std::vector<std::string_view> RegisteredClassNames() {
    Registry& registry = TheRegistry();
    const std::shared_lock lock(registry.mutex);
    std::vector<std::string_view> names;
    for (const auto& [name, factory] : registry.factories) {
        // The view points into the map's key, which stays put because insert_or_assign replaces
        // the value alone and nothing erases entries.
        names.push_back(name);
    }
    return names;
}

}  // namespace murvel

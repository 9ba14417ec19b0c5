#pragma once
// Named references to objects, components and assets of a scene, filled in the scene: a list of
// names and a parallel list of engine objects. Lookup by name fills a name-to-object map lazily:
// it scans the names only as far as the one asked for, remembering every pair it passes, and
// never goes back. A name met twice is reported on the engine's error log.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/Behaviour.h"

class ReferObjects : public engine::Behaviour {
public:
    using Names = std::vector<std::string>;
    using Objects = std::vector<engine::Ref<engine::Object>>;
    using ObjectMap = std::unordered_map<std::string, engine::Ref<engine::Object>>;

    ReferObjects();

    std::shared_ptr<Names> names;
    std::shared_ptr<Objects> monos;  // parallel to names; an entry may be null
    std::shared_ptr<ObjectMap> name2mono_map;
    int scan_index = 0;  // how many names the lookup has passed; only grows

    // The entry at index of monos; null outside it. Unset monos: a null-reference error.
    engine::Object* Get(int index) const;
    // The map first, then the scan. A null name: a null-argument error.
    engine::Object* Get(const char* name);
    // The scan alone, from scan_index on.
    engine::Object* findObject(const char* name);
    // Puts name and object at index when it lies inside both lists; otherwise does nothing. The
    // map and scan_index stay as they are.
    void Set(int index, const std::string& name, engine::Object* object);
    // The length of monos; 0 when it is unset.
    int Length() const;
};

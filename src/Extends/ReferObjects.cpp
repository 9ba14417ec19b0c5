#include "src/Extends/ReferObjects.h"

#include "platform/engine/core/Console.h"
#include "platform/lua/ErrorKinds.h"

ReferObjects::ReferObjects() : name2mono_map(std::make_shared<ObjectMap>()) {}

engine::Object* ReferObjects::Get(int index) const {
    if (!monos) throw lua::NullReferenceError("ReferObjects.Get", "monos");
    if (index < 0 || index >= static_cast<int>(monos->size())) return nullptr;
    return (*monos)[static_cast<std::size_t>(index)].Get();
}

engine::Object* ReferObjects::Get(const char* name) {
    if (!name2mono_map) throw lua::NullReferenceError("ReferObjects.Get", "name2mono_map");
    if (!name) throw lua::NullArgumentError("ReferObjects.Get", "name");
    auto found = name2mono_map->find(name);
    if (found != name2mono_map->end()) {
        if (engine::Object* object = found->second.Get()) return object;
    }
    return findObject(name);
}

engine::Object* ReferObjects::findObject(const char* name) {
    if (!names) throw lua::NullReferenceError("ReferObjects.findObject", "names");
    if (!name2mono_map) throw lua::NullReferenceError("ReferObjects.findObject", "name2mono_map");
    while (scan_index < static_cast<int>(names->size())) {
        const std::string& current = (*names)[static_cast<std::size_t>(scan_index)];
        engine::Object* object = Get(scan_index);
        auto [entry, added] = name2mono_map->try_emplace(current, object);
        if (!added) {
            // Straight to the engine's log: a scene author must see this whatever the debug switch says.
            engine::Console::LogError(GetSceneObject().GetName() + "的RefObject name-->" + current + "重复了！");
            entry->second = object;
        }
        ++scan_index;
        if (name && current == name) return object;
    }
    return nullptr;
}

void ReferObjects::Set(int index, const std::string& name, engine::Object* object) {
    if (index < 0 || index >= Length()) return;
    if (!names) throw lua::NullReferenceError("ReferObjects.Set", "names");
    if (index >= static_cast<int>(names->size())) return;
    (*monos)[static_cast<std::size_t>(index)] = object;
    (*names)[static_cast<std::size_t>(index)] = name;
}

int ReferObjects::Length() const { return monos ? static_cast<int>(monos->size()) : 0; }

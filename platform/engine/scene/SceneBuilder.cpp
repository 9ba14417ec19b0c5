/*
 * Turns JSON nodes into live objects in two passes over one batch. StageNodes first has
 * BuildObject and BuildComponent create the objects and components depth first, while ids_
 * collects what can be referenced and a pending list holds the fields; it then sets those fields
 * and calls OnValidate. New roots wait in roots_, with their wanted active flags in rootActive_,
 * until Activate wakes them or Discard destroys them. Helpers report bad input as
 * std::invalid_argument, and the staging methods turn that into a std::runtime_error naming the
 * source and the object's path.
 */
#include "platform/engine/scene/SceneBuilder.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/FieldCodec.h"
#include "platform/engine/core/JsonKinds.h"
#include "platform/engine/core/JsonText.h"

namespace engine {

namespace {
using Json = nlohmann::ordered_json;

// CheckKeys refuses keys outside these lists, so a new key has to be added here as well as read
// below.
constexpr std::array objectKeys{"name", "id", "active", "tag", "layer", "transform", "components", "children"};
constexpr std::array componentKeys{"type", "id", "enabled", "fields"};
constexpr std::array transformKeys{"position", "rotation", "euler", "scale"};

// Throws on the first key outside the list, so a misspelling such as "postion" fails the build
// instead of leaving a default in place unnoticed.
template <std::size_t N>
void CheckKeys(const Json& node, const std::array<const char*, N>& allowed, const char* what) {
    for (const auto& item : node.items()) {
        const bool known = std::any_of(allowed.begin(), allowed.end(), [&](const char* key) { return item.key() == key; });
        if (!known) throw std::invalid_argument("unknown " + std::string(what) + " key '" + item.key() + "'");
    }
}

// The member `key` of node when present, checked to be of the wanted JSON type.
const Json* Member(const Json& node, const char* key, Json::value_t type, const char* expected) {
    // An absent key gives nullptr and leaves the default to the caller. A key holding JSON null is
    // a type mismatch and throws, so "tag": null differs from no tag at all.
    auto found = node.find(key);
    if (found == node.end()) return nullptr;
    // The JSON parser stores non-negative integers as unsigned: 5 is number_unsigned, -5 is
    // number_integer. Without the second test every valid layer would be refused.
    const bool matches = found->type() == type ||
                         (type == Json::value_t::number_integer && found->is_number_unsigned());
    if (!matches) {
        throw std::invalid_argument("'" + std::string(key) + "' must be " + expected + ", not " + JsonTypeName(*found));
    }
    // Points into node, so the result is usable only as long as the caller's document lives.
    return &*found;
}

// "Car" and "Wheel" give "Car/Wheel"; an unnamed second child of Car is reported as "Car/#1",
// since places count from 0.
std::string ObjectPath(const std::string& parentPath, const std::string& name) {
    return parentPath.empty() ? name : parentPath + "/" + name;
}

// Keys that are absent leave that part of the transform as it was created. Errors leave as
// std::invalid_argument, and BuildObject adds the object's path.
void ApplyTransform(Transform& transform, const Json& node) {
    if (!node.is_object()) throw std::invalid_argument("'transform' must be an object, not " + std::string(JsonTypeName(node)));
    CheckKeys(node, transformKeys, "transform");
    // Runs apply only when the key is present and puts the key's name in front of a codec error,
    // which by itself would not say which part of the transform was bad.
    auto read = [&](const char* key, auto apply) {
        auto found = node.find(key);
        if (found == node.end()) return;
        try {
            apply(*found);
        } catch (const std::invalid_argument& error) {
            throw std::invalid_argument("transform '" + std::string(key) + "': " + error.what());
        }
    };
    // Placement holds plain numbers and no ids or assets, so the codecs get the resolver that
    // knows none.
    const auto& none = ReferenceResolver::None();
    // Both keys set the same local rotation; if both were let through, euler would win merely
    // because it is applied later.
    if (node.contains("rotation") && node.contains("euler")) {
        throw std::invalid_argument("transform gives both 'rotation' and 'euler'; give one");
    }
    read("position", [&](const Json& v) { transform.SetLocalPosition(FieldCodec<Vector3>::Read(v, none)); });
    read("rotation", [&](const Json& v) {
        const Quaternion q = FieldCodec<Quaternion>::Read(v, none);
        // Dot(q, q) is the squared length, so this refuses lengths below about 1e-6, which
        // describe no rotation. The identity (0, 0, 0, 1) gives 1 and passes.
        if (Dot(q, q) < 1e-12f) throw std::invalid_argument("a rotation must not be all zeros");
        transform.SetLocalRotation(q);
    });
    read("euler", [&](const Json& v) { transform.SetLocalEulerAngles(FieldCodec<Vector3>::Read(v, none)); });
    read("scale", [&](const Json& v) { transform.SetLocalScale(FieldCodec<Vector3>::Read(v, none)); });
}
}  // namespace

SceneBuilder::SceneBuilder(World& world, std::string origin, AssetTable* assets)
    : world_(world), origin_(std::move(origin)), ids_(assets) {}

// Covers a caller that leaves by an exception between staging and Activate. After Activate the
// lists are empty and this destroys nothing.
SceneBuilder::~SceneBuilder() { Discard(); }

Json SceneBuilder::Parse(std::string_view text, std::string_view origin) { return ParseJsonText(text, origin); }

// An empty where means the error concerns the document as a whole. The std::runtime_error thrown
// here is not caught by the handlers for std::invalid_argument, so the origin and path are added
// once.
void SceneBuilder::Fail(const std::string& where, const std::string& message) const {
    if (where.empty()) throw std::runtime_error(origin_ + ": " + message);
    throw std::runtime_error(origin_ + ": object '" + where + "': " + message);
}

void SceneBuilder::StageScene(const Json& document) {
    if (!document.is_object()) Fail("", "a scene must be a JSON object with an \"objects\" list");
    const Json* objects = nullptr;
    try {
        // A document without "objects" passes both checks and stages nothing; other top-level keys
        // are refused.
        CheckKeys(document, std::array{"objects"}, "scene");
        objects = Member(document, "objects", Json::value_t::array, "a list");
    } catch (const std::invalid_argument& error) {
        Fail("", error.what());
    }
    std::vector<const Json*> nodes;
    if (objects) {
        for (const Json& node : *objects) nodes.push_back(&node);
    }
    StageNodes(nodes, nullptr);
}

SceneObject& SceneBuilder::StageTree(const Json& node, Transform* parent) {
    StageNodes({&node}, parent);
    // A failed build throws out of StageNodes, so this is not reached with nothing added.
    return *roots_.back();
}

void SceneBuilder::StageNodes(const std::vector<const Json*>& nodes, Transform* parent) {
    // Marks where this call's roots begin. With 2 roots already staged and a failure after 2 more,
    // the handler destroys entries 2 and 3 and shrinks both lists back to 2.
    const std::size_t firstRoot = roots_.size();
    // Ids are scoped to one staging: two trees staged by separate calls may both use id 1, and
    // neither can refer into the other.
    ids_.Clear();
    built_.clear();
    try {
        std::vector<PendingFields> pending;
        for (std::size_t i = 0; i < nodes.size(); ++i) BuildObject(*nodes[i], parent, "", i, pending);
        // Fields last, so references reach objects and components built after their owner.
        for (const PendingFields& entry : pending) {
            const ComponentRegistry::Entry* type = ComponentRegistry::FindFor(*entry.component);
            for (const auto& item : entry.fields->items()) {
                const ComponentField* field = nullptr;
                // Relies on BuildComponent having refused names the type does not have, before the
                // component was made.
                for (const ComponentField& candidate : type->fields) {
                    if (candidate.name() == item.key()) field = &candidate;
                }
                try {
                    field->Set(*entry.component, item.value(), ids_);
                } catch (const std::exception& error) {
                    Fail(entry.where, "component '" + type->typeName + "': " + error.what());
                }
            }
        }
    } catch (...) {
        // The roots are destroyed while they are still inactive, then roots_ and rootActive_ are
        // cut to the same length because Activate pairs them by index.
        for (std::size_t i = firstRoot; i < roots_.size(); ++i) world_.DestroyImmediate(roots_[i]);
        roots_.resize(firstRoot);
        rootActive_.resize(firstRoot);
        ids_.Clear();
        built_.clear();
        throw;
    }
    ids_.Clear();
    // Validation runs component code, so it walks a local list and built_ is already empty by
    // then. The order is the order of building: an object's own components, then those of its
    // children.
    const auto built = std::move(built_);
    built_.clear();
    for (const Ref<Component>& component : built) {
        if (component) component->CallHook("OnValidate", [&] { component->OnValidate(); });
    }
}

SceneObject& SceneBuilder::BuildObject(const Json& node, Transform* parent, const std::string& parentPath,
                                       std::size_t index, std::vector<PendingFields>& pending) {
    // Until the name is known, the object is named by its place.
    std::string where = ObjectPath(parentPath, "#" + std::to_string(index));
    if (!node.is_object()) Fail(where, "an object must be a JSON object, not " + std::string(JsonTypeName(node)));
    const Json *name = nullptr, *id = nullptr, *active = nullptr, *tag = nullptr, *layer = nullptr;
    const Json *components = nullptr, *children = nullptr;
    try {
        // The name is read before the keys are checked, so that an unknown key is reported under
        // the object's name and not its "#index".
        name = Member(node, "name", Json::value_t::string, "a text");
        if (name) where = ObjectPath(parentPath, name->get<std::string>());
        CheckKeys(node, objectKeys, "object");
        // Taken without a type check because an id may be an integer or a text; IdTable::Add
        // refuses the rest.
        if (auto found = node.find("id"); found != node.end()) id = &*found;
        active = Member(node, "active", Json::value_t::boolean, "a boolean");
        tag = Member(node, "tag", Json::value_t::string, "a text");
        layer = Member(node, "layer", Json::value_t::number_integer, "an integer");
        // Comparing as 64-bit before the cast to int keeps a large value from wrapping into range:
        // 4294967296 is refused here, while a 32-bit cast could turn it into layer 0.
        if (layer && (!layer->is_number_integer() || layer->get<std::int64_t>() < 0 || layer->get<std::int64_t>() > 31)) {
            throw std::invalid_argument("'layer' must be in [0, 31], not " + layer->dump());
        }
        components = Member(node, "components", Json::value_t::array, "a list");
        children = Member(node, "children", Json::value_t::array, "a list");
    } catch (const std::invalid_argument& error) {
        Fail(where, error.what());
    }

    SceneObject* object = world_.CreateObject(name ? name->get<std::string>() : "New Object", parent);
    if (parentPath.empty()) {
        // A root: inactive while the batch is built, so no hook runs before everything is in place.
        object->SetActive(false);
        // The two lists grow together, so rootActive_[i] holds the flag for roots_[i]. The flag is
        // only stored here; Activate applies it.
        roots_.push_back(object);
        rootActive_.push_back(active ? active->get<bool>() : true);
    } else if (active) {
        // A child can take its own flag at once, since the inactive root above it keeps it from
        // waking.
        object->SetActive(active->get<bool>());
    }
    try {
        // The id is registered before components and children are built, and fields are read after
        // all of them, so a child's field can refer to its parent as well as the reverse.
        if (id) ids_.Add(*id, *object, where);
        if (tag) object->SetTag(tag->get<std::string>());
        if (layer) object->SetLayer(static_cast<int>(layer->get<std::int64_t>()));
        if (auto found = node.find("transform"); found != node.end()) ApplyTransform(object->GetTransform(), *found);
    } catch (const std::invalid_argument& error) {
        Fail(where, error.what());
    }
    if (components) {
        for (const Json& component : *components) BuildComponent(*object, component, where, pending);
    }
    if (children) {
        for (std::size_t i = 0; i < children->size(); ++i) {
            BuildObject((*children)[i], &object->GetTransform(), where, i, pending);
        }
    }
    return *object;
}

void SceneBuilder::BuildComponent(SceneObject& object, const Json& node, const std::string& where,
                                  std::vector<PendingFields>& pending) {
    if (!node.is_object()) Fail(where, "a component must be a JSON object, not " + std::string(JsonTypeName(node)));
    std::string typeName;
    const Json *enabled = nullptr, *fields = nullptr;
    try {
        CheckKeys(node, componentKeys, "component");
        const Json* type = Member(node, "type", Json::value_t::string, "a text");
        if (!type) throw std::invalid_argument("a component needs a \"type\"");
        typeName = type->get<std::string>();
        enabled = Member(node, "enabled", Json::value_t::boolean, "a boolean");
        fields = Member(node, "fields", Json::value_t::object, "an object");
    } catch (const std::invalid_argument& error) {
        Fail(where, error.what());
    }
    if (typeName == "Transform") Fail(where, "the Transform is described by \"transform\", not as a component");
    const ComponentRegistry::Entry* entry = ComponentRegistry::Find(typeName);
    if (!entry) Fail(where, "unknown component '" + typeName + "'");
    // Names are checked before the component is created, and only the values are left for the
    // second pass in StageNodes.
    if (fields) {
        for (const auto& item : fields->items()) {
            const bool known = std::any_of(entry->fields.begin(), entry->fields.end(),
                                           [&](const ComponentField& field) { return field.name() == item.key(); });
            if (!known) Fail(where, "component '" + typeName + "' has no field '" + item.key() + "'");
        }
    }
    Component* component = nullptr;
    try {
        component = object.AddComponent(ComponentRegistry::Create(typeName));
    } catch (const std::exception& error) {
        Fail(where, "component '" + typeName + "' could not be made: " + error.what());
    }
    try {
        if (auto found = node.find("id"); found != node.end()) ids_.Add(*found, *component, where);
        if (enabled) {
            auto* behaviour = dynamic_cast<Behaviour*>(component);
            // The key itself is refused on such a type, so even "enabled": true fails there.
            if (!behaviour) throw std::invalid_argument("'" + typeName + "' cannot be disabled: it is not a Behaviour");
            behaviour->SetEnabled(enabled->get<bool>());
        }
    } catch (const std::invalid_argument& error) {
        Fail(where, "component '" + typeName + "': " + error.what());
    }
    // Every component goes into built_, since OnValidate is due even without stored fields; only
    // those with fields need the second pass. pending keeps a pointer into the document, which
    // therefore must stay alive until the staging returns.
    built_.push_back(component);
    if (fields && !fields->empty()) pending.push_back({component, fields, where});
}

// With flags true, false, true, roots 0 and 2 are woken together, root 1 stays inactive, and all
// three are returned.
std::vector<SceneObject*> SceneBuilder::Activate() {
    std::vector<SceneObject*> wake;
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        if (rootActive_[i]) wake.push_back(roots_[i]);
    }
    // The builder lets go of the roots before any hook runs, so a later Discard or the destructor
    // cannot destroy objects that are already awake.
    auto roots = std::move(roots_);
    roots_.clear();
    rootActive_.clear();
    world_.ActivateTogether(wake);
    return roots;
}

void SceneBuilder::Discard() {
    // Emptying the members first makes a second call harmless: it finds no roots.
    auto roots = std::move(roots_);
    roots_.clear();
    rootActive_.clear();
    for (SceneObject* root : roots) world_.DestroyImmediate(root);
}

Object* SceneBuilder::IdTable::Resolve(const Json& id) const {
    // An unknown id gives nullptr rather than an error here; the field being set receives that
    // result.
    auto found = ids_.find(Key(id));
    return found == ids_.end() ? nullptr : found->second;
}

std::shared_ptr<Object> SceneBuilder::IdTable::ResolveAsset(const Json& reference, std::string_view kind) const {
    if (!assets_) return ReferenceResolver::ResolveAsset(reference, kind);
    return assets_->Resolve(reference, kind);
}

void SceneBuilder::IdTable::Add(const Json& id, Object& object, const std::string& where) {
    std::string key;
    try {
        key = Key(id);
    } catch (const std::invalid_argument&) {
        throw std::invalid_argument("'id' must be an integer or a text, not " + std::string(JsonTypeName(id)));
    }
    // emplace keeps the first owner of an id, and the duplicate is an error instead of quietly
    // redirecting references. The message gives the path of the second use.
    if (!ids_.emplace(key, &object).second) {
        throw std::invalid_argument("id " + id.dump() + " is used twice (again at '" + where + "')");
    }
}

}  // namespace engine

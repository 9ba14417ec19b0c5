/*
 * Copies a live object tree in passes: check that the component types are registered, build
 * objects and components while filling the remap, copy the fields, call OnValidate, then activate.
 * Fields wait for the whole tree because one may refer to something created later in the walk. The
 * copy's root stays inactive until the end, and an exception on the way destroys the partial copy
 * and is passed on.
 */
#include "platform/engine/scene/ObjectCloner.h"

#include <stdexcept>

#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/World.h"

namespace engine {

namespace {
void CheckRegistered(const SceneObject& object, const SceneObject& root) {
    // Slot 0 is left out here as in CopyTree, which maps the transform on its own.
    for (std::size_t i = 1; i < object.GetComponentCount(); ++i) {
        const Component& component = object.GetComponentAt(i);
        if (component.IsDestroyed() || component.IsBeingDestroyed()) continue;
        if (!ComponentRegistry::FindFor(component)) {
            throw std::invalid_argument("cannot clone '" + root.GetName() + "': component '" +
                                        std::string(component.TypeName()) + "' on '" + object.GetName() +
                                        "' is not registered");
        }
    }
    for (const Transform* child : object.GetTransform().Children()) CheckRegistered(child->GetSceneObject(), root);
}

// One copied component with its registry entry, kept so that the later passes need not walk the
// tree or search the registry again.
struct Copied {
    const Component* original;
    Component* copy;
    const ComponentRegistry::Entry* type;
};

void CopyTree(World& world, const SceneObject& original, SceneObject& copy, ObjectRemap& remap,
              std::vector<Copied>& components) {
    copy.SetTag(original.GetTag());
    copy.SetLayer(original.GetLayer());
    // Object, transform and components each get their own entry, since a reference may name any of
    // them.
    remap[&original] = &copy;
    remap[&original.GetTransform()] = &copy.GetTransform();
    for (std::size_t i = 1; i < original.GetComponentCount(); ++i) {
        const Component& component = original.GetComponentAt(i);
        if (component.IsDestroyed() || component.IsBeingDestroyed()) continue;
        const ComponentRegistry::Entry* type = ComponentRegistry::FindFor(component);
        // The type is used without a null check; CheckRegistered has to run over the tree first.
        Component* made = copy.AddComponent(type->factory());
        if (const auto* behaviour = dynamic_cast<const Behaviour*>(&component)) {
            if (auto* madeBehaviour = dynamic_cast<Behaviour*>(made)) madeBehaviour->SetEnabled(behaviour->IsEnabled());
        }
        remap[&component] = made;
        components.push_back({&component, made, type});
    }
    for (const Transform* child : original.GetTransform().Children()) {
        const SceneObject& from = child->GetSceneObject();
        if (from.IsBeingDestroyed()) continue;
        SceneObject* to = world.CreateObject(from.GetName(), &copy.GetTransform());
        // A child keeps its own active flag. The root's flag is handled by Clone, which holds it
        // inactive while copying.
        to->SetActive(from.IsActiveSelf());
        to->GetTransform().SetLocalPosition(child->GetLocalPosition());
        to->GetTransform().SetLocalRotation(child->GetLocalRotation());
        to->GetTransform().SetLocalScale(child->GetLocalScale());
        CopyTree(world, from, *to, remap, components);
    }
}
}  // namespace

ObjectCloner::Result ObjectCloner::Clone(SceneObject& original, Transform* parent) {
    if (original.IsDestroyed() || original.IsBeingDestroyed()) {
        throw std::invalid_argument("cannot clone '" + original.GetName() + "': it is destroyed");
    }
    // Runs before anything is created, so a refused clone leaves the world as it was.
    CheckRegistered(original, original);
    World& world = original.GetWorld();
    const Transform& from = original.GetTransform();
    Result result;
    result.root = world.CreateObject(original.GetName() + "(Clone)", parent);
    // Inactive until complete, so no hook sees a half-made copy.
    result.root->SetActive(false);
    try {
        Transform& to = result.root->GetTransform();
        // Under a parent the local placement is kept; without one the copy stands where the
        // original is in the world. An original at local x 1 under an unrotated, unscaled parent
        // at x 5 is cloned to local x 1 or to world x 6. The scale is the local one in both cases.
        if (parent) {
            to.SetLocalPosition(from.GetLocalPosition());
            to.SetLocalRotation(from.GetLocalRotation());
        } else {
            to.SetLocalPosition(from.GetPosition());
            to.SetLocalRotation(from.GetRotation());
        }
        to.SetLocalScale(from.GetLocalScale());
        std::vector<Copied> components;
        CopyTree(world, original, *result.root, result.copies, components);
        // The remap is complete by now, so a field that points inside the original tree can be
        // matched with its counterpart in the copy.
        for (const Copied& entry : components) {
            for (const ComponentField& field : entry.type->fields) field.Copy(*entry.original, *entry.copy, result.copies);
        }
        // A loop of its own, so that each OnValidate finds the fields of all copies filled in, not
        // just its own.
        for (const Copied& entry : components) {
            Component* copy = entry.copy;
            // An OnValidate that ran earlier may have destroyed this copy.
            if (!copy->IsDestroyed()) copy->CallHook("OnValidate", [copy] { copy->OnValidate(); });
        }
    } catch (...) {
        world.DestroyImmediate(result.root);
        throw;
    }
    // An original that is itself inactive gives a copy that stays inactive.
    if (original.IsActiveSelf()) world.ActivateTogether({result.root});
    return result;
}

}  // namespace engine

/*
 * Registers the records that physics hands to scripts: contacts, 3D and 2D collisions, controller
 * hits and raycast hits. They are bound as plain classes with no base, and their properties are
 * given without setters, since they report what happened. Two templates supply the contact count
 * and the checked contact lookup, so the 3D and 2D records behave alike. A raycast hit stores no
 * scene object of its own and derives it from its collider.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/physics/CharacterController.h"
#include "platform/engine/physics/Collision.h"
#include "platform/engine/physics/Collision2D.h"
#include "platform/engine/physics/PhysicsScene.h"
#include "platform/lua/Class.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

namespace {

// GetContact(index) of both collision records: 0-based, like the engine's own lists.
template <class Record>
auto ContactAt(const char* name) {
    // Captures the bare pointer, not a copy of the text, so name must outlive the registered
    // method. The string literals passed below do.
    return [name](const Record& record, int index) {
        // With 3 contacts, indexes 0 to 2 pass and 3 throws "Collision.GetContact: index 3 is
        // outside the 3 contacts". A record without contacts refuses any index, so scripts should
        // look at contactCount first.
        if (index < 0 || static_cast<std::size_t>(index) >= record.contacts.size()) {
            throw std::out_of_range(std::string(name) + ".GetContact: index " + std::to_string(index) +
                                    " is outside the " + std::to_string(record.contacts.size()) + " contacts");
        }
        // Returned by value, so the contact a script keeps does not point into the record's list.
        return record.contacts[static_cast<std::size_t>(index)];
    };
}

template <class Record>
int ContactCount(const Record& record) {
    // Narrowed to int to match the index type of GetContact; valid indexes run from 0 to this
    // count less one.
    return static_cast<int>(record.contacts.size());
}

}  // namespace

void RegisterCollisions(State& state) {
    using engine::Collision;
    using engine::Collision2D;
    using engine::ContactPoint;
    using engine::ContactPoint2D;
    lua::Class<ContactPoint>(state, "ContactPoint")
        .Property("point", &ContactPoint::point)
        .Property("normal", &ContactPoint::normal)
        .Property("separation", &ContactPoint::separation);
    // GetContact fetches one contact by index, while contacts hands over the list. The name given
    // to ContactAt appears in its error text, so keep it equal to the class name.
    lua::Class<Collision>(state, "Collision")
        .Property("sceneObject", &Collision::sceneObject)
        .Property("collider", &Collision::collider)
        .Property("rigidbody", &Collision::rigidbody)
        .Property("relativeVelocity", &Collision::relativeVelocity)
        .Property("impulse", &Collision::impulse)
        .Property("contactCount", &ContactCount<Collision>)
        .Property("contacts", &Collision::contacts)
        .Method("GetContact", ContactAt<Collision>("Collision"));

    lua::Class<ContactPoint2D>(state, "ContactPoint2D")
        .Property("point", &ContactPoint2D::point)
        .Property("normal", &ContactPoint2D::normal)
        .Property("separation", &ContactPoint2D::separation)
        .Property("normalImpulse", &ContactPoint2D::normalImpulse);
    // Differs from the 3D record in two ways: it adds otherCollider, and it has no impulse
    // property, as the 2D impulse is read per contact through normalImpulse.
    lua::Class<Collision2D>(state, "Collision2D")
        .Property("sceneObject", &Collision2D::sceneObject)
        .Property("collider", &Collision2D::collider)
        .Property("otherCollider", &Collision2D::otherCollider)
        .Property("rigidbody", &Collision2D::rigidbody)
        .Property("relativeVelocity", &Collision2D::relativeVelocity)
        .Property("contactCount", &ContactCount<Collision2D>)
        .Property("contacts", &Collision2D::contacts)
        .Method("GetContact", ContactAt<Collision2D>("Collision2D"));

    using engine::ControllerColliderHit;
    // Carries one point and normal directly instead of a contact list, so it needs neither of the
    // templates above.
    lua::Class<ControllerColliderHit>(state, "ControllerColliderHit")
        .Property("controller", &ControllerColliderHit::controller)
        .Property("collider", &ControllerColliderHit::collider)
        .Property("sceneObject", &ControllerColliderHit::sceneObject)
        .Property("rigidbody", &ControllerColliderHit::rigidbody)
        .Property("point", &ControllerColliderHit::point)
        .Property("normal", &ControllerColliderHit::normal)
        .Property("moveDirection", &ControllerColliderHit::moveDirection)
        .Property("moveLength", &ControllerColliderHit::moveLength);

    using engine::RaycastHit;
    lua::Class<RaycastHit>(state, "RaycastHit")
        .Property("collider", &RaycastHit::collider)
        .Property("sceneObject", [](const RaycastHit& hit) -> engine::SceneObject* {
            // GetSceneObject returns a reference, so its address is taken to hand out the object
            // itself. The collider is tested first because a hit without one has no object to ask,
            // and gives null.
            return hit.collider ? &hit.collider->GetSceneObject() : nullptr;
        })
        .Property("point", &RaycastHit::point)
        .Property("normal", &RaycastHit::normal)
        .Property("distance", &RaycastHit::distance);
}

}  // namespace lua::bindings

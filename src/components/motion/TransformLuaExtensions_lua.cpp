/*
 * Exposes the static functions of TransformLuaExtensions to Lua scripts as methods of
 * engine::Transform, with the script's transform arriving as the first argument. A single call to
 * RegisterTransformLuaExtensions attaches them to the class binding of the given Lua state. Names
 * that are overloaded in C++ are first narrowed to one signature, and the overloads then share one
 * script name. No state is kept here; the bound functions do the work.
 */
#include "platform/engine/core/Transform.h"
#include "platform/lua/Class.h"
#include "src/bind/ComponentsBind.h"
#include "src/components/motion/TransformLuaExtensions.h"

namespace bind {

// Every alias has to match its C++ declaration parameter for parameter, because the signature is
// what picks one function out of an overloaded name. Quad takes 9 arguments and Cubic 10, By1 and
// ToTransform1 take 4, By2 and ToTransform2 take 5, so overloads under one name never share a
// count.
void RegisterTransformLuaExtensions(lua::State& state) {
    using components::TransformLuaExtensions;
    using engine::PathFacing;
    using engine::PathKind;
    using engine::Transform;
    using engine::Vector3;
    using Tween = TransformLuaExtensions::Tween;
    using Ext = TransformLuaExtensions;
    // Overloads by argument count, the transform counted.
    using Quad = Tween(Transform&, Vector3, Vector3, Vector3, int, float, PathKind, PathFacing, int);
    using Cubic = Tween(Transform&, Vector3, Vector3, Vector3, Vector3, int, float, PathKind, PathFacing, int);
    using By1 = Tween(Transform*, Vector3, Vector3, float);
    using By2 = Tween(Transform*, Vector3, Vector3, Vector3, float);
    using ToTransform1 = Tween(Transform*, Transform*, Vector3, float);
    using ToTransform2 = Tween(Transform*, Transform*, Vector3, Vector3, float);
    // The world and local By and To forms share signatures, so a name paired with the wrong
    // function would still compile; keep each string and pointer in step by hand.
    // keepTheSameTransform is registered twice because a default argument is not part of a
    // function pointer's type: the pointer alone has three parameters, while the lambda has two
    // and lets C++ supply the null parent.
    lua::Class<Transform>(state)
        .Method("DoBezier", lua::Select<Quad>(&Ext::DoBezier))
        .Method("DoBezier", lua::Select<Cubic>(&Ext::DoBezier))
        .Method("DoLocalBezier", lua::Select<Quad>(&Ext::DoLocalBezier))
        .Method("DoLocalBezier", lua::Select<Cubic>(&Ext::DoLocalBezier))
        .Method("DoBezierBy", lua::Select<By1>(&Ext::DoBezierBy))
        .Method("DoBezierBy", lua::Select<By2>(&Ext::DoBezierBy))
        .Method("DoBezierTo", lua::Select<By1>(&Ext::DoBezierTo))
        .Method("DoBezierTo", lua::Select<By2>(&Ext::DoBezierTo))
        .Method("DoLocalBezierBy", lua::Select<By1>(&Ext::DoLocalBezierBy))
        .Method("DoLocalBezierBy", lua::Select<By2>(&Ext::DoLocalBezierBy))
        .Method("DoLocalBezierTo", lua::Select<By1>(&Ext::DoLocalBezierTo))
        .Method("DoLocalBezierTo", lua::Select<By2>(&Ext::DoLocalBezierTo))
        .Method("DoBezierToTransform", lua::Select<ToTransform1>(&Ext::DoBezierToTransform))
        .Method("DoBezierToTransform", lua::Select<ToTransform2>(&Ext::DoBezierToTransform))
        .Method("DoMoveToTransform", &Ext::DoMoveToTransform)
        .Method("keepTheSameTransform",
                [](Transform* self, Transform* reference) { Ext::keepTheSameTransform(self, reference); })
        .Method("keepTheSameTransform", &Ext::keepTheSameTransform)
        .Method("getPositionX", &Ext::getPositionX)
        .Method("getPositionY", &Ext::getPositionY)
        .Method("getPositionZ", &Ext::getPositionZ)
        .Method("getLocalPositionX", &Ext::getLocalPositionX)
        .Method("getLocalPositionY", &Ext::getLocalPositionY)
        .Method("getLocalPositionZ", &Ext::getLocalPositionZ)
        .Method("setPosition", &Ext::setPosition)
        .Method("setLocalPosition", &Ext::setLocalPosition)
        .Method("getRotationEulerAnglesX", &Ext::getRotationEulerAnglesX)
        .Method("getRotationEulerAnglesY", &Ext::getRotationEulerAnglesY)
        .Method("getRotationEulerAnglesZ", &Ext::getRotationEulerAnglesZ)
        .Method("setRotationEulerAngles", &Ext::setRotationEulerAngles)
        .Method("getLocalRotationEulerAnglesX", &Ext::getLocalRotationEulerAnglesX)
        .Method("getLocalRotationEulerAnglesY", &Ext::getLocalRotationEulerAnglesY)
        .Method("getLocalRotationEulerAnglesZ", &Ext::getLocalRotationEulerAnglesZ)
        .Method("setLocalRotationEulerAngles", &Ext::setLocalRotationEulerAngles)
        .Method("TransformPointLua", &Ext::TransformPointLua)
        .Method("TransformVectorLua", &Ext::TransformVectorLua)
        .Method("TransformDirectionLua", &Ext::TransformDirectionLua)
        .Method("InverseTransformPointLua", &Ext::InverseTransformPointLua)
        .Method("InverseTransformVectorLua", &Ext::InverseTransformVectorLua)
        .Method("InverseTransformDirectionLua", &Ext::InverseTransformDirectionLua);
}

}  // namespace bind

#pragma once
// The Lua registration both collect effects share: the class under its own name with the
// engine's behaviour as base, its get-or-add function and BoombToCollectCurrency, which takes
// exactly twelve values (the component first); the callback is a Lua function or an action.
#include <functional>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/lua/Class.h"

namespace bind {

template <class T>
void RegisterCurrencyCollect(lua::State& state, const char* luaName, const char* getOrAddName,
                             T* (*getOrAdd)(engine::SceneObject&)) {
    using engine::SceneObject;
    using engine::Vector3;
    lua::Class<T, engine::Behaviour>(state, luaName)
        .Static(getOrAddName, getOrAdd)
        .Method("BoombToCollectCurrency",
                [](T& effect, SceneObject* flyTemplate, SceneObject* bombTemplate, int count, Vector3 from, Vector3 to,
                   float first, float second, float third, float fourth, float deltaTime,
                   std::function<void()> callback) {
                    effect.BoombToCollectCurrency(flyTemplate, bombTemplate, count, from, to, first, second, third,
                                                  fourth, deltaTime, std::move(callback));
                });
}

}  // namespace bind

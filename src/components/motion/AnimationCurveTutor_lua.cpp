#include "platform/lua/Class.h"
#include "src/bind/ComponentsBind.h"
#include "src/components/motion/AnimationCurveTutor.h"

namespace bind {

void RegisterAnimationCurveTutor(lua::State& state) {
    using components::AnimationCurveTutor;
    // A copy each way: a script changes the curve it read, then writes it back.
    lua::Class<AnimationCurveTutor, engine::Component>(state, "AnimationCurveTutor")
        .Property("curve", [](const AnimationCurveTutor& tutor) { return tutor.curve; },
                  [](AnimationCurveTutor& tutor, const engine::Curve& curve) { tutor.curve = curve; });
}

}  // namespace bind

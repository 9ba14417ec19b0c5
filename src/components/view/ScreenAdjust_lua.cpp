#include "platform/lua/Class.h"
#include "src/bind/ComponentsBind.h"
#include "src/components/view/ScreenAdjust.h"

namespace bind {

void RegisterScreenAdjust(lua::State& state) {
    using components::ScreenAdjust;
    lua::Class<ScreenAdjust, engine::Behaviour>(state, "ScreenAdjust")
        .Method("adjust", &ScreenAdjust::adjust)
        .Variable("devHeight", &ScreenAdjust::devHeight)
        .Variable("devWidth", &ScreenAdjust::devWidth)
        .Variable("adjustwidth", &ScreenAdjust::adjustwidth);
}

}  // namespace bind

/*
 * Makes the sign records, their list type and the component usable from Lua. Reading Signs gives
 * scripts the component's own list, while assigning it first passes through a ScriptList.
 */
#include <memory>

#include "platform/lua/Class.h"
#include "platform/lua/Collections.h"
#include "src/bind/ComponentsBind.h"
#include "src/bind/ScriptList.h"
#include "src/components/board/PositionSign.h"

// A specialization must be declared before the first use that would instantiate it, so keep it
// above the setter below.
template <>
struct bind::ScriptListName<std::shared_ptr<components::SignInfo>> {
    // The list name here must match the one passed to RegisterList.
    static constexpr const char* kLuaType = "List_SignInfo | SignInfo[] | nil";
};

namespace bind {

void RegisterPositionSign(lua::State& state) {
    using components::PositionSign;
    using components::SignInfo;
    lua::Class<SignInfo>(state, "SignInfo")
        .Constructor<>()
        .Variable("name", &SignInfo::name)
        .Variable("localPosition", &SignInfo::localPosition);
    lua::RegisterList<std::shared_ptr<SignInfo>>(state, "List_SignInfo");
    lua::Class<PositionSign, engine::Behaviour>(state, "PositionSign")
        .Property("objectSettingsFoldout", &PositionSign::GetObjectSettingsFoldout,
                  &PositionSign::SetObjectSettingsFoldout)
        .Property("Signs", &PositionSign::GetSigns,
                  [](PositionSign& sign, ScriptList<std::shared_ptr<SignInfo>> signs) {
                      // The component takes over the converted list's pointer without copying
                      // records again.
                      sign.SetSigns(std::move(signs.list));
                  });
}

}  // namespace bind

#include "src/AppFramework/UtilitiesLua.h"

namespace AppFramework {

void RegisterUtilitiesLua(lua::State& state) {
    // The dictionary type first: AppConst's path maps cross as it.
    RegisterStringDictionaryLua(state);
    RegisterAppConstLua(state);
    RegisterUtilLua(state);
    RegisterDebugLogLua(state);
}

}  // namespace AppFramework

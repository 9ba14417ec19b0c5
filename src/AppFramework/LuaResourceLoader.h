#pragma once
// The Lua host's loader: a LuaFileLoader that records itself as the instance once more after
// its base, and reads exactly as its base does.
#include "src/AppFramework/LuaFileLoader.h"

namespace AppFramework {

class LuaResourceLoader : public LuaFileLoader {
public:
    LuaResourceLoader();

    std::optional<Bytes> ReadFile(const std::string& name) override;
};

}  // namespace AppFramework

# The installed Lua halves of the linked libraries, which the tests compare the embedded copies against.
target_compile_definitions(${test_target} PRIVATE GAMEHOST_LUA_SCRIPTS_DIR="${LUA_SCRIPTS_DIR}")

#pragma once
// A LuaByteBuffer crosses to Lua as a string holding its raw bytes, NULs included, and is made
// from a Lua string (or an array of byte numbers) wherever a call expects one.
#include "platform/lua/Stack.h"
#include "src/components/script/LuaByteBuffer.h"

template <>
struct lua::Traits<components::LuaByteBuffer, void> : lua::ByteBufferTraits<components::LuaByteBuffer> {};

#pragma once

// What the modules of the "pb" family ("pb", "pb.slice", "pb.buffer", "pb.conv", "pb.io", "pb.unsafe") share
// in a Lua state: the context that knows the state in use, data arguments, and the slice and buffer objects.
//
// Every function of these modules is a closure over one context userdata per Lua state (upvalue 1), found in
// the registry by the first opener. The context's environment table holds the state in use (slot 1) and the
// state that last loaded successfully (slot 2).

#include "platform/lua/modules/PbState.h"
#include "platform/lua/modules/ProtoWire.h"

#include <lua.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace lua::pbm {

struct Context {
  bool useGlobal = false;
};

inline const char* const stateMeta = "pb.State";
inline const char* const sliceMeta = "pb.Slice";
inline const char* const bufferMeta = "pb.Buffer";

// Builds a module table of closures over the context, stores it in package.loaded[name] and leaves it on
// the stack. With `callable`, calling the table calls its `new`.
int OpenModule(lua_State* L, const char* name, const luaL_Reg* functions, bool callable = false);

// Sets each function into the table at `table` as a closure over the context at `context`.
void SetClosures(lua_State* L, int table, int context, const luaL_Reg* functions);

Context& CurrentContext(lua_State* L);
// The metatable of states; its `setdefault` is pb.state. Needs the context as upvalue 1.
void PushStateMetatable(lua_State* L);
// Pushes the state in use, creating an empty one when there is none, and returns it.
State& PushState(lua_State* L);
// Makes the state at `index` the one later lookups through pb.unsafe.use("global") reach.
void SetGlobalState(lua_State* L, int index);
// Gives the state at `index` fresh default, hook and metatable tables (pb.clear()).
void ResetEnvironment(lua_State* L, int index);

// A view of bytes read by pb.slice.
struct Slice {
  struct Level {
    std::size_t pos, start, end;  // offsets into data; the view is [start, end)
  };
  const char* data = nullptr;
  std::size_t size = 0;
  bool raw = false;  // over memory the script vouches for (pb.unsafe.slice): no nesting
  std::vector<Level> levels{Level{0, 0, 0}};

  const Level& Top() const { return levels.back(); }
  Level& Top() { return levels.back(); }
  std::string_view Remaining() const { return {data + Top().pos, Top().end - Top().pos}; }
};

struct BufferObject {
  wire::Buffer bytes;
};

// Pushes the metatable of slices or buffers (`name`), made on first use: __gc, __len, a __tostring of
// "name: 0x...", and __index a table of `methods` (closures over the context, upvalue 1).
void PushObjectMetatable(lua_State* L, const char* name, lua_CFunction collect, lua_CFunction length,
                         const luaL_Reg* methods);

Slice* TestSlice(lua_State* L, int index);
BufferObject* TestBuffer(lua_State* L, int index);

// A string, buffer (its content) or slice (its remaining view). False for anything else.
bool ToData(lua_State* L, int index, std::string_view& data);
// Raises "bad argument #i to '?' (string/buffer/slice expected, got <type>)".
std::string_view CheckData(lua_State* L, int index);

// Lua's string.sub range rule: 1-based i..j, negatives from the end, clamped. Gives [begin, end) offsets.
void Range(lua_State* L, int iIndex, std::size_t size, std::size_t& begin, std::size_t& end);

// pb.tohex, pb.fromhex and pb.result on a view, with optional i, j at `iIndex`.
int PushHex(lua_State* L, std::string_view data, int iIndex);
int PushFromHex(lua_State* L, std::string_view data, int iIndex);
int PushResult(lua_State* L, std::string_view data, int iIndex);

// Pushes a new slice over `data`, which is kept alive through the value at `owner` (0 for raw memory).
Slice& NewSlice(lua_State* L, const char* data, std::size_t size, int owner);
// Points a slice at a data argument: strings and slices are shared, a buffer's content is copied.
void ResetSlice(lua_State* L, int sliceIndex, int dataIndex);

// Errors for a Lua value of the wrong kind: "<what> expected ..., got <type>".
const char* TypeNameOf(lua_State* L, int index);

// A whole file in binary mode (stdin when `path` is null); false with errno set on failure.
bool ReadWholeFile(const char* path, std::string& out);
// The failure results of the file functions: nil, "<path>: <reason>", errno.
int PushFileError(lua_State* L, const char* path);

// pb.load and pb.decode on bytes in memory, which pb.unsafe also reaches.
int LoadBytes(lua_State* L, std::string_view data);
int DecodeBytes(lua_State* L, int typeIndex, std::string_view data, int tableIndex);

// Pushes an integer read from the wire as the type id says (not enums, messages or groups).
void PushScalar(lua_State* L, int typeId, std::uint64_t bits, Int64Mode mode);

}  // namespace lua::pbm

#pragma once

// Encoding and decoding for the "pb" module: straight between Lua values and the wire format, walking the
// state's own type tables. One Codec serves one operation; errors are Lua errors raised where they are found.

#include "platform/lua/modules/PbState.h"
#include "platform/lua/modules/ProtoWire.h"

#include <lua.hpp>

#include <vector>

namespace lua::pbm {

class Codec {
 public:
  // The state's userdata is at `stateIndex`. Pushes the state's environment and name array, which stay on
  // the stack for the operation.
  Codec(lua_State* L, State& state, int stateIndex);

  int Names() const { return names_; }
  // The argument that encoding errors name ("bad argument #2 to 'encode' (...)").
  void SetErrorArgument(int index) { errorArg_ = index; }

  // The message table at `table` (after the type's encode hook) appended to `out`.
  void Encode(Type* type, int table, wire::Buffer& out);
  // One field's value with its tags, as encode writes it.
  void EncodeField(const Field* field, int value, wire::Buffer& out) { EncodeField(field, value, out, 0); }

  // Decodes the reader's bytes into the table at `table`, or a new table when 0, and pushes the result (what
  // the type's decode hook returns, when it has one).
  void Decode(Type* type, wire::Reader& r, int table);
  // Pushes the value a field of a decoded table has when the data lacks it, or nothing (false).
  bool PushAbsent(const Field* field);

  // The type's default table, built on first use and cached in the state.
  void PushDefaults(Type* type);
  // Pushes the decoded form of a value read as the type id (not enums, messages or groups).
  void PushScalar(int typeId, std::uint64_t bits);

 private:
  void EncodeBody(Type* type, int table, wire::Buffer& out, int depth);
  void EncodeField(const Field* field, int value, wire::Buffer& out, int depth);
  void EncodeValue(const Field* field, int value, wire::Buffer& out, int depth, bool suppressZero, bool withTag);
  void EncodeMap(const Field* field, int table, wire::Buffer& out, int depth);
  std::int32_t ToEnum(const Field* field, int value);
  [[noreturn]] void FieldError(const char* format, const Field* field, int value);
  int CallHook(int slot, Type* type, int value);

  void DecodeBody(Type* type, wire::Reader& r, int table, int depth, std::uint32_t group);
  void DecodeField(const Field* field, int wireType, wire::Reader& r, int table, int depth);
  void DecodeMapEntry(const Field* field, wire::Reader& r, int table, int depth);
  void PushValue(const Field* field, int wireType, wire::Reader& r, int depth);
  void PushMessage(Type* type, wire::Reader& r, int depth, std::uint32_t group);
  void PushEmpty(Type* type, int depth);
  void PushEnum(Type* type, std::int32_t number);
  void PushArray(const Field* field, int table, int size = 0);
  void ReadLength(wire::Reader& r, wire::Reader& inner);
  [[noreturn]] void Mismatch(const Field* field, int wireType, std::size_t position);
  struct Seen;
  void Finish(Type* type, int table, const Seen& seen, int depth);

  lua_State* L;
  State& state_;
  const Options& options_;
  int env_;
  int names_;
  int errorArg_ = 2;
  std::vector<Type*> defaulting_;  // types whose absent message fields are being filled
};

}  // namespace lua::pbm

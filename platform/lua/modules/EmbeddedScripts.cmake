# Compiles the Lua halves of LuaSocket (and LPeg's "re") into gluabind, so a built gamehost does not depend on
# the Lua directory of the machine that built it. Runs at configure time and again when a source file changes.
include(${CMAKE_SOURCE_DIR}/cmake/EmbedFile.cmake)
set(embed_dir ${LUASOCKET_LUA_DIR})
set(embed_files socket.lua mime.lua ltn12.lua)
foreach(f ${embed_files})
  if(NOT EXISTS ${embed_dir}/${f})
    message(FATAL_ERROR "LuaSocket's ${f} is missing from ${embed_dir}")
  endif()
endforeach()
if(EXISTS ${embed_dir}/re.lua)
  list(APPEND embed_files re.lua)
endif()
file(GLOB socket_parts RELATIVE ${embed_dir} CONFIGURE_DEPENDS ${embed_dir}/socket/*.lua)
list(SORT socket_parts)
list(APPEND embed_files ${socket_parts})

set(embed_arrays "")
set(embed_entries "")
set(embed_index 0)
foreach(f ${embed_files})
  embed_file_bytes(${embed_dir}/${f} hex)
  string(REGEX REPLACE "\\.lua$" "" module "${f}")
  string(REPLACE "/" "." module "${module}")
  string(APPEND embed_arrays "const unsigned char script${embed_index}[] = {\n${hex}};\n")
  string(APPEND embed_entries "    {\"${module}\", \"@${f}\", script${embed_index}, sizeof(script${embed_index})},\n")
  math(EXPR embed_index "${embed_index} + 1")
endforeach()

set(embed_out ${CMAKE_CURRENT_BINARY_DIR}/EmbeddedScriptsData.cpp)
file(WRITE ${embed_out}.tmp "// Generated from ${embed_dir} by EmbeddedScripts.cmake.
#include \"platform/lua/modules/NativeModules.h\"

namespace lua {
namespace {
${embed_arrays}
const EmbeddedScript scripts[] = {
${embed_entries}};
}  // namespace

std::span<const EmbeddedScript> EmbeddedScripts() { return scripts; }

}  // namespace lua
")
configure_file(${embed_out}.tmp ${embed_out} COPYONLY)
target_sources(gluabind PRIVATE ${embed_out})

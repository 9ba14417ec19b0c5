# Compiles the Lua halves of the linked libraries (lua-socket's socket, mime, ltn12 and socket/*, lua-lpeg's
# re) into gluabind, byte for byte as the packages installed them, so a built gamehost needs no Lua folder on
# the machine it runs on. Runs at configure time and again when one of the files changes.
include(${CMAKE_SOURCE_DIR}/cmake/EmbedFile.cmake)
set(embed_dir ${LUA_SCRIPTS_DIR})
set(embed_files socket.lua mime.lua ltn12.lua re.lua)
foreach(f ${embed_files} socket/http.lua socket/url.lua)
  if(NOT EXISTS ${embed_dir}/${f})
    message(FATAL_ERROR "${embed_dir}/${f} is missing; scripts/install-deps installs lua-socket and lua-lpeg")
  endif()
endforeach()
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

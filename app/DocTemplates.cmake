# Compiles the hand-written parts of the generated references (docs/templates/*.md) into gamehost, so
# that "gamehost api" prints the whole of docs/lua-api.md and docs/scene-format.md. Runs at configure
# time and again when a template changes.
include(${CMAKE_SOURCE_DIR}/cmake/EmbedFile.cmake)
set(doc_templates lua-api scene-format)
set(doc_arrays "")
set(doc_entries "")
foreach(name ${doc_templates})
  embed_file_bytes(${CMAKE_SOURCE_DIR}/docs/templates/${name}.md hex)
  string(MAKE_C_IDENTIFIER "${name}" id)
  string(APPEND doc_arrays "const unsigned char ${id}[] = {\n${hex}};\n")
  string(APPEND doc_entries "    {\"${name}\", std::string_view(reinterpret_cast<const char*>(${id}), sizeof(${id}))},\n")
endforeach()

set(doc_out ${CMAKE_CURRENT_BINARY_DIR}/DocTemplates.cpp)
file(WRITE ${doc_out}.tmp "// Generated from docs/templates by DocTemplates.cmake.
#include \"DocTemplates.h\"

#include <stdexcept>
#include <utility>

namespace app {
namespace {
${doc_arrays}
const std::pair<const char*, std::string_view> templates[] = {
${doc_entries}};
}  // namespace

std::string_view DocTemplate(std::string_view name) {
    for (const auto& [key, text] : templates)
        if (name == key) return text;
    throw std::logic_error(\"no document template '\" + std::string(name) + \"'\");
}

}  // namespace app
")
configure_file(${doc_out}.tmp ${doc_out} COPYONLY)
target_sources(gamehost PRIVATE ${doc_out})
target_include_directories(gamehost PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})

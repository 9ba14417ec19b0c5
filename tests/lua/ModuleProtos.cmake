# Descriptor sets and binary messages made by protoc, which the protobuf module tests compare against.
set(proto_src ${CMAKE_CURRENT_LIST_DIR}/proto)
set(proto_out ${CMAKE_CURRENT_BINARY_DIR}/lua_proto)
set(proto_inputs ${proto_src}/common.proto ${proto_src}/game.proto ${proto_src}/legacy.proto ${proto_src}/items.proto)
set(proto_outputs ${proto_out}/all.pb ${proto_out}/common.pb ${proto_out}/game_only.pb ${proto_out}/items.pb
  ${proto_out}/descriptor.pb ${proto_out}/timestamp.pb)
set(proto_encode "")
foreach(sample player:game.proto:game.test.Player bag:game.proto:game.test.Bag
               settings:legacy.proto:game.legacy.Settings hero:items.proto:game.Player)
  string(REPLACE ":" ";" parts ${sample})
  list(GET parts 0 stem)
  list(GET parts 1 proto)
  list(GET parts 2 type)
  list(APPEND proto_outputs ${proto_out}/${stem}.bin)
  list(APPEND proto_inputs ${proto_src}/${stem}.txt)
  list(APPEND proto_encode COMMAND ${CMAKE_COMMAND} -DPROTOC=${Protobuf_PROTOC_EXECUTABLE} -DINCLUDE=${proto_src}
    -DPROTO=${proto} -DTYPE=${type} -DINPUT=${proto_src}/${stem}.txt -DOUTPUT=${proto_out}/${stem}.bin
    -P ${proto_src}/Encode.cmake)
endforeach()
add_custom_command(OUTPUT ${proto_outputs}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${proto_out}
  COMMAND ${Protobuf_PROTOC_EXECUTABLE} -I${proto_src} --include_imports --descriptor_set_out=${proto_out}/all.pb
    game.proto legacy.proto
  COMMAND ${Protobuf_PROTOC_EXECUTABLE} -I${proto_src} --descriptor_set_out=${proto_out}/common.pb common.proto
  COMMAND ${Protobuf_PROTOC_EXECUTABLE} -I${proto_src} --descriptor_set_out=${proto_out}/game_only.pb game.proto
  COMMAND ${Protobuf_PROTOC_EXECUTABLE} -I${proto_src} --descriptor_set_out=${proto_out}/items.pb items.proto
  # descriptor.proto as a descriptor compiler written in Lua embeds it, and a well-known type
  COMMAND ${Protobuf_PROTOC_EXECUTABLE} -I${Protobuf_INCLUDE_DIR} --descriptor_set_out=${proto_out}/descriptor.pb
    google/protobuf/descriptor.proto
  COMMAND ${Protobuf_PROTOC_EXECUTABLE} -I${Protobuf_INCLUDE_DIR} --descriptor_set_out=${proto_out}/timestamp.pb
    google/protobuf/timestamp.proto
  ${proto_encode}
  WORKING_DIRECTORY ${proto_src}
  DEPENDS ${proto_inputs} ${proto_src}/Encode.cmake
  COMMENT "Compiling protobuf fixtures for ${test_target}"
  VERBATIM)
add_custom_target(${test_target}_protos DEPENDS ${proto_outputs})
add_dependencies(${test_target} ${test_target}_protos)
target_compile_definitions(${test_target} PRIVATE GAMEHOST_LUA_PROTO_DIR="${proto_out}"
  GAMEHOST_LUA_PROTO_SOURCE_DIR="${proto_src}")
# The tests build descriptor sets of their own with protoc's library.
target_link_libraries(${test_target} PRIVATE protobuf::libprotobuf)

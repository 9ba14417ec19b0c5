# cmake -DPROTOC= -DINCLUDE= -DPROTO= -DTYPE= -DINPUT= -DOUTPUT= -P Encode.cmake
# Encodes a text-format message with protoc; add_custom_command has no portable input redirection.
execute_process(COMMAND ${PROTOC} -I${INCLUDE} --encode=${TYPE} ${PROTO}
  WORKING_DIRECTORY ${INCLUDE} INPUT_FILE ${INPUT} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "protoc --encode=${TYPE} failed on ${INPUT}")
endif()

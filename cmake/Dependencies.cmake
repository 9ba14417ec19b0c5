# Debian packages, installed by scripts/install-deps.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(CURL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(PNG REQUIRED)
find_package(ZLIB REQUIRED)
find_package(JPEG REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(Protobuf REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(Freetype REQUIRED)
# The physics engines: 3D (single precision) through pkg-config, 2D through its CMake package.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
find_package(box2d 2.4 CONFIG REQUIRED)
# Whole-buffer CRC-32 with the processor's carry-less multiply, for pack checksums.
pkg_check_modules(DEFLATE REQUIRED IMPORTED_TARGET libdeflate)

# The Lua archives are linked by file: their pkg-config files would pull in
# the reference Lua 5.1 instead of LuaJIT.
set(LUA_LIBDIR /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE})
find_path(LUAJIT_INCLUDE_DIR luajit.h PATH_SUFFIXES luajit-2.1 REQUIRED)
find_library(LUAJIT_STATIC libluajit-5.1.a REQUIRED)
find_library(LUA_CJSON_STATIC liblua5.1-cjson.a REQUIRED)
find_library(LUA_SOCKET_STATIC liblua5.1-socket.a REQUIRED)
find_library(LUA_MIME_STATIC liblua5.1-mime.a REQUIRED)
find_library(LUA_LPEG_STATIC liblua5.1-lpeg.a REQUIRED)
# Where lua-socket and lua-lpeg install their Lua halves; gluabind compiles them in as data.
set(LUA_SCRIPTS_DIR /usr/share/lua/5.1)

# The LZMA SDK ships as sources; its Types.h stays private to this target.
set(LZMA_SDK_DIR /usr/include/lzma)
add_library(lzmasdk STATIC ${LZMA_SDK_DIR}/LzmaDec.c ${LZMA_SDK_DIR}/LzmaEnc.c ${LZMA_SDK_DIR}/LzFind.c)
target_compile_definitions(lzmasdk PRIVATE _7ZIP_ST)
target_include_directories(lzmasdk PRIVATE ${LZMA_SDK_DIR})
set_target_properties(lzmasdk PROPERTIES POSITION_INDEPENDENT_CODE ON)

find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

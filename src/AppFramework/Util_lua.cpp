// AppFramework.Util for scripts: New, tostring and the static members. Byte results cross as Lua
// strings of raw bytes; byte arguments take a Lua string (read in place) or an array of byte
// numbers. md5, Random, Child, Peer and PlayFullScreenMovie have several forms, so a call that
// fits none reads "invalid arguments to method: AppFramework.Util.<member>".
#include "src/AppFramework/Util.h"
#include "src/AppFramework/UtilitiesLua.h"
#include "src/components/script/LuaByteBuffer_lua.h"

#include "platform/lua/Class.h"

#include <stdexcept>
#include <string>
#include <tuple>
#include <variant>

namespace AppFramework {

namespace {

using components::Bytes;
using components::ByteView;

// A byte argument; a Lua string is viewed in place for the length of the call.
struct ByteArg {
    std::string_view text;
    Bytes owned;
    bool isText = true;
    ByteView View() const { return isText ? components::AsBytes(text) : ByteView(owned); }
};

// Any argument of Int, Long and Float; what the conversion cannot read is an argument error.
struct ScriptArg {
    Util::ScriptValue value;
};

}  // namespace

}  // namespace AppFramework

template <>
struct lua::Traits<AppFramework::ByteArg> {
    static constexpr const char* kLuaType = "bytes";
    static bool Is(lua_State* L, int i) { return lua::detail::IsBytes(L, i); }
    static AppFramework::ByteArg Get(lua_State* L, int i) {
        AppFramework::ByteArg arg;
        if (lua_type(L, i) == LUA_TSTRING) {
            std::size_t n = 0;
            const char* s = lua_tolstring(L, i, &n);
            arg.text = std::string_view(s, n);
        } else {
            arg.owned = lua::detail::GetBytes(L, i);
            arg.isText = false;
        }
        return arg;
    }
};

template <>
struct lua::Traits<AppFramework::ScriptArg> {
    static constexpr const char* kLuaType = "number | string | boolean | nil";
    static bool Is(lua_State*, int) { return true; }
    static AppFramework::ScriptArg Get(lua_State* L, int i) {
        switch (lua_type(L, i)) {
            case LUA_TNONE:
            case LUA_TNIL: return {std::monostate{}};
            case LUA_TBOOLEAN: return {lua_toboolean(L, i) != 0};
            case LUA_TNUMBER: return {static_cast<double>(lua_tonumber(L, i))};
            case LUA_TSTRING: return {lua::Get<std::string>(L, i)};
            default: lua::detail::ThrowArgType(L, i, "number, string, boolean or nil");
        }
    }
};

namespace AppFramework {

namespace {

std::string AsLuaString(std::variant<std::string, Util::LuaByteBuffer>&& digest) {
    if (auto* hex = std::get_if<std::string>(&digest)) return std::move(*hex);
    return std::string(std::get<Util::LuaByteBuffer>(digest).AsString());
}

// Child and Peer on nil: the script lost its object, which is worth an error, not a nil.
template <class T>
const T& Require(const T* object, const char* member) {
    if (!object) throw std::invalid_argument(std::string("AppFramework.Util.") + member + ": the object is nil");
    return *object;
}

}  // namespace

void RegisterUtilLua(lua::State& state) {
    using engine::SceneObject;
    using engine::Transform;
    lua::Class<Util> cls(state, "AppFramework.Util");
    cls.Constructor<>();

    // Folders, paths and network state.
    cls.StaticProperty("DataPath", &Util::DataPath)
        .StaticProperty("TempPath", &Util::TempPath)
        .StaticProperty("ConfigPath", &Util::ConfigPath)
        .StaticProperty("DownLoadPath", &Util::DownLoadPath)
        .StaticProperty("IsWifi", &Util::IsWifi)
        .StaticProperty("NetAvailable", &Util::NetAvailable)
        .Static("AppContentPath", &Util::AppContentPath)
        .Static("GetRelativePath", &Util::GetRelativePath);

    // Protobuf data files.
    cls.Static("LoadPbString", &Util::LoadPbString)
        .Static("SearchPbFilePath", [](const std::string& fileName) {
            Util::PbFileSearch found = Util::SearchPbFilePath(fileName);
            return std::make_tuple(std::move(found.fullPath), std::move(found.storedName));
        });

    // Conversions. Random's float form is never reached from Lua (the integer form takes any two
    // numbers and comes first); it is there so that Random is overloaded as it is for scripts.
    cls.Static("Int", [](const ScriptArg& arg) { return Util::Int(arg.value); })
        .Static("Long", [](const ScriptArg& arg) { return Util::Long(arg.value); })
        .Static("Float", [](const ScriptArg& arg) { return Util::Float(arg.value); })
        .Static("Random", [](int min, int max) { return Util::Random(min, max); })
        .Static("Random", [](float min, float max) { return Util::Random(min, max); })
        .Static("Uid", &Util::Uid)
        .Static("GetTime", &Util::GetTime);

    // Scene lookups.
    cls.Static("Child", [](const SceneObject* object, std::string_view name) {
           return Util::Child(Require(object, "Child"), name);
       })
        .Static("Child", [](const Transform* transform, std::string_view name) {
            return Util::Child(Require(transform, "Child"), name);
        })
        .Static("Peer", [](const SceneObject* object, std::string_view name) {
            return Util::Peer(Require(object, "Peer"), name);
        })
        .Static("Peer", [](const Transform* transform, std::string_view name) {
            return Util::Peer(Require(transform, "Peer"), name);
        })
        .Static("ClearChild", [](Transform* transform) { Util::ClearChild(transform); });

    // Logging, device calls and memory.
    cls.Static("Log", [](std::string_view text) { Util::Log(text); })
        .Static("LogWarning", [](std::string_view text) { Util::LogWarning(text); })
        .Static("LogError", [](std::string_view text) { Util::LogError(text); })
        .Static("Vibrate", &Util::Vibrate)
        .Static("PlayFullScreenMovie", [](const std::string& path) { return Util::PlayFullScreenMovie(path); })
        .Static("PlayFullScreenMovie", [](const std::string& path, const engine::Color& background) {
            return Util::PlayFullScreenMovie(path, background);
        })
        .Static("ClearMemory", &Util::ClearMemory);

    // md5.
    cls.Static("md5", [](std::string_view text) { return Util::md5(text); })
        .Static("md5", [](std::string_view text, bool raw) { return AsLuaString(Util::md5(text, raw)); })
        .Static("md5", [](std::string_view text, bool raw, std::string_view encoding) {
            return AsLuaString(Util::md5(text, raw, encoding));
        })
        .Static("md5RawData", [](const ByteArg& bytes) { return Util::md5RawData(bytes.View()); })
        .Static("md5file", &Util::md5file);

    // LZMA.
    cls.Static("Decompress", [](const ByteArg& packed) { return Util::Decompress(packed.View()); })
        .Static("DecompressBytes", [](const ByteArg& packed) { return Util::DecompressBytes(packed.View()); })
        .Static("DecompressText", [](const ByteArg& packed) { return Util::DecompressText(packed.View()); })
        .Static("CompressFileLZMA", &Util::CompressFileLZMA)
        .Static("DecompressFileLZMA", &Util::DecompressFileLZMA);

    // Scrambling. The unused second argument of the readers may be anything a text is, nil too.
    cls.Static("xor", [](const ByteArg& data, std::string_view key) { return Util::Xor(data.View(), key); })
        .Static("xorfile", &Util::xorfile)
        .Static("readStringWithXor", [](const ByteArg& data, std::optional<std::string_view> unused) {
            return Util::readStringWithXor(data.View(), unused.value_or(std::string_view()));
        })
        .Static("readAllLineWithXor", [](const ByteArg& data, std::optional<std::string_view> unused) {
            return Util::readAllLineWithXor(data.View(), unused.value_or(std::string_view()));
        });

    // DES, Base64 and UTF-8.
    cls.Static("EncryptDES", [](const ByteArg& key, std::string_view text) { return Util::EncryptDES(key.View(), text); })
        .Static("DecryptDES",
                [](const ByteArg& key, const ByteArg& cipher) { return Util::DecryptDES(key.View(), cipher.View()); })
        .Static("Base64String2LuaByteBuffer", &Util::Base64String2LuaByteBuffer)
        .Static("LuaByteBuffer2Base64String",
                [](const ByteArg& bytes) { return Util::LuaByteBuffer2Base64String(bytes.View()); })
        .Static("UTF8GetBytes", &Util::UTF8GetBytes)
        .Static("UTF8GetString", [](const ByteArg& bytes) { return Util::UTF8GetString(bytes.View()); });
}

}  // namespace AppFramework

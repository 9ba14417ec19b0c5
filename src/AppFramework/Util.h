#pragma once
// Static utilities that the framework's own code and the scripts share: folders and paths,
// protobuf data files, network state, conversions, scene-object lookups, device calls, md5
// digests, LZMA packing, the repeating-key scrambling of packs and data, DES, Base64 and UTF-8.
//
// Names keep the scripts' spelling; only the scrambling routine is `Xor` here, because `xor`
// is a reserved word of C++ (scripts still call it `xor`).
#include "platform/engine/core/Math.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/World.h"
#include "src/components/script/LuaByteBuffer.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace AppFramework {

class Util {
public:
    using Bytes = components::Bytes;
    using ByteView = components::ByteView;
    using LuaByteBuffer = components::LuaByteBuffer;

    // Initialisation vector of the DES functions; ECB ignores it, so only its size matters.
    static constexpr std::array<std::uint8_t, 8> DesVector{0x12, 0x34, 0x56, 0x78, 0x90, 0xAB, 0xCD, 0xEF};

    // ---- Folders, each computed anew from AppConst and the AppHost, each ending in "/". They sit
    // in the persistent data folder on mobile, in its "editor/" folder in the editor and in its
    // "other/" folder elsewhere.
    static std::string DataPath();
    static std::string TempPath();
    static std::string ConfigPath();
    static std::string DownLoadPath();
    // The packaged folder. On Android it is a URL inside the package, not a folder.
    static std::string AppContentPath();
    // The data folder as a file URL.
    static std::string GetRelativePath();

    // ---- Network state.
    static bool IsWifi();
    static bool NetAvailable();

    // ---- Protobuf data files.
    struct PbFileSearch {
        std::optional<std::string> fullPath;  // absent when the data folder lacks the file
        std::string storedName;
    };
    // PbPath + "/" + fileName mapped through path2md5_Map (a name missing from a set map is an
    // error), looked for in the data folder.
    static PbFileSearch SearchPbFilePath(const std::string& fileName);
    // The unscrambled bytes of a protobuf data file: from DebugPbDir in debug mode, otherwise from
    // the data folder or the built-in resources, unscrambled with its stored name when usexor is
    // on and always with PbxorKey.
    static LuaByteBuffer LoadPbString(const std::string& name);

    // ---- Conversions. A script's value: nil, a boolean, a number or a text.
    using ScriptValue = std::variant<std::monostate, bool, double, std::string>;
    // Numbers round to the nearest integer, halves to even; a text must hold an integer. Out of
    // range values and texts that are not numbers are errors.
    static std::int32_t Int(const ScriptValue& value);
    static std::int64_t Long(const ScriptValue& value);
    // To a 32-bit float, rounded to 2 decimals, halves to even.
    static float Float(const ScriptValue& value);
    // From min up to but not including max, from the engine's generator.
    static int Random(int min, int max);
    // From min to max inclusive (native callers only: scripts always reach the integer form).
    static float Random(float min, float max);
    // The text after its last "_"; the whole text when it has none.
    static std::string Uid(std::string_view text);
    // Milliseconds since 1970-01-01 00:00 UTC.
    static std::int64_t GetTime();

    // ---- Scene lookups. A child is found by name or by an "a/b" path below the transform.
    static engine::SceneObject* Child(const engine::SceneObject& object, std::string_view name);
    static engine::SceneObject* Child(const engine::Transform& transform, std::string_view name);
    // The same below the parent; an object at the root has no peers.
    static engine::SceneObject* Peer(const engine::SceneObject& object, std::string_view name);
    static engine::SceneObject* Peer(const engine::Transform& transform, std::string_view name);
    // Destroys the scene object of every child, last child first, at the end of the frame as
    // every destroy does. Nothing for none.
    static void ClearChild(engine::Transform* transform);

    // For native code only. The component of type T on the named child; null when the object
    // is none or has no such child.
    template <class T>
    static T* Get(const engine::Component* component, std::string_view child);
    template <class T>
    static T* Get(const engine::SceneObject* object, std::string_view child);
    template <class T>
    static T* Get(const engine::Transform* transform, std::string_view child);
    // By registered type name (engine::ComponentRegistry); null also when the child has none.
    static engine::Component* Get(const engine::SceneObject* object, std::string_view child, std::string_view typeName);
    // Destroys every component of type T on the scene object (at the end of the frame), then
    // adds a new one and returns it; null when the object is none.
    template <class T>
    static T* Add(engine::SceneObject* object);
    template <class T>
    static T* Add(engine::Transform* transform);
    // By registered type name; an unknown name is an error and destroys nothing.
    static engine::Component* Add(engine::SceneObject* object, std::string_view typeName);

    // ---- Device calls, through the AppHost.
    static void Vibrate();
    // On a black background unless one is given.
    static bool PlayFullScreenMovie(const std::string& path);
    static bool PlayFullScreenMovie(const std::string& path, const engine::Color& background);

    // ---- Engine log lines (not subject to the DebugLog switch).
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    // Frees unreferenced assets and collects Lua garbage through the host.
    static void ClearMemory();

    // ---- md5, as 32 lower-case hex digits or as the 16 digest bytes.
    static std::string md5(std::string_view text);
    static std::variant<std::string, LuaByteBuffer> md5(std::string_view text, bool raw);
    // The text's bytes in a named encoding (see TextEncoding::Encode).
    static std::variant<std::string, LuaByteBuffer> md5(std::string_view text, bool raw, std::string_view encoding);
    static LuaByteBuffer md5RawData(ByteView bytes);
    // Errors read "md5file() fail, error:" followed by what went wrong.
    static std::string md5file(const std::string& path);

    // ---- LZMA (container of LzmaCodec).
    static Bytes Decompress(ByteView packed);
    static Bytes DecompressBytes(ByteView packed);
    static std::string DecompressText(ByteView packed);
    static void CompressFileLZMA(const std::string& inputPath, const std::string& outputPath);
    static void DecompressFileLZMA(const std::string& inputPath, const std::string& outputPath);

    // ---- Repeating-key XOR; its own inverse. Non-empty data with an empty key is an error.
    static Bytes Xor(ByteView data, std::string_view key);
    // The same over bytes the caller owns, in place.
    static void XorInPlace(std::span<std::uint8_t> data, std::string_view key);
    // Writes the scrambled input beside the output and renames it over the output.
    static void xorfile(const std::string& inputPath, const std::string& outputPath, std::string_view key);
    // The bytes unscrambled with PbxorKey, as UTF-8 text; the second argument is not used.
    static std::string readStringWithXor(ByteView data, std::string_view unused = {});
    // That text's non-empty lines, split at "\r\n", "\r" and "\n".
    static std::vector<std::string> readAllLineWithXor(ByteView data, std::string_view unused = {});

    // ---- DES in ECB mode with zero padding; any failure, a key that is not 8 bytes included,
    // gives nothing. Decrypting keeps the padding's NUL characters.
    static std::optional<LuaByteBuffer> EncryptDES(ByteView key, std::string_view text);
    static std::optional<std::string> DecryptDES(ByteView key, ByteView cipher);

    // ---- Base64 (standard alphabet, "=" padding; whitespace in the input is skipped) and UTF-8.
    static LuaByteBuffer Base64String2LuaByteBuffer(std::string_view text);
    static std::string LuaByteBuffer2Base64String(ByteView bytes);
    static Bytes UTF8GetBytes(std::string_view text);
    static std::string UTF8GetString(ByteView bytes);

    // Instances carry nothing: every member is static.
    std::string ToString() const;
};

template <class T>
T* Util::Get(const engine::Component* component, std::string_view child) {
    return component ? Get<T>(&component->GetTransform(), child) : nullptr;
}

template <class T>
T* Util::Get(const engine::SceneObject* object, std::string_view child) {
    return object ? Get<T>(&object->GetTransform(), child) : nullptr;
}

template <class T>
T* Util::Get(const engine::Transform* transform, std::string_view child) {
    if (!transform) return nullptr;
    engine::Transform* found = transform->Find(child);
    return found ? found->GetSceneObject().GetComponent<T>() : nullptr;
}

template <class T>
T* Util::Add(engine::SceneObject* object) {
    if (!object || object->IsDestroyed()) return nullptr;
    for (T* old : object->GetComponents<T>()) engine::Destroy(old);
    return object->AddComponent<T>();
}

template <class T>
T* Util::Add(engine::Transform* transform) {
    return transform ? Add<T>(&transform->GetSceneObject()) : nullptr;
}

}  // namespace AppFramework

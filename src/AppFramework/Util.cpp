/*
 * Builds the file-local helpers of the unnamed namespace into the static functions of Util. Folder
 * functions read AppHost::Current() and AppConst at every call and cache nothing, so a changed
 * setting shows in the next path. Protobuf loading ties several parts together: a name becomes a
 * stored name, the stored name picks a file and may also serve as a key, and the bytes then go
 * through the XOR code. Both XOR functions run on ForKeyBlocks, and both DES functions run on
 * DesBlocks with one cipher object made on first use. Conversions, Base64 and digests report bad
 * input or failure by throwing, while the DES functions return nothing.
 */
#include "src/AppFramework/Util.h"

#include "src/AppFramework/AppConst.h"
#include "src/AppFramework/AppHost.h"
#include "src/AppFramework/DebugLog.h"
#include "src/AppFramework/LzmaCodec.h"
#include "src/AppFramework/SafeFileWriter.h"
#include "src/AppFramework/TextEncoding.h"

#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/Files.h"
#include "platform/engine/core/Strings.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <limits>
#include <memory>
#include <stdexcept>
#include <typeinfo>

namespace AppFramework {

namespace {

bool IsMobile(AppPlatform platform) { return platform == AppPlatform::Android || platform == AppPlatform::IOS; }

// The folder that the data, temporary, configuration and download folders sit in, ending in "/".
// Mobile keeps them in the persistent data folder. The editor kept them beside the application
// data folder, that is beside the game folder, and desktop builds at a drive root: a run must not
// write there, so each gets a folder of its own in the persistent data folder, named after the
// platform the run was given.
std::string FolderBase(const AppHost& host) {
    switch (host.Platform()) {
        case AppPlatform::Android:
        case AppPlatform::IOS: return host.PersistentDataPath() + "/";
        case AppPlatform::MacEditor: return host.PersistentDataPath() + "/editor/";
        case AppPlatform::Other: return host.PersistentDataPath() + "/other/";
    }
    // Reached only when the host reports a value that has no case above. A new platform needs its
    // own case, or every function that builds on this base throws.
    throw std::logic_error("Util: unknown platform");
}

// Without a map the path is its own stored name. Once a map is set there is no fallback: a path it
// lacks throws. Callers use the result both as the file name below the data folder and, with
// usexor on, as a scrambling key, so changing the mapping changes both.
std::string MapPathToMd5(const std::string& path) {
    const auto& map = AppConst::path2md5_Map;
    if (!map) return path;
    auto it = map->find(path);
    if (it == map->end()) throw std::out_of_range("path2md5_Map has no entry for '" + path + "'");
    return it->second;
}

// Drops the six ASCII whitespace characters whatever the locale. The result is a view into `text`,
// so it is valid only as long as the caller's characters are.
std::string_view Trim(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// std::from_chars takes a leading "-" but no "+" and no whitespace, so both are handled first: "
// +42 " is trimmed to "+42", loses its plus and gives 42. The plus stays on when a minus follows,
// so "+-5" is refused instead of being read as -5, and a lone "+" is refused too.
template <class T>
T ParseInteger(std::string_view member, const std::string& text) {
    std::string_view digits = Trim(text);
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
    T value{};
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be consumed: "12.5" stops at the dot and is refused. This test comes
    // before the range test, so for 32 bits "99999999999" is out of range while "99999999999x" is
    // not an integer.
    if (digits.empty() || end != digits.data() + digits.size() || ec == std::errc::invalid_argument) {
        throw std::invalid_argument(std::string(member) + ": '" + text + "' is not an integer");
    }
    if (ec == std::errc::result_out_of_range) {
        throw std::out_of_range(std::string(member) + ": '" + text + "' is out of range");
    }
    return value;
}

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The range is tested after
// rounding, so for 32 bits 2147483647.4 is accepted as 2147483647, while 2147483647.5 rounds up to
// 2147483648 and throws.
template <class T>
T RoundToInteger(std::string_view member, double value) {
    double rounded = std::nearbyint(value);  // the default rounding mode: halves to even
    // The bounds as doubles: -2^(n-1) is exact, and 2^(n-1) is the first value past the top.
    constexpr double low = static_cast<double>(std::numeric_limits<T>::min());
    constexpr double high = -low;
    // Written as a negated "in range" test so that NaN, for which both comparisons are false,
    // throws as well. The cast below is undefined for a value outside the type, so nothing may
    // reach it unchecked.
    if (!(rounded >= low && rounded < high)) {
        throw std::out_of_range(std::string(member) + ": " + std::to_string(value) + " is out of range");
    }
    return static_cast<T>(rounded);
}

// Nil counts as 0 and a boolean as 1 or 0. Numbers and texts follow different rules: the number
// 2.5 rounds to 2, but the text "2.5" throws, since a text is parsed as an integer and not
// rounded.
template <class T>
T ToInteger(std::string_view member, const Util::ScriptValue& value) {
    if (std::holds_alternative<std::monostate>(value)) return 0;
    if (auto* b = std::get_if<bool>(&value)) return *b ? 1 : 0;
    if (auto* d = std::get_if<double>(&value)) return RoundToInteger<T>(member, *d);
    return ParseInteger<T>(member, std::get<std::string>(value));
}

// Same trimming, plus sign and full-consumption rules as ParseInteger. std::from_chars uses "." as
// the decimal point in every locale and also reads exponents, "inf" and "nan", so the result need
// not be finite; Util::Float checks for that.
float ParseFloat(const std::string& text) {
    std::string_view digits = Trim(text);
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
    float value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || end != digits.data() + digits.size() || ec == std::errc::invalid_argument) {
        throw std::invalid_argument("Float: '" + text + "' is not a number");
    }
    if (ec == std::errc::result_out_of_range) throw std::out_of_range("Float: '" + text + "' is out of range");
    return value;
}

// Writes the high half of each byte first, so 0xAF becomes "af".
std::string Hex(const unsigned char* digest, std::size_t size) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out(size * 2, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        out[2 * i] = digits[digest[i] >> 4];
        out[2 * i + 1] = digits[digest[i] & 0xF];
    }
    return out;
}

// Hashes input that is already in memory in one call; md5file streams instead. The size check
// guarantees that all 16 bytes of the array were written before anyone reads them.
std::array<unsigned char, 16> Md5Digest(Util::ByteView bytes) {
    std::array<unsigned char, 16> digest{};
    unsigned int size = 0;
    if (!EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_md5(), nullptr) || size != 16) {
        throw std::runtime_error("md5: the digest could not be computed");
    }
    return digest;
}

// `raw` picks the alternative the variant holds: the 16 bytes as a buffer, or their 32 hex digits
// as a string.
std::variant<std::string, Util::LuaByteBuffer> Md5Result(Util::ByteView bytes, bool raw) {
    auto digest = Md5Digest(bytes);
    if (raw) return Util::LuaByteBuffer(Util::Bytes(digest.begin(), digest.end()));
    return Hex(digest.data(), digest.size());
}

// Lets a unique_ptr own the digest context, so that md5file frees it on the paths that throw too.
struct EvpMdContextFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
struct EvpCipherContextFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// DES lives in OpenSSL's legacy provider. It is loaded into a library context of our own so
// the process-wide default context keeps its usual algorithms only.
class DesCipher {
public:
    // The local static is built on the first DES call, and the language makes concurrent first
    // calls wait for that one construction.
    static const DesCipher& Instance() {
        static DesCipher instance;
        return instance;
    }
    EVP_CIPHER* Cipher() const { return cipher_; }

private:
    // Never throws on an OpenSSL failure; a step that fails leaves its pointer null. Both
    // providers are loaded explicitly because this is a fresh context, which takes nothing from
    // the default one.
    DesCipher() {
        context_ = OSSL_LIB_CTX_new();
        if (!context_) return;
        legacy_ = OSSL_PROVIDER_load(context_, "legacy");
        default_ = OSSL_PROVIDER_load(context_, "default");
        // Gives null when no loaded provider offers the algorithm, for example when the legacy
        // provider is not installed. DesBlocks then returns nothing for every call, since the
        // setup is not tried again.
        cipher_ = EVP_CIPHER_fetch(context_, "DES-ECB", nullptr);
    }
    // The cipher and the providers belong to the context, so it goes last. The unload calls are
    // guarded because either load may have failed.
    ~DesCipher() {
        EVP_CIPHER_free(cipher_);
        if (legacy_) OSSL_PROVIDER_unload(legacy_);
        if (default_) OSSL_PROVIDER_unload(default_);
        OSSL_LIB_CTX_free(context_);
    }

    OSSL_LIB_CTX* context_ = nullptr;
    OSSL_PROVIDER* legacy_ = nullptr;
    OSSL_PROVIDER* default_ = nullptr;
    EVP_CIPHER* cipher_ = nullptr;
};

// Runs whole 8-byte blocks through DES-ECB without padding; nothing on any failure.
std::optional<Util::Bytes> DesBlocks(Util::ByteView key, Util::ByteView input, bool encrypt) {
    EVP_CIPHER* cipher = DesCipher::Instance().Cipher();
    // With padding off the cipher takes whole blocks only, so 12 bytes of input are refused here.
    // Callers that have other lengths must pad first, as EncryptDES does.
    if (!cipher || key.size() != 8 || input.size() % 8 != 0) return std::nullopt;
    // EVP lengths are ints. The margin of 8 keeps the input length plus one block within an int as
    // well.
    if (input.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() - 8)) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, EvpCipherContextFree> ctx(EVP_CIPHER_CTX_new());
    // ECB has no initialisation vector, hence the null. Padding must be turned off: with it on,
    // encrypting would add a block to input that is already aligned, and decrypting would try to
    // check and strip padding that EncryptDES never writes.
    if (!ctx || !EVP_CipherInit_ex2(ctx.get(), cipher, key.data(), nullptr, encrypt ? 1 : 0, nullptr) ||
        !EVP_CIPHER_CTX_set_padding(ctx.get(), 0)) {
        return std::nullopt;
    }
    // One block of room beyond the input, the most an EVP update may add to its input length. The
    // resize below cuts the buffer to what was really written.
    Util::Bytes out(input.size() + 8);
    int written = 0, tail = 0;
    if (!EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) ||
        !EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail)) {
        return std::nullopt;
    }
    out.resize(static_cast<std::size_t>(written + tail));
    return out;
}

// Built for the wider vector units too, picked when the program loads: packs run to tens of
// megabytes and memcpy, the yardstick, uses them.
// Not under the thread sanitizer: the loader runs the clone picker before the sanitizer's
// runtime is up, and its instrumented entry crashes there.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define GAMEHOST_NO_VECTOR_CLONES
#endif
#endif
#if defined(__SANITIZE_THREAD__) || defined(GAMEHOST_NO_VECTOR_CLONES)
#define GAMEHOST_VECTOR_CLONES
#else
#define GAMEHOST_VECTOR_CLONES __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#endif

// Reads as the bytes of `src` xored with those of `pat`: appending a range of these writes
// each output byte once, with no zero-fill before it and no staging copy after it.
struct XorReader {
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::uint8_t;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::uint8_t;

    // Both pointers move together, but distance and equality look at `src` alone. The two ends of
    // a range must therefore be the same pair of arrays advanced by the same count, as AppendXor
    // builds them.
    const std::uint8_t* src;
    const std::uint8_t* pat;

    std::uint8_t operator*() const { return *src ^ *pat; }
    XorReader& operator++() {
        ++src;
        ++pat;
        return *this;
    }
    XorReader operator++(int) {
        XorReader was = *this;
        ++*this;
        return was;
    }
    XorReader& operator--() {
        --src;
        --pat;
        return *this;
    }
    XorReader& operator+=(difference_type n) {
        src += n;
        pat += n;
        return *this;
    }
    // With the random-access tag this lets vector::insert learn the length up front and make room
    // once.
    difference_type operator-(const XorReader& other) const { return src - other.src; }
    bool operator==(const XorReader& other) const { return src == other.src; }
};

// `src` and `pat` must not point into `out`, because the insert may move or overwrite its storage.
// Reserving the full size beforehand, as Util::Xor does, avoids reallocation between blocks.
GAMEHOST_VECTOR_CLONES
void AppendXor(Util::Bytes& out, const std::uint8_t* src, const std::uint8_t* pat, std::size_t n) {
    out.insert(out.end(), XorReader{src, pat}, XorReader{src + n, pat + n});
}

// __restrict promises the compiler that the two ranges do not overlap; a call that breaks this is
// undefined. For n = 150 the outer loop does two steps of 64 bytes and the last loop the remaining
// 22.
GAMEHOST_VECTOR_CLONES
void XorOver(std::uint8_t* __restrict data, const std::uint8_t* __restrict pat, std::size_t n) {
    constexpr std::size_t step = 64;
    std::size_t i = 0;
    for (; i + step <= n; i += step) {
        for (std::size_t j = 0; j < step; ++j) data[i + j] ^= pat[i + j];
    }
    for (; i < n; ++i) data[i] ^= pat[i];
}

// Calls step(offset, count, pattern) over [0, size) block by block. The key is repeated into a
// block a few KiB long, so the work is a plain XOR of two arrays in fixed 64-byte steps, which
// the compiler turns into vector code; the block length is a multiple of the key's, so every
// block starts at key position 0.
template <class Step>
void ForKeyBlocks(std::string_view key, std::size_t size, Step&& step) {
    // Tested before the key, so empty data with an empty key is accepted and does nothing. The key
    // test must in turn come before the division by its size below.
    if (size == 0) return;
    if (key.empty()) throw std::invalid_argument("xor: the key is empty");
    // The largest multiple of the key length that fits in 8192, but at least one whole key: a
    // 10-byte key gives 819 repeats, 8190 bytes, and a 10000-byte key gives a block of 10000.
    const std::size_t block = key.size() * std::max<std::size_t>(1, 8192 / key.size());
    std::unique_ptr<std::uint8_t[]> pattern(new std::uint8_t[block]);
    // Filled by doubling: a pack is unscrambled on every load, and a short key would take
    // hundreds of tiny copies.
    std::memcpy(pattern.get(), key.data(), key.size());
    // Each round copies the filled part behind itself, and the last copies only what is missing. A
    // 10-byte key fills 10, 20, 40 and so on up to 5120 bytes, then 3070 more to reach 8190. The
    // filled part is whole keys at every copy, so the repetition stays in phase.
    for (std::size_t filled = key.size(); filled < block; filled *= 2)
        std::memcpy(pattern.get() + filled, pattern.get(), std::min(filled, block - filled));
    // The last call may be short: 20000 bytes in blocks of 8190 give offsets 0, 8190 and 16380
    // with lengths 8190, 8190 and 3620.
    for (std::size_t at = 0; at < size; at += block) step(at, std::min(size - at, block), pattern.get());
}

// "=" is left out on purpose: the decoder counts the padding at the end separately, so a "="
// anywhere else fails this test.
bool IsBase64Char(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

// ---- Folders

std::string Util::DataPath() { return FolderBase(AppHost::Current()) + engine::Lower(AppConst::AppName) + "/"; }
std::string Util::TempPath() { return FolderBase(AppHost::Current()) + "temp/"; }
std::string Util::ConfigPath() { return FolderBase(AppHost::Current()) + "config/"; }
std::string Util::DownLoadPath() { return FolderBase(AppHost::Current()) + "download/"; }

std::string Util::AppContentPath() {
    const AppHost& host = AppHost::Current();
    switch (host.Platform()) {
        case AppPlatform::IOS: return host.DataPath() + "/Raw/";
        case AppPlatform::Android: return "jar:file://" + host.DataPath() + "!/assets/";
        default: return host.DataPath() + "/" + AppConst::AssetDir + "/";
    }
}

std::string Util::GetRelativePath() {
    std::string data = DataPath();
    // "file:///" was meant for drive-letter paths; an absolute path brings its own "/".
    if (IsMobile(AppHost::Current().Platform()) || (!data.empty() && data.front() == '/')) return "file://" + data;
    return "file:///" + data;
}

// ---- Network state

bool Util::IsWifi() { return AppHost::Current().Reachability() == NetworkReachability::ViaLocalAreaNetwork; }
bool Util::NetAvailable() { return AppHost::Current().Reachability() != NetworkReachability::NotReachable; }

// ---- Protobuf data files

Util::PbFileSearch Util::SearchPbFilePath(const std::string& fileName) {
    PbFileSearch result;
    // Set whether or not the file exists: LoadPbString needs the stored name as a key for built-in
    // data too, and for its error text.
    result.storedName = MapPathToMd5(AppConst::PbPath + "/" + fileName);
    std::string full = DataPath() + result.storedName;
    std::error_code ec;
    // The error_code overload does not throw, so a path that cannot be examined counts as absent,
    // as does a directory of that name.
    if (std::filesystem::is_regular_file(full, ec)) result.fullPath = std::move(full);
    return result;
}

Util::LuaByteBuffer Util::LoadPbString(const std::string& name) {
    // Debug mode takes the name exactly as given, with no lowering, no ".bytes", no mapping and no
    // unscrambling, so the files in DebugPbDir must be plain.
    if (AppConst::DebugMode) {
        std::string path = AppConst::DebugPbDir.value_or("") + name;
        try {
            return LuaByteBuffer(engine::ReadFileBytes(path));
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(std::string("LoadPbString: ") + e.what());
        }
    }
    // A copy in the data folder wins over the built-in one. The two lookups spell the name
    // differently: lowered and with ".bytes" here, but as the caller wrote it and without an
    // extension for the resource below.
    PbFileSearch found = SearchPbFilePath(engine::Lower(name) + ".bytes");
    Bytes bytes;
    if (found.fullPath) {
        bytes = engine::ReadFileBytes(*found.fullPath);
    } else {
        std::string resource = AppConst::PbPath + "/" + name;
        auto builtIn = AppHost::Current().LoadTextResource(resource);
        if (!builtIn) {
            throw std::runtime_error("LoadPbString: no protobuf data '" + name + "' in the data folder (" + DataPath() +
                                     found.storedName + ") or the built-in resources (" + resource + ")");
        }
        bytes = std::move(*builtIn);
    }
    // The stored name is the key even when the bytes came from the built-in resources, so those
    // must be scrambled with the mapped name as well. The order of the two passes does not matter,
    // since XOR commutes. Non-empty data with an empty key throws in either pass.
    if (AppConst::usexor) bytes = Xor(bytes, found.storedName);
    return LuaByteBuffer(Xor(bytes, AppConst::PbxorKey));
}

// ---- Conversions

std::int32_t Util::Int(const ScriptValue& value) { return ToInteger<std::int32_t>("Int", value); }
std::int64_t Util::Long(const ScriptValue& value) { return ToInteger<std::int64_t>("Long", value); }

// Nil matches none of the branches and stays 0.
float Util::Float(const ScriptValue& value) {
    float f = 0;
    if (auto* b = std::get_if<bool>(&value)) {
        f = *b ? 1.0f : 0.0f;
    } else if (auto* d = std::get_if<double>(&value)) {
        f = static_cast<float>(*d);
    } else if (auto* s = std::get_if<std::string>(&value)) {
        f = ParseFloat(*s);
    }
    // Infinities and NaN go back unchanged. The scaling below runs in double, where a large finite
    // float times 100 cannot overflow. Halves go to even: 0.125 becomes 12.5, then 12, and gives
    // 0.12, while 0.375 becomes 37.5, then 38, and gives 0.38.
    if (!std::isfinite(f)) return f;
    return static_cast<float>(std::nearbyint(static_cast<double>(f) * 100.0) / 100.0);
}

int Util::Random(int min, int max) { return AppHost::Current().RandomRange(min, max); }
float Util::Random(float min, float max) { return AppHost::Current().RandomRange(min, max); }

// "a_b_7" gives "7", and a text that ends in "_" gives an empty string.
std::string Util::Uid(std::string_view text) {
    auto underscore = text.rfind('_');
    return std::string(underscore == std::string_view::npos ? text : text.substr(underscore + 1));
}

// Reads the wall clock, which can be set back or forward, so the difference of two results is not
// a dependable duration.
std::int64_t Util::GetTime() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// ---- Scene lookups

engine::SceneObject* Util::Child(const engine::SceneObject& object, std::string_view name) {
    return Child(object.GetTransform(), name);
}

engine::SceneObject* Util::Child(const engine::Transform& transform, std::string_view name) {
    engine::Transform* found = transform.Find(name);
    return found ? &found->GetSceneObject() : nullptr;
}

engine::SceneObject* Util::Peer(const engine::SceneObject& object, std::string_view name) {
    return Peer(object.GetTransform(), name);
}

// The search starts at the parent, so an object's own name can find the object itself.
engine::SceneObject* Util::Peer(const engine::Transform& transform, std::string_view name) {
    const engine::Transform* parent = transform.GetParent();
    return parent ? Child(*parent, name) : nullptr;
}

void Util::ClearChild(engine::Transform* transform) {
    if (!transform || transform->IsDestroyed()) return;
    // A copy of the list, so the walk does not depend on what destroying does to the transform's
    // own children.
    std::vector<engine::Transform*> children = transform->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) engine::Destroy(&(*it)->GetSceneObject());
}

engine::Component* Util::Get(const engine::SceneObject* object, std::string_view child, std::string_view typeName) {
    if (!object) return nullptr;
    engine::Transform* found = object->GetTransform().Find(child);
    return found ? found->GetSceneObject().GetComponent(typeName) : nullptr;
}

// Everything that can refuse the request comes before the first Destroy: the name is checked and
// the new component made while the old ones are still untouched.
engine::Component* Util::Add(engine::SceneObject* object, std::string_view typeName) {
    if (!object || object->IsDestroyed()) return nullptr;
    if (!engine::ComponentRegistry::IsRegistered(typeName)) {
        throw std::invalid_argument("Util.Add: no component type is registered as '" + std::string(typeName) + "'");
    }
    // Made first so the old ones are matched by the type the name really makes.
    std::unique_ptr<engine::Component> fresh = engine::ComponentRegistry::Create(typeName);
    const engine::Component& made = *fresh;
    // typeid on a reference gives the type of the object really made, not the static type
    // Component. The comparison below is exact, so components of a type derived from it are kept.
    const std::type_info& type = typeid(made);
    // Matches are gathered first and destroyed afterwards, so the scan by index runs over a list
    // that does not change. Those already marked destroyed are passed over.
    std::vector<engine::Component*> old;
    for (std::size_t i = 0; i < object->GetComponentCount(); ++i) {
        engine::Component& component = object->GetComponentAt(i);
        if (!component.IsDestroyed() && typeid(component) == type) old.push_back(&component);
    }
    for (engine::Component* component : old) engine::Destroy(component);
    // The object takes ownership here. The new component joins only after the scan, so it can
    // never be among those destroyed.
    return object->AddComponent(std::move(fresh));
}

// ---- Device calls

void Util::Vibrate() { AppHost::Current().Vibrate(); }

bool Util::PlayFullScreenMovie(const std::string& path) {
    return PlayFullScreenMovie(path, engine::Color{0, 0, 0, 1});
}

bool Util::PlayFullScreenMovie(const std::string& path, const engine::Color& background) {
    return AppHost::Current().PlayFullScreenMovie(path, background);
}

// ---- Engine log

void Util::Log(std::string_view text) { DebugLog::Write(LogLevel::Info, text); }
void Util::LogWarning(std::string_view text) { DebugLog::Write(LogLevel::Warning, text); }
void Util::LogError(std::string_view text) { DebugLog::Write(LogLevel::Error, text); }
void Util::ClearMemory() { AppHost::Current().ClearMemory(); }

// ---- md5

std::string Util::md5(std::string_view text) {
    auto digest = Md5Digest(components::AsBytes(text));
    return Hex(digest.data(), digest.size());
}

std::variant<std::string, Util::LuaByteBuffer> Util::md5(std::string_view text, bool raw) {
    return Md5Result(components::AsBytes(text), raw);
}

std::variant<std::string, Util::LuaByteBuffer> Util::md5(std::string_view text, bool raw, std::string_view encoding) {
    return Md5Result(TextEncoding::Encode(text, encoding), raw);
}

Util::LuaByteBuffer Util::md5RawData(ByteView bytes) {
    auto digest = Md5Digest(bytes);
    return LuaByteBuffer(Bytes(digest.begin(), digest.end()));
}

// Streams the file through one fixed buffer, so memory use does not grow with the file's size.
std::string Util::md5file(const std::string& path) {
    static constexpr std::string_view prefix = "md5file() fail, error:";
    // O_CLOEXEC keeps the descriptor from being inherited by a program that another thread starts
    // meanwhile.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error(std::string(prefix) + "cannot open '" + path + "': " + std::strerror(errno));
    // Closes the descriptor on every way out, including the throws below.
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    std::unique_ptr<EVP_MD_CTX, EvpMdContextFree> ctx(EVP_MD_CTX_new());
    if (!ctx || !EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr)) {
        throw std::runtime_error(std::string(prefix) + "the digest could not be started");
    }
    // 262144 bytes, held on the heap because that is a lot for a thread's stack.
    constexpr std::size_t chunk = 1 << 18;
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[chunk]);
    for (;;) {
        ssize_t got = ::read(fd, buffer.get(), chunk);
        if (got < 0) {
            // A signal interrupted the read before any data arrived; nothing was consumed, so the
            // same read is simply repeated.
            if (errno == EINTR) continue;
            throw std::runtime_error(std::string(prefix) + "cannot read '" + path + "': " + std::strerror(errno));
        }
        // Zero means the end of the file. A read shorter than the buffer does not, which is why
        // the loop goes on and hashes only `got` bytes.
        if (got == 0) break;
        EVP_DigestUpdate(ctx.get(), buffer.get(), static_cast<std::size_t>(got));
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!EVP_DigestFinal_ex(ctx.get(), digest, &size)) {
        throw std::runtime_error(std::string(prefix) + "the digest could not be finished");
    }
    return Hex(digest, size);
}

// ---- LZMA

Util::Bytes Util::Decompress(ByteView packed) { return LzmaCodec::Decompress(packed); }
Util::Bytes Util::DecompressBytes(ByteView packed) { return LzmaCodec::Decompress(packed); }
std::string Util::DecompressText(ByteView packed) { return TextEncoding::DecodeUtf8(LzmaCodec::Decompress(packed)); }

void Util::CompressFileLZMA(const std::string& inputPath, const std::string& outputPath) {
    LzmaCodec::CompressFile(inputPath, outputPath);
}

void Util::DecompressFileLZMA(const std::string& inputPath, const std::string& outputPath) {
    LzmaCodec::DecompressFile(inputPath, outputPath);
}

// ---- Scrambling

Util::Bytes Util::Xor(ByteView data, std::string_view key) {
    Bytes out;
    // The output is exactly as long as the input, so the appends below never reallocate.
    out.reserve(data.size());
    ForKeyBlocks(key, data.size(), [&](std::size_t at, std::size_t n, std::uint8_t* pattern) {
        AppendXor(out, data.data() + at, pattern, n);
    });
    return out;
}

// ForKeyBlocks copies the key before the first byte changes, so even a key that views part of
// `data` works. An empty key with non-empty data throws with the data untouched.
void Util::XorInPlace(std::span<std::uint8_t> data, std::string_view key) {
    ForKeyBlocks(key, data.size(), [&](std::size_t at, std::size_t n, std::uint8_t* pattern) {
        XorOver(data.data() + at, pattern, n);
    });
}

// The input is read and scrambled in full before the writer is created, so both paths may name the
// same file. Running it again with the same key restores the original bytes.
void Util::xorfile(const std::string& inputPath, const std::string& outputPath, std::string_view key) {
    Bytes scrambled = Xor(engine::ReadFileBytes(inputPath), key);
    SafeFileWriter writer(outputPath);
    writer.Write(scrambled.data(), scrambled.size());
    writer.Commit();
}

std::string Util::readStringWithXor(ByteView data, std::string_view) {
    return TextEncoding::DecodeUtf8(Xor(data, AppConst::PbxorKey));
}

std::vector<std::string> Util::readAllLineWithXor(ByteView data, std::string_view unused) {
    std::string text = readStringWithXor(data, unused);
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Runs one position past the end so that a last line without a line break is taken too.
    // "a\r\n\nb" gives "a" and "b": the "\r\n" is stepped over as one break, and the empty line
    // after it is dropped.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
            if (i > start) lines.emplace_back(text, start, i - start);
            if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    return lines;
}

// ---- DES

std::optional<Util::LuaByteBuffer> Util::EncryptDES(ByteView key, std::string_view text) {
    Bytes padded(text.begin(), text.end());
    // Rounds up to whole blocks: 5 bytes become 8, 8 stay 8 and 9 become 16. Aligned text gets no
    // extra block and the padding's length is stored nowhere, so after decrypting it cannot be
    // told from NULs that ended the text itself.
    padded.resize((padded.size() + 7) / 8 * 8, 0);
    auto cipher = DesBlocks(key, padded, true);
    if (!cipher) return std::nullopt;
    return LuaByteBuffer(std::move(*cipher));
}

std::optional<std::string> Util::DecryptDES(ByteView key, ByteView cipher) {
    auto plain = DesBlocks(key, cipher, false);
    if (!plain) return std::nullopt;
    try {
        // ECB carries no check of its own, so a wrong key of the right size is not noticed by the
        // cipher. It yields other bytes, which may still decode to some text.
        return TextEncoding::DecodeWithByteOrderMark(*plain);
    } catch (const std::exception&) {
        return std::nullopt;  // these functions report every failure as nothing
    }
}

// ---- Base64 and UTF-8

Util::LuaByteBuffer Util::Base64String2LuaByteBuffer(std::string_view text) {
    // Whitespace goes first so that the length test below counts only real characters; wrapped
    // Base64 would otherwise fail it.
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean.push_back(c);
    }
    auto invalid = [] { return std::invalid_argument("Base64String2LuaByteBuffer: the text is not valid Base64"); };
    if (clean.size() % 4 != 0) throw invalid();
    std::size_t pads = 0;
    while (pads < clean.size() && clean[clean.size() - 1 - pads] == '=') ++pads;
    if (pads > 2) throw invalid();
    // Checks everything before the trailing padding, so a "=" in the middle is refused here.
    for (std::size_t i = 0; i + pads < clean.size(); ++i) {
        if (!IsBase64Char(static_cast<unsigned char>(clean[i]))) throw invalid();
    }
    // Text that is empty or only whitespace is valid and gives an empty buffer.
    if (clean.empty()) return LuaByteBuffer();
    if (clean.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) throw invalid();
    Bytes out(clean.size() / 4 * 3);
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                            static_cast<int>(clean.size()));
    if (n < 0) throw invalid();
    // EVP_DecodeBlock counts each "=" as if it had given data, so its result is a multiple of 3.
    // "QQ==" returns 3, and taking off the 2 pads leaves the single byte "A".
    out.resize(static_cast<std::size_t>(n) - pads);
    return LuaByteBuffer(std::move(out));
}

std::string Util::LuaByteBuffer2Base64String(ByteView bytes) {
    if (bytes.empty()) return {};
    std::string out;
    // EVP_EncodeBlock takes an int length; long inputs go through in slices of whole triples.
    constexpr std::size_t slice = 3 * (1 << 26);
    // A full slice is 201326592 bytes and encodes to 268435456 characters, which fits an int. Only
    // the last slice can end in "=", so the joined pieces form one valid text.
    for (std::size_t at = 0; at < bytes.size(); at += slice) {
        std::size_t n = std::min(slice, bytes.size() - at);
        std::size_t old = out.size();
        // Four characters for each started triple, plus one for the NUL that EVP_EncodeBlock
        // writes at the end. 5 bytes need 8 + 1; the resize after the call drops the NUL, so the
        // next slice starts right after the last character.
        out.resize(old + (n + 2) / 3 * 4 + 1);
        int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + old), bytes.data() + at,
                                      static_cast<int>(n));
        out.resize(old + static_cast<std::size_t>(written));
    }
    return out;
}

// The text passes through the UTF-8 decoder first, so the bytes returned are those of the
// decoder's result and not a plain copy of the input.
Util::Bytes Util::UTF8GetBytes(std::string_view text) {
    std::string valid = TextEncoding::DecodeUtf8(components::AsBytes(text));
    return Bytes(valid.begin(), valid.end());
}

std::string Util::UTF8GetString(ByteView bytes) { return TextEncoding::DecodeUtf8(bytes); }

std::string Util::ToString() const { return "AppFramework.Util"; }

}  // namespace AppFramework

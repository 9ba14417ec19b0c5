/*
 * Reads and writes a pack of named, typed entries in one little-endian byte block: a header with
 * magic, format version, flags, body length and checksum, then a body with the pack name and the
 * entries. Parse checks the header, then the checksum, then walks the body, and Write builds the
 * same layout. Both send each payload through CheckPayload and the whole list through
 * CheckEntries, so a pack is held to the same rules on either side. CheckEntries relies on the
 * JSON that CheckPayload returned. Parsed entries keep offsets into the original bytes, which the
 * pack keeps alive.
 */
#include "platform/engine/assets/ResourcePack.h"

#include <libdeflate.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "platform/engine/assets/AssetBundleManifest.h"
#include "platform/engine/assets/ImageCodec.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/core/Strings.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Inner checks throw bare reasons; Parse and Write put the context in front.
[[noreturn]] void Fail(const std::string& message) { throw ResourcePack::FormatError(message); }

// Gives "entry 3 ('ui/icon.png')", or just "entry 3" while the path has not been read yet.
std::string Describe(std::size_t index, std::string_view path) {
    std::string text = "entry " + std::to_string(index);
    if (!path.empty()) text += " ('" + std::string(path) + "')";
    return text;
}

// Reads little-endian fields, refusing to step past the end.
class Reader {
public:
    // The position must not lie past the end, since remaining() is an unsigned subtraction that
    // would wrap. ParseChecked meets this by testing the header size first.
    Reader(std::span<const std::uint8_t> bytes, std::size_t position) : bytes_(bytes), position_(position) {}

    std::size_t remaining() const { return bytes_.size() - position_; }
    std::size_t position() const { return position_; }

    std::uint32_t U32(const std::string& what) {
        Need(4, what);
        std::uint32_t value = 0;
        // Goes from the highest byte down, so the bytes 2C 01 00 00 give 0x12C = 300 whatever the
        // machine's own byte order.
        for (int i = 3; i >= 0; --i) value = (value << 8) | bytes_[position_ + i];
        position_ += 4;
        return value;
    }
    std::uint8_t U8(const std::string& what) {
        Need(1, what);
        return bytes_[position_++];
    }
    // Reads a 32-bit length and then that many bytes. It enforces the rules CheckName applies when
    // writing, so the two must change together. The length limit is tested before the bytes are
    // asked for, so an absurd length is reported as such.
    std::string Name(const std::string& what) {
        const std::uint32_t length = U32(what + " length");
        if (length == 0) Fail(what + " is empty");
        if (length > ResourcePack::maxNameLength)
            Fail(what + " is " + std::to_string(length) + " bytes long, more than the " +
                 std::to_string(ResourcePack::maxNameLength) + " allowed");
        Need(length, what);
        std::string text(reinterpret_cast<const char*>(bytes_.data() + position_), length);
        position_ += length;
        if (text.find('\0') != std::string::npos) Fail(what + " contains a NUL byte");
        return text;
    }
    void Skip(std::size_t count, const std::string& what) {
        Need(count, what);
        position_ += count;
    }

private:
    void Need(std::size_t count, const std::string& what) const {
        // Compares with what is left instead of adding count to the position, so a huge count
        // cannot wrap around and pass.
        if (count > remaining())
            Fail(what + " needs " + std::to_string(count) + " bytes at offset " + std::to_string(position_) +
                 " but only " + std::to_string(remaining()) + " remain");
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t position_;
};

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Overwrites four bytes that already exist; WriteChecked uses it for header fields whose values
// are known only once the body is complete.
void SetU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void CheckName(std::string_view name, const std::string& what) {
    if (name.empty()) Fail(what + " is empty");
    if (name.size() > ResourcePack::maxNameLength)
        Fail(what + " is " + std::to_string(name.size()) + " bytes long, more than the " +
             std::to_string(ResourcePack::maxNameLength) + " allowed");
    if (name.find('\0') != std::string_view::npos) Fail(what + " contains a NUL byte");
}

Json ParseJsonObject(std::span<const std::uint8_t> payload, const char* kind) {
    // The last argument turns exceptions off, so malformed text yields a discarded value and is
    // reported as a FormatError like everything else.
    Json json = Json::parse(payload.begin(), payload.end(), nullptr, false);
    if (json.is_discarded()) Fail(std::string(kind) + " payload is not valid JSON");
    if (!json.is_object()) Fail(std::string(kind) + " payload must be a JSON object");
    return json;
}

// The type test comes first because get<double>() throws on a value that is not a number.
bool IsFiniteNumber(const Json& value) { return value.is_number() && std::isfinite(value.get<double>()); }

void CheckNumbers(const Json& value, std::size_t count, const std::string& what) {
    if (!value.is_array() || value.size() != count || !std::all_of(value.begin(), value.end(), IsFiniteNumber))
        Fail(what + " must be an array of " + std::to_string(count) + " finite numbers");
}

// An absent key is an error only when required, but a key that is present must hold a non-empty
// string either way. The contains test also guards the const operator[] below, which must not be
// given an absent key.
void CheckString(const Json& object, const char* key, const std::string& what, bool required) {
    if (!object.contains(key)) {
        if (required) Fail(what + " needs a \"" + key + "\" string");
        return;
    }
    if (!object[key].is_string() || object[key].get_ref<const std::string&>().empty())
        Fail(what + " \"" + key + "\" must be a non-empty string");
}

// AssetType::Object stands for any kind except scenes, which are found only when asked for by
// their own type. The first match in pack order wins, even if a later entry matches the query more
// exactly. The pointer refers into the given vector and lasts only as long as its elements stay
// put.
const ResourcePack::Entry* FindIn(const std::vector<ResourcePack::Entry>& entries, std::string_view query,
                                  AssetType type) {
    for (const auto& entry : entries) {
        if (entry.type == AssetType::Scene && type != AssetType::Scene) continue;
        if (type != AssetType::Object && entry.type != type) continue;
        if (ResourcePack::NameMatches(entry.path, query)) return &entry;
    }
    return nullptr;
}

}  // namespace

// A query matches the full path, the file name, or the file name cut at its last or first dot,
// ignoring ASCII case. "ui/Icon.atlas.png" answers to itself, "icon.atlas.png", "icon.atlas" and
// "icon", but not to "ui/icon", because a folder counts only in the full path.
bool ResourcePack::NameMatches(std::string_view path, std::string_view query) {
    if (query.empty()) return false;
    const auto equal = EqualsIgnoringAsciiCase;
    if (equal(path, query)) return true;
    const auto slash = path.find_last_of('/');
    const std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (equal(file, query)) return true;
    // A dot at position 0 is no extension: ".config" is not cut down to an empty name.
    if (auto dot = file.find_last_of('.'); dot != std::string_view::npos && dot > 0 && equal(file.substr(0, dot), query))
        return true;
    if (auto dot = file.find('.'); dot != std::string_view::npos && dot > 0 && equal(file.substr(0, dot), query))
        return true;
    return false;
}

// Drops the folders and the last extension and keeps the case: "ui/Icon.atlas.png" becomes
// "Icon.atlas".
std::string ResourcePack::ObjectName(std::string_view path) {
    const auto slash = path.find_last_of('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (auto dot = file.find_last_of('.'); dot != std::string_view::npos && dot > 0) file = file.substr(0, dot);
    return std::string(file);
}

std::uint32_t ResourcePack::Crc32(std::span<const std::uint8_t> bytes) {
    // Packs run to tens of megabytes and are checked whole on every load, so the check must keep
    // up with reading them: libdeflate folds with carry-less multiplies (the same CRC-32 as zlib's).
    return libdeflate_crc32(0, bytes.data(), bytes.size());
}

// Checks one payload on its own and returns its parsed JSON, or null for kinds whose payload is
// raw bytes. References to other entries are left to CheckEntries, which indexes this JSON without
// testing again for the keys required here. Errors carry no entry number; the callers add it.
nlohmann::ordered_json ResourcePack::CheckPayload(AssetType type, std::span<const std::uint8_t> payload) {
    switch (type) {
        case AssetType::TextAsset:
            return nullptr;
        case AssetType::Texture2D:
            // Looks at the signature alone; no pixels are decoded at this point.
            if (!ImageCodec::IsPng(payload) && !ImageCodec::IsJpeg(payload))
                Fail("texture payload is not PNG or JPEG data");
            return nullptr;
        case AssetType::Sprite: {
            Json json = ParseJsonObject(payload, "sprite");
            // Late-bound sprites follow their own rules, so the sprite is built just to see
            // whether it throws and the result is dropped. Its std::invalid_argument becomes a
            // FormatError, which the callers know how to extend.
            if (Sprite::IsLateBoundJson(json)) {
                try {
                    Sprite::FromLateBoundJson(json);
                } catch (const std::invalid_argument& error) {
                    Fail(std::string("sprite: ") + error.what());
                }
                return json;
            }
            CheckString(json, "texture", "sprite", true);
            if (!json.contains("rect")) Fail("sprite needs a \"rect\"");
            CheckNumbers(json["rect"], 4, "sprite \"rect\"");
            const auto& rect = json["rect"];
            // The origin may be 0 but the size may not: [0, 0, 16, 16] passes and [0, 0, 0, 16]
            // fails. CheckNumbers has already made sure there are four numbers to read.
            if (rect[0].get<double>() < 0 || rect[1].get<double>() < 0 || !(rect[2].get<double>() > 0) ||
                !(rect[3].get<double>() > 0))
                Fail("sprite \"rect\" needs x, y >= 0 and width, height > 0");
            if (json.contains("pivot")) CheckNumbers(json["pivot"], 2, "sprite \"pivot\"");
            if (json.contains("pixelsPerUnit") &&
                (!IsFiniteNumber(json["pixelsPerUnit"]) || !(json["pixelsPerUnit"].get<double>() > 0)))
                Fail("sprite \"pixelsPerUnit\" must be a number above 0");
            return json;
        }
        case AssetType::SpriteAtlas: {
            Json json = ParseJsonObject(payload, "sprite atlas");
            if (!json.contains("sprites") || !json["sprites"].is_array())
                Fail("sprite atlas needs a \"sprites\" array");
            for (const auto& sprite : json["sprites"])
                if (!sprite.is_string() || sprite.get_ref<const std::string&>().empty())
                    Fail("sprite atlas \"sprites\" must hold non-empty strings");
            return json;
        }
        case AssetType::Material: {
            Json json = ParseJsonObject(payload, "material");
            CheckString(json, "shader", "material", false);
            // An absent map is fine; a present one must be an object, and each of its values goes
            // to the given check along with its property name.
            auto checkMap = [&](const char* key, auto&& checkValue) {
                if (!json.contains(key)) return;
                if (!json[key].is_object()) Fail(std::string("material \"") + key + "\" must be an object");
                for (const auto& [property, value] : json[key].items()) checkValue(property, value);
            };
            checkMap("colors", [](const std::string& property, const Json& value) {
                if (!value.is_array() || (value.size() != 3 && value.size() != 4) ||
                    !std::all_of(value.begin(), value.end(), IsFiniteNumber))
                    Fail("material colour '" + property + "' must be an array of 3 or 4 finite numbers");
            });
            checkMap("floats", [](const std::string& property, const Json& value) {
                if (!IsFiniteNumber(value)) Fail("material float '" + property + "' must be a finite number");
            });
            checkMap("textures", [](const std::string& property, const Json& value) {
                if (!value.is_string() || value.get_ref<const std::string&>().empty())
                    Fail("material texture '" + property + "' must name a texture");
            });
            return json;
        }
        case AssetType::Font: {
            Json json = ParseJsonObject(payload, "font");
            // Testing for an integer first refuses 12.5, which get would otherwise cut to 12.
            if (!json.contains("fontSize") || !json["fontSize"].is_number_integer() ||
                json["fontSize"].get<std::int64_t>() < 1 || json["fontSize"].get<std::int64_t>() > 100000)
                Fail("font needs a \"fontSize\" integer from 1 to 100000");
            for (const char* key : {"advance", "lineHeight", "ascent"})
                if (json.contains(key) && !IsFiniteNumber(json[key]))
                    Fail(std::string("font \"") + key + "\" must be a finite number");
            CheckString(json, "file", "font", false);
            return json;
        }
        // Prefabs and scenes are checked only for being JSON objects; their nodes are not looked
        // into here.
        case AssetType::Prefab:
            return ParseJsonObject(payload, "prefab");
        case AssetType::Scene:
            return ParseJsonObject(payload, "scene");
        case AssetType::AssetBundleManifest: {
            // Parsed once: the pack builds its manifest from this JSON.
            Json json = Json::parse(payload.begin(), payload.end(), nullptr, false);
            // The manifest is built only to let its own checks run and is then dropped; the JSON
            // is what gets returned.
            try {
                AssetBundleManifest check(AssetBundleManifest::FromJson(json));
            } catch (const std::invalid_argument& error) {
                Fail(std::string("manifest payload: ") + error.what());
            }
            return json;
        }
        // These are valid AssetType values but cannot be stored, so they fall through to the
        // failure below. That call never returns, which is why no return follows it.
        case AssetType::Object:
        case AssetType::DataAsset:
            break;
    }
    Fail("type tag " + std::to_string(static_cast<int>(type)) + " is not an entry kind");
}

// Checks the entries against each other in two passes: first kinds and duplicates, then
// references. Every entry must already have been through CheckPayload.
void ResourcePack::CheckEntries(bool scenesOnly, const std::vector<Entry>& entries) {
    std::set<std::pair<AssetType, std::string>> seen;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        const bool scene = entry.type == AssetType::Scene;
        if (scenesOnly && !scene) Fail(Describe(i, entry.path) + ": a scenes-only pack holds only scenes");
        if (!scenesOnly && scene) Fail(Describe(i, entry.path) + ": scenes belong in a scenes-only pack");
        // The key is kind plus lowercased path. "UI/a.png" and "ui/A.PNG" clash as two textures,
        // but a texture and a sprite may share a path.
        if (!seen.emplace(entry.type, AsciiLower(entry.path)).second)
            Fail(Describe(i, entry.path) + ": a " + std::string(AssetTypeName(entry.type)) +
                 " of that path is already in the pack");
    }
    // References resolve inside the pack, by the lookup rule, to the kind they need.
    auto require = [&](std::size_t i, const std::string& target, AssetType type) {
        // Looks through the whole list, so an entry may refer to one that comes later in the pack.
        if (!FindIn(entries, target, type))
            Fail(Describe(i, entries[i].path) + ": refers to " + std::string(AssetTypeName(type)) + " '" + target +
                 "', which the pack does not hold");
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        // Late-bound sprites are skipped because their texture comes from an atlas, not from an
        // entry they name.
        if (entry.type == AssetType::Sprite && !Sprite::IsLateBoundJson(entry.json))
            require(i, entry.json["texture"].get<std::string>(), AssetType::Texture2D);
        if (entry.type == AssetType::SpriteAtlas)
            for (const auto& sprite : entry.json["sprites"]) {
                // Has to run before the test below, which dereferences the result of the same
                // lookup without a null check.
                require(i, sprite.get<std::string>(), AssetType::Sprite);
                // An atlas is what late-bound sprites wait for; one of them cannot fill it.
                if (Sprite::IsLateBoundJson(FindIn(entries, sprite.get<std::string>(), AssetType::Sprite)->json))
                    Fail(Describe(i, entry.path) + ": sprite '" + sprite.get<std::string>() +
                         "' is late-bound and cannot be part of an atlas");
            }
        // A font's file is stored as a text asset, the kind whose payload CheckPayload accepts as
        // any bytes.
        if (entry.type == AssetType::Font && entry.json.contains("file"))
            require(i, entry.json["file"].get<std::string>(), AssetType::TextAsset);
        if (entry.type == AssetType::Material && entry.json.contains("textures"))
            for (const auto& [property, texture] : entry.json["textures"].items())
                require(i, texture.get<std::string>(), AssetType::Texture2D);
    }
}

ResourcePack ResourcePack::Parse(std::vector<std::uint8_t> bytes) { return ParseOwned(std::move(bytes)); }

ResourcePack ResourcePack::Parse(ByteBuffer bytes) { return ParseOwned(std::move(bytes)); }

template <class Bytes>
ResourcePack ResourcePack::ParseOwned(Bytes bytes) {
    // The bytes move to their final place before parsing, so the span taken from them stays valid
    // however the pack is moved later. Sharing them as const void lets one pack type own either
    // kind of buffer.
    auto owner = std::make_shared<const Bytes>(std::move(bytes));
    try {
        return ParseChecked(owner, *owner);
    } catch (const FormatError& error) {
        // The prefix is added here once, around all the checks, so the inner ones must not add it
        // themselves.
        throw FormatError(std::string("resource pack: ") + error.what());
    }
}

// Each check makes the next one possible: the size before any header field, the format version
// before the rest of the layout is relied on, the exact body length before the checksum, and the
// checksum before the body is walked.
ResourcePack ResourcePack::ParseChecked(std::shared_ptr<const void> owner, std::span<const std::uint8_t> bytes) {
    if (bytes.size() < headerSize)
        Fail("not a resource pack: " + std::to_string(bytes.size()) + " bytes, fewer than the " +
             std::to_string(headerSize) + "-byte header");
    if (!std::equal(magic.begin(), magic.end(), bytes.begin())) Fail("not a resource pack: the magic bytes are wrong");
    Reader header(bytes, magic.size());
    // Version and flags are two 16-bit fields read as one value, the version in the low half:
    // 0x00010001 is version 1 with flag bit 0 set.
    const std::uint32_t versionAndFlags = header.U32("version and flags");
    const std::uint16_t version = static_cast<std::uint16_t>(versionAndFlags & 0xFFFF);
    const std::uint16_t flags = static_cast<std::uint16_t>(versionAndFlags >> 16);
    if (version != formatVersion)
        Fail("format version " + std::to_string(version) + " is not supported (this build reads version " +
             std::to_string(formatVersion) + ")");
    // Any bit this reader does not know is refused rather than ignored.
    if (flags & ~flagScenesOnly) Fail("unknown flags " + std::to_string(flags & ~flagScenesOnly) + " are set");
    const std::uint32_t bodySize = header.U32("body length");
    const std::uint32_t checksum = header.U32("checksum");
    const std::size_t present = bytes.size() - headerSize;
    if (bodySize > present)
        Fail("truncated: the body is " + std::to_string(bodySize) + " bytes but only " + std::to_string(present) +
             " follow the header");
    if (bodySize < present) Fail(std::to_string(present - bodySize) + " stray bytes follow the body");
    // Covers only the body; the header fields are guarded by their own checks.
    if (Crc32(bytes.subspan(headerSize)) != checksum)
        Fail("checksum mismatch: the pack is corrupt");

    ResourcePack pack;
    pack.scenesOnly_ = (flags & flagScenesOnly) != 0;
    // Reads from the full span, starting after the header, so positions count from the start of
    // the pack and entry.offset can be used on bytes_ directly.
    Reader body(bytes, headerSize);
    pack.name_ = body.Name("pack name");
    // With 50 bytes left, at most 5 entries are accepted; the reserve below is bounded by the size
    // of the input.
    const std::uint32_t count = body.U32("entry count");
    // Each entry takes at least 9 bytes plus a name byte; a forged count cannot make us reserve more.
    if (count > body.remaining() / 10)
        Fail("entry count " + std::to_string(count) + " cannot fit in the " + std::to_string(body.remaining()) +
             " bytes left");
    pack.entries_.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        Entry entry;
        const std::uint8_t tag = body.U8(Describe(i, {}) + " type tag");
        // Read before the tag is judged, so that the error for an unknown tag can name the entry.
        entry.path = body.Name(Describe(i, {}) + " path");
        if (tag < 1 || tag > static_cast<std::uint8_t>(kLastAssetType))
            Fail(Describe(i, entry.path) + ": unknown type tag " + std::to_string(tag));
        entry.type = static_cast<AssetType>(tag);
        entry.size = body.U32(Describe(i, entry.path) + " payload length");
        entry.offset = body.position();
        // Proves that the payload lies inside the pack, which the subspan below needs.
        body.Skip(entry.size, Describe(i, entry.path) + " payload");
        try {
            entry.json = CheckPayload(entry.type, bytes.subspan(entry.offset, entry.size));
        } catch (const FormatError& error) {
            Fail(Describe(i, entry.path) + ": " + error.what());
        }
        pack.entries_.push_back(std::move(entry));
    }
    if (body.remaining() != 0) Fail(std::to_string(body.remaining()) + " stray bytes follow the last entry");
    CheckEntries(pack.scenesOnly_, pack.entries_);
    // The pack shares ownership of the buffer, which keeps the bytes_ view valid after this
    // function returns.
    pack.owner_ = std::move(owner);
    pack.bytes_ = bytes;
    return pack;
}

std::vector<std::uint8_t> ResourcePack::Write(std::string_view name, bool scenesOnly, const std::vector<Source>& entries) {
    try {
        return WriteChecked(name, scenesOnly, entries);
    } catch (const FormatError& error) {
        throw FormatError(std::string("resource pack: ") + error.what());
    }
}

// Validates everything before the first output byte is written, so a refused entry never leaves a
// half-built pack behind.
std::vector<std::uint8_t> ResourcePack::WriteChecked(std::string_view name, bool scenesOnly,
                                                     const std::vector<Source>& entries) {
    CheckName(name, "pack name");
    // These copies exist for CheckEntries alone, so they carry kind, path and JSON while offset
    // and size are not filled in.
    std::vector<Entry> checked;
    checked.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Source& source = entries[i];
        CheckName(source.path, Describe(i, source.path) + " path");
        // The payload length is stored in 32 bits, and the cast further down would silently
        // shorten a larger one.
        if (source.payload.size() > 0xFFFFFFFFu) Fail(Describe(i, source.path) + ": payload is over 4 GiB");
        Entry entry;
        entry.type = source.type;
        entry.path = source.path;
        try {
            entry.json = CheckPayload(source.type, source.payload);
        } catch (const FormatError& error) {
            Fail(Describe(i, source.path) + ": " + error.what());
        }
        checked.push_back(std::move(entry));
    }
    CheckEntries(scenesOnly, checked);

    std::vector<std::uint8_t> out(magic.begin(), magic.end());
    PutU16(out, formatVersion);
    PutU16(out, scenesOnly ? flagScenesOnly : 0);
    PutU32(out, 0);  // body length, set below
    PutU32(out, 0);  // checksum, set below
    PutU32(out, static_cast<std::uint32_t>(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    PutU32(out, static_cast<std::uint32_t>(entries.size()));
    for (const Source& source : entries) {
        // The enum's numeric value is the stored tag, so renumbering AssetType would change the
        // meaning of existing packs.
        out.push_back(static_cast<std::uint8_t>(source.type));
        PutU32(out, static_cast<std::uint32_t>(source.path.size()));
        out.insert(out.end(), source.path.begin(), source.path.end());
        PutU32(out, static_cast<std::uint32_t>(source.payload.size()));
        out.insert(out.end(), source.payload.begin(), source.payload.end());
    }
    const std::size_t bodySize = out.size() - headerSize;
    // Also vouches for the entry count written above: each entry adds at least 10 bytes, so a
    // count too large for 32 bits would make the body far too large as well.
    if (bodySize > 0xFFFFFFFFu) Fail("the pack is over 4 GiB");
    // Offset 8 follows 4 magic bytes, 2 of version and 2 of flags; the checksum comes next at 12.
    // Both positions must move if the header changes.
    SetU32(out, 8, static_cast<std::uint32_t>(bodySize));
    // Computed last, over the finished body, just as ParseChecked does when reading.
    SetU32(out, 12, Crc32(std::span<const std::uint8_t>(out).subspan(headerSize)));
    return out;
}

// Returns null when nothing matches; otherwise the pointer refers to this pack's own entry list.
const ResourcePack::Entry* ResourcePack::Find(std::string_view query, AssetType type) const {
    return FindIn(entries_, query, type);
}

}  // namespace engine

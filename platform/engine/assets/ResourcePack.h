#pragma once
// The resource pack file format (docs/resource-pack-format.md): reading with every length
// checked, validation of each entry's payload and of the references between entries, and
// writing. AssetBundle builds asset objects from a parsed pack; AssetBundleBuilder writes one.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/assets/AssetType.h"
#include "platform/engine/core/Files.h"

namespace engine {

class ResourcePack {
public:
    // Bytes that are not a well-formed pack. The message says what is wrong and where.
    class FormatError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    static constexpr std::array<std::uint8_t, 4> magic = {'G', 'H', 'R', 'P'};
    static constexpr std::uint16_t formatVersion = 1;
    static constexpr std::uint16_t flagScenesOnly = 0x0001;
    static constexpr std::size_t headerSize = 16;
    static constexpr std::size_t maxNameLength = 1024;

    struct Entry {
        AssetType type = AssetType::TextAsset;
        std::string path;            // as stored
        std::size_t offset = 0;      // of the payload in bytes()
        std::size_t size = 0;
        nlohmann::ordered_json json; // parsed payload of the JSON kinds; null for text and textures
    };

    // What the writer takes for one entry.
    struct Source {
        AssetType type;
        std::string path;
        std::vector<std::uint8_t> payload;
    };

    ResourcePack() = default;

    // Takes the bytes, checks all of them and keeps them. Throws FormatError, whose message
    // starts with "resource pack: ".
    static ResourcePack Parse(std::vector<std::uint8_t> bytes);
    static ResourcePack Parse(ByteBuffer bytes);
    // Checks as Parse does (so a written pack always reads back) and lays out the bytes.
    // Throws FormatError naming the entry at fault.
    static std::vector<std::uint8_t> Write(std::string_view name, bool scenesOnly, const std::vector<Source>& entries);

    // Checks the payload of one entry alone; returns its JSON for the JSON kinds (null
    // otherwise). Throws FormatError with the bare reason.
    static nlohmann::ordered_json CheckPayload(AssetType type, std::span<const std::uint8_t> payload);

    const std::string& name() const { return name_; }
    bool scenesOnly() const { return scenesOnly_; }
    const std::vector<Entry>& entries() const { return entries_; }
    std::span<const std::uint8_t> Payload(const Entry& entry) const { return bytes_.subspan(entry.offset, entry.size); }
    // What keeps the pack's bytes, shared so an asset can view its payload without a copy of its own.
    const std::shared_ptr<const void>& SharedBytes() const { return owner_; }

    // The first entry, in pack order, of a kind that answers `type` (AssetType::Object: any
    // asset kind, never a scene) whose path matches `query` (see NameMatches); null if none.
    const Entry* Find(std::string_view query, AssetType type) const;
    std::size_t IndexOf(const Entry& entry) const { return static_cast<std::size_t>(&entry - entries_.data()); }

    // Lookup rule, ASCII letters compared without case: the query equals the whole stored
    // path, its file name, the file name without its last extension, or the file name up to
    // its first ".". "assets/UI/Coin.png.bytes" answers "assets/ui/coin.png.bytes",
    // "coin.png.bytes", "coin.png" and "coin".
    static bool NameMatches(std::string_view path, std::string_view query);
    // The asset object's name: the file name without its last extension ("Coin.png").
    static std::string ObjectName(std::string_view path);

    // The common CRC-32 (reflected polynomial 0xEDB88320), as zlib and PNG compute it.
    static std::uint32_t Crc32(std::span<const std::uint8_t> bytes);

private:
    template <class Bytes>
    static ResourcePack ParseOwned(Bytes bytes);
    // Checks `bytes`, kept by `owner`, and takes both.
    static ResourcePack ParseChecked(std::shared_ptr<const void> owner, std::span<const std::uint8_t> bytes);
    static std::vector<std::uint8_t> WriteChecked(std::string_view name, bool scenesOnly,
                                                  const std::vector<Source>& entries);
    static void CheckEntries(bool scenesOnly, const std::vector<Entry>& entries);

    std::string name_;
    bool scenesOnly_ = false;
    std::vector<Entry> entries_;
    std::shared_ptr<const void> owner_;
    std::span<const std::uint8_t> bytes_;
};

}  // namespace engine

#pragma once
// LZMA packing in the plain single-stream container: 5 coder property bytes, the unpacked length
// as 8 bytes little-endian (all ff when unknown, then the stream ends with an end marker), then
// the stream. Every header field is treated as untrusted input.
#include "src/components/script/LuaByteBuffer.h"

#include <cstdint>
#include <string>

namespace AppFramework {

class LzmaCodec {
public:
    static constexpr std::size_t PropertiesSize = 5;
    static constexpr std::size_t HeaderSize = 13;
    static constexpr std::uint64_t UnknownSize = ~std::uint64_t{0};

    // Packs with the encoder's default settings, writing the length and no end marker.
    static components::Bytes Compress(components::ByteView data);
    // Unpacks a whole container held in memory.
    static components::Bytes Decompress(components::ByteView packed);

    // The same on files, streamed. The output is written beside its final name and renamed over
    // it only once complete, so a failure leaves any earlier output untouched.
    static void CompressFile(const std::string& inputPath, const std::string& outputPath);
    static void DecompressFile(const std::string& inputPath, const std::string& outputPath);
};

}  // namespace AppFramework

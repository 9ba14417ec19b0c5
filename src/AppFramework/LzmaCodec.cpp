/*
 * Packs and unpacks LZMA containers, in memory and between files, around the LZMA SDK's C coder.
 * Encoding lets the coder pull input and push output through small stream structs with callbacks.
 * Decoding reads the header, allocates the decoder's tables from its property bytes and loops over
 * LzmaDec_DecodeToDic: the memory form uses the whole output as dictionary, the file form a window
 * that grows and then wraps. Coder failures surface as std::runtime_error, and the file forms
 * commit their output as the last step.
 */
#include "src/AppFramework/LzmaCodec.h"

#include "src/AppFramework/SafeFileWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>

// The coder's own headers stay inside this file: their Types.h defines names (Byte, Bool, True)
// that must not leak into the rest of the program.
#include <lzma/LzmaDec.h>
#include <lzma/LzmaEnc.h>

namespace AppFramework {

namespace {

void* CoderAlloc(void*, size_t size) { return size == 0 ? nullptr : std::malloc(size); }
void CoderFree(void*, void* address) { std::free(address); }
ISzAlloc coderAlloc{CoderAlloc, CoderFree};

constexpr std::size_t kChunk = 1 << 20;
constexpr std::uint32_t kMinDictionary = 1 << 12;

[[noreturn]] void ThrowDecoderError(SRes result) {
    switch (result) {
        case SZ_ERROR_UNSUPPORTED: throw std::runtime_error("LZMA coder properties are not supported");
        case SZ_ERROR_MEM: throw std::runtime_error("LZMA decoder is out of memory");
        default: throw std::runtime_error("LZMA data is damaged");
    }
}

[[noreturn]] void ThrowTooShort() { throw std::runtime_error("Input LZMA is too short."); }

// Builds the value from the highest byte down, so the hex bytes 10 27 followed by six zeros give
// 0x2710, which is 10000.
std::uint64_t ReadLength(const std::uint8_t* p) {
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i) value = (value << 8) | p[i];
    return value;
}

void WriteLength(std::uint8_t* p, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::string ErrnoText() { return std::strerror(errno); }

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File OpenForReading(const std::string& path) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) throw std::runtime_error("cannot open '" + path + "': " + ErrnoText());
    return file;
}

// Streams of the encoder. The interface struct comes first so the coder's pointer is ours.
struct MemoryIn {
    ISeqInStream stream;
    const std::uint8_t* data;
    std::size_t left;
};

// On entry *size is the room in buf, on return the bytes delivered. Zero tells the encoder that
// the input has ended.
SRes ReadMemory(void* p, void* buf, size_t* size) {
    auto* in = static_cast<MemoryIn*>(p);
    std::size_t n = std::min(*size, in->left);
    if (n) std::memcpy(buf, in->data, n);
    in->data += n;
    in->left -= n;
    *size = n;
    return SZ_OK;
}

struct MemoryOut {
    ISeqOutStream stream;
    components::Bytes* bytes;
};

size_t WriteMemory(void* p, const void* buf, size_t size) {
    auto* out = static_cast<MemoryOut*>(p);
    auto* b = static_cast<const std::uint8_t*>(buf);
    out->bytes->insert(out->bytes->end(), b, b + size);
    return size;
}

struct FileIn {
    ISeqInStream stream;
    std::FILE* file;
    std::uint64_t total;
};

SRes ReadFile(void* p, void* buf, size_t* size) {
    auto* in = static_cast<FileIn*>(p);
    std::size_t n = std::fread(buf, 1, *size, in->file);
    *size = n;
    // Counts what the encoder was really given, so CompressFile can compare it with the size
    // already written in the header.
    in->total += n;
    return std::ferror(in->file) ? SZ_ERROR_READ : SZ_OK;
}

struct FileOut {
    ISeqOutStream stream;
    std::FILE* file;
};

size_t WriteFile(void* p, const void* buf, size_t size) {
    return std::fwrite(buf, 1, size, static_cast<FileOut*>(p)->file);
}

struct Encoder {
    CLzmaEncHandle handle;
    std::uint8_t properties[LZMA_PROPS_SIZE];

    explicit Encoder(std::uint64_t inputSize) : handle(LzmaEnc_Create(&coderAlloc)) {
        if (!handle) throw std::runtime_error("LZMA encoder is out of memory");
        CLzmaEncProps props;
        LzmaEncProps_Init(&props);
        // Only lets small inputs use a smaller dictionary; the output is the default coding.
        if (inputSize < 0xFFFFFFFFu) props.reduceSize = static_cast<UInt32>(inputSize);
        SizeT size = LZMA_PROPS_SIZE;
        if (LzmaEnc_SetProps(handle, &props) != SZ_OK || LzmaEnc_WriteProperties(handle, properties, &size) != SZ_OK) {
            // The destructor does not run for an object whose constructor throws, so the handle is
            // released here.
            LzmaEnc_Destroy(handle, &coderAlloc, &coderAlloc);
            throw std::runtime_error("LZMA encoder settings were refused");
        }
    }
    ~Encoder() { LzmaEnc_Destroy(handle, &coderAlloc, &coderAlloc); }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    SRes Encode(ISeqOutStream* out, ISeqInStream* in) {
        return LzmaEnc_Encode(handle, out, in, nullptr, &coderAlloc, &coderAlloc);
    }
};

// Decoder state whose window is a buffer of the caller's; frees only what the decoder allocated.
struct Decoder {
    CLzmaDec state;

    Decoder() { LzmaDec_Construct(&state); }
    // The dictionary belongs to a caller's vector, so its pointer is dropped and just the
    // probability tables are freed. LzmaDec_Construct nulled the table pointer, so this also works
    // when no tables were allocated.
    ~Decoder() {
        state.dic = nullptr;
        LzmaDec_FreeProbs(&state, &coderAlloc);
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
};

}  // namespace

components::Bytes LzmaCodec::Compress(components::ByteView data) {
    Encoder encoder(data.size());
    components::Bytes packed(encoder.properties, encoder.properties + LZMA_PROPS_SIZE);
    // Widens the 5 property bytes to the full header; the encoder then appends the stream behind
    // it through WriteMemory.
    packed.resize(HeaderSize);
    WriteLength(packed.data() + PropertiesSize, data.size());
    // A guess that the data halves, to save regrowth: 1000 input bytes reserve 13 + 500 + 64 =
    // 577.
    packed.reserve(HeaderSize + data.size() / 2 + 64);
    MemoryIn in{{ReadMemory}, data.data(), data.size()};
    MemoryOut out{{WriteMemory}, &packed};
    SRes result = encoder.Encode(&out.stream, &in.stream);
    if (result != SZ_OK) throw std::runtime_error("LZMA encoding failed");
    return packed;
}

components::Bytes LzmaCodec::Decompress(components::ByteView packed) {
    if (packed.size() < HeaderSize) ThrowTooShort();
    const std::uint64_t declared = ReadLength(packed.data() + PropertiesSize);
    const bool known = declared != UnknownSize;
    const std::uint8_t* src = packed.data() + HeaderSize;
    std::size_t srcLeft = packed.size() - HeaderSize;

    Decoder decoder;
    CLzmaDec& dec = decoder.state;
    SRes result = LzmaDec_AllocateProbs(&dec, packed.data(), LZMA_PROPS_SIZE, &coderAlloc);
    if (result != SZ_OK) ThrowDecoderError(result);
    // Only once the properties are checked, as the file form checks them.
    if (known && declared == 0) return {};
    LzmaDec_Init(&dec);

    // The output buffer is the decoder's dictionary: nothing is copied, and it grows only as
    // output is really produced, so a lying length cannot make us allocate blindly.
    const std::size_t maxSize = known ? static_cast<std::size_t>(std::min<std::uint64_t>(declared, SIZE_MAX)) : SIZE_MAX;
    // Four times the packed size, at least 64 KiB, then capped by the declared length. 1000 stream
    // bytes give a guess of 65536; a declared length of 5000 cuts the buffer to 5000.
    std::size_t guess = srcLeft > SIZE_MAX / 4 ? SIZE_MAX : std::max<std::size_t>(srcLeft * 4, 1 << 16);
    components::Bytes out(std::min(guess, maxSize));
    dec.dic = out.data();
    dec.dicBufSize = out.size();

    for (;;) {
        if (dec.dicPos == dec.dicBufSize) {
            // Comparing with maxSize / 2 keeps the doubling from overflowing. From 65536 with
            // 100000 declared, the next size is 100000. resize may move the buffer, so dic is set
            // again; dicPos is an offset and stays valid.
            std::size_t grown = out.size() > maxSize / 2 ? maxSize : out.size() * 2;
            out.resize(grown);
            dec.dic = out.data();
            dec.dicBufSize = out.size();
        }
        SizeT inLen = srcLeft;
        SizeT before = dec.dicPos;
        ELzmaStatus status;
        result = LzmaDec_DecodeToDic(&dec, dec.dicBufSize, src, &inLen, LZMA_FINISH_ANY, &status);
        src += inLen;
        srcLeft -= inLen;
        if (result != SZ_OK) ThrowDecoderError(result);
        if (status == LZMA_STATUS_FINISHED_WITH_MARK) {
            if (known && dec.dicPos != declared) throw std::runtime_error("LZMA stream ends before its declared length");
            break;
        }
        // With a known length no end marker is needed, and input bytes left after the last output
        // byte are ignored.
        if (known && dec.dicPos == maxSize) break;
        // The decoder was given all the input there is, so asking for more means the stream is cut
        // short. A pass that neither reads nor writes would repeat forever.
        if (status == LZMA_STATUS_NEEDS_MORE_INPUT || (inLen == 0 && dec.dicPos == before)) {
            throw std::runtime_error("LZMA stream is truncated");
        }
    }
    out.resize(dec.dicPos);
    return out;
}

void LzmaCodec::CompressFile(const std::string& inputPath, const std::string& outputPath) {
    File input = OpenForReading(inputPath);
    std::error_code ec;
    std::uint64_t size = std::filesystem::file_size(inputPath, ec);
    if (ec) throw std::runtime_error("cannot read '" + inputPath + "': " + ec.message());

    Encoder encoder(size);
    SafeFileWriter writer(outputPath);
    std::uint8_t header[HeaderSize];
    std::memcpy(header, encoder.properties, PropertiesSize);
    WriteLength(header + PropertiesSize, size);
    writer.Write(header, HeaderSize);

    FileIn in{{ReadFile}, input.get(), 0};
    FileOut out{{WriteFile}, writer.Handle()};
    SRes result = encoder.Encode(&out.stream, &in.stream);
    if (result == SZ_ERROR_READ) throw std::runtime_error("cannot read '" + inputPath + "': " + ErrnoText());
    if (result == SZ_ERROR_WRITE) throw std::runtime_error("cannot write '" + outputPath + "': " + ErrnoText());
    if (result != SZ_OK) throw std::runtime_error("LZMA encoding of '" + inputPath + "' failed");
    // The header already holds the size taken at the start; a file that grew or shrank meanwhile
    // would leave it contradicting the stream.
    if (in.total != size) throw std::runtime_error("'" + inputPath + "' changed while it was packed");
    writer.Commit();
}

void LzmaCodec::DecompressFile(const std::string& inputPath, const std::string& outputPath) {
    File input = OpenForReading(inputPath);
    std::uint8_t header[HeaderSize];
    std::size_t got = std::fread(header, 1, HeaderSize, input.get());
    if (std::ferror(input.get())) throw std::runtime_error("cannot read '" + inputPath + "': " + ErrnoText());
    if (got < HeaderSize) ThrowTooShort();
    const std::uint64_t declared = ReadLength(header + PropertiesSize);
    const bool known = declared != UnknownSize;

    // With a known length no match can reach further back than the whole output, so the
    // window never needs to be larger than that.
    std::uint32_t window = header[1] | (header[2] << 8) | (header[3] << 16) | (std::uint32_t(header[4]) << 24);
    // A declared length of 10000 with a 16 MiB window cuts the window to 10000; a length of 100
    // gives 4096, the floor. The result goes back into the header bytes because
    // LzmaDec_AllocateProbs reads the dictionary size from there.
    if (known && window > std::max<std::uint64_t>(declared, kMinDictionary)) {
        window = static_cast<std::uint32_t>(std::max<std::uint64_t>(declared, kMinDictionary));
        for (int i = 0; i < 4; ++i) header[1 + i] = static_cast<std::uint8_t>(window >> (8 * i));
    }
    window = std::max(window, kMinDictionary);

    Decoder decoder;
    CLzmaDec& dec = decoder.state;
    SRes result = LzmaDec_AllocateProbs(&dec, header, LZMA_PROPS_SIZE, &coderAlloc);
    if (result != SZ_OK) ThrowDecoderError(result);
    LzmaDec_Init(&dec);

    // The window grows with the output until it reaches the stream's window size and only
    // then wraps around, so memory follows what the stream really produces.
    components::Bytes dictionary(std::min<std::size_t>(window, kChunk));
    dec.dic = dictionary.data();
    dec.dicBufSize = dictionary.size();

    // Created after the properties are accepted, so a bad header throws before a writer exists.
    SafeFileWriter writer(outputPath);
    std::unique_ptr<std::uint8_t[]> inBuf(new std::uint8_t[kChunk]);
    std::size_t inPos = 0, inSize = 0;
    std::uint64_t total = 0;
    bool atEnd = false;
    for (;;) {
        // Stops at the declared length without looking for an end marker. A declared length of 0
        // skips decoding and commits an empty output.
        if (known && total == declared) break;
        if (dec.dicPos == dec.dicBufSize) {
            // resize keeps the bytes already decoded, which later matches refer to, but may move
            // them, so dic is set again. A 3 MiB window grows through 1, 2 and 3 MiB.
            if (dictionary.size() < window) {
                dictionary.resize(std::min<std::size_t>(dictionary.size() * 2, window));
                dec.dic = dictionary.data();
                dec.dicBufSize = dictionary.size();
            } else {
                // At full size the window becomes a ring: writing restarts at the front, over the
                // oldest bytes, while the rest stays available as history.
                dec.dicPos = 0;
            }
        }
        if (inPos == inSize && !atEnd) {
            inSize = std::fread(inBuf.get(), 1, kChunk, input.get());
            inPos = 0;
            if (std::ferror(input.get())) throw std::runtime_error("cannot read '" + inputPath + "': " + ErrnoText());
            // When the stream ends exactly on a full chunk, the end shows only on the next read,
            // which returns 0 bytes.
            atEnd = inSize < kChunk && std::feof(input.get());
        }
        SizeT limit = dec.dicBufSize;
        // Keeps the decoder from producing past the declared length: with dicPos 1000, total 5000
        // and declared 5200 the limit is 1200.
        if (known) limit = static_cast<SizeT>(std::min<std::uint64_t>(limit, dec.dicPos + (declared - total)));
        const SizeT before = dec.dicPos;
        SizeT inLen = inSize - inPos;
        ELzmaStatus status;
        result = LzmaDec_DecodeToDic(&dec, limit, inBuf.get() + inPos, &inLen, LZMA_FINISH_ANY, &status);
        inPos += inLen;
        const std::size_t produced = dec.dicPos - before;
        // The new bytes go out at once, since a later pass may wrap and overwrite them.
        writer.Write(dictionary.data() + before, produced);
        total += produced;
        if (result != SZ_OK) ThrowDecoderError(result);
        if (status == LZMA_STATUS_FINISHED_WITH_MARK) {
            if (known && total != declared) throw std::runtime_error("LZMA stream ends before its declared length");
            break;
        }
        // Needing more input is normal here, as the next chunk may bring it. Only a pass without
        // progress, with the file at its end and the buffer used up, means truncation.
        if (inLen == 0 && produced == 0 && atEnd && inPos == inSize) throw std::runtime_error("LZMA stream is truncated");
    }
    writer.Commit();
}

}  // namespace AppFramework

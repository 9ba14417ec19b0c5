/*
 * Turns PNG and JPEG bytes into RGB or RGBA rows and back. Decode picks the codec by signature:
 * PNG runs through libpng's simplified png_image calls, which report failure by return value,
 * while JPEG goes through the DecodeJpegInto and EncodeJpegInto helpers, whose libjpeg errors
 * arrive by longjmp. Those helpers hand back false and a message, and the public methods turn that
 * into an Error with a "JPEG: " prefix. Size limits are tested as soon as the header is known,
 * before the pixel buffer is sized.
 */
#include "platform/engine/assets/ImageCodec.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

namespace engine {

namespace {

// libjpeg reports errors through a callback that must not return. We jump back to the
// calling function, which only holds trivially destructible locals between setjmp and the
// jump; the C++ buffers live in its caller.
struct JpegErrors {
    // Must stay the first member: libjpeg stores a pointer to it, and the callbacks cast that
    // pointer back to the whole JpegErrors.
    jpeg_error_mgr manager;
    // Has to be filled by setjmp before the first libjpeg call that can fail, because OnJpegError
    // jumps to it unconditionally.
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    int warnings;
};

// Replaces libjpeg's default handler, which would end the process. The text is formatted before
// the jump, while the codec state it is built from still exists.
void OnJpegError(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Corrupt-data warnings (a truncated file, bad Huffman codes) count as failures: the decoder
// would otherwise hand back a partly grey picture without a word.
void OnJpegMessage(j_common_ptr info, int level) {
    // libjpeg passes -1 for a warning and 0 or more for trace output, so only warnings get past
    // this line.
    if (level >= 0) return;
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    // Keeps the text of the first warning, since later ones tend to follow from it, but counts
    // them all. A fatal error afterwards overwrites the text.
    if (errors->warnings++ == 0) (*info->err->format_message)(info, errors->message);
}

void InitErrors(JpegErrors& errors) {
    // Fills in every callback, so the two overrides have to come after it.
    jpeg_std_error(&errors.manager);
    errors.manager.error_exit = OnJpegError;
    errors.manager.emit_message = OnJpegMessage;
    errors.message[0] = '\0';
    errors.warnings = 0;
}

// Returns false with `message` set on failure.
bool DecodeJpegInto(const std::uint8_t* data, std::size_t size, ImageCodec::Image* out, char* message,
                    std::size_t messageSize) {
    jpeg_decompress_struct info;
    // Zeroed so that jpeg_destroy_decompress finds no memory manager to release if creation itself
    // fails.
    std::memset(&info, 0, sizeof info);
    JpegErrors errors;
    InitErrors(errors);
    // Set before jpeg_create_decompress, which already reports its own errors through this pointer
    // and keeps it while resetting the rest.
    info.err = &errors.manager;
    // setjmp returns 0 on the direct call and 1 when OnJpegError jumps back, so this block is the
    // shared exit for every fatal libjpeg error below.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        std::snprintf(message, messageSize, "%s", errors.message);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // Takes effect only between reading the header, which sets a default, and starting
    // decompression. Grey and YCbCr files then both come out as three bytes per pixel.
    info.out_color_space = JCS_RGB;
    // Same limits as CheckSize, reported through the message instead: a throw from here would skip
    // jpeg_destroy_decompress.
    std::int64_t width = info.image_width, height = info.image_height;
    if (width < 1 || height < 1 || width > ImageCodec::maxDimension || height > ImageCodec::maxDimension ||
        width * height > ImageCodec::maxPixels) {
        jpeg_destroy_decompress(&info);
        std::snprintf(message, messageSize, "image of %lldx%lld pixels is past the size limit",
                      static_cast<long long>(width), static_cast<long long>(height));
        return false;
    }
    jpeg_start_decompress(&info);
    if (info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        std::snprintf(message, messageSize, "unsupported JPEG colour layout");
        return false;
    }
    out->width = static_cast<int>(info.output_width);
    out->height = static_cast<int>(info.output_height);
    out->channels = 3;
    out->pixels.resize(static_cast<std::size_t>(out->width) * out->height * 3);
    while (info.output_scanline < info.output_height) {
        // The row address follows libjpeg's own line counter, which each read advances. In a
        // picture 100 pixels wide, row 2 starts at byte 2 * 100 * 3 = 600.
        JSAMPROW row = out->pixels.data() + static_cast<std::size_t>(info.output_scanline) * out->width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    // Tested only after the whole picture is read, because a truncated file still decodes to the
    // end with filler and leaves nothing but a warning behind.
    if (errors.warnings > 0) {
        std::snprintf(message, messageSize, "%s", errors.message);
        return false;
    }
    return true;
}

bool EncodeJpegInto(const std::uint8_t* pixels, int width, int height, int channels, int quality,
                    unsigned char** buffer, unsigned long* size, char* message, std::size_t messageSize) {
    jpeg_compress_struct info;
    std::memset(&info, 0, sizeof info);
    JpegErrors errors;
    InitErrors(errors);
    info.err = &errors.manager;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        std::snprintf(message, messageSize, "%s", errors.message);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = channels;
    // The four-channel layout is a libjpeg-turbo extension that reads RGBA rows directly and
    // ignores the fourth byte, so no RGB copy is needed.
    info.in_color_space = channels == 4 ? JCS_EXT_RGBA : JCS_RGB;
    // Derives its settings from in_color_space, which must therefore be set already, and resets
    // the quality, which must therefore be set afterwards.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg's row type is not const, though the compressor only reads from the rows.
        auto row = const_cast<JSAMPROW>(pixels + static_cast<std::size_t>(info.next_scanline) * width * channels);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

void CheckChannels(int channels) {
    if (channels != 3 && channels != 4) throw std::invalid_argument("ImageCodec: channels must be 3 or 4");
}

}  // namespace

// The sides are tested before the product, so the product never exceeds 2^28. The pixel limit is
// the tighter one for large squares: 8192x8192 is exactly 2^26 and passes, while 16384x16384 is
// refused despite legal sides.
void ImageCodec::CheckSize(std::int64_t width, std::int64_t height) {
    if (width < 1 || height < 1 || width > maxDimension || height > maxDimension || width * height > maxPixels)
        throw Error("image of " + std::to_string(width) + "x" + std::to_string(height) +
                    " pixels is past the size limit");
}

// The length is tested first so that short or empty input is never read past its end.
bool ImageCodec::IsPng(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return bytes.size() >= 8 && std::memcmp(bytes.data(), signature, 8) == 0;
}

bool ImageCodec::IsJpeg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

ImageCodec::Image ImageCodec::Decode(std::span<const std::uint8_t> bytes) {
    Image result;
    if (IsPng(bytes)) {
        png_image image;
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
            std::string message = image.message;
            png_image_free(&image);
            throw Error("PNG: " + message);
        }
        // png_image_begin_read_from_memory has allocated read state by now, so it is released
        // before the error goes on with its prefix.
        try {
            CheckSize(image.width, image.height);
        } catch (const Error& error) {
            png_image_free(&image);
            throw Error(std::string("PNG: ") + error.what());
        }
        const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
        // Writing the format asks libpng to convert: grey and palette pictures expand to RGB or
        // RGBA, and 16-bit samples shrink to 8. PNG_IMAGE_SIZE depends on it, so the buffer is
        // sized afterwards; 10x10 with alpha takes 400 bytes.
        image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
        result.width = static_cast<int>(image.width);
        result.height = static_cast<int>(image.height);
        result.channels = alpha ? 4 : 3;
        result.pixels.resize(PNG_IMAGE_SIZE(image));
        if (!png_image_finish_read(&image, nullptr, result.pixels.data(), 0, nullptr)) {
            std::string message = image.message;
            png_image_free(&image);
            throw Error("PNG: " + message);
        }
        png_image_free(&image);
        return result;
    }
    if (IsJpeg(bytes)) {
        char message[JMSG_LENGTH_MAX + 64];
        if (!DecodeJpegInto(bytes.data(), bytes.size(), &result, message, sizeof message))
            throw Error(std::string("JPEG: ") + message);
        return result;
    }
    throw Error("not a PNG or JPEG image");
}

std::vector<std::uint8_t> ImageCodec::EncodePng(const std::uint8_t* pixels, int width, int height, int channels) {
    CheckChannels(channels);
    CheckSize(width, height);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // With a null buffer this call only works out the size; the second one writes. A row stride of
    // 0 means tightly packed rows, top row first.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, nullptr))
        throw Error(std::string("PNG: ") + image.message);
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels, 0, nullptr))
        throw Error(std::string("PNG: ") + image.message);
    // The second call sets size to the bytes it wrote, so the vector is cut to that.
    out.resize(size);
    return out;
}

std::vector<std::uint8_t> ImageCodec::EncodeJpeg(const std::uint8_t* pixels, int width, int height, int channels,
                                                 int quality) {
    CheckChannels(channels);
    CheckSize(width, height);
    quality = quality < 1 ? 1 : (quality > 100 ? 100 : quality);
    // A null buffer makes jpeg_mem_dest allocate its own output. After a successful finish, buffer
    // and size describe the complete file, which is copied into the vector.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    char message[JMSG_LENGTH_MAX + 64];
    const bool ok = EncodeJpegInto(pixels, width, height, channels, quality, &buffer, &size, message, sizeof message);
    std::vector<std::uint8_t> out;
    if (ok) out.assign(buffer, buffer + size);
    std::free(buffer);
    if (!ok) throw Error(std::string("JPEG: ") + message);
    return out;
}

}  // namespace engine

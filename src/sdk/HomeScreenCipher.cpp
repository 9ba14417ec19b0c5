// The scripts' text cipher: AES-256-CBC with PKCS#7 padding under a key built from the key text,
// a fresh random IV ahead of the cipher text, the whole in Base64.
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <memory>
#include <stdexcept>

#include "src/AppFramework/Util.h"
#include "src/sdk/HomeScreen.h"

namespace MySdk {

namespace {

using AppFramework::Util;
using Bytes = Util::Bytes;

constexpr std::size_t kIvSize = 16;

struct CipherFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// The first 32 UTF-8 bytes of the key text, zero-filled; a character cut at byte 32 keeps its
// leading bytes.
std::array<unsigned char, 32> KeyOf(const std::string& keyText) {
    std::array<unsigned char, 32> key{};
    const Bytes bytes = Util::UTF8GetBytes(keyText);
    for (std::size_t i = 0; i < bytes.size() && i < key.size(); ++i) key[i] = bytes[i];
    return key;
}

// One pass of the cipher over input; false when the final block does not verify.
bool Run(bool encrypt, const std::string& keyText, const unsigned char* iv, const unsigned char* input, std::size_t size,
         Bytes& out, const char* where) {
    const auto key = KeyOf(keyText);
    std::unique_ptr<EVP_CIPHER_CTX, CipherFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv, encrypt ? 1 : 0) != 1) {
        throw std::runtime_error(std::string(where) + ": the cipher could not be set up");
    }
    const std::size_t start = out.size();
    out.resize(start + size + kIvSize);
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data() + start, &written, input, static_cast<int>(size)) != 1) {
        throw std::runtime_error(std::string(where) + ": the cipher failed");
    }
    int last = 0;
    const bool ok = EVP_CipherFinal_ex(ctx.get(), out.data() + start + written, &last) == 1;
    out.resize(start + static_cast<std::size_t>(written) + static_cast<std::size_t>(ok ? last : 0));
    return ok;
}

}  // namespace

std::string HomeScreen::Encrypt(const std::string& plainText, const std::string& keyText) {
    Bytes out(kIvSize);
    // Never a fixed or zero IV: without random bytes there is no encryption.
    if (RAND_bytes(out.data(), static_cast<int>(kIvSize)) != 1) {
        throw std::runtime_error("HomeScreen.Encrypt: no random bytes for the IV");
    }
    const Bytes plain = Util::UTF8GetBytes(plainText);
    const Bytes iv(out.begin(), out.end());
    if (!Run(true, keyText, iv.data(), plain.data(), plain.size(), out, "HomeScreen.Encrypt")) {
        throw std::runtime_error("HomeScreen.Encrypt: the cipher failed");
    }
    return Util::LuaByteBuffer2Base64String(out);
}

std::string HomeScreen::Decrypt(const std::string& cipherText, const std::string& keyText) {
    const char* where = "HomeScreen.Decrypt";
    Bytes data;
    try {
        data = Util::Base64String2LuaByteBuffer(cipherText).buffer;
    } catch (const std::invalid_argument&) {
        throw std::invalid_argument(std::string(where) + ": the cipher text is not valid Base64");
    }
    // An IV alone holds no padded block, so it cannot be a cipher text either.
    if (data.size() <= kIvSize) {
        throw std::invalid_argument(std::string(where) + ": the cipher text is shorter than an IV and one block");
    }
    Bytes plain;
    if (!Run(false, keyText, data.data(), data.data() + kIvSize, data.size() - kIvSize, plain, where)) {
        throw std::invalid_argument(std::string(where) + ": the padding does not verify (wrong key or damaged text)");
    }
    std::size_t skip = 0;
    if (plain.size() >= 3 && plain[0] == 0xEF && plain[1] == 0xBB && plain[2] == 0xBF) skip = 3;
    return Util::UTF8GetString(components::ByteView(plain.data() + skip, plain.size() - skip));
}

}  // namespace MySdk

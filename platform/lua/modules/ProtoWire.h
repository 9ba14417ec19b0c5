#pragma once

// Protobuf wire-format primitives shared by the "pb" and "protobuf.c" modules: a growable output buffer and a
// bounds-checked reader. Both modules encode and decode straight between Lua values and these bytes.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

namespace lua::wire {

enum WireType : int { Varint = 0, Fixed64 = 1, Bytes = 2, GroupStart = 3, GroupEnd = 4, Fixed32 = 5 };

inline std::uint64_t MakeTag(std::uint32_t number, int wire) {
  return (static_cast<std::uint64_t>(number) << 3) | static_cast<unsigned>(wire);
}
inline std::uint32_t ZigZag32(std::int32_t v) {
  return (static_cast<std::uint32_t>(v) << 1) ^ static_cast<std::uint32_t>(v >> 31);
}
inline std::uint64_t ZigZag64(std::int64_t v) {
  return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
inline std::int32_t UnZigZag32(std::uint32_t v) {
  return static_cast<std::int32_t>((v >> 1) ^ (0u - (v & 1)));
}
inline std::int64_t UnZigZag64(std::uint64_t v) {
  return static_cast<std::int64_t>((v >> 1) ^ (0ull - (v & 1)));
}
inline int VarintSize(std::uint64_t v) {
  int n = 1;
  while (v >= 0x80) {
    v >>= 7;
    ++n;
  }
  return n;
}
inline std::uint32_t FloatBits(float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, 4);
  return bits;
}
inline std::uint64_t DoubleBits(double d) {
  std::uint64_t bits;
  std::memcpy(&bits, &d, 8);
  return bits;
}
inline float BitsFloat(std::uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}
inline double BitsDouble(std::uint64_t bits) {
  double d;
  std::memcpy(&d, &bits, 8);
  return d;
}

// Bytes being written. Plain storage rather than std::string: encoding is a tight loop of small appends.
class Buffer {
 public:
  Buffer() = default;
  ~Buffer() { std::free(data_); }
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;

  char* Data() { return data_; }
  const char* Data() const { return data_; }
  std::size_t Size() const { return size_; }
  std::string_view View() const { return {data_, size_}; }
  void Clear() { size_ = 0; }
  void Release() {
    std::free(data_);
    data_ = nullptr;
    size_ = capacity_ = 0;
  }
  void Truncate(std::size_t size) { size_ = size; }

  void Reserve(std::size_t more) {
    if (capacity_ - size_ >= more) return;
    std::size_t capacity = capacity_ < 64 ? 64 : capacity_;
    while (capacity - size_ < more) capacity *= 2;
    void* grown = std::realloc(data_, capacity);
    if (grown == nullptr) throw std::bad_alloc();
    data_ = static_cast<char*>(grown);
    capacity_ = capacity;
  }
  void PutByte(unsigned char b) {
    Reserve(1);
    data_[size_++] = static_cast<char>(b);
  }
  void PutVarint(std::uint64_t v) {
    Reserve(10);
    while (v >= 0x80) {
      data_[size_++] = static_cast<char>(v | 0x80);
      v >>= 7;
    }
    data_[size_++] = static_cast<char>(v);
  }
  void PutFixed32(std::uint32_t v) {
    Reserve(4);
    for (int i = 0; i < 4; ++i) data_[size_++] = static_cast<char>(v >> (8 * i));
  }
  void PutFixed64(std::uint64_t v) {
    Reserve(8);
    for (int i = 0; i < 8; ++i) data_[size_++] = static_cast<char>(v >> (8 * i));
  }
  void PutBytes(const void* bytes, std::size_t length) {
    if (length == 0) return;
    Reserve(length);
    std::memcpy(data_ + size_, bytes, length);
    size_ += length;
  }
  void PutTag(std::uint32_t number, int wire) { PutVarint(MakeTag(number, wire)); }
  void PutLengthDelimited(const void* bytes, std::size_t length) {
    PutVarint(length);
    PutBytes(bytes, length);
  }

  // A length prefix written before its content: BeginLength leaves room for one byte, EndLength writes the
  // length of everything appended since and moves the content when the length needs more bytes.
  std::size_t BeginLength() {
    PutByte(0);
    return size_;
  }
  void EndLength(std::size_t mark) { InsertVarint(mark - 1, size_ - mark, 1); }

  // Writes varint `value` at `at`, replacing `replaced` bytes there.
  void InsertVarint(std::size_t at, std::uint64_t value, std::size_t replaced = 0) {
    const std::size_t need = static_cast<std::size_t>(VarintSize(value));
    if (need != replaced) {
      if (need > replaced) Reserve(need - replaced);
      std::memmove(data_ + at + need, data_ + at + replaced, size_ - at - replaced);
      size_ = size_ + need - replaced;
    }
    char* p = data_ + at;
    while (value >= 0x80) {
      *p++ = static_cast<char>(value | 0x80);
      value >>= 7;
    }
    *p = static_cast<char>(value);
  }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// Reads one view of bytes. Offsets are counted from `base`, the start of the whole input, so that nested
// readers report positions in the data the caller gave.
struct Reader {
  const unsigned char* p;
  const unsigned char* end;
  const unsigned char* base;

  Reader(const char* data, std::size_t size)
      : p(reinterpret_cast<const unsigned char*>(data)), end(p + size), base(p) {}
  Reader(const unsigned char* from, const unsigned char* to, const unsigned char* origin)
      : p(from), end(to), base(origin) {}

  bool AtEnd() const { return p >= end; }
  std::size_t Left() const { return static_cast<std::size_t>(end - p); }
  // 1-based position of the next byte in the whole input.
  std::size_t Position() const { return static_cast<std::size_t>(p - base) + 1; }

  bool ReadVarint(std::uint64_t& value) {
    if (p < end && *p < 0x80) {
      value = *p++;
      return true;
    }
    std::uint64_t result = 0;
    const unsigned char* q = p;
    for (int shift = 0; shift < 70 && q < end; shift += 7) {
      const unsigned char byte = *q++;
      result |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
      if (byte < 0x80) {
        value = result;
        p = q;
        return true;
      }
    }
    return false;
  }
  bool ReadFixed32(std::uint32_t& value) {
    if (Left() < 4) return false;
    value = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
            static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    p += 4;
    return true;
  }
  bool ReadFixed64(std::uint64_t& value) {
    if (Left() < 8) return false;
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    value = v;
    p += 8;
    return true;
  }
  // A length prefix and that many bytes; false when either runs past the end.
  bool ReadBytes(Reader& inner) {
    const unsigned char* start = p;
    std::uint64_t length;
    if (!ReadVarint(length) || length > Left()) {
      p = start;
      return false;
    }
    inner = Reader(p, p + length, base);
    p += length;
    return true;
  }
  // Skips a value of the given wire type (for a group start, up to its matching end). False, with the
  // position unchanged, when the value cannot be skipped.
  bool Skip(int wire, std::uint32_t number, int depth = 0) {
    const unsigned char* start = p;
    bool ok = true;
    switch (wire) {
      case Varint: {
        std::uint64_t v;
        ok = ReadVarint(v);
        break;
      }
      case Fixed64:
        ok = Left() >= 8;
        if (ok) p += 8;
        break;
      case Fixed32:
        ok = Left() >= 4;
        if (ok) p += 4;
        break;
      case Bytes: {
        Reader inner(nullptr, nullptr, nullptr);
        ok = ReadBytes(inner);
        break;
      }
      case GroupStart:
        ok = depth < 100 && SkipGroup(number, depth + 1);
        break;
      default:
        ok = false;
    }
    if (!ok) p = start;
    return ok;
  }

 private:
  bool SkipGroup(std::uint32_t number, int depth) {
    for (;;) {
      std::uint64_t tag;
      if (!ReadVarint(tag)) return false;
      const int wire = static_cast<int>(tag & 7);
      if (wire == GroupEnd) return (tag >> 3) == number;
      if (!Skip(wire, static_cast<std::uint32_t>(tag >> 3), depth)) return false;
    }
  }
};

}  // namespace lua::wire

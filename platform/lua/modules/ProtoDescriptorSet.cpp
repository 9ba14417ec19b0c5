/*
 * Reads a serialized set of file descriptors directly from its wire records into plain structs.
 * Parser::Each loops over the records of one message and offers each to a handler; File, Message,
 * Field and Enum supply handlers and descend through Sub, so the call tree follows the nesting of
 * the data. All of them share the result object, whose failed flag ends every enclosing loop.
 * ReadDescriptorSet returns whatever was read up to that point, so failed, truncated and stop have
 * to be looked at together with the files.
 */
#include "platform/lua/modules/ProtoDescriptorSet.h"

#include "platform/lua/modules/ProtoWire.h"

namespace lua::proto {

namespace {

using wire::Reader;

// Field numbers of descriptor.proto.
namespace set {
constexpr std::uint32_t file = 1;
}
namespace file {
constexpr std::uint32_t name = 1, package = 2, dependency = 3, messageType = 4, enumType = 5, extension = 7,
                        syntax = 12;
}
namespace message {
constexpr std::uint32_t name = 1, field = 2, nestedType = 3, enumType = 4, extension = 6, options = 7,
                        oneofDecl = 8;
}
namespace field {
constexpr std::uint32_t name = 1, extendee = 2, number = 3, label = 4, type = 5, typeName = 6, defaultValue = 7,
                        options = 8, oneofIndex = 9;
}
// These numbers count inside the options messages, so this 7 is unrelated to message::options,
// which is 7 as well.
constexpr std::uint32_t messageOptionsMapEntry = 7;
constexpr std::uint32_t fieldOptionsPacked = 2;
constexpr std::uint32_t oneofName = 1;
constexpr std::uint32_t enumName = 1, enumValue = 2;
constexpr std::uint32_t valueName = 1, valueNumber = 2;

// Reads a message: calls `onField(number, wire, reader, valuePosition)` for every record, which consumes the
// value and returns true, or returns false to have it skipped. A record whose value cannot be read fails the
// whole set; an incomplete tag ends this message.
class Parser {
 public:
  explicit Parser(DescriptorSet& out) : out_(out) {}

  template <class OnField>
  bool Each(Reader& r, OnField&& onField, bool top = false) {
    while (!r.AtEnd()) {
      const std::size_t tagPosition = r.Position();
      std::uint64_t tag = 0;
      // The tag holds the field number above three bits of wire type: 10 means field 1 with wire
      // type 2. An incomplete tag returns true, so what was read is kept and only truncated tells
      // of it.
      if (!r.ReadVarint(tag)) {
        out_.truncated = true;
        if (top) out_.stop = tagPosition;
        return true;
      }
      const auto number = static_cast<std::uint32_t>(tag >> 3);
      const int wireType = static_cast<int>(tag & 7);
      const std::size_t valuePosition = r.Position();
      if (!onField(number, wireType, r, valuePosition)) {
        if (!r.Skip(wireType, number)) return Fail(valuePosition);
      }
      // Handlers return true even when a nested read failed, so the failure is noticed here.
      // Leaving now also keeps the end of the loop from overwriting the recorded stop.
      if (out_.failed) return false;
    }
    if (top) out_.stop = r.Position();
    return true;
  }

  // Only the first failure sets stop. The result is false so that callers can return it directly.
  bool Fail(std::size_t position) {
    if (!out_.failed) {
      out_.failed = true;
      out_.stop = position;
    }
    return false;
  }

  // Readers of one value; false has recorded the failure.
  bool Text(Reader& r, std::size_t position, std::string& value) {
    Reader inner(nullptr, nullptr, nullptr);
    if (!r.ReadBytes(inner)) return Fail(position);
    // The bytes are copied, so the result does not depend on the input buffer. When a singular
    // string occurs twice, the last one wins, as protobuf prescribes.
    value.assign(reinterpret_cast<const char*>(inner.p), inner.Left());
    return true;
  }
  bool Int(Reader& r, std::size_t position, std::int64_t& value) {
    std::uint64_t raw;
    if (!r.ReadVarint(raw)) return Fail(position);
    // Negative numbers are sent as 64-bit two's complement: -1 arrives as 2^64 - 1, and the cast
    // restores it.
    value = static_cast<std::int64_t>(raw);
    return true;
  }
  template <class OnField>
  bool Sub(Reader& r, std::size_t position, OnField&& onField) {
    Reader inner(nullptr, nullptr, nullptr);
    if (!r.ReadBytes(inner)) return Fail(position);
    return Each(inner, onField);
  }

  bool Enum(Reader& r, std::size_t position, EnumDef& def) {
    return Sub(r, position, [&](std::uint32_t n, int w, Reader& in, std::size_t at) {
      // `|| true` reports the value as consumed even if reading failed; on false, Each would try
      // to skip it a second time. A known number with another wire type is skipped like an unknown
      // field.
      if (n == enumName && w == wire::Bytes) return Text(in, at, def.name) || true;
      if (n == enumValue && w == wire::Bytes) {
        EnumValueDef& value = def.values.emplace_back();
        Sub(in, at, [&](std::uint32_t vn, int vw, Reader& vin, std::size_t vat) {
          if (vn == valueName && vw == wire::Bytes) return Text(vin, vat, value.name) || true;
          if (vn == valueNumber && vw == wire::Varint) {
            std::int64_t number = 0;
            Int(vin, vat, number);
            value.number = static_cast<std::int32_t>(number);
            return true;
          }
          return false;
        });
        return true;
      }
      return false;
    });
  }

  // Serves message fields and extensions alike, since both have the same descriptor form.
  bool Field(Reader& r, std::size_t position, FieldDef& def) {
    def.position = position;
    return Sub(r, position, [&](std::uint32_t n, int w, Reader& in, std::size_t at) {
      std::int64_t number = 0;
      if (w == wire::Bytes) {
        switch (n) {
          case field::name:
            return Text(in, at, def.name) || true;
          case field::extendee:
            return Text(in, at, def.extendee) || true;
          case field::typeName:
            // The flag tells an empty name from an absent one; hasDefault does the same for an
            // empty default.
            def.hasTypeName = true;
            return Text(in, at, def.typeName) || true;
          case field::defaultValue:
            def.hasDefault = true;
            return Text(in, at, def.defaultValue) || true;
          case field::options:
            Sub(in, at, [&](std::uint32_t on, int ow, Reader& oin, std::size_t oat) {
              if (on != fieldOptionsPacked || ow != wire::Varint) return false;
              Int(oin, oat, number);
              // Assigned only when the option is present; otherwise packed keeps the value
              // FieldDef starts with.
              def.packed = number != 0 ? 1 : 0;
              return true;
            });
            return true;
          default:
            return false;
        }
      }
      if (w != wire::Varint) return false;
      switch (n) {
        case field::number:
          Int(in, at, number);
          def.number = static_cast<std::int32_t>(number);
          return true;
        case field::label:
          Int(in, at, number);
          def.label = static_cast<int>(number);
          return true;
        case field::type:
          Int(in, at, number);
          def.type = static_cast<int>(number);
          return true;
        case field::oneofIndex:
          Int(in, at, number);
          // Index 0 is a valid oneof, so membership needs its own flag.
          def.hasOneof = true;
          def.oneofIndex = static_cast<std::int32_t>(number);
          return true;
        default:
          return false;
      }
    });
  }

  bool Message(Reader& r, std::size_t position, MessageDef& def) {
    // Nesting is bounded so that a crafted set cannot exhaust the C stack.
    if (nesting_ >= maxNesting) return Fail(position);
    // Counts the Message calls in progress: the 100th nested level is read, the 101st fails. The
    // decrement below runs on failure too, so sibling messages do not add up.
    ++nesting_;
    const bool ok = Sub(r, position, [&](std::uint32_t n, int w, Reader& in, std::size_t at) {
      if (w != wire::Bytes) return false;
      switch (n) {
        case message::name:
          return Text(in, at, def.name) || true;
        case message::field:
          return Field(in, at, def.fields.emplace_back()) || true;
        case message::extension:
          return Field(in, at, def.extensions.emplace_back()) || true;
        case message::nestedType:
          return Message(in, at, def.nested.emplace_back()) || true;
        case message::enumType:
          return Enum(in, at, def.enums.emplace_back()) || true;
        case message::options:
          Sub(in, at, [&](std::uint32_t on, int ow, Reader& oin, std::size_t oat) {
            if (on != messageOptionsMapEntry || ow != wire::Varint) return false;
            std::int64_t flag = 0;
            Int(oin, oat, flag);
            // Set on the nested entry type that protobuf generates for a map field.
            def.mapEntry = flag != 0;
            return true;
          });
          return true;
        case message::oneofDecl: {
          // The entry is added before its name is read, so positions in this list match the
          // oneofIndex values of the fields even if a name is missing.
          std::string& name = def.oneofs.emplace_back();
          Sub(in, at, [&](std::uint32_t on, int ow, Reader& oin, std::size_t oat) {
            if (on != oneofName || ow != wire::Bytes) return false;
            return Text(oin, oat, name) || true;
          });
          return true;
        }
        default:
          return false;
      }
    });
    --nesting_;
    return ok;
  }

  // Only the listed records are kept; others, such as services and file options, are skipped.
  bool File(Reader& r, std::size_t position, FileDef& def) {
    return Sub(r, position, [&](std::uint32_t n, int w, Reader& in, std::size_t at) {
      if (w != wire::Bytes) return false;
      switch (n) {
        case file::name:
          return Text(in, at, def.name) || true;
        case file::package:
          return Text(in, at, def.package) || true;
        case file::dependency:
          return Text(in, at, def.dependencies.emplace_back()) || true;
        case file::syntax:
          return Text(in, at, def.syntax) || true;
        case file::messageType:
          return Message(in, at, def.messages.emplace_back()) || true;
        case file::enumType:
          return Enum(in, at, def.enums.emplace_back()) || true;
        case file::extension:
          return Field(in, at, def.extensions.emplace_back()) || true;
        default:
          return false;
      }
    });
  }

 private:
  static constexpr int maxNesting = 100;
  DescriptorSet& out_;
  int nesting_ = 0;
};

}  // namespace

DescriptorSet ReadDescriptorSet(std::string_view data) {
  DescriptorSet out;
  Parser parser(out);
  Reader r(data.data(), data.size());
  // Only this outermost loop passes true for `top`, so without a failure stop is the end of the
  // input or the start of an incomplete tag. Empty input yields no files.
  parser.Each(
      r,
      [&](std::uint32_t n, int w, Reader& in, std::size_t at) {
        if (n != set::file || w != wire::Bytes) return false;
        parser.File(in, at, out.files.emplace_back());
        return true;
      },
      true);
  return out;
}

}  // namespace lua::proto

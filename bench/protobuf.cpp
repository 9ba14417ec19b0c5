// "pb" and "protobuf.c" against protoc's generated C++ for the same message, in the same run: a 20-field
// message (ints, strings, a nested message, a packed repeated int32, a repeated nested message) encoded
// 100,000 times and decoded 100,000 times by each. "protobuf.c" runs under tests/lua/proto/protobuf_runtime.lua,
// the fixture that calls it the way the Lua half games ship with it does; its decode leaves sub-messages
// lazy, as that half does, so it is also timed with every sub-message expanded.
//
// Prints the median time per encode and per decode over several runs, and each one's ratio to the C++.

#include "platform/lua/modules/NativeModules.h"
#include "protobuf_sample.pb.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kCount = 100000;
constexpr int kRuns = 7;

// The sample, as a Lua table; FillSample below sets the same values.
const char* const kSampleTable = R"lua(
  return {
    id = 1234567, time = 1700000000123, flags = 61680, delta = -321, name = "Ser Wanderer of the North",
    title = "Keeper of the Eastern Gate", note = "owes a favour",
    active = true, ratio = 0.625, speed = 3.5, level = 87, exp = 4480123, gold = 98765432101, vip = 7,
    guild = "Night Watch", pos = {x = 1024, y = -2048, label = "camp"},
    scores = {10, 250, 3000, 40000, 5, 60, 700, 8000, 90000, 1},
    path = {{x = 1, y = 2, label = "a"}, {x = 300, y = -400, label = "bridge"}, {x = 50000, y = 60000, label = "keep"},
            {x = -7, y = 8, label = "well"}},
    rank = 12, motto = "Winter is long, road longer",
  }
)lua";

void FillSample(bench::Sample& s) {
  s.set_id(1234567);
  s.set_time(1700000000123);
  s.set_flags(61680);
  s.set_delta(-321);
  s.set_name("Ser Wanderer of the North");
  s.set_title("Keeper of the Eastern Gate");
  s.set_note("owes a favour");
  s.set_active(true);
  s.set_ratio(0.625);
  s.set_speed(3.5f);
  s.set_level(87);
  s.set_exp(4480123);
  s.set_gold(98765432101);
  s.set_vip(7);
  s.set_guild("Night Watch");
  s.mutable_pos()->set_x(1024);
  s.mutable_pos()->set_y(-2048);
  s.mutable_pos()->set_label("camp");
  for (int v : {10, 250, 3000, 40000, 5, 60, 700, 8000, 90000, 1}) s.add_scores(v);
  struct P {
    int x, y;
    const char* label;
  };
  for (const P& p : {P{1, 2, "a"}, P{300, -400, "bridge"}, P{50000, 60000, "keep"}, P{-7, 8, "well"}}) {
    bench::Point* point = s.add_path();
    point->set_x(p.x);
    point->set_y(p.y);
    point->set_label(p.label);
  }
  s.set_rank(12);
  s.set_motto("Winter is long, road longer");
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    std::exit(1);
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Microseconds per iteration of `body(kCount)`, the median of kRuns runs.
double Time(const std::function<void(int)>& body) {
  std::vector<double> runs;
  body(kCount / 10);  // warm up (and let the JIT compile the Lua loops)
  for (int run = 0; run < kRuns; ++run) {
    const auto start = std::chrono::steady_clock::now();
    body(kCount);
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    runs.push_back(took.count() / kCount);
  }
  return Median(runs);
}

class Lua {
 public:
  Lua() : L(luaL_newstate()) {
    luaL_openlibs(L);
    lua::PreloadNativeModules(L);
  }
  ~Lua() { lua_close(L); }
  Lua(const Lua&) = delete;
  Lua& operator=(const Lua&) = delete;

  void Run(const std::string& code) {
    if (luaL_loadbuffer(L, code.data(), code.size(), "=bench") != 0 || lua_pcall(L, 0, 0, 0) != 0) Fail();
  }
  void SetString(const char* name, const std::string& value) {
    lua_pushlstring(L, value.data(), value.size());
    lua_setglobal(L, name);
  }
  std::string GetString(const char* name) {
    lua_getglobal(L, name);
    std::size_t length = 0;
    const char* text = lua_tolstring(L, -1, &length);
    std::string value = text != nullptr ? std::string(text, length) : std::string();
    lua_pop(L, 1);
    return value;
  }
  // Calls the global function `name` with the count.
  void Call(const char* name, int count) {
    lua_getglobal(L, name);
    lua_pushnumber(L, count);
    if (lua_pcall(L, 1, 0, 0) != 0) Fail();
  }
  std::function<void(int)> Loop(const char* name) {
    return [this, name](int count) {
      Run("collectgarbage()");
      Call(name, count);
    };
  }

 private:
  [[noreturn]] void Fail() {
    std::fprintf(stderr, "Lua error: %s\n", lua_tostring(L, -1));
    std::exit(1);
  }
  lua_State* L;
};

// The bytes each side wrote must hold the same message as the C++ one.
void CheckSame(const char* who, const std::string& bytes, const bench::Sample& expected) {
  bench::Sample parsed;
  if (!parsed.ParseFromString(bytes) || parsed.SerializeAsString() != expected.SerializeAsString()) {
    std::fprintf(stderr, "%s encoded another message\n", who);
    std::exit(1);
  }
}

void PrintRow(const char* label, double encode, double decode, double cppEncode, double cppDecode) {
  std::printf("%-34s %8.3f us %6.2fx %9.3f us %6.2fx\n", label, encode, encode / cppEncode, decode, decode / cppDecode);
}

}  // namespace

int main() {
  bench::Sample sample;
  FillSample(sample);
  const std::string bytes = sample.SerializeAsString();
  const std::string descriptorSet = ReadFile(GAMEHOST_BENCH_PROTO_DESC);

  std::string out;
  const double cppEncode = Time([&](int count) {
    for (int i = 0; i < count; ++i) sample.SerializeToString(&out);
  });
  bench::Sample parsed;
  const double cppDecode = Time([&](int count) {
    for (int i = 0; i < count; ++i) parsed.ParseFromString(bytes);
  });

  Lua pb;
  pb.SetString("set", descriptorSet);
  pb.SetString("bytes", bytes);
  pb.Run(std::string("sample = (function() ") + kSampleTable + " end)()");
  pb.Run(R"lua(
    local pb = require "pb"
    assert(pb.load(set))
    local encode, decode = pb.encode, pb.decode
    function encode_loop(n) local s for _ = 1, n do s = encode("bench.Sample", sample) end written = s end
    function decode_loop(n) local t for _ = 1, n do t = decode("bench.Sample", bytes) end decoded = t end
    encode_loop(1)
  )lua");
  CheckSame("pb", pb.GetString("written"), sample);
  const double pbEncode = Time(pb.Loop("encode_loop"));
  const double pbDecode = Time(pb.Loop("decode_loop"));

  Lua runtime;
  runtime.SetString("set", descriptorSet);
  runtime.SetString("bytes", bytes);
  runtime.SetString("runtime", std::string(GAMEHOST_SOURCE_DIR) + "/tests/lua/proto/protobuf_runtime.lua");
  runtime.Run(std::string("sample = (function() ") + kSampleTable + " end)()");
  runtime.Run(R"lua(
    local rt = dofile(runtime)
    rt.register(set)
    local encode, decode, extract = rt.encode, rt.decode, rt.extract
    function encode_loop(n) local s for _ = 1, n do s = encode("bench.Sample", sample) end written = s end
    function decode_loop(n) local t for _ = 1, n do t = decode("bench.Sample", bytes) end decoded = t end
    function expand_loop(n) local t for _ = 1, n do t = decode("bench.Sample", bytes) extract(t) end decoded = t end
    encode_loop(1)
  )lua");
  CheckSame("protobuf.c", runtime.GetString("written"), sample);
  const double runtimeEncode = Time(runtime.Loop("encode_loop"));
  const double runtimeDecode = Time(runtime.Loop("decode_loop"));
  const double runtimeExpand = Time(runtime.Loop("expand_loop"));

  std::printf("%d encodes and %d decodes of a %d-field message of %zu bytes; median of %d runs\n", kCount, kCount,
              bench::Sample::descriptor()->field_count(), bytes.size(), kRuns);
  std::printf("%-34s %11s %7s %12s %7s\n", "", "encode", "/ C++", "decode", "/ C++");
  PrintRow("generated C++", cppEncode, cppDecode, cppEncode, cppDecode);
  PrintRow("pb", pbEncode, pbDecode, cppEncode, cppDecode);
  PrintRow("protobuf.c (runtime fixture)", runtimeEncode, runtimeDecode, cppEncode, cppDecode);
  PrintRow("protobuf.c, sub-messages expanded", runtimeEncode, runtimeExpand, cppEncode, cppDecode);
  return 0;
}

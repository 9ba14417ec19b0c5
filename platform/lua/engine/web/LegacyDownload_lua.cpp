#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/web/LegacyDownload.h"
#include "platform/lua/Class.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua::bindings {

void RegisterLegacyDownload(State& state) {
    using engine::LegacyDownload;
    lua::Class<LegacyDownload>(state, "LegacyDownload")
        .Constructor<std::string>()
        .Constructor<std::string, std::vector<std::uint8_t>>()
        .Property("url", &LegacyDownload::url)
        .Property("isDone", &LegacyDownload::isDone)
        .Property("progress", &LegacyDownload::progress)
        .Property("error", &LegacyDownload::error)
        .Property("text", &LegacyDownload::text)
        .Property("bytes", [](const LegacyDownload& d) { return d.bytes(); })
        .Property("responseCode", [](const LegacyDownload& d) { return static_cast<double>(d.responseCode()); })
        .Property("isDisposed", &LegacyDownload::isDisposed)
        .Method("Dispose", &LegacyDownload::Dispose);
}

}  // namespace lua::bindings

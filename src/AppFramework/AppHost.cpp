/*
 * Keeps the one process-wide host that Install sets and Current hands out, and supplies the
 * defaults for hosts that override little. The default random draws share one generator, seeded on
 * first use, with no lock around it.
 */
#include "src/AppFramework/AppHost.h"

#include <random>
#include <stdexcept>

namespace AppFramework {

namespace {
std::shared_ptr<AppHost>& Installed() {
    static std::shared_ptr<AppHost> host;
    return host;
}

std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}
}  // namespace

std::optional<components::Bytes> AppHost::LoadTextResource(const std::string&) const {
    return std::nullopt;
}

int AppHost::RandomRange(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both its ends, hence max - 1: for 0 and 3 it draws 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, max - 1)(Generator());
}

float AppHost::RandomRange(float min, float max) {
    if (max <= min) return min;
    float value = std::uniform_real_distribution<float>(min, max)(Generator());
    return value > max ? max : value;
}

bool AppHost::PlayFullScreenMovie(const std::string&, const engine::Color&) { return false; }

void AppHost::Install(std::shared_ptr<AppHost> host) { Installed() = std::move(host); }

AppHost& AppHost::Current() {
    auto& host = Installed();
    if (!host) throw std::logic_error("AppHost: no application host is installed");
    return *host;
}

bool AppHost::IsInstalled() { return Installed() != nullptr; }

}  // namespace AppFramework

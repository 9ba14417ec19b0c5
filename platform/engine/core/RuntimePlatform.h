#pragma once
// The platform the game believes it runs on. The device profile picks it; the folders,
// package paths and several SDK stand-ins branch on it.
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace engine {

enum class RuntimePlatform {
    Android,
    IPhonePlayer,
    OSXEditor,
    OSXPlayer,
    WindowsEditor,
    WindowsPlayer,
    LinuxEditor,
    LinuxPlayer,
};

namespace detail {
inline constexpr std::array<std::pair<RuntimePlatform, std::string_view>, 8> runtimePlatformNames{{
    {RuntimePlatform::Android, "Android"},
    {RuntimePlatform::IPhonePlayer, "IPhonePlayer"},
    {RuntimePlatform::OSXEditor, "OSXEditor"},
    {RuntimePlatform::OSXPlayer, "OSXPlayer"},
    {RuntimePlatform::WindowsEditor, "WindowsEditor"},
    {RuntimePlatform::WindowsPlayer, "WindowsPlayer"},
    {RuntimePlatform::LinuxEditor, "LinuxEditor"},
    {RuntimePlatform::LinuxPlayer, "LinuxPlayer"},
}};
}  // namespace detail

inline std::string_view ToString(RuntimePlatform platform) {
    for (const auto& [value, name] : detail::runtimePlatformNames)
        if (value == platform) return name;
    return "Unknown";
}

// Accepts the enumerator names; "iOS" is taken as IPhonePlayer because profiles are hand-written.
inline std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view text) {
    if (text == "iOS") return RuntimePlatform::IPhonePlayer;
    for (const auto& [value, name] : detail::runtimePlatformNames)
        if (name == text) return value;
    return std::nullopt;
}

inline bool IsMobile(RuntimePlatform platform) {
    return platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhonePlayer;
}

inline bool IsEditor(RuntimePlatform platform) {
    return platform == RuntimePlatform::OSXEditor || platform == RuntimePlatform::WindowsEditor ||
           platform == RuntimePlatform::LinuxEditor;
}

}  // namespace engine

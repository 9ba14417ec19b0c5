#pragma once
// CPU pixel layouts a Texture2D can hold; the value is the bytes per pixel.
namespace engine {

enum class TextureFormat { RGB24 = 3, RGBA32 = 4 };

}  // namespace engine

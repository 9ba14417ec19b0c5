#pragma once
// A world with the render step installed on a small screen, and helpers to build cameras and
// sprites and read back screen pixels as bytes.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Framebuffer.h"
#include "platform/engine/core/Input.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/render/SortingLayer.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/core/World.h"

namespace enginetest {

using Rgba = std::array<int, 4>;

inline Rgba ToRgba(engine::Color c) {
    auto byte = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kBlue{0, 0, 1, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kBlack{0, 0, 0, 1};

class RenderFixture : public testing::Test {
protected:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 100;
    static constexpr float kFrame = 0.1f;

    RenderFixture() {
        engine::Screen::SetResolution(kWidth, kHeight);
        engine::SortingLayer::Reset();
        engine::RenderTexture::SetActive(nullptr);
        engine::RenderSystem::Install(world);
    }
    ~RenderFixture() override {
        engine::Screen::Reset();
        engine::SortingLayer::Reset();
        engine::RenderTexture::SetActive(nullptr);
    }

    // Orthographic, 10 pixels per world unit on the 200x100 screen: it looks along +z from
    // z = -10 and shows x in [-10, 10], y in [-5, 5].
    engine::Camera* AddCamera(const std::string& name, engine::Color clear, float depth = 0) {
        engine::SceneObject* object = world.CreateObject(name);
        object->GetTransform().SetPosition({0, 0, -10});
        auto* camera = object->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5);
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(clear);
        camera->SetDepth(depth);
        return camera;
    }

    // One white pixel as a one-unit sprite: drawn stretched, it shows the tint alone.
    static std::shared_ptr<engine::Sprite> WhiteSprite() {
        auto texture = std::make_shared<engine::Texture2D>(1, 1);
        texture->SetPixel(0, 0, kWhite);
        return engine::Sprite::Create(texture, {0, 0, 1, 1}, {0.5f, 0.5f}, 1.0f);
    }

    // A white sprite stretched to `size` world units, tinted `color`.
    engine::SpriteRenderer* AddSprite(const std::string& name, engine::Vector3 position, engine::Vector2 size,
                                      engine::Color color) {
        engine::SceneObject* object = world.CreateObject(name);
        object->GetTransform().SetPosition(position);
        auto* sprite = object->AddComponent<engine::SpriteRenderer>();
        sprite->SetSprite(WhiteSprite());
        sprite->SetSize(size);
        sprite->SetColor(color);
        return sprite;
    }

    static Rgba Pixel(int x, int y) { return ToRgba(engine::Framebuffer::Screen().GetPixel(x, y)); }
    static Rgba PixelOf(const engine::Framebuffer& buffer, int x, int y) { return ToRgba(buffer.GetPixel(x, y)); }

    void Frame() { world.Step(kFrame); }

    engine::World world;
};

}  // namespace enginetest

/*
 * Measures how much of a mask is scratched, and copies a render texture so that its pixels can be
 * read. For the measurement, two opposite corners of the area go from world space through the area
 * camera to the screen, and from there into the mask rectangle's local space. The grid between
 * them is then sampled in the mask texture. Bad arguments end in Refuse, which throws with the
 * function's name in front.
 */
#include "src/components/view/ScratchTest.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RectTransform.h"
#include "platform/engine/render/RenderTexture.h"

namespace components {

namespace {

constexpr const char* kName = "ScratchTest.getScratchPercent";

[[noreturn]] void Refuse(const std::string& why) { throw std::invalid_argument(std::string(kName) + ": " + why); }

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

void CheckStep(float step, const char* name) {
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(step > 0)) Refuse(std::string(name) + " must be greater than 0, got " + Number(step));
}

// The next grid coordinate; one that does not move would loop for ever.
float Advance(float at, float step, const char* name) {
    const float next = at + step;
    // A float at 16777216 plus a step of 1 rounds back to 16777216, so the loop would stand still.
    if (!(next > at)) Refuse(std::string(name) + " " + Number(step) + " is too small to move on from " + Number(at));
    return next;
}

// A local coordinate as a texture coordinate, clamped to 0..1; `size` 0 gives 0.
float TextureCoordinate(float size, float pivot, float local) {
    const float origin = size * pivot;
    // The rectangle's two edges, measured from the pivot, coincide here, and the division below
    // would be by zero.
    if (size - origin == -origin) return 0;
    // Local coordinates count from the pivot, so adding origin counts from the edge: size 200,
    // pivot 0.5 and local 50 give 150 / 200 = 0.75.
    const float t = (origin + local) / (origin + (size - origin));
    return t < 0 ? 0.0f : std::min(t, 1.0f);
}

}  // namespace

float ScratchTest::getScratchPercent(engine::Camera* maskCamera, engine::RectTransform* maskRect,
                                     engine::Texture2D* maskTexture, engine::Camera* areaCamera,
                                     engine::RectTransform* areaRect, float stepX, float stepY) {
    if (!maskRect) Refuse("maskRect is missing");
    if (!areaCamera) Refuse("areaCamera is missing");
    if (!areaRect) Refuse("areaRect is missing");
    CheckStep(stepX, "stepX");
    CheckStep(stepY, "stepY");

    const std::array<engine::Vector3, 4> corners = areaRect->GetWorldCorners();
    const engine::Vector3 low = areaCamera->WorldToScreenPoint(corners[0]);
    const engine::Vector3 high = areaCamera->WorldToScreenPoint(corners[2]);
    const std::optional<engine::Vector2> l0 = maskRect->ScreenPointToLocalPoint({low.x, low.y}, maskCamera);
    const std::optional<engine::Vector2> l2 = maskRect->ScreenPointToLocalPoint({high.x, high.y}, maskCamera);
    if (!l0 || !l2) return 0;

    const engine::Rect rect = maskRect->GetRect();
    const engine::Vector2 pivot = maskRect->GetPivot();
    float hits = 0;
    float samples = 0;
    // The end is left out: from 0 to 10 in steps of 4, the samples lie at 0, 4 and 8. If the
    // second corner is not beyond the first on both axes, no sample is taken.
    for (float x = l0->x; x < l2->x; x = Advance(x, stepX, "stepX")) {
        for (float y = l0->y; y < l2->y; y = Advance(y, stepY, "stepY")) {
            const float u = TextureCoordinate(rect.width, pivot.x, x);
            const float v = TextureCoordinate(rect.height, pivot.y, y);
            if (!maskTexture) Refuse("maskTexture is missing");
            // Bilinear reading blends neighbouring texels, so a sample just beside a scratched
            // texel can count as well.
            if (maskTexture->GetPixelBilinear(u, v).r > 0) hits += 1;
            samples += 1;
        }
    }
    // A grid without samples measures nothing scratched rather than 0 / 0.
    return samples > 0 ? hits / samples : 0.0f;
}

std::shared_ptr<engine::Texture2D> ScratchTest::RenderToTexture2D(const std::shared_ptr<engine::RenderTexture>& texture) {
    if (!texture) throw std::invalid_argument("ScratchTest.RenderToTexture2D: the render texture is missing");
    auto copy = std::make_shared<engine::Texture2D>(texture->width(), texture->height(), engine::TextureFormat::RGBA32,
                                                    false);
    // ReadPixels is handed the active render texture's pixels, so the source has to be made active
    // first.
    engine::RenderTexture::SetActive(texture);
    copy->ReadPixels(engine::RenderTexture::ActivePixels(),
                     {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())}, 0, 0);
    copy->Apply();
    return copy;
}

}  // namespace components

#pragma once
// Fills convex quads into a framebuffer: the one drawing primitive of the stand-in renderers.
// A pixel is covered when its centre lies inside the quad; `shade` gets the point's (u, v)
// across the quad (u from corner 0 toward corner 3, v from corner 0 toward corner 1, exact for
// parallelograms) and returns the colour to blend.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/render/Framebuffer.h"
#include "platform/engine/core/Math.h"

namespace engine {

class Rasterizer {
public:
    // corners in target pixels, in order around the quad (either winding): bottom-left,
    // top-left, top-right, bottom-right for an upright quad. Only pixels inside `clip` are touched.
    template <class Shade>
    static void FillQuad(Framebuffer& target, const Vector2 (&corners)[4], Rect clip, Shade&& shade) {
        float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
        for (const Vector2& c : corners) {
            if (!std::isfinite(c.x) || !std::isfinite(c.y)) return;
            minX = std::min(minX, c.x);
            maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y);
            maxY = std::max(maxY, c.y);
        }
        minX = std::max(minX, clip.x);
        minY = std::max(minY, clip.y);
        maxX = std::min(maxX, clip.x + clip.width);
        maxY = std::min(maxY, clip.y + clip.height);
        const int x0 = std::max(0, static_cast<int>(std::ceil(minX - 0.5f)));
        const int y0 = std::max(0, static_cast<int>(std::ceil(minY - 0.5f)));
        const int x1 = std::min(target.width(), static_cast<int>(std::ceil(maxX - 0.5f)));
        const int y1 = std::min(target.height(), static_cast<int>(std::ceil(maxY - 0.5f)));
        if (x0 >= x1 || y0 >= y1) return;

        const Vector2 uAxis = corners[3] - corners[0];
        const Vector2 vAxis = corners[1] - corners[0];
        const float det = uAxis.x * vAxis.y - uAxis.y * vAxis.x;
        if (det == 0) return;  // degenerate: no area
        const float invDet = 1.0f / det;
        const float sign = Winding(corners) >= 0 ? 1.0f : -1.0f;

        for (int y = y0; y < y1; ++y) {
            const float py = y + 0.5f;
            // Each edge keeps the inside on one side; on this row that bounds x from one end.
            float lo = -std::numeric_limits<float>::infinity(), hi = std::numeric_limits<float>::infinity();
            bool empty = false;
            for (int i = 0; i < 4 && !empty; ++i) {
                const Vector2 a = corners[i];
                const Vector2 e = corners[(i + 1) % 4] - a;
                const float slope = -sign * e.y;
                const float offset = sign * (e.x * (py - a.y) + e.y * a.x);
                if (slope > 0) {
                    lo = std::max(lo, -offset / slope);
                } else if (slope < 0) {
                    hi = std::min(hi, -offset / slope);
                } else if (offset < 0) {
                    empty = true;
                }
            }
            if (empty || lo > hi) continue;
            const int from = std::max(x0, static_cast<int>(std::ceil(std::max(lo, -1e9f) - 0.5f)));
            const int to = std::min(x1 - 1, static_cast<int>(std::floor(std::min(hi, 1e9f) - 0.5f)));
            for (int x = from; x <= to; ++x) {
                const Vector2 d{x + 0.5f - corners[0].x, py - corners[0].y};
                const Vector2 uv{(d.x * vAxis.y - d.y * vAxis.x) * invDet, (uAxis.x * d.y - uAxis.y * d.x) * invDet};
                target.BlendPixel(x, y, shade(uv));
            }
        }
    }

private:
    static float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
    static float Winding(const Vector2 (&c)[4]) {
        float area = 0;
        for (int i = 0; i < 4; ++i) area += Cross(c[i], c[(i + 1) % 4]);
        return area;
    }
};

}  // namespace engine

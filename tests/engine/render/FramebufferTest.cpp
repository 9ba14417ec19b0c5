/*
 * Pins down the pixel rules of the framebuffer: which pixels an area covers, how colours are
 * blended and stored as bytes, and which reads are refused. Row 0 is the bottom row, and a pixel
 * takes four bytes in RGBA order. The tests write with Clear, ClearRect or BlendPixel and read
 * back single pixels or blocks. The last test uses the shared screen buffer, whose size follows
 * the global screen setting.
 */
#include "platform/engine/render/Framebuffer.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/render/RenderFixture.h"
#include "platform/engine/core/Screen.h"

using engine::Framebuffer;
using engine::Rect;
using enginetest::Rgba;
using enginetest::ToRgba;

namespace {

struct ClearCase {
    // Also serves as the test's name suffix, which GoogleTest requires to be unique in the suite
    // and free of spaces and punctuation.
    const char* name;
    Rect area;
    std::vector<int> coveredColumns;  // of row 0 in a 6x1 buffer
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ClearCase; without it a failure prints the struct's raw bytes.
void PrintTo(const ClearCase& c, std::ostream* os) { *os << c.name; }

class FramebufferClear : public testing::TestWithParam<ClearCase> {};

// A pixel belongs to an area when its centre does, so neighbouring areas never share a pixel.
TEST_P(FramebufferClear, CoversPixelsWhoseCentreLiesInside) {
    Framebuffer buffer(6, 1);
    buffer.ClearRect(GetParam().area, {1, 1, 1, 1});
    std::vector<int> covered;
    for (int x = 0; x < 6; ++x) {
        if (buffer.GetPixel(x, 0).r == 1) covered.push_back(x);
    }
    EXPECT_EQ(covered, GetParam().coveredColumns);
}

INSTANTIATE_TEST_SUITE_P(Areas, FramebufferClear,
                         testing::Values(ClearCase{"WholePixels", {1, 0, 2, 1}, {1, 2}},
                                         ClearCase{"CentreAtLeftEdgeIsIn", {1.5f, 0, 1, 1}, {1}},
                                         ClearCase{"CentreAtRightEdgeIsOut", {0, 0, 1.5f, 1}, {0}},
                                         ClearCase{"MissesEveryCentre", {1.6f, 0, 0.8f, 1}, {}},
                                         ClearCase{"ClippedToTheBuffer", {-3, -1, 5, 3}, {0, 1}},
                                         ClearCase{"PastTheRightEnd", {4, 0, 10, 1}, {4, 5}},
                                         ClearCase{"Empty", {2, 0, 0, 1}, {}}),
                         [](const auto& info) { return info.param.name; });

TEST(FramebufferTest, BlendsSourceOverByAlpha) {
    Framebuffer buffer(2, 1);
    buffer.Clear({0, 0, 1, 1});
    buffer.BlendPixel(0, 0, {1, 0, 0, 0.5f});
    buffer.BlendPixel(1, 0, {1, 0, 0, 0});
    buffer.BlendPixel(5, 0, {1, 1, 1, 1});  // outside: ignored
    // Half red over blue leaves 0.5 in both channels, and 0.5 * 255 = 127.5 rounds up to 128.
    // Alpha is 0.5 + 1 * 0.5 = 1, so an opaque pixel stays opaque.
    EXPECT_EQ(ToRgba(buffer.GetPixel(0, 0)), (Rgba{128, 0, 128, 255}));
    EXPECT_EQ(ToRgba(buffer.GetPixel(1, 0)), (Rgba{0, 0, 255, 255}));

    Framebuffer clear(1, 1);
    clear.BlendPixel(0, 0, {0, 1, 0, 0.25f});
    // A new buffer is transparent, and the blended colour is stored multiplied by its alpha: 0.25
    // * 255 = 63.75 rounds to 64 for green as well as alpha.
    EXPECT_EQ(ToRgba(clear.GetPixel(0, 0)), (Rgba{0, 64, 0, 64}));
}

// A clear to the colour the buffer holds throughout may do nothing; after any other change it
// must clear again.
TEST(FramebufferTest, ClearsAgainAfterAnyChange) {
    const engine::Color black{0, 0, 0, 1}, red{1, 0, 0, 1};
    const std::vector<std::function<void(Framebuffer&)>> changes = {
        [&](Framebuffer& b) { b.BlendPixel(1, 0, red); },
        [&](Framebuffer& b) { b.ClearRect({0, 0, 1, 1}, red); },
        [&](Framebuffer& b) { b.Clear(red); },
        [&](Framebuffer& b) { b.Resize(2, 1); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        Framebuffer buffer(3, 1);
        buffer.Clear(black);
        // Repeating the clear brings the buffer to the state where another one could be skipped.
        // If a change did not end that state, the last clear would leave the changed pixels
        // behind.
        buffer.Clear(black);
        changes[i](buffer);
        buffer.Clear(black);
        // The width is read anew because the Resize case leaves 2 columns instead of 3; the index
        // in the message tells which change failed.
        for (int x = 0; x < buffer.width(); ++x) EXPECT_EQ(ToRgba(buffer.GetPixel(x, 0)), (Rgba{0, 0, 0, 255})) << i;
    }
}

TEST(FramebufferTest, ClampsColoursToBytes) {
    Framebuffer buffer(1, 1);
    // NaN needs care because it fails ordinary range comparisons and converting it to an integer
    // is undefined in C++; it has to end up as 0.
    buffer.Clear({2, -1, 0.5f, std::numeric_limits<float>::quiet_NaN()});
    const std::uint8_t* bytes = buffer.PixelBytes(0, 0);
    EXPECT_EQ(bytes[0], 255);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[2], 128);
    EXPECT_EQ(bytes[3], 0);
}

// Rows are kept bottom first; a reader asks for the order its image format wants.
TEST(FramebufferTest, ReadsRgbRowsInEitherOrder) {
    Framebuffer buffer(3, 2);
    buffer.ClearRect({0, 0, 3, 1}, {1, 0, 0, 1});  // bottom row red
    buffer.ClearRect({0, 1, 3, 1}, {0, 0, 1, 1});  // top row blue
    buffer.BlendPixel(2, 1, {0, 1, 0, 1});

    // Takes columns 1 and 2 of both rows at three bytes a pixel: red, red from the bottom row,
    // then blue, green from the top. TopDown swaps whole rows, while pixels within a row still run
    // left to right.
    const std::vector<std::uint8_t> bottomUp = buffer.ReadRGB24(1, 0, 2, 2);
    EXPECT_EQ(bottomUp, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 255, 0}));
    const auto topDown = buffer.ReadRGB24(1, 0, 2, 2, Framebuffer::RowOrder::TopDown);
    EXPECT_EQ(topDown, (std::vector<std::uint8_t>{0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 0, 0}));

    std::uint8_t row[8];
    buffer.ReadRowRGBA(1, 1, 2, row);
    EXPECT_EQ(std::vector<std::uint8_t>(row, row + 8), (std::vector<std::uint8_t>{0, 0, 255, 255, 0, 255, 0, 255}));
}

TEST(FramebufferTest, RefusesReadsOutsideTheBuffer) {
    Framebuffer buffer(4, 4);
    EXPECT_THROW(buffer.ReadRGB24(0, 0, 5, 1), std::out_of_range);
    EXPECT_THROW(buffer.ReadRGB24(-1, 0, 1, 1), std::out_of_range);
    // Start plus extent decides: row 3 exists, but 3 + 2 = 5 passes the height of 4.
    EXPECT_THROW(buffer.ReadRGB24(0, 3, 1, 2), std::out_of_range);
    std::uint8_t row[20];
    EXPECT_THROW(buffer.ReadRowRGBA(1, 0, 4, row), std::out_of_range);
    EXPECT_THROW(buffer.PixelBytes(4, 0), std::out_of_range);
    // An empty block may start at the far corner, since 4 + 0 does not pass the edge.
    EXPECT_TRUE(buffer.ReadRGB24(4, 4, 0, 0).empty());
    EXPECT_THROW(Framebuffer(-1, 2), std::invalid_argument);
}

TEST(FramebufferTest, ResizeKeepsPixelsOnlyWhenTheSizeStays) {
    Framebuffer buffer(2, 2);
    buffer.Clear({1, 1, 1, 1});
    buffer.Resize(2, 2);
    EXPECT_EQ(ToRgba(buffer.GetPixel(1, 1)), (Rgba{255, 255, 255, 255}));
    // Pixel (1, 1) exists in both sizes, so finding zeros there shows that the old content was
    // dropped and not carried over.
    buffer.Resize(3, 2);
    EXPECT_EQ(ToRgba(buffer.GetPixel(1, 1)), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(buffer.Bytes().size(), 3u * 2u * 4u);
}

TEST(FramebufferTest, ScreenBufferFollowsTheScreenSize) {
    engine::Screen::SetResolution(30, 20);
    EXPECT_EQ(Framebuffer::Screen().width(), 30);
    EXPECT_EQ(Framebuffer::Screen().height(), 20);
    engine::Screen::SetResolution(40, 10);
    EXPECT_EQ(Framebuffer::Screen().width(), 40);
    // The resolution is global state, so the reset also keeps 40 x 10 from reaching tests that run
    // later in the same process.
    engine::Screen::Reset();
    EXPECT_EQ(Framebuffer::Screen().width(), 1080);
}

}  // namespace

// A label's lines: each drawn at the label's size under the one before, the last one larger
// when asked (a score under its heading), the block kept centred in the label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Renderer.h"
#include "platform/TextLabel.h"
#include "support/TestPlatform.h"

namespace {
// Records each line drawn: its text, pixel size and top and bottom on the screen. Every
// line measures as wide as its letters at half its size, and as tall as its size.
struct LineRecorder : Renderer {
    struct Line {
        std::string text;
        int px;
        float top, bottom;
    };
    std::vector<Line> lines;
    Vec2 OutputSize() const override { return {1080, 1920}; }
    void DrawQuad(const Picture*, const Vec2*, const Vec2*, Colour, Vec2) override {}
    Vec2 MeasureText(const Font*, const std::string& s, int px) override {
        return {0.5f * static_cast<float>(px * s.size()), static_cast<float>(px)};
    }
    void DrawText(const Font*, const std::string& s, int px, const Vec2* c, Colour) override {
        lines.push_back({s, px, c[2].y, c[0].y});  // screen y grows downward
    }
};
}  // namespace

TEST(TextLabelLines, TheLastLineIsDrawnLargerAndTheBlockStaysCentred) {
    for (float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        TestWorld world;  // 1080 x 1920 pixels: one canvas unit per pixel
        SceneObject& o = world.Root().AddChild("Label");
        o.Rect().sizeDelta = {800, 800};  // centred: screen y 560..1360
        auto& label = o.Add<TextLabel>();
        label.text = "FINISHED\nWITH SCORE\n\n12";
        label.fontSize = 50;
        label.lastLineScale = scale;
        world.scene->Start();
        LineRecorder r;
        world.scene->Draw(r);
        ASSERT_EQ(r.lines.size(), 3u) << "the empty line draws nothing";
        EXPECT_EQ(r.lines[0].px, 50);
        EXPECT_EQ(r.lines[1].px, 50);
        EXPECT_EQ(r.lines[2].text, "12");
        EXPECT_EQ(r.lines[2].px, static_cast<int>(50 * scale));
        EXPECT_LT(r.lines[1].bottom, r.lines[2].top) << "the score stands below its heading";
        // Three lines of 60 and one of 60 x scale, centred on the label's middle (y 960).
        float block = 3 * 60 + 60 * scale;
        EXPECT_NEAR(r.lines[0].top - (60 - 50) / 2.f, 960 - block / 2, 0.5f);
        EXPECT_NEAR(r.lines[2].bottom + (60 * scale - 50 * scale) / 2.f, 960 + block / 2, 0.5f);
    }
}

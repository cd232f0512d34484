// Nine-slice images keep their corners at a fixed size and stretch only the middle.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ImageElement.h"
#include "platform/Picture.h"
#include "platform/Renderer.h"
#include "support/TestPlatform.h"

namespace {
// One recorded draw call. As the checks below read them, corners run bottom left, bottom right,
// top right, top left, with y growing downwards, so corner 0 has a larger y than corner 3.
struct Quad {
    Vec2 corners[4];
    Vec2 uvs[4];
};
class Recorder : public Renderer {
  public:
    std::vector<Quad> quads;
    Vec2 OutputSize() const override { return {1080, 1920}; }
    void DrawQuad(const Picture*, const Vec2 c[4], const Vec2 uv[4], Colour, Vec2) override {
        // Copied by value because c and uv arrive as plain pointers to the caller's arrays.
        Quad q;
        for (int i = 0; i < 4; ++i) {
            q.corners[i] = c[i];
            q.uvs[i] = uv[i];
        }
        quads.push_back(q);
    }
    Vec2 MeasureText(const Font*, const std::string&, int) override { return {}; }
    void DrawText(const Font*, const std::string&, int, const Vec2[4], Colour) override {}
};
}  // namespace

TEST(NineSlice, CornersKeepTheirSizeAndUvsAtAnyWidth) {
    TestWorld world;  // 1080 x 1920 pixels: one pixel per canvas unit
    SceneObject& o = world.Root().AddChild("Pill");
    o.Rect().sizeDelta = {600, 100};
    auto& img = o.Add<ImageElement>();
    Picture pic("round", "x.svg", 400, 140);
    img.picture = &pic;
    img.sliceBorder = 70;
    img.sliceScale = 0.5f;  // corners of 35 canvas units
    world.scene->Start();
    Recorder r;
    world.scene->Draw(r);
    // An assert, since the checks below index up to quads[8]: 0 is the bottom left piece, 4 the
    // centre.
    ASSERT_EQ(r.quads.size(), 9u);
    const Quad& bottomLeft = r.quads[0];
    EXPECT_FLOAT_EQ(bottomLeft.corners[1].x - bottomLeft.corners[0].x, 35);
    EXPECT_FLOAT_EQ(bottomLeft.corners[0].y - bottomLeft.corners[3].y, 35);
    // UVs follow the border in picture pixels, 70 of 400, whatever sliceScale is.
    EXPECT_FLOAT_EQ(bottomLeft.uvs[1].x, 70.f / 400);
    const Quad& middle = r.quads[4];
    // This 70 is two drawn corners of 35, not sliceBorder.
    EXPECT_FLOAT_EQ(middle.corners[1].x - middle.corners[0].x, 600 - 70);
    EXPECT_FLOAT_EQ(r.quads[8].corners[2].x - r.quads[0].corners[0].x, 600) << "covers the rect";

    // Narrower than two corners: the corners shrink to half the rectangle each.
    o.Rect().sizeDelta = {40, 100};
    // The recorder only appends, so the first nine quads must go before counting again.
    r.quads.clear();
    world.scene->Draw(r);
    ASSERT_EQ(r.quads.size(), 6u) << "no middle column";
    EXPECT_FLOAT_EQ(r.quads[0].corners[1].x - r.quads[0].corners[0].x, 20);
    // A corner 20 units wide at scale 0.5 covers 40 picture pixels, so it is cropped, not
    // squeezed.
    EXPECT_FLOAT_EQ(r.quads[0].uvs[1].x, 40.f / 400);
}

// Camera size, interface scale by aspect ratio and the scrolling background.
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/ImageElement.h"
#include "screen/CameraOrthographic.h"
#include "screen/OffsetScroller.h"
#include "screen/UIScalerVsScreenRatio.h"
#include "support/TestPlatform.h"

namespace {
// Puts a camera and its fitter on one object but does not start the scene, so that each test can
// change the fitter's settings before the first fit. The world owns both components, and the two
// pointers are valid only as long as the rig lives.
struct CameraRig {
    TestWorld world;
    Camera* cam;
    CameraOrthographic* fit;
    explicit CameraRig(bool mobile = false, int w = 1080, int h = 1920) : world(false, w, h) {
        // Set before any test calls Start, because the fitter behaves differently on a phone: it
        // takes the real screen height and fits once.
        world.platform->screen.isMobile = mobile;
        SceneObject& o = world.Root().AddChild("Camera");
        // A depth other than zero shows whether moving the camera in y leaves z alone.
        o.Rect().depth = -10;
        cam = &o.Add<Camera>();
        fit = &o.Add<CameraOrthographic>();
    }
};
}  // namespace

// The camera's y depends on the scale. At 1 it stays 0 whatever yOffset is; above 1 it is yOffset
// plus half the size, below 1 yOffset minus half the size. Scale 2 with offset 1 gives size 2 *
// 1136 / 200 = 11.36 and y = 1 + 5.68; scale 0.5 gives size 2.84 and y = 1 - 1.42. In the rows
// without the reference height, scale and yOffset have no effect: landscape 640 x 1136 has height
// 640, and 640 / 200 = 3.2.
TEST(CameraOrthographicTest, FitsTheReferenceHeight) {
    struct Case {
        CameraOrthographic::iOSDeviceType device;
        CameraOrthographic::Orientation orientation;
        bool scaleYOffset;
        float scale, yOffset, size, y;
    };
    const Case cases[] = {
        // With the fixed reference height the size is scale * 1136 / 200 whatever the row.
        {CameraOrthographic::IPHONE5_640X1136, CameraOrthographic::PORTRAIT, true, 1, 3, 5.68f, 0},
        {CameraOrthographic::IPAD_768X1024, CameraOrthographic::PORTRAIT, true, 1, 0, 5.68f, 0},
        {CameraOrthographic::IPHONE5_640X1136, CameraOrthographic::PORTRAIT, true, 2, 1, 11.36f,
         1 + 5.68f},
        {CameraOrthographic::IPHONE5_640X1136, CameraOrthographic::PORTRAIT, true, 0.5f, 1, 2.84f,
         1 - 1.42f},
        // Without it: h / (2 * pixelsPerUnit), camera at 0.
        {CameraOrthographic::IPHONE5_640X1136, CameraOrthographic::LANDSCAPE, false, 2, 4, 3.2f, 0},
        {CameraOrthographic::IPAD_768X1024, CameraOrthographic::PORTRAIT, false, 1, 0, 5.12f, 0},
    };
    for (const Case& c : cases) {
        // The settings go in before Start, so the first frame already fits with this row's values.
        CameraRig rig;
        rig.fit->iosDevice = c.device;
        rig.fit->orientation = c.orientation;
        rig.fit->bScaleYOffset = c.scaleYOffset;
        rig.fit->scale = c.scale;
        rig.fit->yOffset = c.yOffset;
        rig.world.scene->Start();
        rig.world.Frames(1);
        EXPECT_NEAR(rig.cam->orthographicSize, c.size, 1e-4) << c.device << " scale " << c.scale;
        EXPECT_NEAR(rig.cam->Position().y, c.y, 1e-4) << c.device << " scale " << c.scale;
        EXPECT_EQ(rig.cam->Position().z, -10) << "depth kept";
    }
}

TEST(CameraOrthographicTest, RefitsOnDesktopOnlyWhenAWatchedSettingChanges) {
    CameraRig rig;
    rig.world.scene->Start();
    rig.world.Frames(1);
    rig.cam->orthographicSize = 1;  // a mark: unchanged until a refit
    rig.fit->bAutoScaleOnDevice = false;
    rig.world.Frames(1);
    EXPECT_EQ(rig.cam->orthographicSize, 1) << "bAutoScaleOnDevice is not watched";
    // Scale is watched, so the next frame replaces the mark with 2 * 1136 / 200 = 11.36.
    rig.fit->scale = 2;
    rig.world.Frames(1);
    EXPECT_NEAR(rig.cam->orthographicSize, 11.36f, 1e-4);
}

// The height of 1280 gives 6.4, which none of the device rows above gives, so the size must come
// from the screen. A refit with 50 pixels per unit would give 1280 / 100 = 12.8, and the later
// frames show that it does not happen.
TEST(CameraOrthographicTest, OnAPhoneFitsOnceFromTheScreenHeight) {
    CameraRig rig(true, 720, 1280);
    rig.fit->bScaleYOffset = false;
    rig.world.scene->Start();
    rig.world.Frames(1);
    EXPECT_NEAR(rig.cam->orthographicSize, 1280 / 200.f, 1e-4);
    rig.fit->pixelsPerUnit = 50;
    rig.world.Frames(3);
    EXPECT_NEAR(rig.cam->orthographicSize, 1280 / 200.f, 1e-4) << "never refits on a phone";
}

// The scale runs linearly from 1.35 at a height-to-width ratio of 4:3 down to 0.8 at 2.1653, and
// is held at those ends outside the range. For 1080 x 1920 the ratio 1.778 lies about 0.534 of the
// way, which gives about 1.056.
TEST(UIScalerVsAspectRatioTest, ScaleFollowsAspectRatioOnce) {
    struct Case {
        int w, h;
        float scale;
    };
    const Case cases[] = {
        {1920, 1080, 1.35f},  // landscape: below 1, full minimum-ratio scale
        {768, 1024, 1.35f},   // 4:3
        {1000, 2166, 0.8f},   // at the tall bound
        {1080, 2400, 0.8f},   // taller
        {1080, 1920,
         1.35f + (0.8f - 1.35f) * ((1920.f / 1080 - 1.3333334f) / (2.1653f - 1.3333334f))},
    };
    for (const Case& c : cases) {
        TestWorld world(false, c.w, c.h);
        SceneObject& o = world.Root().AddChild("Panel");
        o.Rect().anchoredPosition = {30, 40};
        auto& s = o.Add<UIScalerVsAspectRatio>();
        world.scene->Start();
        world.Frames(1);
        EXPECT_NEAR(o.Rect().localScale.x, c.scale, 1e-4) << c.w << "x" << c.h;
        EXPECT_EQ(o.Rect().localScale.y, o.Rect().localScale.z);
        EXPECT_EQ(o.Rect().anchoredPosition, Vec2(30, 40)) << "only the detail menu is re-centred";
        // Three times the height would pull the rows that are not yet at 0.8 to a smaller scale,
        // so an unchanged value there proves the resize was ignored.
        world.platform->screen.height = c.h * 3;
        world.Frames(1);
        EXPECT_NEAR(s.shouldScale, c.scale, 1e-4) << "a later resize is not followed";
    }
    TestWorld world;
    SceneObject& o = world.Root().AddChild("Detail");
    o.Rect().anchoredPosition = {30, 40};
    // The type is chosen before Start because the fit is made once. This type also moves the panel
    // to the centre, so the 30, 40 set above must be gone.
    o.Add<UIScalerVsAspectRatio>().uiType = UIScalerVsAspectRatio::BAGDETAILMENU;
    world.scene->Start();
    world.Frames(1);
    EXPECT_EQ(o.Rect().anchoredPosition, Vec2(0, 0));
}

TEST(OffsetScrollerTest, DriftsDiagonallyAndWraps) {
    TestWorld world;
    SceneObject& o = world.Root().AddChild("Pattern");
    auto& img = o.Add<ImageElement>();
    // The image draws with its own material and the scroller is handed the same one, so the offset
    // the scroller writes is the one read back from the image.
    img.material = &img.localMaterial;
    auto& sc = o.Add<OffsetScroller>();
    sc.mate = img.material;
    world.scene->Start();
    // Ten frames of 0.1 s make one second, so the default speed moves each axis by 0.01, x up and
    // y down.
    world.Frames(10, 0.1f);
    EXPECT_NEAR(img.material->mainTextureOffset.x, 0.01f, 1e-5);
    EXPECT_NEAR(img.material->mainTextureOffset.y, -0.01f, 1e-5);
    sc.speed = 5;
    // Each frame now adds 5 * 0.1 = 0.5. From 0.01, x goes to 0.51, then 1.01 wraps to 0.01, then
    // 0.51 again: wrapping keeps the remainder, where a reset to 0 would end at 0.5. Over the same
    // frames y goes from -0.01 to -1.51.
    world.Frames(3, 0.1f);  // x passes 1 and wraps; y falls without bound
    EXPECT_LT(sc.current_x_offset, 1);
    EXPECT_NEAR(sc.current_x_offset, 0.51f, 1e-4);
    EXPECT_NEAR(sc.current_y_offset, -1.51f, 1e-4);
}

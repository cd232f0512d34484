// A picture repeated across the screen (the scrolling pattern) is drawn a row at a time from
// the picture laid side by side: the same pixels as its tiles copied one by one, at every
// offset the pattern scrolls through, in fewer copies.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ImageElement.h"
#include "platform/Picture.h"
#include "support/SurfaceCanvas.h"
#include "support/TestPlatform.h"

TEST(TiledRows, ARowOfTilesDrawsTheirPixelsInOneCopy) {
    TestWorld world(false, 540, 960);
    // Every pixel of the tile its own colour, so a column or row out of place shows.
    const std::string png = world.dir.path + "/tile.png";
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
                    SDL_MapRGBA(s->format, static_cast<Uint8>(x * 4), static_cast<Uint8>(y * 5),
                                static_cast<Uint8>((x * 7) ^ (y * 3)), 255);
        ASSERT_EQ(IMG_SavePNG(s, png.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }
    Picture tile("tile", png, 64, 48);
    SceneObject& o = world.Root().AddChild("Pattern");
    o.Rect().Stretch();
    auto& img = o.Add<ImageElement>();
    img.picture = &tile;
    img.material = &img.localMaterial;
    img.tileSize = {128, 96};  // 64 x 48 pixels on this screen: the picture one to one
    world.scene->Start();
    SdlRenderer::Options throughSdl;
    throughSdl.straightCopies = false;  // the strips are for rows SDL copies
    Canvas rows(540, 960, throughSdl), straight(540, 960), tiles(540, 960, [] {
        SdlRenderer::Options o;
        o.opaqueCopy = false;  // every tile blended on its own
        return o;
    }());
    const Vec2 offsets[] = {{0, 0}, {0.37f, 0.81f}, {0.5f, 0.5f}, {0.99f, 0.02f}, {0.016f, 0.7f}};
    for (int pass = 0; pass < 2; ++pass)  // the second pass draws from the strip made in the first
        for (Vec2 off : offsets) {
            img.localMaterial.mainTextureOffset = off;
            world.Frames(1);
            rows.Draw(*world.scene);
            straight.Draw(*world.scene);
            tiles.Draw(*world.scene);
            long differ = 0, straightDiffer = 0;
            for (long i = 0; i < 540L * 960; ++i) {
                differ += rows.Pixels()[i] != tiles.Pixels()[i];
                straightDiffer += straight.Pixels()[i] != tiles.Pixels()[i];
            }
            EXPECT_EQ(differ, 0) << "offset " << off.x << ", " << off.y << ", pass " << pass;
            // Written straight into the target, tile by tile, with the same pixels.
            EXPECT_EQ(straightDiffer, 0) << "offset " << off.x << ", " << off.y;
            // Every copy from the tile's own texture (the clear beneath, where it shows, is a
            // copy from a texture SDL drew, and SDL's to draw).
            long copies = 0;
            for (const DrawOp& op : straight.renderer->IssuedList()) {
                int access = -1;
                if (op.kind == DrawOp::Kind::Copy)
                    SDL_QueryTexture(op.texture, nullptr, &access, nullptr, nullptr);
                copies += access == SDL_TEXTUREACCESS_STREAMING;
            }
            EXPECT_EQ(straight.renderer->StraightCopies(), copies);
            EXPECT_GE(straight.renderer->StraightCopies(), 100);
            EXPECT_LE(straight.renderer->IssuedOps(), 22) << "offset " << off.x << ", " << off.y;
            // Ten tiles and a part across, eleven rows or so: one copy a row.
            EXPECT_LE(rows.renderer->IssuedOps(), 22) << "offset " << off.x << ", " << off.y;
            EXPECT_GE(tiles.renderer->IssuedOps(), 9 * rows.renderer->IssuedOps() / 2);
        }
}

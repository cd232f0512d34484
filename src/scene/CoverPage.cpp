// The full-screen cover: a deeper blue that sweeps across the screen while one page is
// swapped for another.
#include "look/Palette.h"
#include "menus/MaskController.h"
#include "platform/AnimationPlayer.h"
#include "platform/ImageElement.h"
#include "platform/SceneObject.h"
#include "scene/MenuPageBuilders.h"
#include "scene/MenuWidgets.h"

using namespace menu_ui;

namespace {
constexpr Colour kCover = palette::band;
}

void BuildCover(SceneObject& root, MenuPages& pages) {
    SceneObject& cover = Fill(root, "Cover", false);
    pages.coverObj = &cover;
    ImageElement& img = Image(cover, nullptr, kCover, true);  // takes every press while it runs
    img.fillMethod = ImageElement::FillMethod::Horizontal;
    img.SetFillAmount(0);
    auto& mask = cover.Add<MaskController>();
    pages.cover = &mask;
    mask.introPage = pages.introObj;
    mask.menuPage = pages.hubObj;
    // The intro's outro ends by sweeping the cover over it to the menus.
    MaskController* m = &mask;
    if (auto* introAnim = pages.introObj->Get<AnimationPlayer>())
        introAnim->Bind("FromIntroToMenu", [m] { m->FromIntroToMenu(); });
}

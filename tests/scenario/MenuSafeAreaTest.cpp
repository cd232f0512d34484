// The opening, the menus and the tutorials keep every text and every button out of the bands
// along the top and bottom edges that a status bar, a camera hole or a gesture bar covers,
// once each page has come in: by default on a tall phone, and wherever a safe area is given.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "scenario/MenuFixture.h"
#include "support/SafeAreaCheck.h"
#include "support/SurfaceCanvas.h"

using namespace menu_paths;
using safe_area_check::kSafeCases;
using safe_area_check::SafeArea;

namespace {
class MenuSafeArea : public SafeArea<MenuScene> {
  protected:
    // A new run of the game that has seen the warning and the tutorials, at the main menu.
    void AtMainMenu() {
        SaveData seen = Veteran();
        Build(&seen);
        Given();
        ToMainMenu();
    }
    // Where an entrance clip left an object: its centre this far below the safe area's top,
    // whatever the safe area (the clips move objects within their inset page).
    void EndsBelowTheSafeTop(const std::string& path, float distance) {
        Box b = BoxOf(Obj(path));
        float safeTop = S().CanvasSize().y - S().SafeInsets().top;
        EXPECT_NEAR(safeTop - 0.5f * (b.top + b.bottom), distance, 1) << path;
    }
};
}  // namespace

TEST_P(MenuSafeArea, TheWarningAndTheIntro) {
    Build();  // a first run: the warning, then the intro
    Given();
    Idle();
    Expect("WarningPage", "the warning");
    ASSERT_TRUE(RunUntil(
        [&] { return Active("IntroPage") && Button("IntroPage/TapButton").interactable; }, 10));
    Idle();
    Expect("IntroPage", "the intro");
}

TEST_P(MenuSafeArea, EveryMenuPage) {
    AtMainMenu();
    Expect("MenuHub", "the main menu");
    EndsBelowTheSafeTop(std::string(kMain) + "/Title", 430);
    Press(std::string(kMain) + "/SingleButton");
    ASSERT_TRUE(RunUntil([&] { return Active(kModes) && !Active(kMain); }, 2));
    Idle();
    Expect("MenuHub", "the single-player rule modes");
    Press(std::string(kModes) + "/NormalButton");
    ASSERT_TRUE(RunUntil([&] { return Comp<StageMenuPageHandler>(kStages).bStarted; }, 2));
    Idle();
    Expect("MenuHub", "the stage list");
    EndsBelowTheSafeTop(std::string(kSingle) + "/TitleGroup/BackButton", 130);
    // Flung past its end, the list settles with its last entries wholly in view, however
    // much of the screen the safe area takes.
    Comp<StageMenuPageHandler>(kStages).stageGroup->anchoredPosition = {0, 5000};
    Idle(2);
    Box view = BoxOf(Obj(std::string(kStages) + "/Viewport"));
    for (int entry : {0, 10})
        EXPECT_TRUE(BoxOf(Obj(Entry(entry))).Inside(view))
            << "entry " << entry << " " << BoxOf(Obj(Entry(entry))).bottom << " below "
            << view.bottom;

    AtMainMenu();
    ToPage("MultiButton", kMulti);
    Idle();
    Expect("MenuHub", "the multiplayer menu");
    EndsBelowTheSafeTop(std::string(kMulti) + "/BackButton", 130);
    Press(std::string(kKinds) + "/VersusButton");
    ASSERT_TRUE(RunUntil([&] { return Active(kMultiModes) && !Active(kKinds); }, 2));
    Idle();
    Expect("MenuHub", "the multiplayer rule modes");

    AtMainMenu();
    ToPage("SettingsButton", kSettings);
    Idle();
    Expect("MenuHub", "the settings");
    EndsBelowTheSafeTop(std::string(kSettings) + "/BackButton", 130);
    Press(std::string(kSettings) + "/AboutButton");
    ASSERT_TRUE(RunUntil([&] { return Active("MenuHub/AboutPage"); }, 2));
    Idle();
    Expect("MenuHub", "the about page");
    EndsBelowTheSafeTop("MenuHub/AboutPage/BackButton", 130);

    AtMainMenu();
    ToPage("SettingsButton", kSettings);
    Press(std::string(kSettings) + "/LivePlayButton");
    ASSERT_TRUE(RunUntil([&] { return Active("MenuHub/LivePlayPage"); }, 2));
    Idle();
    Expect("MenuHub", "the live-play page");
    EndsBelowTheSafeTop("MenuHub/LivePlayPage/BackButton", 130);
}

// At full strength the stage list's exit cover looks just like the bare background, its hand
// marks lined up with the background's, however the page is inset: drawn with the cover full
// and then with the menus gone, the pixels under the cover are the same.
TEST_P(MenuSafeArea, TheStageListsExitCoverLinesUpWithTheBackground) {
    AtMainMenu();
    ToStageList("NormalButton");
    ASSERT_TRUE(RunUntil([&] { return Comp<StageMenuPageHandler>(kStages).bStarted; }, 2));
    const std::string exit = std::string(kStages) + "/ExitBlocker";
    Obj(exit).SetActive(true);
    Comp<ImageElement>(exit).colour = palette::starBlue;
    Comp<ImageElement>(exit + "/Page/Pattern").colour.a = 1;
    const int w = GetParam().width, h = GetParam().height;
    Canvas covered(w, h), bare(w, h);
    covered.Draw(S());
    Obj("MenuHub").SetActive(false);
    bare.Draw(S());

    Box cover = BoxOf(Obj(exit));
    Vec2 a = S().CanvasToScreen({cover.left, cover.top}),
         b = S().CanvasToScreen({cover.right, cover.bottom});
    int differ = 0, looked = 0;
    for (int y = static_cast<int>(std::max(a.y, 0.f)) + 1; y < std::min(b.y, float(h)) - 1; ++y)
        for (int x = static_cast<int>(std::max(a.x, 0.f)) + 1; x < std::min(b.x, float(w)) - 1;
             ++x) {
            ++looked;
            Uint8 r1, g1, b1, r2, g2, b2;
            SDL_GetRGB(covered.Pixels()[y * w + x], covered.surface->format, &r1, &g1, &b1);
            SDL_GetRGB(bare.Pixels()[y * w + x], bare.surface->format, &r2, &g2, &b2);
            if (std::abs(r1 - r2) > 3 || std::abs(g1 - g2) > 3 || std::abs(b1 - b2) > 3) ++differ;
        }
    EXPECT_GT(looked, w * h / 2) << "the cover spans the list";
    EXPECT_LT(differ, looked / 1000) << differ << " of " << looked << " pixels differ";
}

TEST_P(MenuSafeArea, EveryTutorialPage) {
    AtMainMenu();
    ForEachTutorialPage([&](const std::string& set, int page) {
        Expect("TutorialOverlay", set + " page " + std::to_string(page));
    });
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuSafeArea, ::testing::ValuesIn(kSafeCases),
                         [](const auto& info) { return std::string(info.param.name); });

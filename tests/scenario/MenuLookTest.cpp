// How the opening and the menus look at the screens players have: nothing that speaks runs
// off the screen, and what belongs in a row is evenly spaced.
#include <functional>
#include <string>
#include <vector>

#include "platform/TextMeasure.h"
#include "scenario/MenuFixture.h"
#include "support/Screens.h"

using namespace menu_paths;

namespace {
// Builds the real scene once for each screen in kScreens and compares the canvas rectangles of its
// objects while the opening and the menus run. The fixture fixes only the screen size; each test
// then picks a save record, calls Build and drives frames or presses before it reads any
// rectangle. One test follows the intro's words, the other walks the menu pages and holds the
// decor hands against their buttons.
class MenuLook : public MenuScene, public ::testing::WithParamInterface<ScreenCase> {
  protected:
    void SetUp() override {
        // Build makes a world only when there is none, so this one keeps it from falling back to
        // the default 1080 by 1920.
        world = std::make_unique<TestWorld>(false, GetParam().width, GetParam().height);
    }
    // Needs the scene, so it can be called only after Build.
    Box Canvas() { return CanvasBox(S().Root()); }
};
}  // namespace

TEST_P(MenuLook, TheIntrosFourBeatsAreEvenlySpacedInsideTheScreen) {
    SaveData seen;
    seen.bWarningShowed = true;
    Build(&seen);
    const char* beats[4] = {"IntroPage/Jan", "IntroPage/Ken", "IntroPage/Pon", "IntroPage/PonTwo"};
    // Every frame of the logo, each word as it pops and settles.
    while (!Button("IntroPage/TapButton").interactable && S().Time() < 5) {
        Frame();
        for (const char* b : beats)
            EXPECT_TRUE(BoxOf(Obj(b)).Inside(Canvas())) << b << " at " << S().Time() << " s";
    }
    float gaps[3];
    // From the right edge of one word to the left edge of the next, so overlapping words give a
    // negative gap.
    for (int i = 0; i < 3; ++i)
        gaps[i] = BoxOf(Obj(beats[i + 1])).left - BoxOf(Obj(beats[i])).right;
    EXPECT_GT(gaps[0], 0);
    EXPECT_NEAR(gaps[1], gaps[0], 1);
    EXPECT_NEAR(gaps[2], gaps[0], 1);
    // Each word's rectangle hugs its text, so equal gaps between them are equal gaps on screen.
    for (const char* b : beats) {
        const TextLabel& t = Comp<TextLabel>(b);
        float text = LineWidth(world->platform->assets.DefaultFont(), t.text, t.fontSize);
        // A text measured as almost nothing would agree with an equally collapsed rectangle below;
        // at font size 100 it must exceed 200.
        EXPECT_GT(text, 2 * t.fontSize) << b << ": measured with the game's font";
        EXPECT_NEAR(BoxOf(Obj(b)).Width(), text, 20) << b;
    }
    // Centred on the screen.
    float middle = 0.5f * (BoxOf(Obj(beats[0])).left + BoxOf(Obj(beats[3])).right);
    EXPECT_NEAR(middle, 0.5f * (Canvas().left + Canvas().right), 1);
}

namespace {
// Every active button below an object.
void Buttons(SceneObject& o, std::vector<SceneObject*>& out) {
    // An inactive object hides everything below it, so the whole branch is skipped.
    if (!o.ActiveInHierarchy()) return;
    if (o.Get<ButtonElement>()) out.push_back(&o);
    for (const auto& child : o.Children()) Buttons(*child, out);
}
}  // namespace

TEST_P(MenuLook, TheCornerHandsAreWholeOnEveryMenuPageAndClearOfItsControls) {
    SaveData seen = Veteran();
    Build(&seen);
    ToMainMenu();
    // The order matters: each open() starts from the page the entry before it left on screen, and
    // ToPage presses a main menu button, so some entries first go back there.
    struct Page {
        const char* path;
        std::function<void()> open;
    } pages[] = {
        {kMain, [] {}},
        {kSettings, [&] { ToPage("SettingsButton", kSettings); }},
        {"MenuHub/AboutPage",
         [&] {
             Press(std::string(kSettings) + "/AboutButton");
             Idle();
         }},
        {"MenuHub/MultiMenu",
         [&] {
             Press("MenuHub/AboutPage/BackButton");
             Idle();
             Press(std::string(kSettings) + "/BackButton");
             Idle();
             ToPage("MultiButton", "MenuHub/MultiMenu");
         }},
        {"MenuHub/LivePlayPage",
         [&] {
             Press("MenuHub/MultiMenu/BackButton");
             Idle();
             ToPage("SettingsButton", kSettings);
             Press(std::string(kSettings) + "/LivePlayButton");
             Idle();
         }},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.path);
        page.open();
        // A failed wait inside ToPage returns from that helper alone; this check ends the test.
        ASSERT_TRUE(Active(page.path));
        std::vector<SceneObject*> controls;
        Buttons(Obj(page.path), controls);
        // Without controls the overlap loop would pass having compared nothing.
        ASSERT_FALSE(controls.empty());
        if (SceneObject* bar = S().Find("MenuHub/LivePlayPage/Progress"))
            if (bar->ActiveInHierarchy()) controls.push_back(bar);
        for (const char* hand : {"MenuHub/Decor/TopHand", "MenuHub/Decor/BottomHand"}) {
            ASSERT_TRUE(Active(hand));
            Box box = BoxOf(Obj(hand));
            EXPECT_TRUE(box.Inside(Canvas())) << hand;
            // A hand shrunk to a speck would pass the other checks.
            EXPECT_GE(box.Width(), 150) << hand;
            for (SceneObject* c : controls)
                EXPECT_FALSE(box.Overlaps(BoxOf(*c))) << hand << " over " << c->Name();
        }
    }
}

// The screen's name becomes part of the test's name, so it must be unique.
INSTANTIATE_TEST_SUITE_P(Screens, MenuLook, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

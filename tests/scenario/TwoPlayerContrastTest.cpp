// Every text of the two-player pages, read from the drawn pixels, stands out from what lies
// behind it by at least 4.5 : 1 (relative luminance as the web's accessibility guidelines
// define it), at the moments of a game where each is shown in full: the scene is drawn once
// as it is and once with its texts hidden; the pixels that differ inside a text's rectangle
// are its letters, and what the second drawing has there is what lies behind them. Each
// drawing is also written to build/look/ for a person to look at.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/TextLabel.h"
#include "scenario/TimeAttackFixture.h"
#include "support/Screens.h"
#include "support/SurfaceCanvas.h"
#include "versus/VersusFixture.h"

namespace {
constexpr float kMinimum = 4.5f;

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double Luminance(double r, double g, double b) {
    return 0.2126 * Linear(r) + 0.7152 * Linear(g) + 0.0722 * Linear(b);
}
double Ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

struct Shown {
    TextLabel* label;
    int x0, y0, x1, y1;  // screen pixels
};

// Every text under o drawn in full: not empty, not faded out, not growing or shrinking.
void Texts(SceneObject& o, const Scene& scene, std::vector<Shown>& out) {
    if (!o.ActiveInHierarchy()) return;
    if (auto* label = o.Get<TextLabel>()) {
        bool whole = true;
        for (const SceneObject* p = &o; p; p = p->Parent())
            if (std::fabs(p->Rect().localScale.x - 1) > 0.01f) whole = false;
        if (whole && !label->text.empty() && label->colour.a >= 0.5f) {
            Vec2 c[4];
            o.Rect().CanvasCorners(c);
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (Vec2 p : c) {
                Vec2 s = scene.CanvasToScreen(p);
                x0 = std::min(x0, s.x), x1 = std::max(x1, s.x);
                y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
            }
            out.push_back({label, static_cast<int>(x0), static_cast<int>(y0),
                           static_cast<int>(std::ceil(x1)), static_cast<int>(std::ceil(y1))});
        }
    }
    for (auto& child : o.Children()) Texts(*child, scene, out);
}

struct Rgb {
    double r, g, b;
};
Rgb At(const Canvas& c, int x, int y) {
    Uint8 r, g, b;
    SDL_GetRGB(c.Pixels()[y * c.surface->w + x], c.surface->format, &r, &g, &b);
    return {r / 255.0, g / 255.0, b / 255.0};
}

// The texts on the page at path whose letters stand out by less than the minimum: the
// second-worst percent of their letters' pixels, so that a stray smoothed edge of another
// picture behind one letter does not decide it.
std::vector<std::string> LowContrast(Scene& scene, const std::string& path, int w, int h,
                                     int* checked, const std::string& shot) {
    std::vector<Shown> texts;
    Texts(*scene.Find(path), scene, texts);
    Canvas shown(w, h), bare(w, h);
    shown.Draw(scene);
    std::filesystem::create_directories(JKB_LOOK_DIR);
    IMG_SavePNG(shown.surface, (std::string(JKB_LOOK_DIR) + "/" + shot + ".png").c_str());
    std::vector<Colour> kept;
    for (Shown& t : texts) {
        kept.push_back(t.label->colour);
        t.label->colour.a = 0;
    }
    bare.Draw(scene);
    for (size_t i = 0; i < texts.size(); ++i) texts[i].label->colour = kept[i];

    std::vector<std::string> out;
    for (size_t i = 0; i < texts.size(); ++i) {
        const Shown& t = texts[i];
        Colour c = kept[i];
        std::vector<double> ratios;
        for (int y = std::max(t.y0, 0); y < std::min(t.y1, h); ++y) {
            for (int x = std::max(t.x0, 0); x < std::min(t.x1, w); ++x) {
                bool mine = true;  // pixels in two texts' rectangles belong to neither
                for (size_t j = 0; j < texts.size() && mine; ++j)
                    if (j != i && x >= texts[j].x0 && x < texts[j].x1 && y >= texts[j].y0 &&
                        y < texts[j].y1)
                        mine = false;
                if (!mine) continue;
                Uint32 a = shown.Pixels()[y * w + x], b = bare.Pixels()[y * w + x];
                if (a == b) continue;
                Rgb back = At(bare, x, y);
                double lt = Luminance(c.a * c.r + (1 - c.a) * back.r, c.a * c.g + (1 - c.a) * back.g,
                                      c.a * c.b + (1 - c.a) * back.b);
                ratios.push_back(Ratio(lt, Luminance(back.r, back.g, back.b)));
            }
        }
        if (ratios.size() < 20) continue;  // covered by something drawn over it
        std::sort(ratios.begin(), ratios.end());
        double worst = ratios[ratios.size() / 50];
        ++*checked;
        if (worst < kMinimum)
            out.push_back(t.label->Object().Path() + " \"" + t.label->text + "\" " +
                          std::to_string(worst) + ":1");
    }
    return out;
}

template <class Game>
class Contrast : public Game, public ::testing::WithParamInterface<ScreenCase> {
  protected:
    void SetUp() override {
        this->screenWidth = GetParam().width;
        this->screenHeight = GetParam().height;
    }
    void Check(const std::string& page, const char* moment) {
        int checked = 0;
        std::string shot = page + "-" + GetParam().name + "-" + moment;
        for (char& c : shot)
            if (c == ' ') c = '-';
        for (const std::string& low : LowContrast(this->S(), page, GetParam().width,
                                                  GetParam().height, &checked, shot))
            ADD_FAILURE() << moment << ": " << low;
        EXPECT_GT(checked, 0) << moment << ": no text was read";
        total += checked;
    }
    int total = 0;
};
using VersusContrast = Contrast<VersusGame>;
using TimeAttackContrast = Contrast<TimeAttackGame>;
}  // namespace

TEST_P(VersusContrast, EveryTextStandsOutFromWhatLiesBehindIt) {
    Open(1);
    ASSERT_TRUE(RunUntil(
        [&] { return Top().Phase() == VersusTopControl::TOPCONTROLPHASE::SELECTING; }));
    Check("VersusGame", "the top player picks");
    TopPicks(Hand::ROCK);
    ASSERT_TRUE(RunUntil([&] { return engine->Round() == VGM::ROUNDPHASE::JAN; }));
    Tap(kBottom + HandName(Hand::SCISSORS));
    Seconds(0.25f);  // the beat's punch has settled
    Check("VersusGame", "JAN");
    ASSERT_TRUE(RunUntil([&] { return engine->Round() == VGM::ROUNDPHASE::PONTWO; }));
    Seconds(0.3f);  // both hands shown
    Check("VersusGame", "the hands shown");
    Tap("VersusGame/Pause/PauseButton");
    Seconds(0.5f);
    Check("VersusGame", "paused");
    Key(Key::Escape);
    ASSERT_TRUE(RunUntil(
        [&] { return Top().Phase() == VersusTopControl::TOPCONTROLPHASE::SELECTING; }));
    Tap(std::string(kTop) + "Paper");
    Check("VersusGame", "OK and cancel");
    Tap(std::string(kTop) + "CancelButton");
    Tap("VersusGame/TopBand/TopSide/BackButton");
    ASSERT_TRUE(RunUntil([&] { return Panel().Finished(); }, 3));
    Check("VersusGame", "the end panel");
    EXPECT_GE(total, 12);
}

TEST_P(TimeAttackContrast, EveryTextStandsOutFromWhatLiesBehindIt) {
    Open(1);
    Seconds(1.5f);  // the ready-go call, both players' buttons closed
    Check("TimeAttackGame", "ready");
    ToFirstPon();
    Seconds(0.25f);
    Check("TimeAttackGame", "PON");
    Tap("TimeAttackGame/Pause/PauseButton");
    Seconds(0.5f);
    Check("TimeAttackGame", "paused");
    Key(Key::Escape);
    Tap(Button(false, Wrong(engine->EnemyHand())));  // the bottom player's buttons close
    Check("TimeAttackGame", "a wrong answer");
    Tap(Button(true, Right(engine->EnemyHand())));
    ASSERT_TRUE(ToRoundsEnd());
    for (int i = 0; i < 9; ++i) WinRound(true);  // ten for the top player: the panel turns
    ASSERT_TRUE(RunUntil([&] { return Panel().Finished(); }, 8));
    Check("TimeAttackGame", "the end panel");
    EXPECT_GE(total, 10);
}

INSTANTIATE_TEST_SUITE_P(Screens, VersusContrast, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Screens, TimeAttackContrast, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

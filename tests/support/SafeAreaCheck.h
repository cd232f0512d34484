// Finds every shown text and button that leaves the safe area (between low and high, canvas
// units up from the bottom edge). Covers and bands that run on to the screen's edges on
// purpose (SafeAreaFit's Bleed and Strip) are not looked at, nor what a clipping parent (a
// scrolled list's viewport) hides wholly; of what it hides in part, the shown part counts.
#pragma once

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ButtonElement.h"
#include "platform/Scene.h"
#include "platform/TextLabel.h"
#include "screen/SafeAreaFit.h"
#include "support/Screens.h"

namespace safe_area_check {
struct SafeCase {
    const char* name;
    int width, height;
    int top, bottom;  // the safe area given in pixels; -1: none given
    float expectTop, expectBottom;  // the insets in canvas units
};
inline void PrintTo(const SafeCase& c, std::ostream* os) { *os << c.name; }
inline const SafeCase kSafeCases[] = {
    {"Phone16x9", 540, 960, -1, -1, 0, 0},
    {"Phone16x9Given", 540, 960, 60, 45, 120, 90},  // half a pixel per canvas unit
    {"TallPhoneDefault", 1080, 2400, -1, -1, 96, 72},
    {"TabletGiven", 1536, 2048, 80, 40, 75, 37.5f},
};

inline bool Exempt(const SceneObject& o) {
    if (auto* fit = o.Get<SafeAreaFit>())
        return fit->mode == SafeAreaFit::Mode::Bleed || fit->mode == SafeAreaFit::Mode::Strip;
    return false;
}

inline void Outside(SceneObject& o, float low, float high, std::vector<std::string>& out,
                    Box clip = {-1e9f, -1e9f, 1e9f, 1e9f}) {
    if (!o.ActiveInHierarchy() || Exempt(o)) return;
    Box b = BoxOf(o);
    Box shown{std::max(b.left, clip.left), std::max(b.bottom, clip.bottom),
              std::min(b.right, clip.right), std::min(b.top, clip.top)};
    const TextLabel* text = o.Get<TextLabel>();
    bool shows = (text && !text->text.empty() && text->colour.a > 0) || o.Get<ButtonElement>();
    if (shows && shown.Width() > 0 && shown.Height() > 0 &&
        (shown.bottom < low - 0.5f || shown.top > high + 0.5f))
        out.push_back(o.Path() + " " + std::to_string(shown.bottom) + ".." +
                      std::to_string(shown.top));
    if (o.Rect().clipChildren) clip = shown;
    for (auto& child : o.Children()) Outside(*child, low, high, out, clip);
}
// A game fixture on a screen of the table, with the safe area given after the scene is built
// and a check of every shown text and button under a page.
template <class Game>
class SafeArea : public Game, public ::testing::WithParamInterface<SafeCase> {
  protected:
    void SetUp() override {
        this->screenWidth = GetParam().width;
        this->screenHeight = GetParam().height;
    }
    void Given() {
        if (GetParam().top >= 0) this->S().SetSafeArea(GetParam().top, GetParam().bottom);
        Scene::Insets in = this->S().SafeInsets();
        EXPECT_NEAR(in.top, GetParam().expectTop, 0.01f);
        EXPECT_NEAR(in.bottom, GetParam().expectBottom, 0.01f);
        this->Frame();
    }
    void Expect(const std::string& page, const std::string& moment) {
        ASSERT_TRUE(this->Active(page)) << moment;
        Scene::Insets in = this->S().SafeInsets();
        float high = this->S().CanvasSize().y - in.top;
        std::vector<std::string> out;
        Outside(this->Obj(page), in.bottom, high, out);
        for (const std::string& o : out)
            ADD_FAILURE() << moment << ": outside " << in.bottom << ".." << high << ": " << o;
    }
};

}  // namespace safe_area_check

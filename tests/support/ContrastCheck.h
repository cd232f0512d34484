// Reads how well each text stands out from what lies behind it, from the drawn pixels:
// the scene is drawn once as it is and once with its texts hidden; the pixels that differ
// inside a text's rectangle are its letters, and what the second drawing has there is what
// lies behind them. The ratio is the web's accessibility guidelines' (relative luminance).
// Each drawing is also written to build/look/ for a person to look at; with JKB_CONTRAST_LIST
// set, every reading is printed (screen | moment | text | ratio).
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/TextLabel.h"
#include "support/Screens.h"
#include "support/SurfaceCanvas.h"

namespace contrast_check {
constexpr float kMinimum = 4.5f;

inline double Linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
inline double Luminance(double r, double g, double b) {
    return 0.2126 * Linear(r) + 0.7152 * Linear(g) + 0.0722 * Linear(b);
}
inline double Ratio(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

struct Shown {
    TextLabel* label;
    int x0, y0, x1, y1;  // screen pixels
};

// How much o is drawn larger or smaller than its own size, by its own and its parents' scales.
inline float ScaleOf(const SceneObject& o) {
    float scale = 1;
    for (const SceneObject* p = &o; p; p = p->Parent()) scale *= p->Rect().localScale.x;
    return scale;
}

// Every text under o that is shown: not empty and not faded out.
inline void Texts(SceneObject& o, const Scene& scene, std::vector<Shown>& out) {
    if (!o.ActiveInHierarchy()) return;
    if (auto* label = o.Get<TextLabel>()) {
        if (!label->text.empty() && label->colour.a >= 0.5f) {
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
inline Rgb At(const Canvas& c, int x, int y) {
    Uint8 r, g, b;
    SDL_GetRGB(c.Pixels()[y * c.surface->w + x], c.surface->format, &r, &g, &b);
    return {r / 255.0, g / 255.0, b / 255.0};
}

// One text read: its path and words, and the ratio of its second-worst percent of letter
// pixels, so that a stray smoothed edge of another picture behind one letter does not decide it.
struct Reading {
    std::string path, text;
    double worst;
};

// Every text on the page at path that is drawn and not covered, with how it reads; texts for
// which skip holds are drawn but not read. The drawing is saved as build/look/<shot>.png
// unless shot is empty.
inline std::vector<Reading> Read(Scene& scene, const std::string& path, int w, int h,
                                 const std::string& shot,
                                 const std::function<bool(const TextLabel&)>& skip = {}) {
    std::vector<Shown> texts;
    Texts(*scene.Find(path), scene, texts);
    Canvas shown(w, h), bare(w, h);
    shown.Draw(scene);
    if (!shot.empty()) {
        std::filesystem::create_directories(JKB_LOOK_DIR);
        IMG_SavePNG(shown.surface, (std::string(JKB_LOOK_DIR) + "/" + shot + ".png").c_str());
    }
    std::vector<Colour> kept;
    for (Shown& t : texts) {
        kept.push_back(t.label->colour);
        t.label->colour.a = 0;
    }
    bare.Draw(scene);
    for (size_t i = 0; i < texts.size(); ++i) texts[i].label->colour = kept[i];

    std::vector<Reading> out;
    for (size_t i = 0; i < texts.size(); ++i) {
        const Shown& t = texts[i];
        Colour c = kept[i];
        if (skip && skip(*t.label)) continue;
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
                double lt =
                    Luminance(c.a * c.r + (1 - c.a) * back.r, c.a * c.g + (1 - c.a) * back.g,
                              c.a * c.b + (1 - c.a) * back.b);
                ratios.push_back(Ratio(lt, Luminance(back.r, back.g, back.b)));
            }
        }
        if (ratios.size() < 20) continue;  // covered by something drawn over it
        std::sort(ratios.begin(), ratios.end());
        out.push_back({t.label->Object().Path(), t.label->text, ratios[ratios.size() / 50]});
    }
    return out;
}

// A scene fixture on a screen of the table, with a check of every text on a page at a moment.
template <class Game>
class Contrast : public Game, public ::testing::WithParamInterface<ScreenCase> {
  protected:
    void SetUp() override {
        this->screenWidth = GetParam().width;
        this->screenHeight = GetParam().height;
    }
    // Fails for each text under page that stands out by less than the minimum, read one frame
    // on; the drawing is kept as build/look/<shot name>-<screen>-<moment>.png. A text whose
    // size changes over that frame is growing or shrinking (a punch, a pop) and not read.
    void Check(const std::string& page, const std::string& moment,
               const std::string& shotName = "") {
        std::string shot =
            (shotName.empty() ? page : shotName) + "-" + GetParam().name + "-" + moment;
        for (char& c : shot)
            if (c == ' ' || c == '/' || c == ',' || c == '\'') c = '-';
        std::vector<Shown> before;
        Texts(this->Obj(page), this->S(), before);
        std::map<const TextLabel*, float> scales;
        for (const Shown& t : before) scales[t.label] = ScaleOf(t.label->Object());
        this->Frame();
        auto growing = [&](const TextLabel& label) {
            auto it = scales.find(&label);
            return it == scales.end() || std::fabs(ScaleOf(label.Object()) - it->second) > 0.002f;
        };
        std::vector<Reading> read = Read(this->S(), page, GetParam().width, GetParam().height,
                                         keepShots ? shot : std::string(), growing);
        for (const Reading& r : read)
            if (r.worst < kMinimum && !(exempt && exempt(r.path)))
                ADD_FAILURE() << moment << ": " << r.path << " \"" << r.text << "\" " << r.worst
                              << ":1";
        EXPECT_GT(read.size(), 0u) << moment << ": no text was read";
        total += static_cast<int>(read.size());
        if (std::getenv("JKB_CONTRAST_LIST"))
            for (const Reading& r : read)
                std::printf("%s | %s | %s | %.2f\n", GetParam().name, moment.c_str(),
                            r.path.c_str(), r.worst);
    }
    int total = 0;
    bool keepShots = true;  // each drawing read is saved to build/look/
    // Texts left out on purpose (a control shown as unavailable), by path.
    std::function<bool(const std::string&)> exempt;
};
}  // namespace contrast_check

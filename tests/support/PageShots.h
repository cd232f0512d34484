// Every page of the real scene, one after another, for drawing tests: the scene is started as
// a returning player starts it, each page is shown on its own over the background, and the
// test is called back at chosen frames while the page's animations play.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/SaveLoad.h"
#include "platform/Graphic.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "scene/GameScene.h"
#include "support/TestPlatform.h"

namespace page_shots {

inline bool Draws(const SceneObject& o) {
    for (auto& c : o.Components())
        if (dynamic_cast<const Graphic*>(c.get())) return true;
    for (auto& child : o.Children())
        if (Draws(*child)) return true;
    return false;
}

// A page: a top-level object that draws, or an object one or two levels inside one that is
// hidden when the scene starts and draws (the menu pages in the hub and their sub-pages such
// as the stage list, the end panel and the pause overlay of a game page, each tutorial set).
// New pages are picked up without naming them.
inline void HiddenPagesIn(const SceneObject& o, int levels, std::vector<std::string>& out) {
    for (auto& inner : o.Children()) {
        if (!inner->ActiveSelf() && Draws(*inner)) out.push_back(inner->Path());
        if (levels > 1) HiddenPagesIn(*inner, levels - 1, out);
    }
}
inline std::vector<std::string> PagePaths(Scene& scene) {
    std::vector<std::string> out;
    for (auto& top : scene.Root().Children()) {
        if (!Draws(*top) || top->Name() == "Background") continue;
        out.push_back(top->Path());
        HiddenPagesIn(*top, 2, out);
    }
    return out;
}

struct World {
    TempDir dir;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<Scene> scene;
    World(int w, int h, const std::string& start) {
        PlatformOptions o = TestOptions(dir.path, false);
        o.screenWidth = w;
        o.screenHeight = h;
        platform = std::make_unique<Platform>(o);
        SaveData veteran;
        veteran.bWarningShowed = true;
        veteran.bSingleTutorialShown = veteran.bVersusTutorialShown =
            veteran.bTimeAttackTutorialShown = true;
        std::string error;
        SaveLoad::Save(platform->storage, veteran, "VEXOSF", error);
        scene = std::make_unique<Scene>(*platform);
        BuildGameScene(*scene, {start, "none"}, error);
    }
};

// Shows only the page at path (with its parents) over the background: every other drawing
// top-level object is hidden, and below the top level every drawing sibling of the page and
// of its parents.
inline void ShowOnly(Scene& scene, const std::string& path) {
    SceneObject* page = scene.Find(path);
    if (!page) return;
    std::vector<SceneObject*> chain;  // the top-level object first, the page last
    for (SceneObject* o = page; o && o != &scene.Root(); o = o->Parent())
        chain.insert(chain.begin(), o);
    for (auto& o : scene.Root().Children())
        if (o.get() != chain.front() && o->Name() != "Background" && Draws(*o)) o->SetActive(false);
    chain.front()->SetActive(true);
    for (size_t i = 1; i < chain.size(); ++i) {
        for (auto& sibling : chain[i]->Parent()->Children())
            if (sibling.get() != chain[i] && Draws(*sibling)) sibling->SetActive(false);
        chain[i]->SetActive(true);
    }
}

// Calls shot(scene, name) at each frame listed in frames (counted from when the page is
// shown), for every page; draw(scene) runs on every frame, for renderers that keep state
// between frames.
struct Plan {
    int width = 540, height = 960;
    std::vector<int> frames{1, 8, 30, 60};
    std::function<void(const Scene&)> everyFrame;
    std::function<void(const Scene&, const std::string&)> shot;
    // Called before each page (or the round); false skips it.
    std::function<bool(const std::string&)> beginPage;
};

inline void RunPages(const Plan& plan) {
    std::vector<std::string> pages;
    {
        World probe(plan.width, plan.height, "");
        pages = PagePaths(*probe.scene);
    }
    int last = 0;
    for (int f : plan.frames) last = std::max(last, f);
    for (const std::string& path : pages) {
        if (plan.beginPage && !plan.beginPage(path)) continue;
        World w(plan.width, plan.height, "");
        for (int i = 0; i < 30; ++i) w.scene->Frame(1.0f / 60);
        ShowOnly(*w.scene, path);
        for (int i = 1; i <= last; ++i) {
            w.scene->Frame(1.0f / 60);
            if (plan.everyFrame) plan.everyFrame(*w.scene);
            for (int f : plan.frames)
                if (f == i) plan.shot(*w.scene, path + "@" + std::to_string(i));
        }
    }
}

// A single-player round from its start, through several beats.
inline void RunRound(const Plan& plan) {
    if (plan.beginPage && !plan.beginPage("round")) return;
    World w(plan.width, plan.height, "single:1:1");
    int last = 0;
    for (int f : plan.frames) last = std::max(last, f);
    for (int i = 1; i <= last; ++i) {
        w.scene->Frame(1.0f / 60);
        if (plan.everyFrame) plan.everyFrame(*w.scene);
        for (int f : plan.frames)
            if (f == i) plan.shot(*w.scene, "round@" + std::to_string(i));
    }
}

}  // namespace page_shots

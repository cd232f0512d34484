// Wherever an animation clip of any page leaves a control or a text it moves, that place lies
// inside the safe area, or wholly off the screen: the clips' end positions, for every clip of
// the scene, read from the clips themselves and posed without playing them, on the screens
// of the safe-area table. The clips that take a page away end on the frame the page is
// hidden, on their way out through the edge; they are named, and the rest are all checked.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/AnimationPlayer.h"
#include "scenario/MenuFixture.h"
#include "support/SafeAreaCheck.h"

using safe_area_check::Exempt;
using safe_area_check::kSafeCases;
using safe_area_check::SafeArea;

namespace {
// The states that take their page away: each hands over at its end to hide the page.
const char* const kLeaving[] = {"MainMenuDisable",     "TitleGroupDisable", "SingleModeMenuDisable",
                                "MultiMainDisable",    "MultiModeDisable",  "MultiMenuDisable",
                                "SettingsMenuDisable", "AboutPageDisable",  "TapAnywhereOutro",
                                "TutorialPageDisable", "EndGameRetryOutro"};

void Players(SceneObject& o, std::vector<AnimationPlayer*>& out) {
    if (auto* p = o.Get<AnimationPlayer>()) out.push_back(p);
    for (auto& child : o.Children()) Players(*child, out);
}
// Places every page as its fit places it once shown, the hidden pages too.
void FitAll(SceneObject& o) {
    if (auto* fit = o.Get<SafeAreaFit>()) fit->Apply();
    for (auto& child : o.Children()) FitAll(*child);
}

// The pose a clip leaves: the last key of each track that moves, sizes or turns an object,
// put on the objects and taken off again when the pose goes out of scope; and whether each
// object the clip shows or hides is shown at its end.
class EndPose {
  public:
    EndPose(AnimationPlayer& player, const AnimationClip& clip) {
        for (const AnimTrack& t : clip.tracks) {
            SceneObject* o = t.path.empty() ? &player.Object() : player.Object().Find(t.path);
            if (!o || t.keys.empty()) continue;
            float v = t.keys.back().value;
            if (t.property == AnimProperty::Active) {
                shown_[o] = v >= 0.5f;
                continue;
            }
            if (t.property == AnimProperty::Alpha) {
                if (o->Get<TextLabel>() && v < 0.05f) shown_[o] = false;  // faded out
                continue;
            }
            RectElement& r = o->Rect();
            if (!kept_.count(o))
                kept_[o] = {r.anchoredPosition, r.sizeDelta, r.localScale, r.rotation};
            if (SetRectProperty(r, t.property, v) && (t.property == AnimProperty::PositionX ||
                                                       t.property == AnimProperty::PositionY))
                Moved(o);
        }
    }
    ~EndPose() {
        for (auto& [o, k] : kept_) {
            RectElement& r = o->Rect();
            r.anchoredPosition = k.position, r.sizeDelta = k.size, r.localScale = k.scale,
            r.rotation = k.rotation;
        }
    }
    EndPose(const EndPose&) = delete;
    EndPose& operator=(const EndPose&) = delete;
    bool Shown(const SceneObject& o) const {
        auto it = shown_.find(&o);
        return it == shown_.end() ? o.ActiveSelf() : it->second;
    }
    std::vector<SceneObject*> moved;  // the objects a position track moves

  private:
    void Moved(SceneObject* o) {
        if (std::find(moved.begin(), moved.end(), o) == moved.end()) moved.push_back(o);
    }
    struct Kept {
        Vec2 position, size;
        Vec3 scale;
        float rotation;
    };
    std::map<SceneObject*, Kept> kept_;
    std::map<const SceneObject*, bool> shown_;
};
}  // namespace

class ClipEndsSafeArea : public SafeArea<MenuScene> {
  protected:
    // Each text and button under o shown at the pose's end that lies partly on the screen
    // and not wholly inside the safe area.
    void Outside(SceneObject& o, const EndPose& pose, const std::string& clip,
                 std::vector<std::string>& out) {
        if (!pose.Shown(o) || Exempt(o)) return;
        if (o.Get<TextLabel>() || o.Get<ButtonElement>()) {
            Box b = BoxOf(o), canvas = CanvasBox(S().Root());
            float low = S().SafeInsets().bottom, high = canvas.top - S().SafeInsets().top;
            bool gone = !b.Overlaps(canvas);
            bool inside = b.left >= canvas.left - 0.5f && b.right <= canvas.right + 0.5f &&
                          b.bottom >= low - 0.5f && b.top <= high + 0.5f;
            if (!gone && !inside)
                out.push_back(clip + ": " + o.Path() + " " + std::to_string(b.bottom) + ".." +
                              std::to_string(b.top) + " (safe " + std::to_string(low) + ".." +
                              std::to_string(high) + ")");
        }
        for (auto& child : o.Children()) Outside(*child, pose, clip, out);
    }
};

TEST_P(ClipEndsSafeArea, EveryClipLeavesWhatItMovesInsideTheSafeAreaOrOffTheScreen) {
    SaveData seen = Veteran();
    Build(&seen);
    Given();
    for (const char* page :
         {"MenuHub", "TutorialOverlay", "IntroPage", "SingleGame", "VersusGame", "TimeAttackGame"})
        ASSERT_NE(S().Find(page), nullptr) << page << " is built with the scene";
    FitAll(S().Root());

    std::vector<AnimationPlayer*> players;
    Players(S().Root(), players);
    int clips = 0, moving = 0;
    std::vector<std::string> out;
    std::set<std::string> leaving(std::begin(kLeaving), std::end(kLeaving)), found;
    for (AnimationPlayer* player : players) {
        for (const std::string& state : player->StateNames()) {
            ++clips;
            if (leaving.count(state)) {
                found.insert(state);
                continue;
            }
            EndPose pose(*player, *player->Clip(state));
            if (!pose.moved.empty()) ++moving;
            for (SceneObject* o : pose.moved)
                Outside(*o, pose, player->Object().Path() + " " + state, out);
        }
    }
    for (const std::string& o : out) ADD_FAILURE() << o;
    EXPECT_EQ(found, leaving) << "every leaving state named is one of the scene's";
    // The pages' entering clips and the end panel's resting poses: a walker that found none
    // would check nothing.
    EXPECT_GE(moving, 12) << "of " << clips << " clips, the ones that move something";
}

INSTANTIATE_TEST_SUITE_P(Screens, ClipEndsSafeArea, ::testing::ValuesIn(kSafeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The two-player pages keep every text and every button out of the bands along the top and
// bottom edges that a status bar, a camera hole or a gesture bar covers: by default on a tall
// phone, and wherever a safe area is given, at each moment of a game.
#include <string>
#include <vector>

#include "platform/ButtonElement.h"
#include "platform/Scene.h"
#include "platform/TextLabel.h"
#include "scenario/TimeAttackFixture.h"
#include "screen/SafeAreaFit.h"
#include "support/Screens.h"
#include "versus/VersusFixture.h"

namespace {
struct SafeCase {
    const char* name;
    int width, height;
    int top, bottom;  // the safe area given in pixels; -1: none given
    float expectTop, expectBottom;  // the insets in canvas units
};
void PrintTo(const SafeCase& c, std::ostream* os) { *os << c.name; }
const SafeCase kSafeCases[] = {
    {"Phone16x9", 540, 960, -1, -1, 0, 0},
    {"Phone16x9Given", 540, 960, 60, 45, 120, 90},  // half a pixel per canvas unit
    {"TallPhoneDefault", 1080, 2400, -1, -1, 96, 72},
    {"TabletGiven", 1536, 2048, 80, 40, 75, 37.5f},
};

bool Exempt(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->Parent())
        if (auto* fit = p->Get<SafeAreaFit>())
            if (fit->mode == SafeAreaFit::Mode::Bleed || fit->mode == SafeAreaFit::Mode::Strip)
                return true;
    return false;
}

// Every shown text and button under o whose box leaves the safe area.
void Outside(SceneObject& o, float low, float high, std::vector<std::string>& out) {
    if (!o.ActiveInHierarchy() || Exempt(o)) return;
    const TextLabel* text = o.Get<TextLabel>();
    bool shows = (text && !text->text.empty() && text->colour.a > 0) || o.Get<ButtonElement>();
    if (shows) {
        Box b = BoxOf(o);
        if (b.bottom < low - 0.5f || b.top > high + 0.5f)
            out.push_back(o.Path() + " " + std::to_string(b.bottom) + ".." +
                          std::to_string(b.top));
    }
    for (auto& child : o.Children()) Outside(*child, low, high, out);
}
}  // namespace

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
    void Expect(const std::string& page, const char* moment) {
        Scene::Insets in = this->S().SafeInsets();
        float high = this->S().CanvasSize().y - in.top;
        std::vector<std::string> out;
        Outside(this->Obj(page), in.bottom, high, out);
        for (const std::string& o : out)
            ADD_FAILURE() << moment << ": outside " << in.bottom << ".." << high << ": " << o;
    }
};

using VersusSafeArea = SafeArea<VersusGame>;
using TimeAttackSafeArea = SafeArea<TimeAttackGame>;

TEST_P(VersusSafeArea, TextsAndButtonsStayInsideAtEveryMoment) {
    Open(1);
    Given();
    ASSERT_TRUE(RunUntil(
        [&] { return Top().Phase() == VersusTopControl::TOPCONTROLPHASE::SELECTING; }));
    Expect("VersusGame", "the top player picks");
    Tap(std::string(kTop) + "Paper");
    Expect("VersusGame", "OK and cancel");
    Tap(std::string(kTop) + "OkButton");
    ASSERT_TRUE(RunUntil([&] { return engine->Round() == VGM::ROUNDPHASE::PONTWO; }));
    Expect("VersusGame", "the beats");
    ASSERT_TRUE(RunUntil([&] { return Active("VersusGame/Field/Marker"); }));
    Expect("VersusGame", "the result");
    Tap("VersusGame/Pause/PauseButton");
    ASSERT_TRUE(RunUntil([&] { return Active("VersusGame/Pause/Overlay"); }, 1));
    Expect("VersusGame", "paused");
    Tap("VersusGame/Pause/Overlay/Card/LeaveButton");
    ASSERT_TRUE(RunUntil([&] { return Panel().Finished(); }, 5));
    Expect("VersusGame", "the end panel");
}

TEST_P(TimeAttackSafeArea, TextsAndButtonsStayInsideAtEveryMoment) {
    Open(1);
    Given();
    ToFirstPon();
    Expect("TimeAttackGame", "the beats");
    for (int i = 0; i < 10; ++i) WinRound(true);  // the top player wins: the panel turns
    ASSERT_TRUE(RunUntil([&] { return Panel().Finished(); }, 8));
    Expect("TimeAttackGame", "the end panel");
}

INSTANTIATE_TEST_SUITE_P(Screens, VersusSafeArea, ::testing::ValuesIn(kSafeCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Screens, TimeAttackSafeArea, ::testing::ValuesIn(kSafeCases),
                         [](const auto& info) { return std::string(info.param.name); });

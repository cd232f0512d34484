// Without a sound device the game plays silently, logs one line and tells the player once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/ShortMessageManager.h"
#include "platform/TextLabel.h"
#include "scene/GameScene.h"
#include "support/TestPlatform.h"

namespace {
// Runs `f` with sound asked of the given SDL audio driver.
template <class F>
auto WithDriver(const char* driver, F f) {
    std::string saved = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", driver, 1);
    auto result = f();
    setenv("SDL_AUDIODRIVER", saved.empty() ? "dummy" : saved.c_str(), 1);
    return result;
}
int Count(const Log& log, const std::string& start) {
    int n = 0;
    for (const Log::Entry& e : log.Entries()) n += e.text.rfind(start, 0) == 0 ? 1 : 0;
    return n;
}
}  // namespace

TEST(NoSoundDevice, TheBannerSaysSoOnceAndTheLogInOneLine) {
    // The device opened with the platform (headless), or after the first frame (a window).
    struct Case {
        const char* driver;
        bool device, later;
    } cases[] = {{"dummy", true, false},
                 {"no-such-driver", false, false},
                 {"dummy", true, true},
                 {"no-such-driver", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.driver) + (c.later ? ", after the first frame" : ""));
        auto world = WithDriver(c.driver, [&] { return std::make_unique<TestWorld>(!c.later); });
        if (c.later) {
            EXPECT_FALSE(world->platform->audio.Unavailable()) << "not known before it is tried";
            std::string error;
            ASSERT_TRUE(BuildGameScene(*world->scene, {}, error)) << error;
            world->scene->Frame(1.0f / 60);
            WithDriver(c.driver, [&] { return world->platform->audio.Open(world->platform->log); });
        }
        ASSERT_EQ(world->platform->audio.IsOpen(), c.device);
        EXPECT_EQ(world->platform->audio.Unavailable(), !c.device);
        EXPECT_EQ(Count(world->platform->log, "Sound:"), c.device ? 0 : 1);
        std::string error;
        if (!c.later) {
            ASSERT_TRUE(BuildGameScene(*world->scene, {}, error)) << error;
        }
        int shown = 0;
        bool wasShowing = false;
        for (int i = 0; i < 60 * 12; ++i) {  // warning, intro and well beyond the banner
            world->scene->Frame(1.0f / 60);
            bool showing =
                ShortMessageManager::manager->IsShowing() &&
                world->scene->Find("Banner/Box/Text")->Get<TextLabel>()->text == "No sound device";
            if (showing && !wasShowing) ++shown;
            wasShowing = showing;
        }
        EXPECT_EQ(shown, c.device ? 0 : 1);
    }
}

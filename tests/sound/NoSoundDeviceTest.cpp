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
// A platform that asks for sound from the given SDL audio driver.
std::unique_ptr<TestWorld> WorldWithDriver(const char* driver) {
    std::string saved = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", driver, 1);
    auto world = std::make_unique<TestWorld>(true);
    setenv("SDL_AUDIODRIVER", saved.empty() ? "dummy" : saved.c_str(), 1);
    return world;
}
int Count(const Log& log, const std::string& start) {
    int n = 0;
    for (const Log::Entry& e : log.Entries()) n += e.text.rfind(start, 0) == 0 ? 1 : 0;
    return n;
}
}  // namespace

TEST(NoSoundDevice, TheBannerSaysSoOnceAndTheLogInOneLine) {
    struct Case {
        const char* driver;
        bool device;
    } cases[] = {{"dummy", true}, {"no-such-driver", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driver);
        auto world = WorldWithDriver(c.driver);
        ASSERT_EQ(world->platform->audio.IsOpen(), c.device);
        EXPECT_EQ(world->platform->audio.Unavailable(), !c.device);
        EXPECT_EQ(Count(world->platform->log, "Sound:"), c.device ? 0 : 1);
        std::string error;
        ASSERT_TRUE(BuildGameScene(*world->scene, {}, error)) << error;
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

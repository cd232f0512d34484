// The game's scene refuses to start with a pointer its builder left unset, naming it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "scene/GameScene.h"
#include "round/ParticleSystemManager.h"
#include "round/ResulterHandler.h"
#include "single/GamePlayManager.h"
#include "single/SidePlayAreaController.h"
#include "sound/PlayLivePageHandler.h"
#include "support/TestPlatform.h"
#include "timeattack/TAResulterHandler.h"
#include "timeattack/TimeAttackGameManager.h"
#include "versus/VersusBotControl.h"
#include "versus/VersusGameManager.h"
#include "versus/VersusTopControl.h"

namespace {
// The first object under o with a component of type T.
template <class T>
SceneObject* WithComponent(SceneObject& o) {
    // The object itself is tested before its children, depth first, so a parent with a T wins over
    // one nested below it and siblings are tried in child order.
    if (o.Get<T>()) return &o;
    for (const auto& child : o.Children())
        if (SceneObject* found = WithComponent<T>(*child)) return found;
    return nullptr;
}

// Unsets one pointer of the first T in the scene; gives the path of T's object.
template <class T, class P>
std::function<std::string(Scene&)> Unset(P T::*pointer) {
    // The member pointer is captured by value, so the returned function outlives this call.
    // Pointers of different classes and types all fit one function signature, which lets a single
    // table hold them.
    return [pointer](Scene& scene) {
        SceneObject* o = WithComponent<T>(scene.Root());
        // Without a T there is nothing to unset. The text goes back as the path and lands in the
        // expected message, so the failed comparison says why instead of the test crashing on
        // null.
        if (!o) return std::string("no such component");
        // The pointer is cleared on the same object whose path is returned, so the expected
        // message names the object that was really changed, even if the scene holds several T.
        o->Get<T>()->*pointer = nullptr;
        return o->Path();
    };
}
}  // namespace

// The pointer is cleared in the afterWiring callback, which runs inside BuildGameScene, after the
// page exists and before the build reports its result.
TEST(SceneWiringTest, AMissingPointerFailsTheBuildWithItsName) {
    TestWorld world;
    std::string livePlayPath;
    SceneConfig config{"", "none"};
    config.afterWiring = [&](Scene& scene) {
        SceneObject* page = WithComponent<PlayLivePageHandler>(scene.Root());
        // This assertion leaves only the callback, not the test. The build then goes on with the
        // path still empty, and the expectations below fail as well.
        ASSERT_NE(page, nullptr);
        livePlayPath = page->Path();
        page->Get<PlayLivePageHandler>()->playButton = nullptr;
    };
    std::string error;
    EXPECT_FALSE(BuildGameScene(*world.scene, config, error));
    // The whole message is compared, so reporting a different pointer first, or the right pointer
    // on another object, fails too.
    EXPECT_EQ(error, "component PlayLivePageHandler on object " + livePlayPath +
                         ": pointer playButton not set");
    EXPECT_FALSE(world.scene->Started()) << "a scene with a pointer missing never starts";
}

// Each game's engine and parts refuse a scene missing one of their pointers, naming it.
TEST(SceneWiringTest, EachEngineNamesItsMissingPointer) {
    // The two names are written by hand beside the member pointer. The compiler checks the member
    // but not the text, so renaming a component or pointer means changing its strings here as
    // well.
    struct Case {
        const char* component;
        const char* pointer;
        std::function<std::string(Scene&)> unset;
    };
    const Case cases[] = {
        {"GamePlayManager", "playController", Unset(&GamePlayManager::playController)},
        {"GamePlayManager", "midBoxText", Unset(&GamePlayManager::midBoxText)},
        {"VersusGameManager", "topControl", Unset(&VersusGameManager::topControl)},
        {"VersusGameManager", "backButtonBlocker", Unset(&VersusGameManager::backButtonBlocker)},
        {"TimeAttackGameManager", "resultHandler", Unset(&TimeAttackGameManager::resultHandler)},
        {"TimeAttackGameManager", "topBlocker", Unset(&TimeAttackGameManager::topBlocker)},
        {"TimeAttackGameManager", "menuHub", Unset(&TimeAttackGameManager::menuHub)},
        {"SidePlayAreaController", "blocker", Unset(&SidePlayAreaController::blocker)},
        {"VersusTopControl", "okButton", Unset(&VersusTopControl::okButton)},
        {"VersusBotControl", "recPaper", Unset(&VersusBotControl::recPaper)},
        {"TAResulterHandler", "botMarkImage", Unset(&TAResulterHandler::botMarkImage)},
        {"ResulterHandler", "markImage", Unset(&ResulterHandler::markImage)},
        {"ParticleSystemManager", "partTop", Unset(&ParticleSystemManager::partTop)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.component) + "::" + c.pointer);
        // Each case builds into its own world, so a pointer cleared for one row cannot cause the
        // error seen in the next.
        TestWorld world;
        std::string path;
        SceneConfig config{"", "none"};
        // The path is only filled while BuildGameScene runs, so the expected message has to be put
        // together after that call.
        config.afterWiring = [&](Scene& scene) { path = c.unset(scene); };
        std::string error;
        EXPECT_FALSE(BuildGameScene(*world.scene, config, error));
        EXPECT_EQ(error, std::string("component ") + c.component + " on object " + path +
                             ": pointer " + c.pointer + " not set");
        EXPECT_FALSE(world.scene->Started());
    }
}

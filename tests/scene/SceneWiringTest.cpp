// The game's scene refuses to start with a pointer its builder left unset, naming it.
#include <gtest/gtest.h>

#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "scene/GameScene.h"
#include "sound/PlayLivePageHandler.h"
#include "support/TestPlatform.h"

namespace {
// The first object under o with a component of type T.
template <class T>
SceneObject* WithComponent(SceneObject& o) {
    if (o.Get<T>()) return &o;
    for (const auto& child : o.Children())
        if (SceneObject* found = WithComponent<T>(*child)) return found;
    return nullptr;
}
}  // namespace

TEST(SceneWiringTest, AMissingPointerFailsTheBuildWithItsName) {
    TestWorld world;
    std::string livePlayPath;
    SceneConfig config{"", "none"};
    config.afterWiring = [&](Scene& scene) {
        SceneObject* page = WithComponent<PlayLivePageHandler>(scene.Root());
        ASSERT_NE(page, nullptr);
        livePlayPath = page->Path();
        page->Get<PlayLivePageHandler>()->playButton = nullptr;
    };
    std::string error;
    EXPECT_FALSE(BuildGameScene(*world.scene, config, error));
    EXPECT_EQ(error, "component PlayLivePageHandler on object " + livePlayPath +
                         ": pointer playButton not set");
    EXPECT_FALSE(world.scene->Started()) << "a scene with a pointer missing never starts";
}

#include "scene/GameScene.h"

#include "platform/Camera.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "scene/BackgroundPage.h"
#include "scene/SceneRefs.h"
#include "screen/CameraOrthographic.h"

bool BuildGameScene(Scene& scene, const SceneConfig& config, std::string& error) {
    SceneObject& root = scene.Root();
    SceneRefs refs;

    // Objects that live for the whole run come first, so they are created (and their
    // singletons set) before any page.
    SceneObject& camObj = root.AddChild("Camera");
    camObj.Rect().depth = -10;
    auto& cam = camObj.Add<Camera>();
    cam.orthographicSize = 5.68f;
    auto& fit = camObj.Add<CameraOrthographic>();
    fit.orientation = CameraOrthographic::PORTRAIT;

    // Pages, bottom to top in drawing order.
    refs.background = &BuildBackgroundPage(root);
    refs.title = &BuildTitle(root);

    // Cross-page wiring, once every page exists.

    if (!config.start.empty()) {
        error = "option --start: no game page to start yet: " + config.start;
        return false;
    }
    scene.Start();
    return true;
}

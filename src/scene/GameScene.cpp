#include "scene/GameScene.h"

#include "platform/Camera.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "scene/BackgroundPage.h"
#include "screen/CameraOrthographic.h"

bool BuildGameScene(Scene& scene, const SceneConfig& config, std::string& error) {
    SceneObject& root = scene.Root();

    SceneObject& camObj = root.AddChild("Camera");
    camObj.Rect().depth = -10;
    auto& cam = camObj.Add<Camera>();
    cam.orthographicSize = 5.68f;
    auto& fit = camObj.Add<CameraOrthographic>();
    fit.orientation = CameraOrthographic::PORTRAIT;

    BuildBackgroundPage(root);
    BuildTitle(root);

    if (!config.start.empty()) {
        error = "option --start: no game page to start yet: " + config.start;
        return false;
    }
    scene.Start();
    return true;
}

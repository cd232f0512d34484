#include "scene/VersusPage.h"

#include "menus/MenuPageHandler.h"
#include "platform/SceneObject.h"
#include "scene/MenuWidgets.h"
#include "scene/Palette.h"
#include "sound/AudioManager.h"

using namespace menu_ui;

SceneObject& BuildVersusPage(SceneObject& root) {
    SceneObject& page = Fill(root, "VersusGame", false);
    Image(Fill(page, "Background"), nullptr, palette::starBlue, true);
    Label(Place(page, "Heading", {0.5f, 1}, {0, -130}, {760, 120}), "Versus", 84, palette::white);
    BackButton(page, [&page] {
        if (AudioManager* audio = AudioManager::manager) audio->PlayBack();
        if (MenuPageHandler* hub = MenuPageHandler::handler) {
            hub->Object().SetActive(true);
            hub->MultiActivate();
        }
        page.SetActive(false);
    });
    return page;
}

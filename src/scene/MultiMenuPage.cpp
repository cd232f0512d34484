// The multiplayer menu page. Its choices of game kind and rule mode come with the versus and
// time-attack games; until then it holds only its back button.
#include "menus/MenuPageHandler.h"
#include "platform/SceneObject.h"
#include "scene/MenuPageBuilders.h"
#include "scene/MenuWidgets.h"
#include "sound/AudioManager.h"

using namespace menu_ui;

void BuildMultiMenu(SceneObject& hub, MenuPages& pages) {
    SceneObject& page = Fill(hub, "MultiMenu", false);
    pages.multiMenuObj = &page;
    MenuPageHandler* h = pages.hub;
    BackButton(page, [h] {
        if (AudioManager* audio = AudioManager::manager) audio->PlayBack();
        h->MainActivate();
    });
}

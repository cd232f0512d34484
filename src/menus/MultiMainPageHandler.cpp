/*
 * Finds its animation player once, replays the entering animation at every activation, and leaves
 * the decision about what follows the leaving animation to the multiplayer page.
 */
#include "menus/MultiMainPageHandler.h"

#include "menus/MultiMenuPageHandler.h"
#include "platform/AnimationPlayer.h"
#include "platform/SceneObject.h"

void MultiMainPageHandler::Created() { anim = Object().Get<AnimationPlayer>(); }

void MultiMainPageHandler::Activated() {
    if (!anim) return;
    anim->Play("MultiMainEnable");
    anim->Evaluate();  // the first pose shows on this very frame
}

void MultiMainPageHandler::OnFinishDisabling() { multiMenuHandler->MainOnFinishDisabling(); }

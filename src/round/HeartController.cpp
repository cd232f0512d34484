/*
 * Shows the lives left by playing one named animation state for each count; the player is looked
 * up once at creation, and while it is null the calls do nothing.
 */
#include "round/HeartController.h"

#include "platform/AnimationPlayer.h"
#include "platform/SceneObject.h"

void HeartController::Created() { anim = Object().Get<AnimationPlayer>(); }

void HeartController::Activated() { SetThreeLife(); }

void HeartController::Play(const char* state) {
    if (anim) anim->Play(state);
}

void HeartController::SetThreeLife() { Play("HeartIntro"); }
void HeartController::SetTwoLife() { Play("HeartTwo"); }
void HeartController::SetOneLife() { Play("HeartOne"); }
void HeartController::SetZeroLife() { Play("HeartZero"); }

/*
 * Grows the chosen one of three hand elements and shrinks the others: the Select methods and Reset
 * only set target scales, and EveryFrame eases the elements towards them.
 */
#include "versus/VersusBotControl.h"

#include "platform/RectElement.h"
#include "platform/SceneObject.h"
#include "sound/AudioManager.h"

void VersusBotControl::SetBlocker(bool b) {
    blocker->SetActive(b);
}

// All three targets are replaced at once, so a new choice also sends the previous one back to
// normalScale.
void VersusBotControl::Target(Vec3 rock, Vec3 paper, Vec3 scissor) {
    targetRockScale = rock;
    targetPaperScale = paper;
    targetScissorScale = scissor;
}

void VersusBotControl::SelectRock() { Target(bigScale, normalScale, normalScale); }
void VersusBotControl::SelectPaper() { Target(normalScale, bigScale, normalScale); }
void VersusBotControl::SelectScissor() { Target(normalScale, normalScale, bigScale); }
void VersusBotControl::Reset() { Target(normalScale, normalScale, normalScale); }

void VersusBotControl::RockDown() { ButtonSound(); }
void VersusBotControl::PaperDown() { ButtonSound(); }
void VersusBotControl::ScissorDown() { ButtonSound(); }
void VersusBotControl::ButtonUp() {}

void VersusBotControl::ButtonSound() {
    if (AudioManager* audio = AudioManager::manager) audio->PlayInGameButton();
}

void VersusBotControl::MoveScale(RectElement* rec, Vec3 target) {
    if (rec->localScale == target) return;
    // Frame time keeps the pace even: a 0.02 s frame moves the scale by at most 0.2.
    rec->localScale = MoveTowards(rec->localScale, target, 10 * DeltaTime());
}

void VersusBotControl::EveryFrame() {
    MoveScale(recRock, targetRockScale);
    MoveScale(recPaper, targetPaperScale);
    MoveScale(recScissor, targetScissorScale);
}

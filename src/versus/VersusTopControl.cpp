/*
 * Switches the top player's buttons between picking, confirming and waiting, with controlPhase
 * recording which set is up. Selecting serves both a new turn and a cancel, so each of them
 * shuffles the buttons again. The shuffle itself comes from VersusRound as place numbers, which
 * are turned into positions here.
 */
#include "versus/VersusTopControl.h"

#include "platform/Platform.h"
#include "platform/RectElement.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "versus/VersusRound.h"

namespace {
void Show(SceneObject* o, bool active) { o->SetActive(active); }
void Show(RectElement* r, bool active) { r->Owner().SetActive(active); }
}  // namespace

void VersusTopControl::Activated() {
    controlPhase = TOPCONTROLPHASE::NOTREADY;
    SetJanKen(false);
    SetConfir(false);
}

void VersusTopControl::Selecting() {
    SetJanKen(true);
    SetConfir(false);
    RandomizePosition();
    controlPhase = TOPCONTROLPHASE::SELECTING;
}

void VersusTopControl::Confirming() {
    SetJanKen(false);
    SetConfir(true);
    controlPhase = TOPCONTROLPHASE::CONFIRMING;
}

void VersusTopControl::Waiting() {
    // The hand buttons and the prompt need no hiding here, as Confirming has already hidden them.
    SetConfir(false);
    controlPhase = TOPCONTROLPHASE::WAITING;
}

void VersusTopControl::RandomizePosition() {
    VersusRound::Places places = VersusRound::ShufflePlaces(GetScene().GetPlatform().random);
    rockPos = places.rock;
    paperPos = places.paper;
    scissorPos = places.scissor;
    // Place turns a number into coordinates: rock on place 3 goes to rightSide, 175 across.
    rockButton->anchoredPosition = Place(rockPos);
    paperButton->anchoredPosition = Place(paperPos);
    scissorButton->anchoredPosition = Place(scissorPos);
}

void VersusTopControl::SetJanKen(bool en) {
    Show(rockButton, en);
    Show(paperButton, en);
    Show(scissorButton, en);
    Show(pickText, en);
}

void VersusTopControl::SetConfir(bool en) {
    Show(okButton, en);
    Show(cancelButton, en);
}

#include "single/GameCharacterManager.h"

#include "platform/AnimationPlayer.h"
#include "platform/ImageElement.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

GameCharacterManager* GameCharacterManager::manager = nullptr;

GameCharacterManager::~GameCharacterManager() {
    if (manager == this) manager = nullptr;
}

void GameCharacterManager::Created() {
    manager = this;
    img = Object().Get<ImageElement>();
    anim = Object().Get<AnimationPlayer>();
}

void GameCharacterManager::Activated() {
    if (anim && anim->IsEnabled()) anim->SetEnabled(false);
}

void GameCharacterManager::Show(const Picture* p) {
    if (img) img->picture = p;
}

void GameCharacterManager::Initiate(int stgNum, int stgMode) {
    int index;
    if (stgNum == 0) {
        index = GetScene().GetPlatform().random.Range(0, 12);
    } else if (stgNum == 10) {
        index = stgMode == 2 ? 10 : (stgMode == 3 ? 11 : 9);
    } else {
        index = stgNum - 1;
    }
    // The menu keeps the stage in 0..10; an index beyond the lists keeps the faces shown.
    auto at = [index](const std::vector<const Picture*>& list) -> const Picture* {
        return index >= 0 && index < static_cast<int>(list.size())
                   ? list[static_cast<size_t>(index)]
                   : nullptr;
    };
    if (index >= 0 && index < static_cast<int>(usualImages.size())) {
        index_ = index;
        usualSprite = at(usualImages);
        winSprite = at(winImages);
        loseSprite = at(loseImages);
    }
    if (!img) img = Object().Get<ImageElement>();
    // Its faces for this opponent are made ready now (the page may have been walked before
    // the opponent was known), so a round's end draws no new picture.
    if (img) {
        img->alsoShown = {winSprite, loseSprite};
        GetScene().AskPrepare(Object());
    }
    Show(usualSprite);
}

void GameCharacterManager::Reset() {
    Show(usualSprite);
    if (anim && !anim->IsEnabled()) anim->SetEnabled(true);
}

void GameCharacterManager::Win() {
    Show(winSprite);
    if (anim) anim->Play("CharacterWin");
}

void GameCharacterManager::Lose() {
    Show(loseSprite);
    if (anim) anim->Play("CharacterLose");
}

// The single-player opponent's portrait: a usual, a happy and a sad face for the opponent
// of the stage (or a random one in the endless game).
#pragma once

#include <vector>

#include "platform/Component.h"

class AnimationPlayer;
class ImageElement;
class Picture;

class GameCharacterManager : public Component {
  public:
    // The portrait; set when it is created, cleared when it is destroyed.
    static GameCharacterManager* manager;

    // Set by the scene builder: entry i of each list is one opponent's faces (12 entries, in
    // the order of the stage titles).
    std::vector<const Picture*> usualImages, winImages, loseImages;

    ImageElement* img = nullptr;      // on the same object, taken when created
    AnimationPlayer* anim = nullptr;  // on the same object, taken when created

    ~GameCharacterManager() override;

    // Called by the round engine when a game is prepared: stgNum 0 endless or 1 to 10,
    // stgMode the menu's mode number (1 normal, 2 inverted, 3 match).
    void Initiate(int stgNum, int stgMode);
    // Each round starts on the usual face.
    void Reset();
    // The player missed: the opponent is pleased.
    void Win();
    // The player scored: the opponent is sad.
    void Lose();

    // The opponent index Initiate chose (for tests and the dump).
    int CurrentIndex() const { return index_; }
    const Picture* usualSprite = nullptr;
    const Picture* winSprite = nullptr;
    const Picture* loseSprite = nullptr;

  protected:
    void Created() override;
    // The portrait stands still until the game starts.
    void Activated() override;

  private:
    void Show(const Picture* p);
    int index_ = -1;
};

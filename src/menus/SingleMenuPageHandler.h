// The single-player menu page: holds the rule mode and stage the player chose, which the
// single-player game reads when its page opens.
#pragma once

#include "platform/Component.h"

class SingleMenuPageHandler : public Component {
public:
    // The chosen rule mode as GAMEMODE plus one: 1 normal, 2 inverted, 3 match; 0 none yet.
    int modeType = 0;
    // The chosen entry of the stage list: 0 the endless game, 1 to 10 that stage.
    int stageNumber = 0;

    // Read by the single-player game when its page is activated.
    int RetrieveMode() const { return modeType; }
    int RetrieveStageNum() const { return stageNumber; }
    // Scene bindings (and the stage list) store the chosen stage.
    void SetStagerNumber(int i) { stageNumber = i; }
};

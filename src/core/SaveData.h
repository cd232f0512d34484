// The save record: best scores, switches and flags, kept by the GameManager for the whole
// run and written to the save file. The members, their order and their initial values are
// those of the file format; the arrays always hold ten elements.
#pragma once

#include <array>
#include <cstdint>

#include "platform/nrbf/NrbfTypes.h"

struct SaveData {
    using DateTime = nrbf::DateTime;

    // A fresh record, with both date-times at the given creation time.
    SaveData() = default;
    explicit SaveData(DateTime createdAt) : dateTime(createdAt), extraDateTime(createdAt) {}

    DateTime dateTime;  // stamped with the local date and time before every write
    int32_t scoreNormalEndless = 0;
    int32_t scoreInvertedEndless = 0;
    int32_t scoreMatchEndless = 0;
    bool bMusic = true;
    bool bSound = true;
    bool bSingleTutorialShown = false;
    bool bVersusTutorialShown = false;
    bool bTimeAttackTutorialShown = false;
    std::array<int32_t, 10> singleNormalScores{};  // element n-1 holds stage n
    std::array<int32_t, 10> singleInvertScores{};
    std::array<int32_t, 10> singleMatchScores{};
    bool bWarningShowed = false;
    std::array<int32_t, 10> scoreLeaderboard{};
    std::array<int32_t, 10> scoreLeaderboardPosition{};
    std::array<int32_t, 10> extraIntVars{};
    std::array<float, 10> extraFloatVars{};
    std::array<bool, 10> extraBoolVars{};
    DateTime extraDateTime;
};

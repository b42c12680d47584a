#pragma once

#include <map>

#include "data/LevelInfo.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "shell/AimInfo.h"

// The goal panel of the play scene and of the result dialogs: up to four goal pictures with
// their counts, keyed by slot 1 to 4. Slots missing from a map are skipped.
namespace func {

// Shows slot i's picture with its goal's picture for i up to the number of goals (at most 4),
// and hides the pictures of the remaining slots.
void initAimRectSpInfo(const LevelInfo& level, const std::map<int, engine::Sprite*>& pictures);
// Lays out the pictures by the number of goals, from the positions the interface file gave
// slots 1 to 4: one goal midway between 1 and 4, two at a quarter and three quarters of that
// distance, three midway between neighbours, four where they are.
void initAimRectPosInfo(const LevelInfo& level, const std::map<int, engine::Sprite*>& pictures);
// The same for the slots' pictures (AimInfo::aimSp).
void initAimRectPosInfo(const LevelInfo& level, const std::map<int, AimInfo*>& slots);
// Writes "curCount/taskCount" of each slot into the label of the same key.
void initAimRectLaInfo(const std::map<int, AimInfo*>& slots, const std::map<int, engine::Label*>& labels);
// A result dialog's panel: the three above for the level just played, on the dialog's bound
// pictures and labels.
void showResultGoals(const LevelInfo& level, const std::map<int, AimInfo*>& slots,
                     const std::map<int, engine::RefPtr<engine::Sprite>>& pictures,
                     const std::map<int, engine::RefPtr<engine::Label>>& labels);

}  // namespace func

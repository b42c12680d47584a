/*
 * Fills a goal panel in three independent steps: pictures, positions and count labels.
 * showResultGoals() runs them all for a dialog, after turning its owning maps into plain pointers.
 * Both position functions share layOut(), which reaches a slot's picture through the pictureOf()
 * overloads.
 */
#include "shell/GoalPanel.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "engine/Director.h"
#include "shell/LevelAccount.h"

namespace {

// The copy owns nothing: its pointers are good while the source map holds the nodes.
template <typename T>
std::map<int, T*> rawMap(const std::map<int, engine::RefPtr<T>>& nodes) {
    std::map<int, T*> raw;
    for (const auto& [slot, node] : nodes) raw[slot] = node.get();
    return raw;
}

engine::Sprite* pictureOf(engine::Sprite* picture) { return picture; }
engine::Sprite* pictureOf(const AimInfo* slot) { return slot ? slot->aimSp.get() : nullptr; }

// Moves pictures from where they stand now, so run it once on the file's positions. With slots at
// x 0, 30, 60 and 90, three goals go to 15, 45 and 75; a second run would shift them to 30, 60 and
// 82.5.
template <typename Slot>
void layOut(const LevelInfo& level, const std::map<int, Slot>& slots) {
    // The layouts below are those of four slots.
    static_assert(LevelAccount::kSlots == 4);
    // Indexed by slot number, so element 0 stays unused.
    std::array<engine::Sprite*, LevelAccount::kSlots + 1> pictures{};
    for (int slot = 1; slot <= LevelAccount::kSlots; ++slot) {
        auto found = slots.find(slot);
        // All four pictures are needed even for one goal, whose place depends on slot 4. If one is
        // missing, nothing moves.
        if (found == slots.end() || !pictureOf(found->second)) return;
        pictures[slot] = pictureOf(found->second);
    }
    // All positions are read before the first move, since the later formulas need the original
    // ones: with three goals, slot 2's new place uses p2 and p3.
    const engine::Vec2 p1 = pictures[1]->position();
    const engine::Vec2 p2 = pictures[2]->position();
    const engine::Vec2 p3 = pictures[3]->position();
    const engine::Vec2 p4 = pictures[4]->position();
    switch (level.targets.size()) {
        case 1:
            pictures[1]->setPosition((p1 + p4) * 0.5f);
            break;
        case 2:
            pictures[1]->setPosition(p1 + (p4 - p1) * 0.25f);
            pictures[2]->setPosition(p1 + (p4 - p1) * 0.75f);
            break;
        case 3:
            pictures[1]->setPosition((p1 + p2) * 0.5f);
            pictures[2]->setPosition((p2 + p3) * 0.5f);
            pictures[3]->setPosition((p3 + p4) * 0.5f);
            break;
        // Four goals keep the file's places, and so do none or more than four.
        default:
            break;
    }
}

}  // namespace

namespace func {

void initAimRectSpInfo(const LevelInfo& level, const std::map<int, engine::Sprite*>& pictures) {
    // Capped at the slot count, so a level with more targets shows its first four.
    const int goals = static_cast<int>(std::min<std::size_t>(level.targets.size(), LevelAccount::kSlots));
    for (const auto& [slot, picture] : pictures) {
        if (!picture || slot < 1 || slot > LevelAccount::kSlots) continue;
        if (slot > goals) {
            picture->setVisible(false);
            continue;
        }
        // Slots count from 1, targets from 0.
        const LevelInfo::TargetInfo& goal = level.targets[slot - 1];
        picture->setVisible(true);
        picture->setTexture(engine::Director::instance().textureCache(),
                            getAimImageName(goal.taskType, goal.subType));
    }
}

void initAimRectPosInfo(const LevelInfo& level, const std::map<int, engine::Sprite*>& pictures) {
    layOut(level, pictures);
}

void initAimRectPosInfo(const LevelInfo& level, const std::map<int, AimInfo*>& slots) { layOut(level, slots); }

void initAimRectLaInfo(const std::map<int, AimInfo*>& slots, const std::map<int, engine::Label*>& labels) {
    for (const auto& [slot, aim] : slots) {
        auto label = labels.find(slot);
        // A slot without a label, or a label without a slot, is left as it is.
        if (!aim || label == labels.end() || !label->second) continue;
        char text[32];
        std::snprintf(text, sizeof text, "%d/%d", aim->curCount, aim->taskCount);
        label->second->setString(text);
    }
}

void showResultGoals(const LevelInfo& level, const std::map<int, AimInfo*>& slots,
                     const std::map<int, engine::RefPtr<engine::Sprite>>& pictures,
                     const std::map<int, engine::RefPtr<engine::Label>>& labels) {
    const std::map<int, engine::Sprite*> rawPictures = rawMap(pictures);
    initAimRectSpInfo(level, rawPictures);
    initAimRectPosInfo(level, rawPictures);
    initAimRectLaInfo(slots, rawMap(labels));
}

}  // namespace func

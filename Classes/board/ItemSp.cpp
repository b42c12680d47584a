/*
 * Gives board pieces their shared behaviour: cell and resting position, lookups from MapType to
 * class, goal and picture, and the animation, fall and removal effect. The lookups sort the
 * MapType by numeric ranges. initPieceNode() finds the timeline player and the tagged sprites that
 * runTimeline() and setChildPicture() rely on; without it both do nothing. A fall needs its drop
 * points stored beforehand, and drop() uses them up. Removal effects are attached to the piece's
 * parent, not to the piece.
 */
#include "board/ItemSp.h"

#include <algorithm>
#include <array>
#include <span>
#include <cmath>

#include "engine/TimelineManager.h"

#include "board/DropMove.h"
#include "engine/Actions.h"
#include "shell/EffectFiles.h"
#include "shell/GameRandom.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

// Start delays and total fall times of ItemSp::drop(), in seconds.
constexpr float kNewPieceDropDelay = 0.06f;
constexpr float kNewPieceFallTime = 0.44f;
constexpr float kDropDelay = 0.04f;
constexpr float kFallTime = 0.22f;
constexpr int kRemoveEffectZ = 10;

std::string numbered(const char* prefix, int n, const char* suffix) {
    return prefix + std::to_string(n) + suffix;
}

}  // namespace

RefPtr<ItemSp> ItemSp::createNone(int row, int col) {
    RefPtr<ItemSp> piece(new ItemSp(kItemClassNone));
    // initBase() fails only when the base picture cannot be loaded, so a placeholder needs that
    // file too although it is never shown by this method.
    if (!piece->initBase(row, col, MAP_NONE)) return nullptr;
    piece->setVisible(false);
    return piece;
}

Vec2 ItemSp::cellCentre(int row, int col) {
    // The half cell moves from the corner to the middle: row 2, column 3 gives x = 3.5 * 91 =
    // 318.5 and y = 2.5 * 91 = 227.5.
    return {(static_cast<float>(col) + 0.5f) * kCellSize, (static_cast<float>(row) + 0.5f) * kCellSize};
}

// Each test takes in everything between its two ends, so the numeric order of the MapType
// constants matters: a value added inside a range silently joins that class.
int ItemSp::getItemType(int mapType) {
    if (mapType >= MAP_BAR_NOFIX_1 && mapType <= MAP_BAR_FIX_3) return kItemClassObstacle;
    if (mapType >= MAP_COATED_1 && mapType <= MAP_ENCASED_6) return kItemClassSwap;
    if (mapType >= MAP_LAYER_BG_1 && mapType <= MAP_LAYER_BG_3) return kItemClassGridBg;
    // The range runs one past the fruits, so a blank piece is a swap piece here, while
    // mapTypeToTaskType() gives it no goal.
    if (mapType >= MAP_FRUIT_1 && mapType <= MAP_BLANK) return kItemClassSwap;
    if (mapType >= MAP_COLLECT_1 && mapType <= MAP_COLLECT_4) return kItemClassCollection;
    if (mapType >= MAP_BAR_COL_NOFIX_1 && mapType <= MAP_BAR_COL_FIX_6) return kItemClassObstacle;
    return kItemClassNone;  // 0, 19, 20, 24 and values outside 1 to 47
}

TaskType ItemSp::mapTypeToTaskType(int mapType) {
    if (mapType >= MAP_BAR_NOFIX_1 && mapType <= MAP_BAR_NOFIX_3) return TASK_BAR_NOFIX;
    if (mapType >= MAP_BAR_FIX_1 && mapType <= MAP_BAR_FIX_3) return TASK_BAR_FIX;
    if (mapType >= MAP_COATED_1 && mapType <= MAP_COATED_6) return TASK_COATED;
    if (mapType >= MAP_ENCASED_1 && mapType <= MAP_ENCASED_6) return TASK_ENCASED;
    if (mapType >= MAP_LAYER_BG_1 && mapType <= MAP_LAYER_BG_3) return TASK_LAYER_BG;
    if (mapType >= MAP_FRUIT_1 && mapType <= MAP_FRUIT_6) {
        // Colour goals are numbered from 1 in fruit order: MapType 27 gives 27 - 24 = 3.
        // TaskToMapType() adds the same 24 back, so the two must change together.
        return static_cast<TaskType>(mapType - MAP_UNUSED_24);
    }
    if (mapType >= MAP_COLLECT_1 && mapType <= MAP_COLLECT_4) return TASK_COLLECT;
    if (mapType >= MAP_BAR_COL_NOFIX_1 && mapType <= MAP_BAR_COL_NOFIX_6) return TASK_BAR_COL_NOFIX;
    if (mapType >= MAP_BAR_COL_FIX_1 && mapType <= MAP_BAR_COL_FIX_6) return TASK_BAR_COL_FIX;
    return TASK_NONE;
}

int ItemSp::TaskToMapType(int taskType) {
    if (isColourTask(taskType)) return MAP_UNUSED_24 + taskType;
    return MAP_NONE;
}

// Filters first and draws once, so the cost does not depend on luck. A candidate listed twice
// keeps two places in the draw.
int ItemSp::randomMapType(const std::vector<int>& candidates, const std::vector<int>& exclusions) {
    std::vector<int> allowed;
    allowed.reserve(candidates.size());
    for (int candidate : candidates) {
        if (std::find(exclusions.begin(), exclusions.end(), candidate) == exclusions.end()) {
            allowed.push_back(candidate);
        }
    }
    // With everything excluded the first candidate is returned although it is on the exclusion
    // list; with no candidates the result is MAP_NONE. Either way the draw below never sees an
    // empty list.
    if (allowed.empty()) return candidates.empty() ? MAP_NONE : candidates.front();
    return allowed[static_cast<std::size_t>(GameRandom::below(static_cast<int>(allowed.size())))];
}

std::string ItemSp::getMapItemName(int mapType) {
    if (mapType >= MAP_BAR_NOFIX_1 && mapType <= MAP_BAR_NOFIX_3) {
        return numbered("barrier/barNofix", mapType, ".png");
    }
    if (mapType >= MAP_BAR_FIX_1 && mapType <= MAP_BAR_FIX_3) {
        // File numbers restart at 1 in each group, so the last value of the group before is
        // subtracted: the first fixed blocker is barfix1. The branches below work the same way.
        return numbered("barrier/barfix", mapType - MAP_BAR_NOFIX_3, ".png");
    }
    if (mapType >= MAP_COATED_1 && mapType <= MAP_COATED_6) {
        return numbered("items/swap/f2_", mapType - MAP_BAR_FIX_3, ".png");
    }
    if (mapType >= MAP_ENCASED_1 && mapType <= MAP_ENCASED_6) {
        return numbered("items/swap/f3_", mapType - MAP_COATED_6, ".png");
    }
    if (mapType == MAP_GRID_BG_1 || mapType == MAP_GRID_BG_2) {
        return numbered("grid/grid", mapType - MAP_ENCASED_6, ".png");
    }
    if (mapType >= MAP_LAYER_BG_1 && mapType <= MAP_LAYER_BG_3) {
        return numbered("barrier/furit_bg_", mapType - MAP_GRID_BG_2, ".png");
    }
    if (mapType >= MAP_FRUIT_1 && mapType <= MAP_FRUIT_6) {
        return numbered("items/swap/f1_", mapType - MAP_UNUSED_24, ".png");
    }
    if (mapType == MAP_BLANK) return "items/f0.png";
    if (mapType >= MAP_COLLECT_1 && mapType <= MAP_COLLECT_4) {
        return numbered("items/sj_", mapType - MAP_BLANK, ".png");
    }
    if (mapType >= MAP_BAR_COL_NOFIX_1 && mapType <= MAP_BAR_COL_NOFIX_6) {
        return numbered("barrier/barColNofix", mapType - MAP_COLLECT_4, ".png");
    }
    if (mapType >= MAP_BAR_COL_FIX_1 && mapType <= MAP_BAR_COL_FIX_6) {
        return numbered("barrier/barColfix", mapType - MAP_BAR_COL_NOFIX_6, ".png");
    }
    return kBaseSpriteFile;
}

bool ItemSp::canSwitch() const {
    return m_itemType == kItemClassSwap || m_itemType == kItemClassCollection;
}

bool ItemSp::isCanDropItem(bool diagonal) const { return m_itemType != kItemClassNone; }

void ItemSp::initItemNodeInfo() { setChildPicture(kPictureTag, mapTypePicture(m_mapType)); }

RefPtr<engine::Texture> ItemSp::mapTypePicture(int mapType) {
    // One slot for each MapType from 0 to 47; a new MapType above that needs a larger count to be
    // cached.
    constexpr int kCount = 48;
    static RefPtr<engine::Texture> pictures[kCount];
    static std::uint64_t loadedIn[kCount] = {};  // the picture cache generation it was taken from
    if (mapType < 0 || mapType >= kCount) return EffectFiles::pictureOrStandIn(getMapItemName(mapType));
    // A slot filled under an older generation is loaded again at its next use, so pictures are not
    // kept past a change of the picture cache.
    if (loadedIn[mapType] != EffectFiles::pictureGeneration()) {
        pictures[mapType] = EffectFiles::pictureOrStandIn(getMapItemName(mapType));
        loadedIn[mapType] = EffectFiles::pictureGeneration();
    }
    return pictures[mapType];
}

void ItemSp::setRow(int row) {
    m_row = row;
    // The resting position depends on both coordinates and is worked out anew at each change; the
    // node itself does not move until setPosition() or an action moves it.
    m_itemPosition = cellCentre(m_row, m_col);
}

void ItemSp::setCol(int col) {
    m_col = col;
    m_itemPosition = cellCentre(m_row, m_col);
}

void ItemSp::setCell(int row, int col) {
    m_row = row;
    m_col = col;
    m_itemPosition = cellCentre(m_row, m_col);
}

void ItemSp::playAppear() { runTimeline("appear"); }
void ItemSp::playFallMove() { runTimeline("fall"); }
void ItemSp::playWait() { runTimeline("wait"); }
void ItemSp::playTongSe() { runTimeline("tongse"); }

void ItemSp::playClean() {
    runTimeline("clean");
    addRemoveEffect();
}

void ItemSp::addRemoveEffect() {
    RefPtr<engine::Node> effect = getRemoveEffect();
    // As a sibling of the piece the effect can play on after the piece has been hidden or taken
    // out. A piece without a parent gets no effect.
    if (effect && parent()) parent()->addChild(effect, kRemoveEffectZ);
}

void ItemSp::drop() {
    // Returning here leaves the new-piece flag set, so the slower timing still applies to the
    // first real fall.
    if (m_dropPoints.empty()) return;
    float delay = kDropDelay;
    float total = kFallTime;
    if (m_isNewAddDrop) {
        // The flag counts for one fall only; later falls of the same piece use the shorter times.
        m_isNewAddDrop = false;
        delay = kNewPieceDropDelay;
        total = kNewPieceFallTime;
    }
    std::array<Vec2, DropMove::kMaxPoints> points;
    // The array has a fixed size, so points beyond kMaxPoints are left out of the path.
    const std::size_t count = std::min(m_dropPoints.size(), points.size());
    for (std::size_t i = 0; i < count; ++i) points[i] = cellCentre(m_dropPoints[i].first, m_dropPoints[i].second);
    m_dropPoints.clear();
    // This is only a view of the local array and is valid no longer than this call.
    const std::span<const Vec2> path(points.data(), count);
    // One fall action per piece, set up again for each fall (a piece falls once at a time).
    if (m_drop && !m_drop->target()) {
        m_drop->reset(delay, total, position(), path);
    } else {
        // Reached on the first fall, or when the previous action still has a target and must not
        // be reset while in use.
        m_drop = DropMove::create(delay, total, position(), path);
    }
    runAction(m_drop);
}

bool ItemSp::initBase(int row, int col, int mapType) {
    setTexture(EffectFiles::picture(kBaseSpriteFile));
    if (!texture()) return false;
    m_mapType = mapType;
    setCell(row, col);
    setPosition(m_itemPosition);
    return true;
}

// The item class is fixed by the constructor and does not change here, so a piece can only be
// reused within its class. The picture stays that of the old MapType until initItemNodeInfo()
// runs, and running actions are left to stopEverything().
void ItemSp::resetState(int row, int col, int mapType) {
    m_dropPoints.clear();
    m_isNeedRemove = false;
    m_isNewAddDrop = false;
    m_mapType = mapType;
    m_removeIgnore = 0;
    m_removeIng = 0;
    m_removeIgnoreByTool = 0;
    m_isRemoveByTool = false;
    m_equalValue = 1;
    setCell(row, col);
    setPosition(m_itemPosition);
    setScale(1.0f);
    setRotation(0.0f);
    setOpacity(255);
    setVisible(true);
    if (!m_pieceNode) return;
    // The animation as it stands before any timeline ran: the piece shown, the bursts hidden.
    for (const RefPtr<engine::Node>& child : m_pieceNode->children()) {
        child->setScale(1.0f);
        child->setRotation(0.0f);
        child->setColor(engine::Color3B::white());
        child->setOpacity(child->tag() == kBurstTagA || child->tag() == kBurstTagB ? 0 : 255);
    }
}

bool ItemSp::initPieceNode() {
    RefPtr<engine::Node> node = EffectFiles::load(kPieceAnimationFile, this);
    if (!node) return false;
    node->setPosition(contentSize().width * 0.5f, 0.0f);
    // A plain pointer is enough because addChild() below makes the node a child of this piece;
    // until then the local reference keeps it alive.
    m_pieceNode = node.get();
    const int tags[3] = {kPictureTag, kBurstTagA, kBurstTagB};
    // A tag that is missing or is not a sprite leaves null in its slot, which setChildPicture()
    // skips.
    for (int i = 0; i < 3; ++i) m_tagged[i] = dynamic_cast<engine::Sprite*>((m_pieceNode ? m_pieceNode->descendantByTag(tags[i]) : nullptr));
    m_timelinePlayer = RefPtr<engine::Ref>(EffectFiles::timelinePlayer(node.get()));
    addChild(node);
    return true;
}

RefPtr<engine::Node> ItemSp::wrapEffect(std::vector<RefPtr<engine::Node>> parts, float seconds) const {
    // The first part carries the others, so that one node (one set of actions) stands for the
    // whole effect.
    RefPtr<engine::Node> effect;
    for (RefPtr<engine::Node>& part : parts) {
        // Parts that failed to load are passed over, so the next one that loaded becomes the root
        // and the rest of the effect still shows.
        if (!part) continue;
        if (!effect) {
            effect = std::move(part);
            // Only the root is moved to the piece; the other parts become its children and follow
            // it.
            effect->setPosition(position());
        } else {
            effect->addChild(std::move(part));
        }
    }
    if (!effect) return nullptr;
    effect->runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                               engine::RemoveSelf::create()));
    return effect;
}

void ItemSp::runTimeline(const char* name) {
    if (m_timelinePlayer) EffectFiles::runTimeline(m_timelinePlayer.get(), name);
}

void ItemSp::setChildPicture(int tag, RefPtr<engine::Texture> picture) {
    // Tags 88, 89 and 90 become slots 0, 1 and 2, in the order initPieceNode() filled them;
    // another tag gives -1 and is ignored.
    const int slot = tag == kPictureTag ? 0 : tag == kBurstTagA ? 1 : tag == kBurstTagB ? 2 : -1;
    if (slot < 0 || !m_tagged[slot]) return;
    if (m_tagged[slot]->texture() != picture.get()) m_tagged[slot]->setTexture(std::move(picture));
}

void ItemSp::stopEverything() {
    stopAllActions();
    if (m_pieceNode) {
        m_pieceNode->stopAllActions();
        // Reaches the direct children of the animation node only, not nodes nested deeper.
        for (const RefPtr<engine::Node>& child : m_pieceNode->children()) child->stopAllActions();
    }
}

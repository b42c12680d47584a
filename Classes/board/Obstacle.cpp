/*
 * Builds blockers and applies hits to them. The MapType holds both the kind and the lives left:
 * create derives the barrier type and colour from it once, and each hit on a loose or fixed
 * blocker either lowers it by one or marks the piece for removal. The barrier type decides
 * swapping, falling and the effect file, while the MapType decides what a hit does.
 */
#include "board/Obstacle.h"

#include "shell/EffectFiles.h"

using engine::RefPtr;

RefPtr<Obstacle> Obstacle::create(int row, int col, int mapType) {
    RefPtr<Obstacle> piece(new Obstacle());
    if (!piece->init(row, col, mapType)) return nullptr;
    return piece;
}

bool Obstacle::init(int row, int col, int mapType) {
    if (!initBase(row, col, mapType) || !initPieceNode()) return false;
    m_barrierType = barTypeOf(mapType);
    m_reclassify = reclassifyOf(mapType);
    initItemNodeInfo();
    return true;
}

int Obstacle::barTypeOf(int mapType) {
    if (mapType >= MAP_BAR_NOFIX_1 && mapType <= MAP_BAR_NOFIX_3) return BAR_NOFIX;
    if (mapType >= MAP_BAR_FIX_1 && mapType <= MAP_BAR_FIX_3) return BAR_FIX;
    if (mapType >= MAP_BAR_COL_NOFIX_1 && mapType <= MAP_BAR_COL_NOFIX_6) return BAR_COL_NOFIX;
    if (mapType >= MAP_BAR_COL_FIX_1 && mapType <= MAP_BAR_COL_FIX_6) return BAR_COL_FIX;
    return BAR_NONE;
}

int Obstacle::reclassifyOf(int mapType) {
    if (mapType >= MAP_BAR_COL_NOFIX_1 && mapType <= MAP_BAR_COL_NOFIX_6) {
        // Subtracts the MapType just below the range, whatever its name says: 38 - 35 gives colour
        // 3. The fixed range below works the same way, 44 - 41 giving 3.
        return mapType - MAP_COLLECT_4;
    }
    if (mapType >= MAP_BAR_COL_FIX_1 && mapType <= MAP_BAR_COL_FIX_6) {
        return mapType - MAP_BAR_COL_NOFIX_6;
    }
    return 0;
}

bool Obstacle::canSwitch() const { return m_barrierType == BAR_NOFIX; }

bool Obstacle::isCanDropItem(bool diagonal) const {
    // A piece flagged as a new drop may fall whatever its type; after that only loose blockers
    // fall, and only straight down.
    if (getIsNewAddDrop()) return true;
    return m_barrierType == BAR_NOFIX && !diagonal;
}

HitOutcome Obstacle::doRemoveAction() {
    HitOutcome outcome;
    setRemoveIgnore(1);
    switch (getMapType()) {
        case MAP_BAR_NOFIX_1:
        case MAP_BAR_FIX_1:
            addRemoveEffect();
            setIsNeedRemove(true);
            break;
        case MAP_BAR_NOFIX_2:
        case MAP_BAR_NOFIX_3:
            addRemoveEffect();
            stepDown();
            break;
        case MAP_BAR_FIX_2:
        case MAP_BAR_FIX_3:
            outcome.eggCracked = true;
            // The effect comes before the step because getRemoveEffect reads the MapType:
            // MAP_BAR_FIX_2 has an egg effect, but the MAP_BAR_FIX_1 it turns into has none.
            addRemoveEffect();
            stepDown();
            break;
        default:
            break;  // colour blockers do not react to hits
    }
    return outcome;
}

RefPtr<engine::Node> Obstacle::getRemoveEffect() {
    const char* file = nullptr;
    switch (m_barrierType) {
        case BAR_NOFIX:
            file = "par_ccb/banana.ccbi";
            break;
        case BAR_FIX:
            if (getMapType() == MAP_BAR_FIX_2 || getMapType() == MAP_BAR_FIX_3) {
                file = "par_ccb/egg_piece.ccbi";
            }
            break;
        case BAR_COL_FIX:
            file = "par_ccb/stone_piece.ccbi";
            break;
        default:
            break;  // loose colour blockers have none
    }
    if (!file) return nullptr;
    return wrapEffect({EffectFiles::load(file)}, kEffectSeconds);
}

int Obstacle::getBarColMapType() const {
    return (m_reclassify >= 1 && m_reclassify <= 6) ? MAP_UNUSED_24 + m_reclassify : 0;
}

void Obstacle::stepDown() {
    // Called only with two or three lives left, so the result stays inside the same range and
    // m_barrierType needs no update.
    setMapType(getMapType() - 1);
    initItemNodeInfo();
}

/*
 * Creates cell backgrounds and peels the layered ones: each hit plays the leaf effect of the
 * current layer and lowers the MapType by one, and a hit on the last layer marks the background
 * for removal by the board. Effect and picture both follow from the MapType, so it is the only
 * state of the layers.
 */
#include "board/GridBg.h"

#include "shell/EffectFiles.h"

using engine::RefPtr;

RefPtr<GridBg> GridBg::create(int row, int col, int mapType) {
    RefPtr<GridBg> background(new GridBg());
    background->setTexture(mapTypePicture(mapType));
    if (!background->texture()) return nullptr;
    background->setMapType(mapType);
    background->setCell(row, col);
    background->setPosition(background->getItemPosition());
    return background;
}

HitOutcome GridBg::doRemoveAction() {
    setRemoveIgnore(1);
    switch (getMapType()) {
        case MAP_LAYER_BG_3:
        case MAP_LAYER_BG_2:
            // Must come before the MapType changes, as the effect is chosen by it: 23 plays leaf3,
            // then becomes 22.
            addRemoveEffect();
            setMapType(getMapType() - 1);
            initItemNodeInfo();
            break;
        case MAP_LAYER_BG_1:
            addRemoveEffect();
            setIsNeedRemove(true);
            break;
        default:
            break;  // plain backgrounds stay
    }
    // An empty outcome, because a lost layer leaves no hole to refill.
    return {};
}

RefPtr<engine::Node> GridBg::getRemoveEffect() {
    const char* leaf = nullptr;
    switch (getMapType()) {
        case MAP_LAYER_BG_1:
            leaf = "par_ccb/leaf2.ccbi";
            break;
        case MAP_LAYER_BG_2:
            leaf = "par_ccb/leaf1.ccbi";
            break;
        case MAP_LAYER_BG_3:
            leaf = "par_ccb/leaf3.ccbi";
            break;
        default:
            return nullptr;
    }
    return wrapEffect({EffectFiles::load(leaf), EffectFiles::load("par_ccb/leaf_clean_light.ccbi")},
                      kEffectSeconds);
}

void GridBg::initItemNodeInfo() { setTexture(mapTypePicture(getMapType())); }

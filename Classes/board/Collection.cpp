/*
 * Builds a collectible whose kind is its map type's offset from MAP_BLANK, or 0 outside the
 * MAP_COLLECT range.
 */
#include "board/Collection.h"

using engine::RefPtr;

RefPtr<Collection> Collection::create(int row, int col, int mapType) {
    RefPtr<Collection> piece(new Collection());
    if (!piece->initBase(row, col, mapType) || !piece->initPieceNode()) return nullptr;
    piece->m_collType = (mapType >= MAP_COLLECT_1 && mapType <= MAP_COLLECT_4) ? mapType - MAP_BLANK : 0;
    piece->initItemNodeInfo();
    return piece;
}

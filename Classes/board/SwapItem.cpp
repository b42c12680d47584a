/*
 * Keeps an ordinary, coated, encased or blank piece in step with its MapType. create and reuse
 * both derive colour and nature from the MapType, then set the pictures, the selection and the
 * value. A hit on a coated or encased piece rewrites the MapType to the ordinary one of the same
 * colour, while other pieces are marked for removal. Nature decides swapping, falling, the effect
 * and whether the piece may hold a value above 1, so it has to change together with the MapType.
 */
#include "board/SwapItem.h"

#include <string>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "shell/EffectFiles.h"

using engine::RefPtr;

namespace {

constexpr int kSelectMarkZ = -1;

// The two burst pictures of each colour, shown when a plain piece is cleaned.
const char* const kBurstNames[] = {"hong", "huang", "zi", "fen", "lv", "zong"};

// The burst picture 2 or 3 of a colour, loaded once per run.
RefPtr<engine::Texture> burstPicture(int colour, int which) {
    // The first index is the colour itself, 1 to 6, so row 0 stays unused; the second is 0 for
    // picture 2 and 1 for picture 3.
    static RefPtr<engine::Texture> pictures[7][2];
    static std::uint64_t loadedIn[7][2] = {};
    if (colour < 1 || colour > 6) return ItemSp::mapTypePicture(MAP_NONE);
    const int slot = which == 2 ? 0 : 1;
    // The cache is tied to the picture generation: when that number changes, each picture is
    // fetched again on its next use instead of handing out the texture of an earlier generation.
    if (loadedIn[colour][slot] != EffectFiles::pictureGeneration()) {
        pictures[colour][slot] = EffectFiles::picture(std::string("particle/") + kBurstNames[colour - 1] + "_" +
                                                       std::to_string(which) + ".png");
        loadedIn[colour][slot] = EffectFiles::pictureGeneration();
    }
    return pictures[colour][slot];
}

}  // namespace

RefPtr<SwapItem> SwapItem::create(int row, int col, int mapType) {
    RefPtr<SwapItem> piece(new SwapItem());
    if (!piece->init(row, col, mapType)) return nullptr;
    return piece;
}

bool SwapItem::init(int row, int col, int mapType) {
    if (!initBase(row, col, mapType) || !initPieceNode()) return false;
    // Has to run before setEqualValue below, which reads the nature to decide whether the value is
    // fixed at 1.
    takeKindOf(mapType);
    // Badge and label are looked up once and kept as plain pointers into the piece node, so they
    // stay valid only as long as that node keeps them. Either may be null, and setEqualValue
    // allows for that.
    m_valueBadge = (getPieceNode() ? getPieceNode()->descendantByTag(kBadgeTag) : nullptr);
    m_valueLabel = (getPieceNode() ? getPieceNode()->descendantByTag(kBadgeLabelTag) : nullptr);
    if (m_valueBadge) m_valueBadge->setZOrder(kBadgeZ);
    initItemNodeInfo();
    setSelected(false);
    setEqualValue(1);
    return true;
}

void SwapItem::takeKindOf(int mapType) {
    m_swapType = switchMapToSwapType(mapType);
    if (mapType >= MAP_COATED_1 && mapType <= MAP_COATED_6) {
        m_nature = NATURE_COATED;
    } else if (mapType >= MAP_ENCASED_1 && mapType <= MAP_ENCASED_6) {
        m_nature = NATURE_ENCASED;
    } else if (mapType == MAP_BLANK) {
        m_nature = NATURE_BLANK;
    } else {
        m_nature = NATURE_PLAIN;
    }
}

// Follows the same order as init but keeps the piece node, the badge pointers and an already
// created selection mark, which is only hidden. m_shownValue is kept too, because it still
// describes what the badge shows: a piece last showing x3 gets its badge updated by
// setEqualValue(1), one already at 1 skips it.
void SwapItem::reuse(int row, int col, int mapType) {
    resetState(row, col, mapType);
    takeKindOf(mapType);
    initItemNodeInfo();
    setSelected(false);
    setEqualValue(1);
}

int SwapItem::switchMapToSwapType(int mapType) {
    // Each range subtracts the MapType just before its first one, so the three kinds of a colour
    // share a number: coated 9 - 6, encased 15 - 12 and ordinary 27 - 24 all give 3.
    if (mapType >= MAP_COATED_1 && mapType <= MAP_COATED_6) return mapType - MAP_BAR_FIX_3;
    if (mapType >= MAP_ENCASED_1 && mapType <= MAP_ENCASED_6) return mapType - MAP_COATED_6;
    if (mapType >= MAP_FRUIT_1 && mapType <= MAP_FRUIT_6) return mapType - MAP_UNUSED_24;
    if (mapType == MAP_BLANK) return SWAP_BLANK;
    return SWAP_NONE;
}

int SwapItem::ToNormalSwapItem(int mapType) {
    // Coated and encased MapTypes lie side by side, so one range test covers both: 15 has colour 3
    // and becomes 24 + 3 = 27. Other MapTypes come back unchanged.
    if (mapType >= MAP_COATED_1 && mapType <= MAP_ENCASED_6) {
        return MAP_UNUSED_24 + switchMapToSwapType(mapType);
    }
    return mapType;
}

bool SwapItem::isSameColorItem(const ItemSp* a, const ItemSp* b) {
    // The class test also makes the casts below valid, since only pieces of this item class are
    // SwapItems.
    if (!a || !b || a->getItemType() != kItemClassSwap || b->getItemType() != kItemClassSwap) {
        return false;
    }
    return static_cast<const SwapItem*>(a)->getSwapType() == static_cast<const SwapItem*>(b)->getSwapType();
}

bool SwapItem::isSameColorItem(int mapTypeA, int mapTypeB) {
    const int colour = switchMapToSwapType(mapTypeA);
    // The blank piece has a non-zero number of its own, so two blanks count as the same colour
    // here.
    return colour != SWAP_NONE && colour == switchMapToSwapType(mapTypeB);
}

bool SwapItem::canSwitch() const { return m_nature != NATURE_ENCASED; }

bool SwapItem::isCanDropItem(bool diagonal) const {
    if (getIsNewAddDrop()) return true;
    // Unlike a loose blocker, a piece that can fall may also fall diagonally.
    return m_nature != NATURE_ENCASED;
}

void SwapItem::setSelected(bool selected) {
    // The mark is created on the first selection only, so a piece that is never selected carries
    // no extra node; later calls just show or hide it.
    if (selected && !m_selectMark) {
        RefPtr<engine::Sprite> mark =
            engine::Sprite::create(engine::Director::instance().textureCache(), kSelectMarkFile);
        mark->setPosition(contentSize().width * 0.5f, contentSize().height * 0.5f);
        m_selectMark = mark.get();
        addChild(mark, kSelectMarkZ);
    }
    if (m_selectMark) m_selectMark->setVisible(selected);
    m_selected = selected;
}

HitOutcome SwapItem::doRemoveAction() {
    HitOutcome outcome;
    // A piece already marked takes no further hit: it returns an untouched outcome, so a coat
    // freed by one hit is not followed by removal from a second one while the mark stands.
    if (getRemoveIgnore() == 1) return outcome;
    setRemoveIgnore(1);
    // Has to come before the nature changes below, because getRemoveEffect chooses by nature: a
    // coated piece already set to plain would show juice instead of chocolate.
    addRemoveEffect();
    const int mapType = getMapType();
    if (mapType >= MAP_FRUIT_1 && mapType <= MAP_BLANK) {
        setIsNeedRemove(true);
    } else if (mapType >= MAP_COATED_1 && mapType <= MAP_ENCASED_6) {
        outcome.refill = true;
        outcome.coatFreed = getTaskType() == TASK_COATED;
        // Only the MapType, pictures and nature change. The colour number stays right by itself:
        // coated 9 and ordinary 27 both stand for 3. With the nature plain, the piece can be
        // swapped, can fall and can hold a value above 1.
        setMapType(ToNormalSwapItem(mapType));
        initItemNodeInfo();
        setNature(NATURE_PLAIN);
    }
    return outcome;
}

RefPtr<engine::Node> SwapItem::getRemoveEffect() {
    std::vector<RefPtr<engine::Node>> parts;
    switch (m_nature) {
        case NATURE_COATED:
            parts.push_back(EffectFiles::load("par_ccb/chocolate_piece.ccbi"));
            break;
        case NATURE_ENCASED:
            parts.push_back(EffectFiles::load("par_ccb/stone_piece.ccbi"));
            break;
        case NATURE_PLAIN:
            parts.push_back(EffectFiles::load("par_ccb/juice" + std::to_string(m_swapType) + ".ccbi"));
            parts.push_back(EffectFiles::load("par_ccb/juice_clean_light.ccbi"));
            break;
        default:
            return nullptr;  // the blank piece has no effect
    }
    return wrapEffect(std::move(parts), kEffectSeconds);
}

// Works from the MapType alone, not from the nature or the stored colour, so it may be called as
// soon as the MapType is set.
void SwapItem::initItemNodeInfo() {
    const int mapType = getMapType();
    RefPtr<engine::Texture> piece = mapTypePicture(mapType);
    if (mapType >= MAP_FRUIT_1 && mapType <= MAP_FRUIT_6) {
        const int colour = mapType - MAP_UNUSED_24;
        setChildPicture(kPictureTag, piece);
        setChildPicture(kBurstTagA, burstPicture(colour, 2));
        setChildPicture(kBurstTagB, burstPicture(colour, 3));
        return;
    }
    // Coated, encased and blank pieces show their own picture on all three.
    setChildPicture(kPictureTag, piece);
    setChildPicture(kBurstTagA, piece);
    setChildPicture(kBurstTagB, piece);
}

void SwapItem::setEqualValue(int value) {
    const bool fixedAtOne =
        m_nature == NATURE_COATED || m_nature == NATURE_ENCASED || m_nature == NATURE_BLANK;
    const int stored = fixedAtOne ? 1 : value;
    // The value is stored before the early return, so only the badge work is skipped when nothing
    // visible changes. m_shownValue starts at -1, which makes the first call set up the badge. A
    // plain piece given 3 shows "x3"; a coated one given 3 stores 1 and hides the badge.
    ItemSp::setEqualValue(stored);
    if (stored == m_shownValue) return;
    m_shownValue = stored;
    if (m_valueBadge) m_valueBadge->setVisible(stored > 1);
    if (m_valueLabel) EffectFiles::setText(m_valueLabel, "x" + std::to_string(stored));
}

void SwapItem::stopTip() {
    stopActionByTag(kHintActionTag);
    // Stopping an action leaves the node at the angle it had reached, so the rotation is put back
    // by hand.
    setRotation(0.0f);
}

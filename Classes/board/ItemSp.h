#pragma once

#include <string>
#include <utility>
#include <vector>

#include "board/CellGrid.h"
#include "board/DropMove.h"
#include "data/GameDefine.h"
#include "engine/Sprite.h"


// What a piece's hit did beyond the piece itself; the board applies it (pieces never reach
// the board).
struct HitOutcome {
    bool refill = false;      // a coat or case went: the board runs gravity and refill
    bool coatFreed = false;   // and the piece was a coat goal's: it counts one
    bool eggCracked = false;  // a fixed blocker lost a life: the egg sound plays after the scan

    bool operator==(const HitOutcome&) const = default;
};

// Everything that occupies a board cell: a sprite with its cell, its content code (MapType),
// its item class and the flags the board cycle reads and writes. Pieces are reference-counted
// nodes owned by the board node; the board array holds plain pointers to them.
//
// Item classes: 0 none piece and outline cells, 1 SwapItem, 2 Collection, 3 Obstacle,
// 4 GridBg, 5 ToolSp.
class ItemSp : public engine::Sprite {
public:
    static constexpr int kRows = CellGrid::kRows;
    static constexpr int kCols = CellGrid::kCols;
    static constexpr int kCellCount = CellGrid::kCellCount;
    static constexpr float kCellSize = 91.0f;
    static constexpr int kHintActionTag = 1001;
    static constexpr int kItemClassNone = 0;
    static constexpr int kItemClassSwap = 1;
    static constexpr int kItemClassCollection = 2;
    static constexpr int kItemClassObstacle = 3;
    static constexpr int kItemClassGridBg = 4;
    static constexpr int kItemClassTool = 5;
    static constexpr const char* kBaseSpriteFile = "items/grid/blank.png";
    static constexpr const char* kPieceAnimationFile = "par_ccb/Vegetable.ccbi";
    // Tagged children of the piece animation.
    static constexpr int kPictureTag = 88;
    static constexpr int kBurstTagA = 89;
    static constexpr int kBurstTagB = 90;
    static constexpr int kBadgeTag = 68;
    static constexpr int kBadgeLabelTag = 78;

    // An invisible placeholder of MapType 0 and item class 0 for a cell outside the shape.
    static engine::RefPtr<ItemSp> createNone(int row, int col);

    // The centre of a cell in the board node's space.
    [[nodiscard]] static engine::Vec2 cellCentre(int row, int col);
    [[nodiscard]] static int cellIndex(int row, int col) { return CellGrid::cellIndex(row, col); }
    [[nodiscard]] static bool isOnBoard(int row, int col) { return CellGrid::isOnBoard(row, col); }

    // The item class of a MapType (0 for values outside 1 to 47).
    [[nodiscard]] static int getItemType(int mapType);
    // The goal kind a MapType counts for.
    [[nodiscard]] static TaskType mapTypeToTaskType(int mapType);
    // 1 to 6 give MapType 25 to 30; everything else 0.
    [[nodiscard]] static int TaskToMapType(int taskType);
    // A uniformly drawn candidate that is not among the exclusions (all candidates when the
    // exclusion list is empty). At least one candidate must not be excluded.
    [[nodiscard]] static int randomMapType(const std::vector<int>& candidates,
                                           const std::vector<int>& exclusions);
    // The picture of a MapType; the base sprite's picture for MapType 0 and unknown values.
    [[nodiscard]] static std::string getMapItemName(int mapType);

    // ---- virtual operations
    [[nodiscard]] virtual bool canSwitch() const;
    virtual void setSelected(bool selected) {}
    // `diagonal`: the board asks whether the piece may fall into a cell diagonally below it.
    [[nodiscard]] virtual bool isCanDropItem(bool diagonal) const;
    // One hit of a match, an explosion or a booster. The piece changes itself; what the hit
    // means beyond it comes back for the board to apply.
    virtual HitOutcome doRemoveAction() { return {}; }
    [[nodiscard]] virtual TaskType getTaskType() const { return mapTypeToTaskType(m_mapType); }
    virtual void doTipAction() { playWait(); }
    // The removal effect, placed at the piece's position and removing itself; null for none.
    [[nodiscard]] virtual engine::RefPtr<engine::Node> getRemoveEffect() { return nullptr; }
    // Shows the picture of the piece's MapType.
    virtual void initItemNodeInfo();
    [[nodiscard]] virtual std::vector<CellPos>& getDropPoints() { return m_dropPoints; }
    virtual void setDropPoints(std::vector<CellPos> points) { m_dropPoints = std::move(points); }
    [[nodiscard]] virtual engine::Vec2 getItemPosition() const { return m_itemPosition; }
    virtual void setItemPosition(engine::Vec2 position) { m_itemPosition = position; }
    [[nodiscard]] virtual int getRow() const { return m_row; }
    [[nodiscard]] virtual int getCol() const { return m_col; }
    [[nodiscard]] virtual bool getIsNeedRemove() const { return m_isNeedRemove; }
    virtual void setIsNeedRemove(bool remove) { m_isNeedRemove = remove; }
    [[nodiscard]] virtual bool getIsNewAddDrop() const { return m_isNewAddDrop; }
    virtual void setIsNewAddDrop(bool added) { m_isNewAddDrop = added; }
    [[nodiscard]] virtual int getMapType() const { return m_mapType; }
    virtual void setMapType(int mapType) { m_mapType = mapType; }
    [[nodiscard]] virtual int getItemType() const { return m_itemType; }
    [[nodiscard]] virtual int getRemoveIgnore() const { return m_removeIgnore; }
    virtual void setRemoveIgnore(int ignore) { m_removeIgnore = ignore; }
    [[nodiscard]] virtual int getRemoveIng() const { return m_removeIng; }
    virtual void setRemoveIng(int removing) { m_removeIng = removing; }
    [[nodiscard]] virtual int getRemoveIgnoreByTool() const { return m_removeIgnoreByTool; }
    virtual void setRemoveIgnoreByTool(int ignore) { m_removeIgnoreByTool = ignore; }
    [[nodiscard]] virtual bool getIsRemoveByTool() const { return m_isRemoveByTool; }
    virtual void setIsRemoveByTool(bool byTool) { m_isRemoveByTool = byTool; }
    [[nodiscard]] virtual int getEqualValue() const { return m_equalValue; }
    virtual void setEqualValue(int value) { m_equalValue = value; }

    // Setting the cell also sets the resting position (not the node position).
    void setRow(int row);
    void setCol(int col);
    void setCell(int row, int col);

    // Timelines of the piece animation; no-ops for a piece without a player.
    void playAppear();
    void playFallMove();
    void playWait();
    void playTongSe();
    // Plays "clean" and adds the removal effect.
    void playClean();
    void addRemoveEffect();

    // Moves the piece along its dropPoints (see GameLogicLayer::fillVacancies).
    void drop();
    // Stops every action of the piece and its animation (the piece stays in the tree).
    void stopEverything();

    [[nodiscard]] engine::Node* getPieceNode() const { return m_pieceNode; }
    // The picture of a MapType, loaded once per run; the engine's "missing picture" stand-in
    // when its file is missing or does not decode, so a piece in play is never invisible.
    [[nodiscard]] static engine::RefPtr<engine::Texture> mapTypePicture(int mapType);
    [[nodiscard]] engine::Ref* getTimelinePlayer() const { return m_timelinePlayer.get(); }

protected:
    explicit ItemSp(int itemType) : m_itemType(itemType) {}
    // Shows the base sprite at the cell: position, resting position, cell.
    bool initBase(int row, int col, int mapType);
    // Clears every flag and value and puts the piece and its animation back to how a new
    // piece shows, at the cell (for reusing a removed piece).
    void resetState(int row, int col, int mapType);
    // Adds the piece animation and finds its player; false when it cannot be loaded.
    bool initPieceNode();
    // An effect root moved to the piece's position that removes itself after `seconds`.
    [[nodiscard]] engine::RefPtr<engine::Node> wrapEffect(std::vector<engine::RefPtr<engine::Node>> parts,
                                                          float seconds) const;
    void runTimeline(const char* name);
    // Sets the picture of the animation's child tagged `tag` (88, 89 or 90).
    void setChildPicture(int tag, engine::RefPtr<engine::Texture> picture);

private:
    std::vector<CellPos> m_dropPoints;
    engine::Vec2 m_itemPosition;
    int m_row = 0;
    int m_col = 0;
    bool m_isNeedRemove = false;
    bool m_isNewAddDrop = false;
    int m_mapType = MAP_NONE;
    int m_itemType = kItemClassNone;
    engine::Node* m_pieceNode = nullptr;  // a child of this piece
    engine::Sprite* m_tagged[3] = {nullptr, nullptr, nullptr};  // children 88, 89, 90 of m_pieceNode
    int m_removeIgnore = 0;
    int m_removeIng = 0;
    int m_removeIgnoreByTool = 0;
    bool m_isRemoveByTool = false;
    int m_equalValue = 1;
    engine::RefPtr<engine::Ref> m_timelinePlayer;
    engine::RefPtr<DropMove> m_drop;
};

#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "board/CellGrid.h"
#include "board/ItemSp.h"
#include "data/GameDefine.h"
#include "engine/Geometry.h"
#include "engine/Touch.h"
#include "shell/BaseLayer.h"

namespace engine {
class TiledMap;
}

class BoardDriver;
class BoardHost;
class BoardTutorial;
class BorderNode;
class GridBg;
class SwapItem;
class ToolButton;
class ToolSp;

// The board: the 9 x 8 grid of pieces of the current level, its per-frame cycle (gravity, or a
// scan for lines, removal and the play scene's verdict), swapping by touch, special overlays,
// blockers and goal contents, hints and reshuffle, booster effects and super star time.
//
// The implementation is split by concern: GameLogicLayer.cpp (life cycle, set-up), then
// GameLogicLayerScan, -Removal, -Flights, -Swap, -Gravity, -Overlays, -Blockers, -Hints,
// -Boosters and -SuperStar. The rules that need no nodes live in CellGrid.
//
// One board exists per play scene; getInstance() returns it while it exists. It talks to the
// scene that holds it only through the BoardHost it is created with. Everything runs on the
// engine thread.
class GameLogicLayer : public BaseLayer {
public:
    static constexpr int kRows = ItemSp::kRows;
    static constexpr int kCols = ItemSp::kCols;
    static constexpr int kCellCount = ItemSp::kCellCount;
    static constexpr float kCellSize = ItemSp::kCellSize;
    static constexpr float kBoardScale = 0.95f;
    static constexpr float kStartDelay = 0.6f;
    static constexpr float kTipInterval = 7.0f;
    static constexpr float kSweepTick = 0.1f;
    static constexpr float kColourTick = 0.2f;
    static constexpr int kPieceZ = 5;
    static constexpr int kBackgroundZ = 2;
    static constexpr int kOutlineZ = 1;
    static constexpr int kOverlayZ = 3;
    static constexpr int kFlashZ = 7;
    static constexpr int kEffectZ = 10;
    static constexpr int kCountTextZ = 8;
    static constexpr int kTutorialZ = 10;
    static constexpr int kStarZ = 6;
    static constexpr int kGreatRemovals = 15;
    // A removed piece leaves its cell this long after its removal starts.
    static constexpr float kCellClearDelay = 0.33f;

    // How the last swap attempt ended, for the driver and tests.
    enum class SwapOutcome { None, Accepted, NoLine, RefusedByTutorial };

    // Builds the board of the current level for `host`, which must have made its fruit list
    // and goal slots and outlives the board. Null when the board cannot be built.
    static engine::RefPtr<GameLogicLayer> create(BoardHost& host);
    [[nodiscard]] static GameLogicLayer* getInstance();
    ~GameLogicLayer() override;

    // ---- set-up
    void initSwapItemRateVec();
    void initGameMap();
    void initSwapItem();
    void initNeedAddDropAims();
    void initItemAppearOpt();
    // A cell's centre in world space.
    [[nodiscard]] engine::Vec2 getMapBoxPosByRowCol(int row, int col) const;

    // ---- cycle, matching and removal
    void update(float dt) override;
    [[nodiscard]] bool checkIsAnimationing() const;
    bool checkAndRemoveChain();
    // The run of the piece's colour through it along its ROW (columns vary), left to right.
    void getColChain(ItemSp* piece, std::vector<ItemSp*>& chain) const;
    // The run of the piece's colour through it along its COLUMN (rows vary), bottom to top.
    void getRowChain(ItemSp* piece, std::vector<ItemSp*>& chain) const;
    // Flood fill: adds to `cells` every unmarked ordinary piece of the colour of `mapType`
    // connected to (row, col).
    void sameColorTest(std::map<int, bool>& cells, int mapType, int row, int col) const;
    void markSwapRemove(ItemSp* piece, bool byTool);
    // Hits the piece once and applies what the hit did beyond it.
    void hitPiece(ItemSp& piece);
    void resetCandyEqualValue();
    void removeElement();
    void explodeItemSp(ItemSp* piece);
    void addTargetCollectStatisticsHint(int count, engine::Vec2 position);
    [[nodiscard]] engine::RefPtr<engine::Node> getPlayRewardEffect();
    [[nodiscard]] std::vector<CellPos> getAimItemArray() const;
    [[nodiscard]] std::vector<CellPos> getValidItemArray() const;

    // ---- swapping
    [[nodiscard]] ItemSp* ItemSpOfPoint(engine::Vec2 boardPoint) const;
    void swapCandy();
    void swapCandyInfo(ItemSp* a, ItemSp* b);
    void swapCandyInfo(CellPos a, CellPos b);
    void swapNoMove(SwapItem* a, SwapItem* b);
    bool onTouchBegan(engine::Touch& touch);
    void onTouchMoved(engine::Touch& touch);
    void onTouchEnded(engine::Touch& touch);

    // ---- gravity and refill
    [[nodiscard]] int randomMapTypeByRate();
    [[nodiscard]] int getTaskItemSizeInMatrix(int taskType, int sub) const;
    void fillVacancies();
    [[nodiscard]] bool haveCanDropItem(int row, int col, bool diagonal) const;
    [[nodiscard]] bool CanDropToNode(int row, int col, bool diagonal) const;
    void AddNewDropItem(int row, int col, engine::Vec2 start);

    // ---- special overlays
    ToolSp* addToolItem(int row, int col, int mode);
    [[nodiscard]] ToolSp* getToolSpByRowCol(int row, int col) const;
    void markSwapRemoveByTool(ToolSp* overlay);
    void explodeSpecialH(int row, int col);
    void explodeSpecialV(int row, int col);
    void explodeSpecialHV(int row, int col);
    void addCandyMark(ItemSp* piece);
    bool removeLeftTool();
    // Whether a line the scan found may leave its overlay: always in play, within
    // kBonusOverlayBudget in super star time (counting the one it grants).
    bool mayEarnOverlay();

    // ---- blockers, backgrounds and collectibles
    void markOtherItemRemove();
    // Hits the blockers with lives (fixed and loose) beside a piece removed by a match.
    void markRemoveTabForBtFix(ItemSp* piece);
    // Frees the colour blockers of the piece's colour beside it.
    void markRemoveTabForBtFixCol(ItemSp* piece);
    void markGridBgRemove(ItemSp* piece);
    // Counts one freed coat for a coated-piece goal (or hits the boss).
    void TargetWaiKeOpt();

    // ---- hints and reshuffle
    bool automaticallyTip(bool show);
    // The first move of the search (CellGrid::findMove on this board).
    [[nodiscard]] std::optional<CellGrid::Move> findMove() const;
    void startTipTimer();
    void stopTipTimer();
    void startTip(float dt);
    [[nodiscard]] bool isTipTimerRunning() const;
    void refreshSwapItem();

    // ---- boosters
    void useTool(ToolType toolType);
    void useToolEnd();
    bool useToolCancel();
    void toolEffectOpt(ItemSp* piece, ToolType toolType);
    void toolAnimation(float dt);
    void removeInOrder(float dt);

    // ---- super star time
    void startSuperStarTime();

    // ---- the tutorial
    [[nodiscard]] BoardTutorial* getTutorialLayer() const { return m_tutorial; }
    // The tutorial has ended (or is gone): the board stops consulting it.
    void clearTutorialLayer() { m_tutorial = nullptr; }

    // ---- state
    [[nodiscard]] ItemSp* pieceAt(int row, int col) const;
    [[nodiscard]] engine::Node* getBoardNode() const { return m_boardNode; }
    [[nodiscard]] BorderNode* getBorderNode() const { return m_borderNode; }
    [[nodiscard]] const std::vector<engine::RefPtr<GridBg>>& getBackgrounds() const { return m_backgrounds; }
    [[nodiscard]] const std::vector<engine::RefPtr<ToolSp>>& getOverlays() const { return m_overlays; }
    [[nodiscard]] const std::vector<engine::RefPtr<ItemSp>>& getDropAims() const { return m_dropAims; }
    [[nodiscard]] const std::vector<int>& getColourKinds() const { return m_colourKinds; }
    [[nodiscard]] const std::unordered_map<int, int>& getRateTable() const { return m_rateTable; }
    [[nodiscard]] int getColumnTopRow(int col) const { return m_columnTopRow[static_cast<std::size_t>(col)]; }
    [[nodiscard]] int getMaxRow() const { return m_maxRow; }
    [[nodiscard]] int getMinRow() const { return m_minRow; }
    [[nodiscard]] bool getCanTouch() const { return m_canTouch; }
    [[nodiscard]] bool getIsAnimating() const { return m_isAnimating; }
    [[nodiscard]] bool getNeedFill() const { return m_needFill; }
    void setNeedFill(bool needFill) { m_needFill = needFill; }
    [[nodiscard]] bool getSuperStarRunning() const { return m_superStarRunning; }
    // Overlays the cascades of super star time may earn, all its steps together. Every fired
    // overlay's cascade earns about one more on a board of four colours, so without a cap the
    // bonus could fire overlays for ever and never spend its moves.
    static constexpr int kBonusOverlayBudget = 10;
    [[nodiscard]] int getBonusOverlaysEarned() const { return m_bonusOverlaysEarned; }
    void setSuperStarRunning(bool running) { m_superStarRunning = running; }
    [[nodiscard]] bool getIsNeedToPlayEggEffect() const { return m_eggEffect; }
    void setIsNeedToPlayEggEffect(bool play) { m_eggEffect = play; }
    [[nodiscard]] bool getToolSelected() const { return m_toolSelected; }
    [[nodiscard]] bool getToolRunning() const { return m_toolRunning; }
    [[nodiscard]] int getArmedTool() const { return m_armedTool; }
    [[nodiscard]] ItemSp* getSelectedItem() const { return m_selectedItem.get(); }
    [[nodiscard]] ItemSp* getSwapPartner() const { return m_swapPartner.get(); }
    [[nodiscard]] int getRemovalCount() const { return m_removalCount; }
    [[nodiscard]] bool getGreatShown() const { return m_greatShown; }
    [[nodiscard]] SwapOutcome getLastSwapOutcome() const { return m_lastSwapOutcome; }
    void resetSwapOutcome() { m_lastSwapOutcome = SwapOutcome::None; }
    // A booster's effect is on the board (from the touch on its cell until its end).
    [[nodiscard]] bool hasToolEffect() const { return m_toolEffect != nullptr; }
    // The director frame (Director::frameCount() after it) in which the cycle last ran.
    [[nodiscard]] std::uint64_t lastUpdateFrame() const { return m_lastUpdateFrame; }
    // True when the last cycle step found nothing to fill or remove (the verdict was asked).
    [[nodiscard]] bool didLastCycleRest() const { return m_lastCycleRested; }
    // Goal pieces still on their way to their indicator.
    [[nodiscard]] int getFlyingCount() const { return m_flyingCount; }
    // The per-frame cycle and the touch handlers are installed (0.6 s after set-up).
    [[nodiscard]] bool isStarted() const { return m_started; }

protected:
    explicit GameLogicLayer(BoardHost& host);

private:
    bool init();
    void startPlay();

    // Board array access; null off the board.
    [[nodiscard]] ItemSp*& cell(int row, int col) { return m_board[static_cast<std::size_t>(ItemSp::cellIndex(row, col))]; }
    void putPiece(ItemSp* piece, int row, int col);
    void clearCellOf(ItemSp* piece);
    // The scan's view: the colour (SwapType) of each cell's ordinary piece, 0 elsewhere.
    // Colours do not change during a scan (a freed coat keeps its colour).
    void fillScanGrid(CellGrid& grid) const;
    // The move search's view: every piece's colour by its MapType, and which can be swapped.
    void fillMoveGrid(CellGrid& grid) const;
    // A node's position in world space.
    [[nodiscard]] static engine::Vec2 worldPositionOf(const engine::Node* node);
    void markLine(const std::vector<ItemSp*>& line);
    void scanCell(ItemSp* piece);

    // Gravity helpers: one straight fall into the empty cell (row, col) from the first piece
    // found above it below `limit` (exclusive) or up to `limit` (inclusive).
    bool fallInto(int row, int col, int limit, bool inclusive);
    void movePieceTo(ItemSp* piece, int row, int col);
    [[nodiscard]] bool anyReachableHole() const;
    [[nodiscard]] engine::RefPtr<ItemSp> makeDropAim(int taskType, int sub) const;

    // Removed ordinary pieces are kept for the new pieces that drop in: building a piece from
    // its animation file costs far more than resetting one.
    void retirePiece(ItemSp* piece);
    [[nodiscard]] engine::RefPtr<SwapItem> makeSwapItem(int row, int col, int mapType);

    void flyToTarget(ItemSp* piece, int goalIndex);
    void arriveAtTarget(ItemSp* piece, int goalIndex);
    void removeAfterClean(ItemSp* piece);
    [[nodiscard]] engine::Node* flightTarget(ItemSp* piece, int goalIndex) const;
    void playRewardAt(engine::Node* target);
    void playRefusedSwap(ItemSp* selected, ItemSp* partner, engine::Vec2 p1, engine::Vec2 p2);
    void addLineEffect(const char* file, engine::Vec2 position);

    [[nodiscard]] ToolButton* toolButton(ToolType toolType) const;
    void hitBySweep(ItemSp* piece);
    void finishSweep();
    void startColourBooster(ItemSp* piece);
    void finishToolHit(engine::RefPtr<ItemSp> piece);
    void finishToolValue();
    // A single-hit or value booster has been applied and commits when its effect ends.
    [[nodiscard]] bool isCommitPending() const;

    BoardHost& m_host;

    // ---- members, in the order of the board's data model
    bool m_canTouch = true;
    bool m_touchConsumed = false;
    bool m_isAnimating = true;
    bool m_needFill = false;
    bool m_valuesReset = false;
    bool m_superStarRunning = false;
    engine::RefPtr<ItemSp> m_selectedItem;
    engine::RefPtr<ItemSp> m_swapPartner;
    bool m_selectionShown = false;  // m_selectedItem shows its marker and may swap by a tap
    std::shared_ptr<const engine::TiledMap> m_tiledMap;
    std::array<ItemSp*, kCellCount> m_board{};
    engine::Node* m_boardNode = nullptr;  // child of this layer
    BorderNode* m_borderNode = nullptr;   // child of the board node
    std::vector<engine::RefPtr<GridBg>> m_backgrounds;
    std::vector<engine::RefPtr<ToolSp>> m_overlays;
    std::vector<engine::RefPtr<ItemSp>> m_dropAims;
    std::array<int, kCols> m_columnTopRow{};
    int m_maxRow = 0;
    int m_minRow = 9;
    std::vector<int> m_colourKinds;
    std::unordered_map<int, int> m_rateTable;
    std::vector<int> m_colourWeights;  // rateTable's weight of each of colourKinds, in order
    int m_weightSum = 0;
    int m_removalCount = 0;
    bool m_greatShown = false;
    BoardTutorial* m_tutorial = nullptr;  // the tutorial layer, owned by the play scene
    bool m_toolSelected = false;
    bool m_toolRunning = false;
    ToolType m_armedTool = TOOL_HIT;
    int m_toolRow = 0;
    int m_toolCol = 0;
    engine::RefPtr<engine::Node> m_toolEffect;
    std::vector<engine::RefPtr<ItemSp>> m_colourList;
    bool m_eggEffect = false;

    // ---- bookkeeping of this implementation
    int m_sweepTool = TOOL_NONE;  // the row or column booster whose sweep runs
    SwapOutcome m_lastSwapOutcome = SwapOutcome::None;
    bool m_lastCycleRested = false;
    int m_bonusOverlaysEarned = 0;  // overlays the scans have made in super star time
    bool m_started = false;
    int m_flyingCount = 0;
    std::uint64_t m_lastUpdateFrame = 0;
    std::vector<engine::RefPtr<SwapItem>> m_piecePool;
    static constexpr std::size_t kPiecePoolSize = 80;
    std::vector<ItemSp*> m_lineScratch[4];  // reused by the scan: runs, then lines
    // Memo of CanDropToNode for one board state; cleared whenever the board array changes and
    // at the start of each fill.
    mutable std::array<std::int8_t, 2 * kCellCount> m_reachMemo{};
    mutable bool m_reachMemoValid = false;

    static GameLogicLayer* s_instance;
    // One for the whole process, drawn when the first new piece is made; the board driver
    // resets it so that a replayed run drops the same pieces.
    static int s_spawnCounter;
    static bool s_spawnCounterDrawn;
    friend class BoardDriver;
};

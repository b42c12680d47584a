#include "board/GameLogicLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "board/ActionHelper.h"
#include "shell/EffectFiles.h"
#include "board/BoardTutorial.h"
#include "board/BoardHost.h"
#include "board/BorderNode.h"
#include "board/Collection.h"
#include "board/GridBg.h"
#include "board/LevelSource.h"
#include "board/Obstacle.h"
#include "board/SwapItem.h"
#include "board/ToolButton.h"
#include "board/ToolSp.h"
#include "data/DataHandle.h"
#include "data/MusicHandle.h"
#include "engine/Actions.h"
#include "engine/BitmapFontLabel.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/TiledMap.h"
#include "engine/TouchListener.h"
#include "shell/GameRandom.h"

using engine::RefPtr;
using engine::Vec2;

GameLogicLayer* GameLogicLayer::s_instance = nullptr;
int GameLogicLayer::s_spawnCounter = 0;
bool GameLogicLayer::s_spawnCounterDrawn = false;

namespace {

constexpr const char* kTipTimerKey = "startTip";
constexpr const char* kSweepTimerKey = "toolAnimation";
constexpr const char* kColourTimerKey = "removeInOrder";
constexpr const char* kRewardEffectFile = "par_ccb/play_reward_star.ccbi";
constexpr const char* kCountFont = "fonts/font_2.fnt";
constexpr const char* kCoinPicture = "ui/map/diamond1.png";
constexpr const char* kCoinFlashPicture = "ui/map/diamond2.png";
constexpr const char* kStarFile = "par_ccb/_left_moves_star.ccbi";
constexpr const char* kSparkPicture = "particle/tongse1.png";

// Removal timing (seconds) and flight shape of explodeItemSp.
constexpr float kCellClearDelay = 0.33f;
constexpr float kFlightSeconds = 0.5f;
constexpr float kFlightScale = 0.6f;
constexpr float kFlightDip = 100.0f;
constexpr float kFlightSwing = 200.0f;
constexpr int kFlightZ = 20;
constexpr float kRewardSeconds = 0.7f;
constexpr float kCountTextRise = 250.0f;
constexpr float kCountTextSeconds = 1.2f;
// Boss damage per arriving piece, by what it is.
constexpr int kBossHitFixedBlocker = 5;
constexpr int kBossHitLooseBlocker = 4;
constexpr int kBossHitOtherBlocker = 1;
constexpr int kBossHitCoated = 2;
constexpr int kBossHitOther = 1;
constexpr int kBossHitFreedCoat = 2;
// Swap timing.
constexpr float kSwapSeconds = 0.2f;
constexpr float kReshuffleSeconds = 0.6f;
constexpr float kReshuffleWait = 1.0f;
// Line effects of fired overlays.
constexpr float kLineEffectSeconds = 0.5f;
constexpr float kRowEffectX = 409.5f;
constexpr float kColumnEffectY = 455.0f;
// Drop weights.
constexpr int kColourWeight = 100;
constexpr int kBlankWeight = 80;
// Goal pieces dropped in replace one of every 3 to 8 new pieces.
constexpr int kSpawnGapBase = 3;
constexpr int kSpawnGapSpread = 6;
// Boosters.
constexpr Vec2 kHitEffectOffset{50, -50};
constexpr Vec2 kValueEffectOffset{60, 40};
constexpr float kSweepStartX = -100.0f;
constexpr float kColumnSweepRows = 1.5f;
constexpr float kColourBoosterSeconds = 2.1f;
constexpr int kSweepChildTag = 871;
// Super star time.
constexpr int kStarsPerStep = 5;
constexpr float kStarGap = 0.15f;
constexpr float kStarFlight = 0.8f;
constexpr float kStarTurnSeconds = 0.7f;

int drawSpawnGap() { return kSpawnGapBase + GameRandom::next() % kSpawnGapSpread; }

// A node's position in world space.
Vec2 worldPositionOf(const engine::Node* node) {
    if (!node) return {};
    return node->parent() ? node->parent()->convertToWorldSpace(node->position()) : node->position();
}

struct Pattern {
    int ar, ac, br, bc, mr, mc;
};

// The sixteen move patterns of the move search, relative to the piece's cell: two cells A
// and B of its colour and the target cell M it is exchanged with.
constexpr Pattern kPatterns[16] = {
    {+1, -2, +1, -1, +1, 0}, {-1, -2, -1, -1, -1, 0}, {+1, +1, +1, +2, +1, 0},
    {-1, +1, -1, +2, -1, 0}, {0, +2, 0, +3, 0, +1},   {0, -2, 0, -3, 0, -1},
    {+1, -1, +1, +1, +1, 0}, {-1, -1, -1, +1, -1, 0}, {-1, +1, -2, +1, 0, +1},
    {-1, -1, -2, -1, 0, -1}, {+1, +1, +2, +1, 0, +1}, {+1, -1, +2, -1, 0, -1},
    {-1, +1, +1, +1, 0, +1}, {-1, -1, +1, -1, 0, -1}, {-2, 0, -3, 0, -1, 0},
    {+2, 0, +3, 0, +1, 0},
};

constexpr int kNeighbours[4][2] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}};

}  // namespace

// ======================================================================== life cycle

GameLogicLayer::GameLogicLayer(BoardHost& host) : m_host(host) { s_instance = this; }

GameLogicLayer::~GameLogicLayer() {
    if (s_instance == this) s_instance = nullptr;
}

GameLogicLayer* GameLogicLayer::getInstance() { return s_instance; }

RefPtr<GameLogicLayer> GameLogicLayer::create(BoardHost& host) {
    RefPtr<GameLogicLayer> board(new GameLogicLayer(host));
    if (!board->init()) return nullptr;
    return board;
}

bool GameLogicLayer::init() {
    m_colourKinds = m_host.getLevelFruits();
    initSwapItemRateVec();
    initGameMap();
    initSwapItem();
    initNeedAddDropAims();
    initItemAppearOpt();
    WaitCallBack(kStartDelay, [this] { startPlay(); });
    return true;
}

void GameLogicLayer::startPlay() {
    RefPtr<engine::TouchListener> listener = engine::TouchListener::create();
    listener->onTouchBegan = [this](engine::Touch& touch) { return onTouchBegan(touch); };
    listener->onTouchMoved = [this](engine::Touch& touch) { onTouchMoved(touch); };
    listener->onTouchEnded = [this](engine::Touch& touch) { onTouchEnded(touch); };
    engine::Director::instance().eventDispatcher().addListenerWithSceneGraphPriority(listener, this);
    scheduleUpdate();
    m_started = true;
    if (BoardTutorial::factory()) {
        if (RefPtr<engine::Node> layer = BoardTutorial::factory()()) {
            m_tutorial = dynamic_cast<BoardTutorial*>(layer.get());
            m_host.getOverlayNode()->addChild(layer, kTutorialZ);
        }
    }
}

// ======================================================================== set-up

void GameLogicLayer::initGameMap() {
    const engine::Size window = engine::Director::instance().visibleSize();
    RefPtr<engine::Node> boardNode = engine::Node::create();
    boardNode->setContentSize({kCols * kCellSize, kRows * kCellSize});
    boardNode->setAnchorPoint({0.5f, 0.5f});
    boardNode->setScale(kBoardScale);
    boardNode->setPosition(window.width * 0.5f, window.height * 0.5f);
    m_boardNode = boardNode.get();
    addChild(boardNode);

    const int level = DataHandle::getInstance()->getLevelInd();
    m_tiledMap = LevelSource::loadMap(level);
    const engine::TileLayer* border = m_tiledMap ? m_tiledMap->layer("Border") : nullptr;
    if (border) {
        auto columnEmpty = [border](int x) {
            for (int y = 0; y < kRows; ++y)
                if (border->gidAt(x, y) != 0) return false;
            return true;
        };
        auto rowEmpty = [border](int y) {
            for (int x = 0; x < kCols; ++x)
                if (border->gidAt(x, y) != 0) return false;
            return true;
        };
        int emptyLeft = 0;
        while (emptyLeft < kCols && columnEmpty(emptyLeft)) ++emptyLeft;
        int emptyRight = 0;
        for (int x = kCols - 1; x >= 1 && columnEmpty(x); --x) ++emptyRight;
        int emptyTop = 0;
        while (emptyTop < kRows && rowEmpty(emptyTop)) ++emptyTop;
        int emptyBottom = 0;
        for (int y = kRows - 1; y >= 1 && rowEmpty(y); --y) ++emptyBottom;
        const float tileWidth = static_cast<float>(m_tiledMap->tileWidth());
        const float tileHeight = static_cast<float>(m_tiledMap->tileHeight());
        m_boardNode->setPosition(m_boardNode->position() +
                                 Vec2{static_cast<float>(emptyRight - emptyLeft) * tileWidth * 0.5f,
                                      static_cast<float>(emptyTop - emptyBottom) * tileHeight * 0.5f});
    }

    RefPtr<BorderNode> outline = BorderNode::create(border);
    m_borderNode = outline.get();
    m_boardNode->addChild(outline, kOutlineZ);
    m_maxRow = outline->getMaxRow();
    m_minRow = outline->getMinRow();
    for (int col = 0; col < kCols; ++col) m_columnTopRow[static_cast<std::size_t>(col)] = outline->getColumnTopRow(col);

    auto forEachTile = [](const engine::TileLayer* layer, auto&& visit) {
        if (!layer) return;
        for (int row = 0; row < kRows; ++row)
            for (int col = 0; col < kCols; ++col) {
                const int id = static_cast<int>(layer->gidAt(col, kRows - 1 - row));
                if (id != 0) visit(row, col, id);
            }
    };
    forEachTile(m_tiledMap ? m_tiledMap->layer("MapBg") : nullptr, [this](int row, int col, int id) {
        if (RefPtr<GridBg> background = GridBg::create(row, col, id)) {
            m_boardNode->addChild(background, kBackgroundZ);
            m_backgrounds.push_back(background);
        }
    });
    forEachTile(m_tiledMap ? m_tiledMap->layer("Barrier") : nullptr, [this, level](int row, int col, int id) {
        if (!m_borderNode->withinMap(row, col)) {
            engine::log::warning("level map of level %d: Barrier tile %d at cell (%d,%d) is outside the board shape; ignored",
                                 level, id, row, col);
            return;
        }
        RefPtr<ItemSp> piece;
        switch (ItemSp::getItemType(id)) {
            case ItemSp::kItemClassSwap:
                piece = SwapItem::create(row, col, id);
                break;
            case ItemSp::kItemClassCollection:
                piece = Collection::create(row, col, id);
                break;
            case ItemSp::kItemClassObstacle:
                piece = Obstacle::create(row, col, id);
                break;
            default:
                return;
        }
        if (!piece) return;
        m_boardNode->addChild(piece, kPieceZ);
        cell(row, col) = piece.get();
    });
    m_reachMemoValid = false;
}

void GameLogicLayer::initSwapItem() {
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            if (cell(row, col)) continue;
            if (!m_borderNode->withinMap(row, col)) {
                if (RefPtr<ItemSp> none = ItemSp::createNone(row, col)) {
                    m_boardNode->addChild(none, kPieceZ);
                    cell(row, col) = none.get();
                }
                continue;
            }
            std::vector<int> exclusions;
            auto checkPair = [&](int r1, int c1, int r2, int c2) {
                ItemSp* nearer = pieceAt(r1, c1);
                ItemSp* farther = pieceAt(r2, c2);
                if (nearer && farther && SwapItem::isSameColorItem(nearer, farther)) {
                    exclusions.push_back(nearer->getMapType());
                }
            };
            checkPair(row, col - 1, row, col - 2);
            checkPair(row, col + 1, row, col + 2);
            checkPair(row - 1, col, row - 2, col);
            checkPair(row + 1, col, row + 2, col);
            int mapType = MAP_NONE;
            if (m_colourKinds.empty()) continue;
            if (exclusions.size() == m_colourKinds.size()) {
                mapType = m_colourKinds[static_cast<std::size_t>(GameRandom::below(static_cast<int>(m_colourKinds.size())))];
            } else {
                mapType = ItemSp::randomMapType(m_colourKinds, exclusions);
            }
            if (RefPtr<SwapItem> piece = SwapItem::create(row, col, mapType)) {
                m_boardNode->addChild(piece, kPieceZ);
                cell(row, col) = piece.get();
            }
        }
    }
    m_reachMemoValid = false;
}

void GameLogicLayer::initItemAppearOpt() {
    for (ItemSp* piece : m_board) {
        if (!piece) continue;
        piece->setVisible(true);
        piece->playAppear();
    }
}

Vec2 GameLogicLayer::getMapBoxPosByRowCol(int row, int col) const {
    return m_boardNode->convertToWorldSpace(ItemSp::cellCentre(row, col));
}

ItemSp* GameLogicLayer::pieceAt(int row, int col) const {
    if (!ItemSp::isOnBoard(row, col)) return nullptr;
    return m_board[static_cast<std::size_t>(ItemSp::cellIndex(row, col))];
}

void GameLogicLayer::putPiece(ItemSp* piece, int row, int col) {
    cell(row, col) = piece;
    m_reachMemoValid = false;
}

void GameLogicLayer::clearCellOf(ItemSp* piece) {
    if (!piece) return;
    const int row = piece->getRow();
    const int col = piece->getCol();
    if (pieceAt(row, col) == piece) putPiece(nullptr, row, col);
}

// ======================================================================== the cycle

void GameLogicLayer::update(float dt) {
    m_lastUpdateFrame = engine::Director::instance().frameCount() + 1;
    if (m_isAnimating) m_isAnimating = checkIsAnimationing();
    m_canTouch = !m_isAnimating;
    m_lastCycleRested = false;
    if (!m_isAnimating && !m_host.isBoardHeld() && !m_superStarRunning && !m_toolSelected &&
        !m_toolRunning) {
        if (m_needFill) {
            fillVacancies();
        } else if (!checkAndRemoveChain()) {
            m_lastCycleRested = true;
            m_host.judgeOhter();
        }
    }
    m_host.subTime(dt);
}

bool GameLogicLayer::checkIsAnimationing() const {
    for (const ItemSp* piece : m_board) {
        if (!piece) continue;
        const std::size_t running = piece->numberOfRunningActions();
        if (running == 0) continue;
        if (piece->actionByTag(ItemSp::kHintActionTag)) {
            if (running >= 2) return true;
        } else {
            return true;
        }
    }
    return false;
}

void GameLogicLayer::fillColourGrid(ColourGrid& colours) const {
    for (std::size_t i = 0; i < m_board.size(); ++i) {
        const ItemSp* piece = m_board[i];
        colours[i] = piece && piece->getItemType() == ItemSp::kItemClassSwap
                         ? static_cast<std::int8_t>(static_cast<const SwapItem*>(piece)->getSwapType())
                         : std::int8_t{0};
    }
}

int GameLogicLayer::runLength(const ColourGrid& colours, int row, int col, bool alongRow) {
    const int colour = colours[static_cast<std::size_t>(ItemSp::cellIndex(row, col))];
    if (colour == 0) return 0;
    const int dr = alongRow ? 0 : 1;
    const int dc = alongRow ? 1 : 0;
    int length = 1;
    for (int sign : {-1, 1}) {
        int r = row + sign * dr;
        int c = col + sign * dc;
        while (ItemSp::isOnBoard(r, c) && colours[static_cast<std::size_t>(ItemSp::cellIndex(r, c))] == colour) {
            ++length;
            r += sign * dr;
            c += sign * dc;
        }
    }
    return length;
}

void GameLogicLayer::getColChain(ItemSp* piece, std::vector<ItemSp*>& chain) const {
    if (!piece || piece->getItemType() != ItemSp::kItemClassSwap || piece->getIsNeedRemove()) return;
    const int row = piece->getRow();
    for (int c = piece->getCol() - 1; SwapItem::isSameColorItem(piece, pieceAt(row, c)); --c) {
        chain.push_back(pieceAt(row, c));
    }
    chain.push_back(piece);
    for (int c = piece->getCol() + 1; SwapItem::isSameColorItem(piece, pieceAt(row, c)); ++c) {
        chain.push_back(pieceAt(row, c));
    }
}

void GameLogicLayer::getRowChain(ItemSp* piece, std::vector<ItemSp*>& chain) const {
    if (!piece || piece->getItemType() != ItemSp::kItemClassSwap || piece->getIsNeedRemove()) return;
    const int col = piece->getCol();
    for (int r = piece->getRow() - 1; SwapItem::isSameColorItem(piece, pieceAt(r, col)); --r) {
        chain.push_back(pieceAt(r, col));
    }
    chain.push_back(piece);
    for (int r = piece->getRow() + 1; SwapItem::isSameColorItem(piece, pieceAt(r, col)); ++r) {
        chain.push_back(pieceAt(r, col));
    }
}

void GameLogicLayer::sameColorTest(std::map<int, bool>& cells, int mapType, int row, int col) const {
    const ItemSp* piece = pieceAt(row, col);
    if (!piece) return;
    const int index = ItemSp::cellIndex(row, col);
    if (piece->getIsNeedRemove() || piece->getRemoveIgnore() != 0 ||
        piece->getItemType() != ItemSp::kItemClassSwap ||
        !SwapItem::isSameColorItem(mapType, piece->getMapType()) || cells.count(index) != 0) {
        return;
    }
    cells[index] = true;
    sameColorTest(cells, mapType, row - 1, col);
    sameColorTest(cells, mapType, row + 1, col);
    sameColorTest(cells, mapType, row, col - 1);
    sameColorTest(cells, mapType, row, col + 1);
}

void GameLogicLayer::markLine(const std::vector<ItemSp*>& line) {
    for (ItemSp* piece : line) markSwapRemove(piece, false);
}

void GameLogicLayer::scanCell(ItemSp* piece) {
    std::map<int, bool> flood;
    sameColorTest(flood, piece->getMapType(), piece->getRow(), piece->getCol());

    // The longest column and the longest row of the flood set (the first of equal ones).
    int columnCount[kCols] = {};
    int rowCount[kRows] = {};
    for (const auto& entry : flood) {
        ++columnCount[entry.first % kCols];
        ++rowCount[entry.first / kCols];
    }
    const int bestColumn = static_cast<int>(std::max_element(columnCount, columnCount + kCols) - columnCount);
    const int bestRow = static_cast<int>(std::max_element(rowCount, rowCount + kRows) - rowCount);
    std::vector<ItemSp*>& vertical = m_lineScratch[2];
    std::vector<ItemSp*>& horizontal = m_lineScratch[3];
    vertical.clear();
    horizontal.clear();
    if (columnCount[bestColumn] > 2) {
        for (int row = 0; row < kRows; ++row)
            if (flood.count(ItemSp::cellIndex(row, bestColumn))) vertical.push_back(pieceAt(row, bestColumn));
    }
    if (rowCount[bestRow] > 2) {
        for (int col = 0; col < kCols; ++col)
            if (flood.count(ItemSp::cellIndex(bestRow, col))) horizontal.push_back(pieceAt(bestRow, col));
    }

    auto isAnchor = [this](const ItemSp* p) {
        return p == m_selectedItem.get() || p == m_swapPartner.get();
    };
    ItemSp* anchor = nullptr;
    for (ItemSp* p : horizontal)
        if (!anchor && isAnchor(p)) anchor = p;
    for (ItemSp* p : vertical)
        if (!anchor && isAnchor(p)) anchor = p;

    const std::size_t v = vertical.size();
    const std::size_t h = horizontal.size();
    auto overlayAt = [this](ItemSp* at, int mode) {
        if (at) addToolItem(at->getRow(), at->getCol(), mode);
    };
    if (v >= 5) {
        markLine(vertical);
        overlayAt(anchor ? anchor : vertical.back(), COMBO_COLOR);
    }
    if (h >= 5) {
        markLine(horizontal);
        overlayAt(anchor ? anchor : horizontal.back(), COMBO_COLOR);
    } else if (v >= 3 && h >= 3) {
        markLine(vertical);
        markLine(horizontal);
        ItemSp* at = anchor;
        if (!at) {
            for (ItemSp* p : vertical) {
                if (std::find(horizontal.begin(), horizontal.end(), p) != horizontal.end()) {
                    at = p;
                    break;
                }
            }
        }
        overlayAt(at ? at : horizontal.back(), COMBO_HV);
    } else if (v == 4) {
        markLine(vertical);
        overlayAt(anchor ? anchor : vertical.back(), COMBO_H);
    } else if (h == 4) {
        markLine(horizontal);
        overlayAt(anchor ? anchor : horizontal.back(), COMBO_V);
    } else {
        markLine(vertical);
        markLine(horizontal);
    }

    for (const std::vector<ItemSp*>* line : {&vertical, &horizontal}) {
        for (ItemSp* p : *line) {
            if (p->getIsNeedRemove() && !p->getIsRemoveByTool()) markRemoveTabForBtFixCol(p);
        }
    }

    if (m_host.isTarget(piece->getTaskType(), 0) != 0 && (v + h) > 0) {
        int sum = 0;
        for (ItemSp* p : vertical) sum += p->getEqualValue();
        for (ItemSp* p : horizontal) sum += p->getEqualValue();
        Vec2 at = piece->position();
        if (!horizontal.empty()) at.x = (horizontal.front()->positionX() + horizontal.back()->positionX()) * 0.5f;
        if (!vertical.empty()) at.y = (vertical.front()->positionY() + vertical.back()->positionY()) * 0.5f;
        addTargetCollectStatisticsHint(sum, at);
    }
}

bool GameLogicLayer::checkAndRemoveChain() {
    m_eggEffect = false;
    // Colours do not change during the scan (a freed coat keeps its colour), so the runs of
    // three are found on a copy of them; only cells with one are scanned in full.
    ColourGrid colours;
    fillColourGrid(colours);
    for (int index = 0; index < kCellCount; ++index) {
        ItemSp* piece = m_board[static_cast<std::size_t>(index)];
        if (!piece || piece->getIsNeedRemove() || colours[static_cast<std::size_t>(index)] == 0) continue;
        const int row = index / kCols;
        const int col = index % kCols;
        if (runLength(colours, row, col, true) < 3 && runLength(colours, row, col, false) < 3) continue;
        scanCell(piece);
    }
    resetCandyEqualValue();
    markOtherItemRemove();
    removeElement();
    if (m_eggEffect) MusicHandle::playEggEffect();
    if (!m_needFill) {
        if (!m_host.getIsSuperTime()) {
            if (!automaticallyTip(false)) m_host.addNoPossibleHint();
        }
        if (!m_host.getIsGameOver() && !isTipTimerRunning()) startTipTimer();
    }
    return m_needFill;
}

void GameLogicLayer::markSwapRemove(ItemSp* piece, bool byTool) {
    if (!piece) return;
    const int itemClass = piece->getItemType();
    if (itemClass != ItemSp::kItemClassSwap && itemClass != ItemSp::kItemClassObstacle) return;
    if (piece->getIsNeedRemove()) return;
    piece->setIsRemoveByTool(byTool);
    piece->doRemoveAction();
    if (!piece->getIsNeedRemove()) return;
    ToolSp* overlay = getToolSpByRowCol(piece->getRow(), piece->getCol());
    if (overlay && !overlay->getIsNeedRemove()) markSwapRemoveByTool(overlay);
}

void GameLogicLayer::resetCandyEqualValue() {
    if (!m_valuesReset) {
        m_valuesReset = true;
        for (ItemSp* piece : m_board) {
            if (piece && piece->getItemType() == ItemSp::kItemClassSwap && !piece->getIsNeedRemove()) {
                piece->setEqualValue(1);
            }
        }
    }
    const bool anyMarked = std::any_of(m_board.begin(), m_board.end(),
                                       [](const ItemSp* p) { return p && p->getIsNeedRemove(); });
    if (!anyMarked) return;
    for (ItemSp* piece : m_board) {
        if (!piece || piece->getItemType() != ItemSp::kItemClassSwap || piece->getIsNeedRemove()) continue;
        if (m_host.isTarget(piece->getTaskType(), 0) == 0) continue;
        bool nextToMarked = false;
        for (const auto& step : kNeighbours) {
            const ItemSp* neighbour = pieceAt(piece->getRow() + step[0], piece->getCol() + step[1]);
            if (neighbour && neighbour->getIsNeedRemove()) nextToMarked = true;
        }
        if (nextToMarked) piece->setEqualValue(piece->getEqualValue() + 1);
    }
}

void GameLogicLayer::removeElement() {
    if (m_selectedItem && m_selectedItem->getIsNeedRemove()) {
        m_selectedItem->setSelected(false);
        m_selectedItem = nullptr;
    }
    m_isAnimating = true;
    for (ItemSp* piece : m_board) {
        if (!piece) continue;
        piece->setRemoveIgnore(0);
        const int itemClass = piece->getItemType();
        if (piece->getIsNeedRemove() && piece->getRemoveIng() == 0 &&
            (itemClass == ItemSp::kItemClassSwap || itemClass == ItemSp::kItemClassCollection ||
             itemClass == ItemSp::kItemClassObstacle)) {
            piece->setRemoveIng(1);
            explodeItemSp(piece);
            ++m_removalCount;
        }
    }
    std::vector<RefPtr<GridBg>> cleared;
    for (const RefPtr<GridBg>& background : m_backgrounds) {
        if (background->getIsNeedRemove()) cleared.push_back(background);
    }
    for (const RefPtr<GridBg>& background : cleared) {
        explodeItemSp(background.get());
        m_backgrounds.erase(std::find(m_backgrounds.begin(), m_backgrounds.end(), background));
    }
    std::vector<RefPtr<ToolSp>> fired;
    for (const RefPtr<ToolSp>& overlay : m_overlays) {
        if (overlay->getIsNeedRemove()) fired.push_back(overlay);
    }
    for (const RefPtr<ToolSp>& overlay : fired) {
        const int mode = overlay->getToolMode();
        if (mode >= COMBO_H && mode <= COMBO_HV) {
            MusicHandle::playLightEffect();
            if (mode == COMBO_H) explodeSpecialH(overlay->getRow(), overlay->getCol());
            if (mode == COMBO_V) explodeSpecialV(overlay->getRow(), overlay->getCol());
            if (mode == COMBO_HV) explodeSpecialHV(overlay->getRow(), overlay->getCol());
        }
        overlay->removeFromParent();
        m_overlays.erase(std::find(m_overlays.begin(), m_overlays.end(), overlay));
    }
    if (m_needFill) MusicHandle::playRemoveEffect();
    if (m_removalCount > kGreatRemovals && !m_greatShown && !m_host.getIsSuperTime()) {
        m_greatShown = true;
        m_host.addGreatHint();
    }
}

void GameLogicLayer::explodeItemSp(ItemSp* piece) {
    // A colour blocker counts for the goal of its own colour (the goal's sub-type).
    const int sub = piece->getItemType() == ItemSp::kItemClassObstacle
                        ? static_cast<Obstacle*>(piece)->getReclassify()
                        : 0;
    const int goal = m_host.isTarget(piece->getTaskType(), sub);
    const bool blank = piece->getMapType() == MAP_BLANK;
    const bool bossDead = m_host.getIsBossDead();
    if (blank || (goal != 0 && !bossDead)) {
        flyToTarget(piece, goal);
        return;
    }
    piece->playClean();
    removeAfterClean(piece);
    if (goal != 0) m_host.resetScoreInfoAfterHitBoss(piece->getEqualValue());
}

void GameLogicLayer::removeAfterClean(ItemSp* piece) {
    const bool background = piece->getItemType() == ItemSp::kItemClassGridBg;
    piece->runAction(engine::Sequence::create(engine::DelayTime::create(kCellClearDelay),
                                              engine::CallFunc::create([this, piece, background] {
                                                  RefPtr<ItemSp> keep(piece);
                                                  if (!background) clearCellOf(piece);
                                                  retirePiece(piece);
                                              })));
}

engine::Node* GameLogicLayer::flightTarget(ItemSp* piece, int goalIndex) const {
    if (piece->getMapType() == MAP_BLANK) return m_host.getCoinNode();
    if (m_host.isBossLevel()) return m_host.getBossNode();
    return m_host.getGoalNode(goalIndex);
}

void GameLogicLayer::flyToTarget(ItemSp* piece, int goalIndex) {
    engine::Node* target = flightTarget(piece, goalIndex);
    const Vec2 start = piece->position();
    Vec2 end = start;
    if (target && piece->parent()) end = piece->parent()->convertToNodeSpace(worldPositionOf(target));
    const float side = (GameRandom::next() % 2 == 0) ? 1.0f : -1.0f;
    const engine::BezierConfig curve{start + Vec2{0, -kFlightDip}, start + Vec2{side * kFlightSwing, -kFlightDip},
                                     end};
    const bool background = piece->getItemType() == ItemSp::kItemClassGridBg;
    piece->setZOrder(kFlightZ);
    ++m_flyingCount;
    piece->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::BezierTo::create(kFlightSeconds, curve),
                              engine::ScaleTo::create(kFlightSeconds, kFlightScale)),
        engine::CallFunc::create([this, piece, goalIndex] {
            RefPtr<ItemSp> keep(piece);
            --m_flyingCount;
            arriveAtTarget(piece, goalIndex);
            retirePiece(piece);
        })));
    if (!background) {
        piece->runAction(engine::Sequence::create(engine::DelayTime::create(kCellClearDelay),
                                                  engine::CallFunc::create([this, piece] { clearCellOf(piece); })));
    }
}

void GameLogicLayer::arriveAtTarget(ItemSp* piece, int goalIndex) {
    const int value = piece->getEqualValue();
    if (piece->getMapType() == MAP_BLANK) {
        m_host.addCoinNum(value);
        auto* coin = dynamic_cast<engine::Sprite*>(m_host.getCoinNode());
        if (coin) {
            coin->setTexture(kCoinFlashPicture);
            engine::Sprite* shaken = coin;
            ActionHelper::ButtonShake(coin, [shaken] { shaken->setTexture(kCoinPicture); });
        }
        return;
    }
    const int task = piece->getTaskType();
    const int itemClass = piece->getItemType();
    if (m_host.isBossLevel()) {
        int points = kBossHitOther;
        if (itemClass == ItemSp::kItemClassObstacle) {
            const int bar = static_cast<Obstacle*>(piece)->getBarrierType();
            points = bar == BAR_FIX ? kBossHitFixedBlocker : bar == BAR_NOFIX ? kBossHitLooseBlocker : kBossHitOtherBlocker;
        } else if (itemClass == ItemSp::kItemClassSwap && static_cast<SwapItem*>(piece)->getNature() == NATURE_COATED) {
            points = kBossHitCoated;
        }
        m_host.subBossLife(points * value);
        playRewardAt(m_host.getBossNode());
        m_host.resetScoreInfoAfterHitBoss(value);
        return;
    }
    if (engine::Node* goalNode = m_host.getGoalNode(goalIndex)) {
        if (goalNode->numberOfRunningActions() == 0) {
            goalNode->runAction(ActionHelper::getShakeAction(goalNode->scale()));
        }
        playRewardAt(goalNode);
    }
    if (itemClass == ItemSp::kItemClassSwap) {
        m_host.resetHudInfoAfterRemove(task, value, 0);
    } else if (itemClass == ItemSp::kItemClassObstacle) {
        m_host.resetHudInfoAfterRemove(task, 1, static_cast<Obstacle*>(piece)->getReclassify());
    } else {
        m_host.resetHudInfoAfterRemove(task, 1, 0);
    }
}

void GameLogicLayer::playRewardAt(engine::Node* target) {
    if (!target) return;
    RefPtr<engine::Node> effect = getPlayRewardEffect();
    if (!effect) return;
    effect->setPosition(target->contentSize().width * 0.5f, target->contentSize().height * 0.5f);
    target->addChild(effect, kEffectZ);
}

void GameLogicLayer::addTargetCollectStatisticsHint(int count, Vec2 position) {
    RefPtr<engine::BitmapFontLabel> text = engine::BitmapFontLabel::create(std::to_string(count), kCountFont);
    text->setPosition(position);
    m_boardNode->addChild(text, kCountTextZ);
    text->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(kCountTextSeconds, {0, kCountTextRise}),
                              engine::FadeOut::create(kCountTextSeconds)),
        engine::RemoveSelf::create()));
}

RefPtr<engine::Node> GameLogicLayer::getPlayRewardEffect() {
    RefPtr<engine::Node> effect = getCcbiNode(kRewardEffectFile);
    if (effect) {
        effect->runAction(engine::Sequence::create(engine::DelayTime::create(kRewardSeconds),
                                                   engine::RemoveSelf::create()));
    }
    return effect;
}

std::vector<CellPos> GameLogicLayer::getAimItemArray() const {
    std::vector<CellPos> cells;
    const int task = m_host.getGoal(1).taskType;
    for (const ItemSp* piece : m_board) {
        if (piece && piece->getTaskType() == task) cells.emplace_back(piece->getRow(), piece->getCol());
    }
    return cells;
}

std::vector<CellPos> GameLogicLayer::getValidItemArray() const {
    std::vector<CellPos> cells;
    for (const ItemSp* piece : m_board) {
        if (piece && piece->getItemType() != ItemSp::kItemClassNone) {
            cells.emplace_back(piece->getRow(), piece->getCol());
        }
    }
    return cells;
}

// ======================================================================== swapping

ItemSp* GameLogicLayer::ItemSpOfPoint(Vec2 point) const {
    for (ItemSp* piece : m_board) {
        if (!piece) continue;
        const engine::Size size = piece->contentSize();
        const engine::Rect box(piece->position() - Vec2{size.width * 0.5f, size.height * 0.5f}, size);
        if (box.containsPoint(point)) return piece;
    }
    return nullptr;
}

bool GameLogicLayer::onTouchBegan(engine::Touch& touch) {
    if (m_host.getIsGameOver()) return false;
    m_touchConsumed = false;
    const Vec2 point = m_boardNode->convertToNodeSpace(touch.location);
    // Only a selection the player can see swaps with one tap; a swapped piece stays the
    // scan's anchor without it.
    if (m_canTouch && m_selectedItem && m_selectionShown) {
        m_swapPartner = RefPtr<ItemSp>(ItemSpOfPoint(point));
        ItemSp* partner = m_swapPartner.get();
        if (partner &&
            std::abs(partner->getRow() - m_selectedItem->getRow()) + std::abs(partner->getCol() - m_selectedItem->getCol()) == 1 &&
            partner->canSwitch()) {
            swapCandy();
            m_touchConsumed = true;
            return true;
        }
    }
    if (m_selectedItem) m_selectedItem->setSelected(false);
    m_selectedItem = nullptr;
    m_selectionShown = false;
    m_swapPartner = nullptr;
    if (m_canTouch) {
        m_selectedItem = RefPtr<ItemSp>(ItemSpOfPoint(point));
        if (m_toolSelected) {
            m_touchConsumed = true;
            // A booster whose effect is already playing waits for it; it is applied once.
            if (m_toolEffect) return true;
            if (m_selectedItem) {
                toolEffectOpt(m_selectedItem.get(), m_armedTool);
            } else {
                useToolCancel();
            }
            return true;
        }
        if (m_selectedItem && m_selectedItem->canSwitch()) {
            m_selectedItem->setSelected(true);
            m_selectionShown = true;
        } else {
            m_selectedItem = nullptr;
        }
    }
    return m_canTouch;
}

void GameLogicLayer::onTouchMoved(engine::Touch& touch) {
    if (!m_selectedItem || !m_canTouch || m_touchConsumed) return;
    const Vec2 point = m_boardNode->convertToNodeSpace(touch.location);
    const Vec2 at = m_selectedItem->position();
    const float w = m_selectedItem->contentSize().width;
    const float h = m_selectedItem->contentSize().height;
    struct Direction {
        Vec2 corner;
        int dr, dc;
    };
    const Direction directions[4] = {
        {{at.x - w / 2, at.y + h / 2}, 1, 0},
        {{at.x - w / 2, at.y - 3 * h / 2}, -1, 0},
        {{at.x - 3 * w / 2, at.y - h / 2}, 0, -1},
        {{at.x + w / 2, at.y - h / 2}, 0, 1},
    };
    for (const Direction& direction : directions) {
        if (!engine::Rect(direction.corner, {w, h}).containsPoint(point)) continue;
        m_touchConsumed = true;
        const int row = m_selectedItem->getRow() + direction.dr;
        const int col = m_selectedItem->getCol() + direction.dc;
        if (m_tutorial && !m_tutorial->isHighLightNode(row, col)) return;
        m_swapPartner = RefPtr<ItemSp>(pieceAt(row, col));
        if (m_swapPartner && m_swapPartner->canSwitch()) {
            swapCandy();
        } else {
            m_swapPartner = nullptr;
        }
        return;
    }
}

void GameLogicLayer::onTouchEnded(engine::Touch&) { m_touchConsumed = false; }

void GameLogicLayer::swapCandy() {
    if (!m_selectedItem || !m_swapPartner) return;
    ItemSp* selected = m_selectedItem.get();
    ItemSp* partner = m_swapPartner.get();
    m_removalCount = 0;
    m_greatShown = false;
    m_isAnimating = true;
    m_canTouch = false;
    selected->setSelected(false);
    m_selectionShown = false;
    stopTipTimer();
    const Vec2 p1 = selected->position();
    const Vec2 p2 = partner->position();
    if (m_tutorial) {
        if (!m_tutorial->isHelpOptOk({selected->getRow(), selected->getCol()},
                                     {partner->getRow(), partner->getCol()})) {
            m_lastSwapOutcome = SwapOutcome::RefusedByTutorial;
            playRefusedSwap(selected, partner, p1, p2);
            return;
        }
        m_tutorial->nextHelpOpt();
    }
    swapCandyInfo(selected, partner);
    std::vector<ItemSp*>* runs = m_lineScratch;
    for (int i = 0; i < 4; ++i) runs[i].clear();
    getColChain(selected, runs[0]);
    getRowChain(selected, runs[1]);
    getColChain(partner, runs[2]);
    getRowChain(partner, runs[3]);
    const bool line = std::any_of(runs, runs + 4, [](const std::vector<ItemSp*>& run) { return run.size() > 2; });
    if (!line) {
        swapCandyInfo(selected, partner);
        m_lastSwapOutcome = SwapOutcome::NoLine;
        playRefusedSwap(selected, partner, p1, p2);
        return;
    }
    m_lastSwapOutcome = SwapOutcome::Accepted;
    selected->runAction(engine::MoveTo::create(kSwapSeconds, p2));
    partner->runAction(engine::MoveTo::create(kSwapSeconds, p1));
    m_touchConsumed = true;
    m_valuesReset = false;
    m_host.subMove();
}

void GameLogicLayer::playRefusedSwap(ItemSp* selected, ItemSp* partner, Vec2 p1, Vec2 p2) {
    selected->runAction(engine::Sequence::create(
        engine::MoveTo::create(kSwapSeconds, p2), engine::MoveTo::create(kSwapSeconds, p1),
        engine::CallFunc::create([this, selected] {
            selected->playFallMove();
            if (m_selectedItem.get() == selected) m_selectedItem = nullptr;
        })));
    partner->runAction(engine::Sequence::create(engine::MoveTo::create(kSwapSeconds, p1),
                                                engine::MoveTo::create(kSwapSeconds, p2),
                                                engine::CallFunc::create([partner] { partner->playFallMove(); })));
}

void GameLogicLayer::swapCandyInfo(ItemSp* a, ItemSp* b) {
    const int ra = a->getRow();
    const int ca = a->getCol();
    const int rb = b->getRow();
    const int cb = b->getCol();
    putPiece(b, ra, ca);
    putPiece(a, rb, cb);
    a->setCell(rb, cb);
    b->setCell(ra, ca);
}

void GameLogicLayer::swapCandyInfo(CellPos a, CellPos b) {
    ItemSp* first = pieceAt(a.first, a.second);
    ItemSp* second = pieceAt(b.first, b.second);
    putPiece(second, a.first, a.second);
    putPiece(first, b.first, b.second);
    if (first) first->setCell(b.first, b.second);
    if (second) second->setCell(a.first, a.second);
}

void GameLogicLayer::swapNoMove(SwapItem* a, SwapItem* b) {
    swapCandyInfo(a, b);
    a->runAction(engine::MoveTo::create(kReshuffleSeconds, a->getItemPosition()));
    b->runAction(engine::MoveTo::create(kReshuffleSeconds, b->getItemPosition()));
}

// ======================================================================== gravity and refill

void GameLogicLayer::initSwapItemRateVec() {
    m_rateTable.clear();
    m_colourWeights.clear();
    for (int mapType : m_colourKinds) m_rateTable[mapType] = kColourWeight;
    m_rateTable[MAP_BLANK] = kBlankWeight;
    DataHandle* data = DataHandle::getInstance();
    if (data->isNoWinLevel()) {
        const LevelInfo& info = LevelSource::levelInfo(data->getLevelInd());
        int weight = info.startRate + info.rateOfIncrease * data->getFailedCount();
        if (info.maxRate != 0 && weight > info.maxRate) weight = info.maxRate;
        m_rateTable[info.rateSwapType] = weight;
    }
}

int GameLogicLayer::randomMapTypeByRate() {
    if (m_colourKinds.empty()) return MAP_FRUIT_1;
    if (m_colourWeights.size() != m_colourKinds.size()) {
        // The weights of the fruits in their order, looked up once (a MapType missing from
        // the table weighs 0).
        m_colourWeights.clear();
        m_weightSum = 0;
        for (int mapType : m_colourKinds) {
            auto found = m_rateTable.find(mapType);
            const int weight = found == m_rateTable.end() ? 0 : std::max(0, found->second);
            m_colourWeights.push_back(weight);
            m_weightSum += weight;
        }
    }
    // Every weight 0 (a rising rule with a start weight of 0 on a one-colour level): draw evenly.
    if (m_weightSum <= 0) return m_colourKinds[static_cast<std::size_t>(GameRandom::below(static_cast<int>(m_colourKinds.size())))];
    const int draw = GameRandom::next() % m_weightSum;
    int running = 0;
    for (std::size_t i = 0; i < m_colourKinds.size(); ++i) {
        running += m_colourWeights[i];
        if (draw < running) return m_colourKinds[i];
    }
    return m_colourKinds.back();
}

RefPtr<ItemSp> GameLogicLayer::makeDropAim(int taskType, int sub) const {
    switch (taskType) {
        case TASK_COLLECT:
            return Collection::create(0, 0, MAP_COLLECT_1 + GameRandom::next() % 4);
        case TASK_BAR_FIX:
            return Obstacle::create(0, 0, MAP_BAR_FIX_1 + GameRandom::next() % 3);
        case TASK_BAR_NOFIX:
            return Obstacle::create(0, 0, MAP_BAR_NOFIX_1 + GameRandom::next() % 3);
        case TASK_BAR_COL_FIX:
            if (sub < 1 || sub > 6) return nullptr;
            return Obstacle::create(0, 0, MAP_BAR_COL_NOFIX_6 + sub);
        case TASK_BAR_COL_NOFIX:
            if (sub < 1 || sub > 6) return nullptr;
            return Obstacle::create(0, 0, MAP_COLLECT_4 + sub);
        default:
            return nullptr;
    }
}

void GameLogicLayer::initNeedAddDropAims() {
    m_dropAims.clear();
    for (int slot = 1; slot <= 4; ++slot) {
        const BoardHost::Goal goal = m_host.getGoal(slot);
        if (goal.taskType == TASK_NONE) continue;
        const int onBoard = getTaskItemSizeInMatrix(goal.taskType, goal.subType);
        for (int i = 0; i < goal.taskCount - onBoard; ++i) {
            RefPtr<ItemSp> piece = makeDropAim(goal.taskType, goal.subType);
            if (!piece) break;
            m_dropAims.push_back(piece);
        }
    }
}

int GameLogicLayer::getTaskItemSizeInMatrix(int taskType, int sub) const {
    int count = 0;
    for (ItemSp* piece : m_board) {
        if (!piece || piece->getTaskType() != taskType) continue;
        if (piece->getItemType() == ItemSp::kItemClassObstacle &&
            static_cast<Obstacle*>(piece)->getReclassify() != sub) {
            continue;
        }
        ++count;
    }
    return count;
}

bool GameLogicLayer::haveCanDropItem(int row, int col, bool diagonal) const {
    if (row > kRows - 1) return true;
    if (col < 0 || col >= kCols) return false;
    const ItemSp* piece = pieceAt(row, col);
    if (!piece) return false;
    return piece->isCanDropItem(diagonal);
}

bool GameLogicLayer::CanDropToNode(int row, int col, bool diagonal) const {
    if (!m_reachMemoValid) {
        m_reachMemo.fill(0);
        m_reachMemoValid = true;
    }
    if (row > m_maxRow) return true;
    if (col < 0 || col >= kCols || row < 0) return false;
    std::int8_t& memo = m_reachMemo[static_cast<std::size_t>((diagonal ? kCellCount : 0) + ItemSp::cellIndex(row, col))];
    if (memo != 0) return memo == 2;
    bool answer = false;
    if (pieceAt(row, col)) {
        answer = haveCanDropItem(row, col, diagonal);
    } else if (CanDropToNode(row + 1, col, false) || CanDropToNode(row + 1, col - 1, true)) {
        answer = true;
    } else {
        answer = CanDropToNode(row + 1, col + 1, true);
    }
    memo = answer ? 2 : 1;
    return answer;
}

bool GameLogicLayer::anyReachableHole() const {
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col)
            if (!pieceAt(row, col) && CanDropToNode(row, col, false)) return true;
    return false;
}

void GameLogicLayer::movePieceTo(ItemSp* piece, int row, int col) {
    putPiece(nullptr, piece->getRow(), piece->getCol());
    putPiece(piece, row, col);
    piece->setCell(row, col);
    piece->getDropPoints().emplace_back(row, col);
}

bool GameLogicLayer::fallInto(int row, int col, int limit, bool inclusive) {
    for (int r = row + 1; inclusive ? r <= limit : r < limit; ++r) {
        ItemSp* above = pieceAt(r, col);
        if (!above) continue;
        if (!above->isCanDropItem(false)) return false;
        movePieceTo(above, row, col);
        return true;
    }
    return false;
}

void GameLogicLayer::fillVacancies() {
    // Hits change what can fall (a freed case) without touching the board array.
    m_reachMemoValid = false;
    m_needFill = false;
    m_isAnimating = true;
    for (ItemSp* piece : m_board)
        if (piece) piece->getDropPoints().clear();
    int lastNewRow[kCols];
    std::fill(std::begin(lastNewRow), std::end(lastNewRow), -1);
    const float halfWindow = engine::Director::instance().visibleSize().height * 0.5f;

    while (anyReachableHole()) {
        bool changed = false;
        // Straight falls and new pieces.
        for (int col = 0; col < kCols; ++col) {
            const int top = m_columnTopRow[static_cast<std::size_t>(col)];
            for (int row = 0; row < kRows; ++row) {
                if (pieceAt(row, col)) continue;
                bool pieceAbove = false;
                for (int r = row + 1; r <= top; ++r)
                    if (pieceAt(r, col)) pieceAbove = true;
                if (pieceAbove) {
                    if (fallInto(row, col, top, true)) changed = true;
                    continue;
                }
                if (top != m_maxRow) continue;
                int& spawnRow = lastNewRow[col];
                spawnRow = spawnRow < 0 ? row : spawnRow + 1;
                const Vec2 start{(static_cast<float>(col) + 0.5f) * kCellSize,
                                 (static_cast<float>(spawnRow) + 0.5f) * kCellSize + halfWindow};
                AddNewDropItem(row, col, start);
                changed = true;
            }
        }
        // Slides from the upper left.
        bool slid = false;
        for (int row = 0; row < kRows - 1; ++row) {
            for (int col = 0; col < kCols; ++col) {
                if (pieceAt(row, col) || !CanDropToNode(row, col, false)) continue;
                if (fallInto(row, col, m_columnTopRow[static_cast<std::size_t>(col)], false)) {
                    changed = true;
                    continue;
                }
                ItemSp* source = pieceAt(row + 1, col - 1);
                if (source && source->isCanDropItem(false)) {
                    movePieceTo(source, row, col);
                    changed = true;
                    slid = true;
                    break;
                }
            }
        }
        // Slides from the upper right, only when none came from the upper left.
        if (!slid) {
            for (int row = 0; row < kRows - 1; ++row) {
                for (int col = kCols - 1; col >= 0; --col) {
                    if (pieceAt(row, col) || !CanDropToNode(row, col, false)) continue;
                    if (fallInto(row, col, m_columnTopRow[static_cast<std::size_t>(col)], false)) {
                        changed = true;
                        continue;
                    }
                    if (col == kCols - 1) continue;
                    ItemSp* source = pieceAt(row + 1, col + 1);
                    if (source && source->isCanDropItem(true) && source->isCanDropItem(false)) {
                        movePieceTo(source, row, col);
                        changed = true;
                        break;
                    }
                }
            }
        }
        if (!changed) break;
    }
    for (ItemSp* piece : m_board)
        if (piece) piece->drop();
}

void GameLogicLayer::AddNewDropItem(int row, int col, Vec2 start) {
    if (!s_spawnCounterDrawn) {
        s_spawnCounter = drawSpawnGap();
        s_spawnCounterDrawn = true;
    }
    --s_spawnCounter;
    if (s_spawnCounter <= 0) {
        s_spawnCounter = drawSpawnGap();
        if (!m_dropAims.empty()) {
            const std::size_t pick = static_cast<std::size_t>(GameRandom::below(static_cast<int>(m_dropAims.size())));
            RefPtr<ItemSp> piece = m_dropAims[pick];
            piece->setCell(row, col);
            piece->setPosition(start);
            piece->setIsNewAddDrop(true);
            piece->getDropPoints().emplace_back(row, col);
            m_boardNode->addChild(piece, kPieceZ);
            putPiece(piece.get(), row, col);
            m_dropAims.erase(m_dropAims.begin() + static_cast<std::ptrdiff_t>(pick));
            return;
        }
    }
    RefPtr<SwapItem> piece = makeSwapItem(row, col, randomMapTypeByRate());
    if (!piece) return;
    piece->setPosition(start);
    piece->setIsNewAddDrop(true);
    if (piece->parent() == m_boardNode) {
        if (piece->zOrder() != kPieceZ) piece->setZOrder(kPieceZ);
    } else {
        m_boardNode->addChild(piece, kPieceZ);
    }
    putPiece(piece.get(), row, col);
    piece->getDropPoints().emplace_back(row, col);
}

void GameLogicLayer::retirePiece(ItemSp* piece) {
    RefPtr<ItemSp> keep(piece);
    // A retired piece may come back as a new one: nothing that outlives it may still name it.
    if (m_swapPartner.get() == piece) m_swapPartner = nullptr;
    if (m_selectedItem.get() == piece) {
        piece->setSelected(false);
        m_selectedItem = nullptr;
    }
    std::erase_if(m_colourList, [piece](const RefPtr<ItemSp>& listed) { return listed.get() == piece; });
    // A kept piece stays a hidden child of the board node, so that reusing it costs no trip
    // out of and back into the running tree.
    if (piece->getItemType() == ItemSp::kItemClassSwap && m_piecePool.size() < kPiecePoolSize &&
        piece->parent() == m_boardNode) {
        piece->stopEverything();
        piece->setVisible(false);
        m_piecePool.emplace_back(static_cast<SwapItem*>(piece));
        return;
    }
    piece->removeFromParent();
}

RefPtr<SwapItem> GameLogicLayer::makeSwapItem(int row, int col, int mapType) {
    if (m_piecePool.empty()) return SwapItem::create(row, col, mapType);
    RefPtr<SwapItem> piece = std::move(m_piecePool.back());
    m_piecePool.pop_back();
    piece->reuse(row, col, mapType);
    return piece;
}

// ======================================================================== special overlays

ToolSp* GameLogicLayer::addToolItem(int row, int col, int mode) {
    if (ToolSp* existing = getToolSpByRowCol(row, col)) return existing;
    RefPtr<ToolSp> overlay = ToolSp::createToolSp(row, col, mode);
    if (!overlay) return nullptr;
    m_boardNode->addChild(overlay, kOverlayZ);
    if (overlay->getFlash()) m_boardNode->addChild(RefPtr<engine::Node>(overlay->getFlash()), kFlashZ);
    m_overlays.push_back(overlay);
    return overlay.get();
}

ToolSp* GameLogicLayer::getToolSpByRowCol(int row, int col) const {
    for (const RefPtr<ToolSp>& overlay : m_overlays) {
        if (overlay->getRow() == row && overlay->getCol() == col && !overlay->getIsNeedRemove()) {
            return overlay.get();
        }
    }
    return nullptr;
}

void GameLogicLayer::markSwapRemoveByTool(ToolSp* overlay) {
    if (!overlay || overlay->getToolMode() == COMBO_NONE || overlay->getIsNeedRemove()) return;
    overlay->setIsNeedRemove(true);
    const int row = overlay->getRow();
    const int col = overlay->getCol();
    auto markRow = [&] {
        for (int c = 0; c < kCols; ++c) markSwapRemove(pieceAt(row, c), true);
    };
    auto markColumn = [&] {
        for (int r = 0; r < kRows; ++r) markSwapRemove(pieceAt(r, col), true);
    };
    switch (overlay->getToolMode()) {
        case COMBO_H:
            markRow();
            break;
        case COMBO_V:
            markColumn();
            break;
        case COMBO_HV:
            markColumn();
            markRow();
            break;
        case COMBO_COLOR: {
            ItemSp* under = pieceAt(row, col);
            if (!under || under->getItemType() != ItemSp::kItemClassSwap) break;
            const int mapType = under->getMapType();
            for (int index = 0; index < kCellCount; ++index) {
                ItemSp* piece = m_board[static_cast<std::size_t>(index)];
                if (piece && piece->getMapType() == mapType) markSwapRemove(piece, true);
            }
            break;
        }
        default:
            break;
    }
}

void GameLogicLayer::addLineEffect(const char* file, Vec2 position) {
    RefPtr<engine::Node> effect = getCcbiNode(file);
    if (!effect) return;
    effect->setPosition(position);
    m_boardNode->addChild(effect, kEffectZ);
    effect->runAction(engine::Sequence::create(engine::DelayTime::create(kLineEffectSeconds),
                                               engine::RemoveSelf::create()));
}

void GameLogicLayer::explodeSpecialH(int row, int col) {
    addLineEffect("par_ccb/special_light_h.ccbi", {kRowEffectX, (static_cast<float>(row) + 0.5f) * kCellSize});
}

void GameLogicLayer::explodeSpecialV(int row, int col) {
    addLineEffect("par_ccb/special_light_s.ccbi", {(static_cast<float>(col) + 0.5f) * kCellSize, kColumnEffectY});
}

void GameLogicLayer::explodeSpecialHV(int row, int col) {
    addLineEffect("par_ccb/special_light_X.ccbi", ItemSp::cellCentre(row, col));
}

void GameLogicLayer::addCandyMark(ItemSp* piece) {
    if (!piece) return;
    const int mode = (GameRandom::next() % 2 == 1) ? COMBO_V : COMBO_H;
    addToolItem(piece->getRow(), piece->getCol(), mode);
}

bool GameLogicLayer::removeLeftTool() {
    if (m_overlays.empty()) return false;
    markSwapRemoveByTool(m_overlays.front().get());
    m_superStarRunning = false;
    return true;
}

// ======================================================================== blockers

void GameLogicLayer::markOtherItemRemove() {
    for (ItemSp* piece : m_board) {
        if (!piece) continue;
        if (piece->getItemType() == ItemSp::kItemClassCollection && piece->getRow() == m_minRow) {
            m_needFill = true;
            piece->setIsNeedRemove(true);
        }
        if (piece->getItemType() == ItemSp::kItemClassSwap && piece->getIsNeedRemove()) {
            m_needFill = true;
            markRemoveTabForBtFix(piece);
            markGridBgRemove(piece);
        }
    }
}

void GameLogicLayer::markRemoveTabForBtFix(ItemSp* piece) {
    if (!piece || piece->getItemType() != ItemSp::kItemClassSwap || !piece->getIsNeedRemove() ||
        piece->getIsRemoveByTool()) {
        return;
    }
    for (const auto& step : kNeighbours) {
        ItemSp* neighbour = pieceAt(piece->getRow() + step[0], piece->getCol() + step[1]);
        if (!neighbour || neighbour->getItemType() != ItemSp::kItemClassObstacle || neighbour->getIsNeedRemove()) continue;
        const int bar = static_cast<Obstacle*>(neighbour)->getBarrierType();
        if ((bar == BAR_FIX || bar == BAR_NOFIX) && neighbour->getRemoveIgnore() == 0) neighbour->doRemoveAction();
    }
}

void GameLogicLayer::markRemoveTabForBtFixCol(ItemSp* piece) {
    if (!piece || piece->getItemType() != ItemSp::kItemClassSwap || !piece->getIsNeedRemove()) return;
    for (const auto& step : kNeighbours) {
        ItemSp* neighbour = pieceAt(piece->getRow() + step[0], piece->getCol() + step[1]);
        if (!neighbour || neighbour->getItemType() != ItemSp::kItemClassObstacle || neighbour->getIsNeedRemove()) continue;
        if (static_cast<Obstacle*>(neighbour)->getBarColMapType() == piece->getMapType()) {
            neighbour->setIsNeedRemove(true);
        }
    }
}

void GameLogicLayer::markGridBgRemove(ItemSp* piece) {
    if (!piece || piece->getItemType() != ItemSp::kItemClassSwap || !piece->getIsNeedRemove()) return;
    for (const RefPtr<GridBg>& background : m_backgrounds) {
        if (background->getRow() == piece->getRow() && background->getCol() == piece->getCol()) {
            background->doRemoveAction();
            return;
        }
    }
}

void GameLogicLayer::TargetWaiKeOpt() {
    if (m_host.isTarget(TASK_COATED, 0) == 0) return;
    if (m_host.isBossLevel()) {
        m_host.subBossLife(kBossHitFreedCoat);
        playRewardAt(m_host.getBossNode());
        m_host.resetScoreInfoAfterHitBoss(1);
    } else {
        m_host.resetHudInfoAfterRemove(TASK_COATED, 1, 0);
    }
}

// ======================================================================== hints and reshuffle

std::optional<std::pair<CellPos, CellPos>> GameLogicLayer::findMove() const {
    // The colour of each cell's MapType (0 for none) and whether its piece can be swapped.
    ColourGrid colours;
    std::array<bool, kCellCount> swappable{};
    std::array<bool, kCellCount> occupied{};
    for (std::size_t i = 0; i < m_board.size(); ++i) {
        const ItemSp* piece = m_board[i];
        occupied[i] = piece != nullptr;
        colours[i] = piece ? static_cast<std::int8_t>(SwapItem::switchMapToSwapType(piece->getMapType())) : std::int8_t{0};
        swappable[i] = piece && piece->canSwitch();
    }
    auto at = [](int row, int col) { return static_cast<std::size_t>(ItemSp::cellIndex(row, col)); };
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            const ItemSp* piece = pieceAt(row, col);
            if (!piece || piece->getItemType() != ItemSp::kItemClassSwap || !swappable[at(row, col)]) continue;
            const int colour = colours[at(row, col)];
            if (colour == 0) continue;
            for (const Pattern& p : kPatterns) {
                const int ar = row + p.ar, ac = col + p.ac, br = row + p.br, bc = col + p.bc;
                const int mr = row + p.mr, mc = col + p.mc;
                if (!ItemSp::isOnBoard(ar, ac) || !ItemSp::isOnBoard(br, bc) || !ItemSp::isOnBoard(mr, mc)) continue;
                if (!occupied[at(ar, ac)] || !occupied[at(br, bc)] || !swappable[at(mr, mc)]) continue;
                if (colours[at(ar, ac)] != colour || colours[at(br, bc)] != colour) continue;
                return std::make_pair(CellPos{row, col}, CellPos{mr, mc});
            }
        }
    }
    return std::nullopt;
}

bool GameLogicLayer::automaticallyTip(bool show) {
    const auto move = findMove();
    if (!move) return false;
    if (show) {
        pieceAt(move->first.first, move->first.second)->doTipAction();
        pieceAt(move->second.first, move->second.second)->doTipAction();
    }
    return true;
}

void GameLogicLayer::startTipTimer() {
    if (m_tutorial) return;
    schedule([this](float dt) { startTip(dt); }, kTipTimerKey, kTipInterval);
}

void GameLogicLayer::stopTipTimer() { unschedule(kTipTimerKey); }

void GameLogicLayer::startTip(float) { automaticallyTip(true); }

bool GameLogicLayer::isTipTimerRunning() const { return isScheduled(kTipTimerKey); }

void GameLogicLayer::refreshSwapItem() {
    std::vector<SwapItem*> plain;
    for (ItemSp* piece : m_board) {
        if (piece && piece->getItemType() == ItemSp::kItemClassSwap &&
            static_cast<SwapItem*>(piece)->getNature() == NATURE_PLAIN) {
            plain.push_back(static_cast<SwapItem*>(piece));
        }
    }
    while (plain.size() >= 2) {
        const int count = static_cast<int>(plain.size());
        const int i = GameRandom::below(count);
        const int j = GameRandom::below(count);
        if (i == j) continue;
        swapNoMove(plain[static_cast<std::size_t>(i)], plain[static_cast<std::size_t>(j)]);
        plain.erase(plain.begin() + std::max(i, j));
        plain.erase(plain.begin() + std::min(i, j));
    }
    WaitCallBack(kReshuffleWait, [this] { m_host.setIsNoPossibleShow(false); });
}

// ======================================================================== boosters

ToolButton* GameLogicLayer::toolButton(ToolType toolType) const {
    return m_host.getHudToolNode(toolType);
}

bool GameLogicLayer::isCommitPending() const { return m_toolSelected && m_toolEffect; }

void GameLogicLayer::useTool(ToolType toolType) {
    if (isCommitPending()) return;
    // After the verdict no touch is claimed, so an armed booster would only hold the board.
    if (m_host.getIsGameOver()) return;
    if (m_toolSelected) {
        if (ToolButton* button = toolButton(m_armedTool)) button->setSelected(false);
    } else {
        m_toolSelected = true;
        stopTipTimer();
        m_borderNode->setEffectVisible(true);
        m_host.addToolMask();
    }
    m_armedTool = toolType;
    if (ToolButton* button = toolButton(toolType)) button->setSelected(true);
}

void GameLogicLayer::useToolEnd() {
    if (!m_toolSelected) return;
    DataHandle::getInstance()->spendTool(m_armedTool, 1);
    m_toolSelected = false;
    startTipTimer();
    m_borderNode->setEffectVisible(false);
    m_host.removeToolMask();
    if (ToolButton* button = toolButton(m_armedTool)) {
        button->resetHudToolState();
        button->setSelected(false);
    }
}

bool GameLogicLayer::useToolCancel() {
    if (!m_toolSelected || isCommitPending()) return false;
    m_toolSelected = false;
    startTipTimer();
    m_borderNode->setEffectVisible(false);
    m_host.removeToolMask();
    if (ToolButton* button = toolButton(m_armedTool)) button->setSelected(false);
    return true;
}

void GameLogicLayer::toolEffectOpt(ItemSp* piece, ToolType toolType) {
    if (!piece || piece->getItemType() == ItemSp::kItemClassNone) {
        useToolCancel();
        return;
    }
    m_toolRow = piece->getRow();
    m_toolCol = piece->getCol();
    const int itemClass = piece->getItemType();
    const Vec2 at = piece->position();
    auto placeEffect = [this](const char* file, Vec2 position) -> float {
        m_toolEffect = getCcbiNode(file);
        if (!m_toolEffect) return 0.0f;
        m_toolEffect->setPosition(position);
        m_boardNode->addChild(m_toolEffect, kEffectZ);
        return EffectFiles::timelineDuration(EffectFiles::timelinePlayer(m_toolEffect.get()),
                                              EffectFiles::kDefaultTimeline);
    };
    switch (toolType) {
        case TOOL_HIT: {
            if (itemClass != ItemSp::kItemClassSwap && itemClass != ItemSp::kItemClassObstacle) {
                useToolCancel();
                return;
            }
            const float seconds = placeEffect("par_ccb/item_1.ccbi", at + kHitEffectOffset);
            RefPtr<ItemSp> target(piece);
            WaitCallBack(seconds, [this, target] { finishToolHit(target); });
            break;
        }
        case TOOL_ROW:
        case TOOL_COLUMN: {
            m_toolRunning = true;
            m_sweepTool = toolType;
            useToolEnd();
            const float seconds =
                toolType == TOOL_ROW
                    ? placeEffect("par_ccb/item_2.ccbi", {kSweepStartX, at.y})
                    : placeEffect("particle/item_shu_clean.ccbi",
                                  {at.x, (static_cast<float>(m_columnTopRow[static_cast<std::size_t>(m_toolCol)]) +
                                          kColumnSweepRows) * kCellSize});
            schedule([this](float dt) { toolAnimation(dt); }, kSweepTimerKey, kSweepTick);
            WaitCallBack(seconds, [this] { finishSweep(); });
            break;
        }
        case TOOL_VALUE: {
            const float seconds = placeEffect("par_ccb/item_3.ccbi", at + kValueEffectOffset);
            WaitCallBack(seconds, [this] { finishToolValue(); });
            break;
        }
        case TOOL_COLOR:
            if (itemClass != ItemSp::kItemClassSwap) {
                useToolCancel();
                return;
            }
            m_toolRunning = true;
            useToolEnd();
            startColourBooster(piece);
            break;
        default:
            useToolCancel();
            break;
    }
}

void GameLogicLayer::finishToolHit(RefPtr<ItemSp> piece) {
    if (pieceAt(piece->getRow(), piece->getCol()) == piece.get()) {
        if (piece->getItemType() == ItemSp::kItemClassSwap) {
            markSwapRemove(piece.get(), true);
            markOtherItemRemove();
        } else {
            piece->doRemoveAction();
        }
    }
    m_needFill = true;
    removeElement();
    if (m_toolEffect) m_toolEffect->removeFromParent();
    m_toolEffect = nullptr;
    useToolEnd();
}

void GameLogicLayer::finishToolValue() {
    for (ItemSp* piece : m_board) {
        if (piece && piece->getItemType() == ItemSp::kItemClassSwap && m_host.isTarget(piece->getTaskType(), 0) != 0) {
            piece->setEqualValue(piece->getEqualValue() + 1);
        }
    }
    if (m_toolEffect) m_toolEffect->removeFromParent();
    m_toolEffect = nullptr;
    useToolEnd();
}

void GameLogicLayer::hitBySweep(ItemSp* piece) {
    if (!piece) return;
    if (piece->getItemType() == ItemSp::kItemClassSwap) {
        if (piece->getIsNeedRemove()) return;
        markSwapRemove(piece, true);
        markOtherItemRemove();
    } else if (piece->getItemType() == ItemSp::kItemClassObstacle && piece->getRemoveIgnoreByTool() == 0) {
        piece->setRemoveIgnoreByTool(1);
        piece->doRemoveAction();
    }
}

void GameLogicLayer::toolAnimation(float) {
    if (!m_toolEffect) {
        unschedule(kSweepTimerKey);
        return;
    }
    engine::Node* sweep = (m_toolEffect ? m_toolEffect->descendantByTag(kSweepChildTag) : nullptr);
    if (!sweep) sweep = m_toolEffect.get();
    const Vec2 at = m_boardNode->convertToNodeSpace(worldPositionOf(sweep));
    if (m_sweepTool == TOOL_ROW) {
        for (int col = 0; col < kCols; ++col) {
            ItemSp* piece = pieceAt(m_toolRow, col);
            if (piece && piece->positionX() < at.x) hitBySweep(piece);
        }
    } else {
        for (int row = 0; row < kRows; ++row) {
            ItemSp* piece = pieceAt(row, m_toolCol);
            if (piece && piece->positionY() > at.y) hitBySweep(piece);
        }
    }
    removeElement();
}

void GameLogicLayer::finishSweep() {
    const bool row = m_sweepTool == TOOL_ROW;
    const int count = row ? kCols : kRows;
    for (int i = 0; i < count; ++i) hitBySweep(row ? pieceAt(m_toolRow, i) : pieceAt(i, m_toolCol));
    for (int i = 0; i < count; ++i) {
        if (ItemSp* piece = row ? pieceAt(m_toolRow, i) : pieceAt(i, m_toolCol)) piece->setRemoveIgnoreByTool(0);
    }
    m_needFill = true;
    removeElement();
    m_toolRunning = false;
    unschedule(kSweepTimerKey);
    if (m_toolEffect) m_toolEffect->removeFromParent();
    m_toolEffect = nullptr;
    m_sweepTool = TOOL_NONE;
}

void GameLogicLayer::startColourBooster(ItemSp* touched) {
    m_colourList.clear();
    const int mapType = touched->getMapType();
    for (ItemSp* piece : m_board) {
        if (piece && piece->getMapType() == mapType) m_colourList.emplace_back(piece);
    }
    const Vec2 from = touched->position();
    if (RefPtr<engine::Node> effect = getCcbiNode("par_ccb/item_4.ccbi")) {
        m_toolEffect = effect;
        effect->setPosition(from);
        m_boardNode->addChild(effect, kEffectZ);
    }
    for (const RefPtr<ItemSp>& target : m_colourList) {
        const float delay = 0.1f + 0.7f * GameRandom::nextFloat();
        const float flight = 0.3f + 0.3f * GameRandom::nextFloat();
        ItemSp* piece = target.get();
        if (piece == touched) {
            piece->runAction(engine::Sequence::create(engine::DelayTime::create(delay + flight),
                                                      engine::CallFunc::create([piece] { piece->playTongSe(); })));
            continue;
        }
        RefPtr<engine::Sprite> spark = engine::Sprite::create(kSparkPicture);
        spark->setBlendMode(engine::BlendMode::Additive);
        spark->setPosition(from);
        spark->setUserObject(target);
        m_boardNode->addChild(spark, kEffectZ);
        spark->runAction(engine::Sequence::create(
            engine::DelayTime::create(delay), engine::MoveTo::create(flight, piece->position()),
            engine::CallFunc::create([piece] { piece->playTongSe(); }), engine::RemoveSelf::create()));
    }
    WaitCallBack(kColourBoosterSeconds, [this] {
        if (m_toolEffect) m_toolEffect->removeFromParent();
        m_toolEffect = nullptr;
        schedule([this](float dt) { removeInOrder(dt); }, kColourTimerKey, kColourTick);
    });
}

void GameLogicLayer::removeInOrder(float) {
    if (!m_colourList.empty()) {
        const std::size_t pick = static_cast<std::size_t>(GameRandom::below(static_cast<int>(m_colourList.size())));
        RefPtr<ItemSp> piece = m_colourList[pick];
        markSwapRemove(piece.get(), true);
        markOtherItemRemove();
        removeElement();
        m_colourList.erase(m_colourList.begin() + static_cast<std::ptrdiff_t>(pick));
        return;
    }
    m_needFill = true;
    m_toolRunning = false;
    unschedule(kColourTimerKey);
}

// ======================================================================== super star time

void GameLogicLayer::startSuperStarTime() {
    if (!m_overlays.empty()) {
        removeLeftTool();
        return;
    }
    m_superStarRunning = true;
    std::vector<RefPtr<ItemSp>> candidates;
    for (ItemSp* piece : m_board) {
        if (piece && piece->getItemType() == ItemSp::kItemClassSwap) candidates.emplace_back(piece);
    }
    engine::Node* overlay = m_host.getOverlayNode();
    const Vec2 start = overlay->convertToNodeSpace(worldPositionOf(m_host.getMoveNode()));
    const int wanted = std::min(m_host.getLeftSteps(), kStarsPerStep);
    const int stars = std::min(wanted, static_cast<int>(candidates.size()));
    if (stars <= 0) {
        // Nothing to mark: the moves are spent all the same, or the bonus would never end.
        for (int i = 0; i < wanted; ++i) m_host.subMove();
        m_superStarRunning = false;
        return;
    }
    for (int i = 0; i < stars; ++i) {
        const std::size_t pick = static_cast<std::size_t>(GameRandom::below(static_cast<int>(candidates.size())));
        RefPtr<ItemSp> piece = candidates[pick];
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
        RefPtr<engine::Node> star = getCcbiNode(kStarFile);
        if (!star) star = engine::Node::create();
        star->runAction(engine::RepeatForever::create(engine::RotateBy::create(kStarTurnSeconds, 360.0f)));
        star->setPosition(start);
        overlay->addChild(star, kStarZ);
        const bool last = i == stars - 1;
        const Vec2 landing = overlay->convertToNodeSpace(worldPositionOf(piece.get()));
        engine::Node* starNode = star.get();
        star->runAction(engine::Sequence::create(
            engine::DelayTime::create(static_cast<float>(i) * kStarGap), engine::CallFunc::create([this] { m_host.subMove(); }),
            engine::MoveTo::create(kStarFlight, landing), engine::CallFunc::create([this, piece, last, starNode] {
                addCandyMark(piece.get());
                if (last) m_superStarRunning = false;
                starNode->removeFromParent();
            })));
    }
}

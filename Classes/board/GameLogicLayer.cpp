// Life cycle and set-up: the board node, the map's shape, backgrounds and fixed pieces, the
// random fill without lines, the board array.
#include "board/GameLogicLayer.h"

#include "board/BoardHost.h"
#include "board/BoardTutorial.h"
#include "board/BorderNode.h"
#include "board/Collection.h"
#include "board/GridBg.h"
#include "board/LevelSource.h"
#include "board/Obstacle.h"
#include "board/SwapItem.h"
#include "board/ToolSp.h"
#include "data/DataHandle.h"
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

GameLogicLayer* GameLogicLayer::getInstance() { return s_instance; }

RefPtr<GameLogicLayer> GameLogicLayer::create(BoardHost& host) {
    // The constructor registers the board, so getInstance() already returns it while init() runs.
    RefPtr<GameLogicLayer> board(new GameLogicLayer(host));
    if (!board->init()) return nullptr;
    return board;
}

// The order matters: the colours must be known before the random fill draws from them, and the map
// must be laid before it, because the fill needs the outline and leaves cells alone that already
// hold a map piece.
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

// Touches and per-frame updates are installed here rather than in init(), so the board takes no
// input until the start delay has passed.
void GameLogicLayer::startPlay() {
    RefPtr<engine::TouchListener> listener = engine::TouchListener::create();
    listener->onTouchBegan = [this](engine::Touch& touch) { return onTouchBegan(touch); };
    listener->onTouchMoved = [this](engine::Touch& touch) { onTouchMoved(touch); };
    listener->onTouchEnded = [this](engine::Touch& touch) { onTouchEnded(touch); };
    engine::Director::instance().eventDispatcher().addListenerWithSceneGraphPriority(listener, this);
    scheduleUpdate();
    m_started = true;
    m_host.playMascotWave();
    // A tutorial is optional: the factory may be unset or give no layer. The board keeps just a
    // plain pointer to the layer it hands to the host's overlay node, so clearTutorialLayer() must
    // be called when the layer goes away.
    if (BoardTutorial::factory()) {
        if (RefPtr<engine::Node> layer = BoardTutorial::factory()()) {
            m_tutorial = dynamic_cast<BoardTutorial*>(layer.get());
            m_host.getOverlayNode()->addChild(layer, kTutorialZ);
        }
    }
}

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
        // Half the difference of the empty edges centres the shape: with two empty columns on the
        // left and none on the right the node moves (0 - 2) * 0.5 = -1 tile, to the left. Empty
        // map rows at the top move it up.
        m_boardNode->setPosition(m_boardNode->position() +
                                 Vec2{static_cast<float>(emptyRight - emptyLeft) * tileWidth * 0.5f,
                                      static_cast<float>(emptyTop - emptyBottom) * tileHeight * 0.5f});
    }

    RefPtr<BorderNode> outline = BorderNode::create(border);
    // The outline is set before the Barrier tiles are read, as they are tested against it.
    m_borderNode = outline.get();
    m_boardNode->addChild(outline, kOutlineZ);
    m_maxRow = outline->getMaxRow();
    m_minRow = outline->getMinRow();
    for (int col = 0; col < kCols; ++col) m_columnTopRow[static_cast<std::size_t>(col)] = outline->getColumnTopRow(col);

    // Visits the non-zero tiles of a layer by board row, flipping the map's y; a missing layer is
    // treated as an empty one.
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
        // Tiles of other classes and pieces that fail to build leave the cell null, and
        // initSwapItem() then treats it as free.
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
        // The array holds plain pointers, so a piece has to be kept alive by the board node or
        // another owner while it is listed here.
        cell(row, col) = piece.get();
    });
    // The cells were written directly, without putPiece(), so the memo has to be dropped by hand.
    m_reachMemoValid = false;
}

void GameLogicLayer::initSwapItem() {
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            if (cell(row, col)) continue;
            if (!m_borderNode->withinMap(row, col)) {
                // Cells outside the shape get a placeholder instead of staying null, so they do
                // not look like vacancies.
                if (RefPtr<ItemSp> none = ItemSp::createNone(row, col)) {
                    m_boardNode->addChild(none, kPieceZ);
                    cell(row, col) = none.get();
                }
                continue;
            }
            std::vector<int> exclusions;
            // Two equal pieces next to each other on one side bar their colour: with the same
            // colour at columns 2 and 3, it becomes an exclusion for column 4. Pieces to the right
            // and above can exist already because the map placed them; the fill itself has only
            // reached cells to the left and below.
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
            // Without colours the cell stays null; going on could ask for a random index among 0
            // choices.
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
    // Going through the board node includes its scale and its centring shift.
    return m_boardNode->convertToWorldSpace(ItemSp::cellCentre(row, col));
}

ItemSp* GameLogicLayer::pieceAt(int row, int col) const {
    // The range test lets callers ask past the edge, as checkPair does with columns -1 and -2 for
    // column 0.
    if (!ItemSp::isOnBoard(row, col)) return nullptr;
    return m_board[static_cast<std::size_t>(ItemSp::cellIndex(row, col))];
}

// Changes the array and drops the memo together, but leaves the piece's own row and column as they
// are; a caller that moves a piece must update those too.
void GameLogicLayer::putPiece(ItemSp* piece, int row, int col) {
    cell(row, col) = piece;
    m_reachMemoValid = false;
}

void GameLogicLayer::clearCellOf(ItemSp* piece) {
    if (!piece) return;
    const int row = piece->getRow();
    const int col = piece->getCol();
    // The cell is cleared only if it still holds this very piece, so another piece that has since
    // taken the place stays in the array.
    if (pieceAt(row, col) == piece) putPiece(nullptr, row, col);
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
        // Pieces of class None are left out together with null cells.
        if (piece && piece->getItemType() != ItemSp::kItemClassNone) {
            cells.emplace_back(piece->getRow(), piece->getCol());
        }
    }
    return cells;
}

GameLogicLayer::GameLogicLayer(BoardHost& host) : m_host(host) { s_instance = this; }

GameLogicLayer::~GameLogicLayer() {
    // A newer board may have registered itself before this one is destroyed; its entry must then
    // survive.
    if (s_instance == this) s_instance = nullptr;
}

Vec2 GameLogicLayer::worldPositionOf(const engine::Node* node) {
    // A null node gives the origin; a node without a parent is taken to be in world space already.
    if (!node) return {};
    return node->parent() ? node->parent()->convertToWorldSpace(node->position()) : node->position();
}

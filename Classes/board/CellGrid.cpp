/*
 * Answers two questions about a filled grid: how long the run of a colour through a cell is, and
 * which exchange is the first to make a line. Both read the cells without changing them and test
 * isOnBoard() before looking at a neighbour, because at() does no range check.
 */
#include "board/CellGrid.h"

namespace {

struct Pattern {
    int ar, ac, br, bc, mr, mc;
};

// The sixteen move patterns, relative to the piece's cell: two cells A and B of its colour
// and the target cell M it is exchanged with.
constexpr Pattern kPatterns[16] = {
    {+1, -2, +1, -1, +1, 0}, {-1, -2, -1, -1, -1, 0}, {+1, +1, +1, +2, +1, 0},
    {-1, +1, -1, +2, -1, 0}, {0, +2, 0, +3, 0, +1},   {0, -2, 0, -3, 0, -1},
    {+1, -1, +1, +1, +1, 0}, {-1, -1, -1, +1, -1, 0}, {-1, +1, -2, +1, 0, +1},
    {-1, -1, -2, -1, 0, -1}, {+1, +1, +2, +1, 0, +1}, {+1, -1, +2, -1, 0, -1},
    {-1, +1, +1, +1, 0, +1}, {-1, -1, +1, -1, 0, -1}, {-2, 0, -3, 0, -1, 0},
    {+2, 0, +3, 0, +1, 0},
};

}  // namespace

int CellGrid::runLength(int row, int col, bool alongRow) const {
    const int colour = at(row, col).colour;
    if (colour == 0) return 0;
    const int dr = alongRow ? 0 : 1;
    const int dc = alongRow ? 1 : 0;
    int length = 1;
    // The cell itself is already counted before both directions are walked: in 2 2 2 1, starting
    // at the second cell gives 1 + 1 + 1 = 3.
    for (int sign : {-1, 1}) {
        int r = row + sign * dr;
        int c = col + sign * dc;
        while (isOnBoard(r, c) && at(r, c).colour == colour) {
            ++length;
            r += sign * dr;
            c += sign * dc;
        }
    }
    return length;
}

std::optional<CellGrid::Move> CellGrid::findMove() const {
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            const Cell& piece = at(row, col);
            if (!piece.ordinary || !piece.swappable || piece.colour == 0) continue;
            for (const Pattern& p : kPatterns) {
                const int ar = row + p.ar, ac = col + p.ac, br = row + p.br, bc = col + p.bc;
                const int mr = row + p.mr, mc = col + p.mc;
                if (!isOnBoard(ar, ac) || !isOnBoard(br, bc) || !isOnBoard(mr, mc)) continue;
                const Cell& a = at(ar, ac);
                const Cell& b = at(br, bc);
                // The target's colour is not compared; it need only be swappable.
                if (!a.occupied || !b.occupied || !at(mr, mc).swappable) continue;
                if (a.colour != piece.colour || b.colour != piece.colour) continue;
                return Move{{row, col}, {mr, mc}};
            }
        }
    }
    return std::nullopt;
}

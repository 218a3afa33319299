#pragma once

#include "engine/data/Plate.h"

#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace karvel {

// The optional sensor filters of the multiplexer mat and the ZGT48LXM plate ([lxm4848s] section
// of KARVEL.INI). The four sub-options only count when `filtered` is on.
struct SensorFilterOptions
{
    bool filtered = false;
    bool column = false;      // fColonne
    bool firstColumn = false; // fColonneZgt
    bool diagonal = false;    // fDiagonale
    bool ghost = false;       // fGhost
    QString ghostTable;       // cell indexes separated by ","

    bool useColumn() const { return filtered && column; }
    bool useFirstColumn() const { return filtered && firstColumn; }
    bool useDiagonal() const { return filtered && diagonal; }
    bool useGhost() const { return filtered && ghost; }
};

// One image of a plate, cleaned in place. Every function leaves cells outside the grid alone.
using ImageBytes = std::span<uint8_t>;

// Cells hidden by a foot positioner on a 48 x 48 plate (kinds 1 and 2; none for 0).
std::span<const int> positionerMask(int positionerKind);
void clearPositionerCells(ImageBytes image, int positionerKind);

// Clears the whole image when its largest cell is below `limit`.
void clearWhenBelow(ImageBytes image, uint8_t limit);

// Column filter: a column whose first and last cells are both loaded is crossed by a stray
// current; cells of it not above the first-row value + 1 are cleared.
void columnFilter(ImageBytes image, int columns, int rows);
// First-column filter: column 0 reads nothing real where column 2 reads nothing.
void firstColumnFilter(ImageBytes image, int columns, int rows);
// Diagonal filter of 48 x 48 plates: the cells 48 + 47k take the mean of their neighbours.
void diagonalFilter(ImageBytes image);
// Ghost filter: a ghost cell whose present neighbours add up to less than 15 is cleared.
void ghostFilter(ImageBytes image, const std::vector<GhostCell> &ghosts);

// Seam rules of the direct-USB plates, applied after the three status cells are cleared.
void zgt40SeamRule(ImageBytes image, int columns, int rows, uint8_t noiseByte);
void zgt64SeamRule(ImageBytes image, int columns, int rows, uint8_t noiseByte);
void zgt48SeamRule(ImageBytes image, const std::array<uint8_t, 5> &diagonalCorrections);

// Everything a frame of a direct-USB plate goes through once read from the device. The
// first-column and ghost filters apply when `filters` asks for them.
struct UsbFrameCleaning
{
    SeamRule seams = SeamRule::Zgt48;
    bool positionerMask = true;
    int columns = 48;
    int rows = 48;
    uint8_t noiseByte = 2;
    std::array<uint8_t, 5> diagonalCorrections{};
    SensorFilterOptions filters;
    std::vector<GhostCell> ghosts;
    int positionerKind = 0;
};
void cleanUsbFrame(ImageBytes image, const UsbFrameCleaning &cleaning);

// A 48 x 48 frame of the multiplexer mat: noise floor, the optional filters, noise floor again.
void cleanMultiplexerFrame(ImageBytes image, const SensorFilterOptions &filters,
                           const std::vector<GhostCell> &ghosts);

// The ghost list from the comma-separated cell indexes of the ghost table. Indexes outside the
// grid and repeated ones are left out.
std::vector<GhostCell> buildGhostList(const QString &ghostTable, int columns, int rows);

} // namespace karvel

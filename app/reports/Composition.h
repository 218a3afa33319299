#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace reports {

// The one-page report the user composes: blocks dropped on a grid of six cells, two columns and
// three rows (cells 0 and 1 on the first row, 2 and 3 on the second, 4 and 5 on the third).

// Blocks by number: photos 1..6, pictures of the footprint 7..18, notes 19..21 and 23..24,
// results 22, 25, 26, 63, 64, curves 27..62.
namespace block {
constexpr int kFirstPhoto = 1, kLastPhoto = 6;
constexpr int kFirstPicture = 7, kLastPicture = 18; // those with "Plein écran"
constexpr int kPatientNote = 19, kExaminationNote = 20, kMeasureNote = 21;
constexpr int kResults = 22, kResultsRight = 25, kTwoMeasures = 26;
constexpr int kFirstNote = 23, kLastNote = 24;
constexpr int kFirstPosturoCurve = 27, kLastPosturoCurve = 40;
constexpr int kFirstDynamicCurve = 41, kLastDynamicCurve = 58;
constexpr int kFirstTraceCurve = 59, kLastTraceCurve = 62;
constexpr int kFftTables = 63, kPosturoResults = 64;
constexpr int kCount = 64;
} // namespace block

// How many cells a block takes: one, a row of two, a column of two, a square of four.
enum class Shape { Cell = 1, Row = 2, Column = 3, Square = 4 };

// The report modes: the active measure, every measure on its own page, two measures or all of
// them superposed.
enum class ReportMode { Active = 0, Each = 1, TwoSuperposed = 2, AllSuperposed = 3 };

// The caption of a block ("Photo 1", "Isopressions PD", ...) for a measure type.
QString blockName(int number, const QString &type);
// The shape a block has in the shipped design; blocks 7..18 with "Plein écran" are squares.
Shape blockShape(int number, const QString &type, bool fullScreen = false);
// False for the blocks a mode leaves out: the two measures' block outside mode 2, notes and
// single-measure results in the superposed modes.
bool allowedInMode(int number, ReportMode mode);
// The blocks offered beside the miniature for a measure type and mode.
bool offeredFor(int number, const QString &type, ReportMode mode);

// The cells a block of a shape covers when its first cell is `cell`; empty when it cannot start
// there (a row only on the left column, a column only on the first two rows, a square only on
// cells 0 and 2).
QList<int> coveredCells(Shape shape, int cell);

class Composition
{
public:
    static constexpr int kCells = 6;

    // True when a block of this shape can go at `cell` with every cell it covers free, the
    // cells of `moving` (the block being dragged) counting as free.
    bool canPlace(Shape shape, int cell, int moving = 0) const;
    // Places a block (taken first from where it was); false, and nothing changed, when the
    // placement rule refuses it.
    bool place(int number, Shape shape, int cell);
    void remove(int number);
    void clear();

    // The block covering a cell, 0 when free.
    int occupant(int cell) const { return m_cells[size_t(cell)]; }
    // The first cell of a placed block, -1 when it is not placed.
    int cellOf(int number) const;
    Shape shapeOf(int number) const;
    QList<int> placed() const;

    // Takes out the blocks a mode leaves out; true when there were some.
    bool conformTo(ReportMode mode);

private:
    std::array<int, kCells> m_cells{};
    std::array<Shape, block::kCount + 1> m_shapes{};
};

// A composition as a template file keeps it: the "Plein écran" states of blocks 7..18 and, per
// cell, the block whose first cell it is (-1 otherwise).
struct Template
{
    std::array<bool, block::kLastPicture - block::kFirstPicture + 1> fullScreen{};
    std::array<int, Composition::kCells> cells{-1, -1, -1, -1, -1, -1};
    std::optional<ReportMode> mode;

    static Template of(const Composition &c, const std::array<bool, 12> &fullScreen, ReportMode mode);
    // Every block of the template the mode allows.
    bool fits(ReportMode mode) const;
    // The composition it describes, each block placed as a drop would place it: a block that
    // would cover another's cells is left out. Photos are not kept in templates.
    Composition composition(const QString &type) const;

    // INI sections "Taille" and "Rapport"; false when the file cannot be written.
    bool write(const QString &file) const;
    // Nothing when the file does not exist.
    static std::optional<Template> read(const QString &file);
};

// The template file's extension and the file dialog's filter for a measure type and mode:
// "StaRpt", "DynRpt", "PosRpt", "CouRpt", "CouRpt2"...; empty for a walkway.
QString templateExtension(const QString &type, ReportMode mode);
QString templateFilter(const QString &type, ReportMode mode);

// The measures a mode-2 choice names: the first two ticked slots; nothing unless exactly two are
// ticked (one tick or none is no choice, never slot 0).
std::optional<std::pair<int, int>> chosenPair(const QList<int> &ticked);

} // namespace reports

/*
 * Holds the rules for composing a report page from numbered blocks on a grid of six cells, and
 * stores such pages as templates. A block's number, the measure type and the report mode decide
 * its name, its shape and whether it may be used; the shape and first cell decide which cells it
 * covers. Composition keeps the block number in each covered cell, with 0 for a free one. Template
 * keeps only first cells and picture sizes, and rebuilds the shapes when it is turned back into a
 * composition.
 */
#include "app/reports/Composition.h"

#include "app/reports/ReportTexts.h"
#include "platform/IniFile.h"


namespace reports {

namespace {

bool in(int n, int first, int last) { return n >= first && n <= last; }

const QString kSizes = QStringLiteral("Taille");
const QString kReport = QStringLiteral("Rapport");

} // namespace

// The position in the table is the block's number, so the order must follow the constants in
// block; entry 0 is a filler because numbers start at 1. Numbers outside the range give an empty
// name.
QString blockName(int n, const QString &type)
{
    static const char *const names[block::kCount + 1] = {
        nullptr, "Photo 1", "Photo 2", "Photo 3", "Photo 4", "Photo 5", "Photo 6",
        "Cartographie des pressions", "Isopressions", "Contour", "3D",
        "Cartographie des pressions PD", "Isopressions PD", "Contour PD", "3D PD", "Impulse PD", "Temps de contact PD",
        "Impulse PG", "Temps de contact PG",
        "Note patient", "Note examen", "Note mesure", "Résultats", "Note personnelle", "Note personnelle", "Résultats PD",
        "Résultats 2 mesures",
        "Stabilogramme XY", "Stabilogramme X", "Stabilogramme Y", "Histogramme XY", "Histogramme X", "Histogramme Y",
        "Histogramme Sectoriel", "FFT XY", "FFT X", "FFT Y", "Auto Corrélation XY", "Auto Corrélation X", "Auto Corrélation Y",
        "Inter Corrélation",
        "Force PG/PD", "Force PG", "Force PD", "Superposition PG/PD", "Superposition PG", "Superposition PD", "Surface PG/PD",
        "Surface PG", "Surface PD", "Pression moyenne PG/PD", "Pression moyenne PG", "Pression moyenne PD",
        "Pression maximale PG/PD", "Pression maximale PG", "Pression maximale PD", "Vitesse PG/PD", "Vitesse PG", "Vitesse PD",
        "Déviation XY", "Déviation X", "Déviation Y", "Instabilité posturale", "Calculs FFT", "Résultats posturo"};
    if (n < 1 || n > block::kCount)
        return {};
    QString name = tx(QString::fromUtf8(names[n]));
    // A dynamic measure has separate results for each side, so the plain name gets PG to set it
    // apart from "Résultats PD".
    if (n == block::kResults && type == QLatin1String("D"))
        name += QLatin1Char(' ') + tx(QStringLiteral("PG"));
    return name;
}

// The full screen choice counts for pictures only. Results take a whole row except for type D,
// where they fit one cell.
Shape blockShape(int n, const QString &type, bool fullScreen)
{
    if (in(n, block::kFirstPicture, block::kLastPicture))
        return fullScreen ? Shape::Square : Shape::Cell;
    if (n == block::kResults)
        return type == QLatin1String("D") ? Shape::Cell : Shape::Row;
    if (n == block::kFirstNote || n == block::kFftTables || n == block::kPosturoResults)
        return Shape::Row;
    if (n == block::kTwoMeasures)
        return Shape::Column;
    return Shape::Cell;
}

bool allowedInMode(int n, ReportMode mode)
{
    // Notes and results belong to one measure, so both superposed modes refuse them. The block
    // comparing two measures is the opposite case and is allowed only with exactly two superposed.
    const bool singleMeasure = in(n, block::kPatientNote, block::kResults) || n == block::kFftTables || n == block::kPosturoResults;
    switch (mode) {
    case ReportMode::Active:
    case ReportMode::Each: return n != block::kTwoMeasures;
    case ReportMode::TwoSuperposed: return !singleMeasure;
    case ReportMode::AllSuperposed: return !singleMeasure && n != block::kTwoMeasures;
    }
    return false;
}

// Narrower than allowedInMode(), as the measure type counts too. The tests run from special blocks
// to general ones, and a valid number that none of them catches is offered for every type.
bool offeredFor(int n, const QString &type, ReportMode mode)
{
    const bool dynamic = type == QLatin1String("D"), coupled = type == QLatin1String("C"), posturo = type == QLatin1String("P");
    const bool notes = mode == ReportMode::Active || mode == ReportMode::Each;
    // Numbers 11 to 18 are the PD pictures and the impulse and contact time blocks of both sides,
    // as listed in blockName().
    if (in(n, 11, 18) || n == block::kResultsRight || in(n, block::kFirstDynamicCurve, block::kLastDynamicCurve))
        return dynamic;
    if (in(n, block::kFirstTraceCurve, block::kLastTraceCurve))
        return posturo;
    if (in(n, block::kFirstPosturoCurve, block::kLastPosturoCurve))
        return coupled;
    if (n == block::kTwoMeasures)
        return coupled && mode == ReportMode::TwoSuperposed;
    if (in(n, block::kPatientNote, block::kResults))
        return notes;
    if (n == block::kFftTables || n == block::kPosturoResults)
        return coupled && notes;
    return n >= 1 && n <= block::kCount;
}

// An empty list means the shape cannot start at that cell. Cells run in pairs per row, so + 1 is
// the right neighbour and + 2 the cell below: a column at 3 covers 3 and 5, a square at 2 covers 2
// to 5, and a square at 4 would leave the page.
QList<int> coveredCells(Shape shape, int cell)
{
    switch (shape) {
    case Shape::Cell:
        if (cell >= 0 && cell < Composition::kCells)
            return {cell};
        break;
    case Shape::Row:
        if (cell == 0 || cell == 2 || cell == 4)
            return {cell, cell + 1};
        break;
    case Shape::Column:
        if (cell >= 0 && cell <= 3)
            return {cell, cell + 2};
        break;
    case Shape::Square:
        if (cell == 0 || cell == 2)
            return {cell, cell + 1, cell + 2, cell + 3};
        break;
    }
    return {};
}

// Cells held by the block being moved count as free, so it can shift to a place that overlaps its
// present one.
bool Composition::canPlace(Shape shape, int cell, int moving) const
{
    const QList<int> cells = coveredCells(shape, cell);
    if (cells.isEmpty())
        return false;
    for (int c : cells)
        if (m_cells[size_t(c)] != 0 && m_cells[size_t(c)] != moving)
            return false;
    return true;
}

// Everything is checked before the block is taken away, so a refused move leaves it where it was.
// The old cells are then cleared before the new ones are written; otherwise a row moved from 0 to
// 2 would hold four cells.
bool Composition::place(int number, Shape shape, int cell)
{
    if (number < 1 || number > block::kCount || !canPlace(shape, cell, number))
        return false;
    remove(number);
    for (int c : coveredCells(shape, cell))
        m_cells[size_t(c)] = number;
    m_shapes[size_t(number)] = shape;
    return true;
}

// The stored shape is left behind, which does no harm since shapeOf() looks for the block in the
// cells first.
void Composition::remove(int number)
{
    for (int &c : m_cells)
        if (c == number)
            c = 0;
}

void Composition::clear() { m_cells.fill(0); }

// The lowest cell found is also the block's starting cell, because shapes only extend to higher
// numbers. 0 marks free cells and is never reported as a block.
int Composition::cellOf(int number) const
{
    for (int c = 0; c < kCells; ++c)
        if (m_cells[size_t(c)] == number && number != 0)
            return c;
    return -1;
}

Shape Composition::shapeOf(int number) const { return cellOf(number) < 0 ? Shape::Cell : m_shapes[size_t(number)]; }

// Each block once, in the order of first cells, however many cells it covers.
QList<int> Composition::placed() const
{
    QList<int> blocks;
    for (int n : m_cells)
        if (n != 0 && !blocks.contains(n))
            blocks << n;
    return blocks;
}

bool Composition::conformTo(ReportMode mode)
{
    bool removed = false;
    // placed() returns a list of its own, so blocks can be removed from the cells during the loop.
    for (int n : placed())
        if (!allowedInMode(n, mode)) {
            remove(n);
            removed = true;
        }
    return removed;
}

// For example, a block 22 over cells 2 and 3 is stored as 22 in cell 2 and -1 in cell 3. Free
// cells are stored as -1 too.
Template Template::of(const Composition &c, const std::array<bool, 12> &fullScreen, ReportMode mode)
{
    Template t;
    t.fullScreen = fullScreen;
    t.mode = mode;
    // A block is written at its first cell only; the cells it also covers read -1.
    for (int cell = 0; cell < Composition::kCells; ++cell)
        t.cells[size_t(cell)] = c.occupant(cell) != 0 && c.cellOf(c.occupant(cell)) == cell ? c.occupant(cell) : -1;
    return t;
}

bool Template::fits(ReportMode m) const
{
    for (int n : cells)
        if (n > 0 && !allowedInMode(n, m))
            return false;
    return true;
}

// The shape is worked out again for the given type, so one template can cover different cells for
// different types. Cells are filled in ascending order, and a block that no longer fits beside
// those already placed is left out.
Composition Template::composition(const QString &type) const
{
    Composition c;
    for (int cell = 0; cell < Composition::kCells; ++cell) {
        const int n = cells[size_t(cell)];
        if (n < block::kFirstPicture || n > block::kCount)
            continue;
        // The number is compared first because fullScreen has entries for pictures only.
        const bool full = n <= block::kLastPicture && fullScreen[size_t(n - block::kFirstPicture)];
        c.place(n, blockShape(n, type, full), cell);
    }
    return c;
}

bool Template::write(const QString &file) const
{
    platform::IniFile ini(file);
    for (int n = block::kFirstPicture; n <= block::kLastPicture; ++n)
        ini.writeBool(kSizes, QString::number(n), fullScreen[size_t(n - block::kFirstPicture)]);
    for (int cell = 0; cell < Composition::kCells; ++cell)
        ini.writeInt(kReport, QString::number(cell), cells[size_t(cell)]);
    if (mode)
        ini.writeInt(kReport, QStringLiteral("type"), int(*mode));
    return ini.save();
}

// Only a missing file gives no template. Missing entries read as small pictures and empty cells,
// and a mode outside 0 to 3 is left unset rather than turned into an invalid value.
std::optional<Template> Template::read(const QString &file)
{
    const platform::IniFile ini(file);
    if (!ini.exists())
        return std::nullopt;
    Template t;
    for (int n = block::kFirstPicture; n <= block::kLastPicture; ++n)
        t.fullScreen[size_t(n - block::kFirstPicture)] = ini.readBool(kSizes, QString::number(n), false);
    for (int cell = 0; cell < Composition::kCells; ++cell)
        t.cells[size_t(cell)] = ini.readInt(kReport, QString::number(cell), -1);
    const int mode = ini.readInt(kReport, QStringLiteral("type"), -1);
    if (mode >= 0 && mode <= 3)
        t.mode = ReportMode(mode);
    return t;
}

// Superposed reports have an extension per mode whatever the type, made of CouRpt and the mode's
// number. For the other modes the type decides, and an unknown type gives an empty text, which
// templateFilter() passes on.
QString templateExtension(const QString &type, ReportMode mode)
{
    if (mode == ReportMode::TwoSuperposed || mode == ReportMode::AllSuperposed)
        return QStringLiteral("CouRpt%1").arg(int(mode));
    if (type == QLatin1String("S"))
        return QStringLiteral("StaRpt");
    if (type == QLatin1String("D"))
        return QStringLiteral("DynRpt");
    if (type == QLatin1String("P"))
        return QStringLiteral("PosRpt");
    if (type == QLatin1String("C"))
        return QStringLiteral("CouRpt");
    return {};
}

QString templateFilter(const QString &type, ReportMode mode)
{
    const QString extension = templateExtension(type, mode);
    if (extension.isEmpty())
        return {};
    // The starting value serves type C and both superposed modes. Type S in the active mode gives,
    // before translation, "Modèle de rapport Statique (*.StaRpt)".
    QString kind = QStringLiteral("Couplage");
    if (mode == ReportMode::Active || mode == ReportMode::Each) {
        if (type == QLatin1String("S"))
            kind = QStringLiteral("Statique");
        else if (type == QLatin1String("D"))
            kind = QStringLiteral("Dynamique");
        else if (type == QLatin1String("P"))
            kind = QStringLiteral("Posturo");
    }
    return tx(QStringLiteral("Modèle de rapport ")) + tx(kind) + QStringLiteral(" (*.%1)").arg(extension);
}

// The pair keeps the order of the list; fewer or more than two ticks give nothing.
std::optional<std::pair<int, int>> chosenPair(const QList<int> &ticked)
{
    if (ticked.size() != 2)
        return std::nullopt;
    return std::pair{ticked[0], ticked[1]};
}

} // namespace reports

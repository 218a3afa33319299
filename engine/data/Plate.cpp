/*
 * Builds Plate values from rows of the plates table and converts grid positions to centimetres.
 * Both loaders append their own condition to one shared SELECT and hand the bound query to one
 * reader. Loading by number then applies the platform's capabilities and can widen the grid for a
 * walkway recording.
 */
#include "engine/data/Plate.h"

#include <QSqlQuery>
#include <QVariant>

namespace karvel {

namespace {

// Reads values by position, so the indexes must follow the column order of kSelect. Without a row
// `plate` stays as it was.
bool fillFrom(QSqlQuery &query, Plate &plate)
{
    if (!query.exec() || !query.next())
        return false;
    plate.platform = query.value(0).toUInt();
    plate.name = query.value(1).toString().left(20);
    plate.spare = static_cast<uint8_t>(query.value(2).toInt());
    // A count no grid can have reads as 0, a grid that holds nothing, rather than wrapping around.
    const auto count = [](const QVariant &value) {
        const qlonglong n = value.toLongLong();
        return static_cast<uint16_t>(n >= 0 && n <= 0xFFFF ? n : 0);
    };
    plate.columns = count(query.value(3));
    plate.rows = count(query.value(4));
    plate.pitchX = query.value(5).toFloat();
    plate.pitchY = query.value(6).toFloat();
    plate.cellsPerImage = static_cast<uint16_t>(plate.columns * plate.rows);
    plate.scanRate = 100;
    plate.open = false;
    return true;
}

const char *const kSelect = "SELECT ID_Pla, Name, Spare, NbX, NbY, PitchX, PitchY FROM plates ";

} // namespace

Plate Plate::copyForAcquisition() const
{
    Plate copy = *this;
    copy.ghosts.clear();
    copy.measuring = false;
    copy.walkwayOption = false;
    return copy;
}

bool loadPlateByName(const QSqlDatabase &db, const QString &name, Plate &plate)
{
    QSqlQuery query(db);
    query.prepare(QLatin1String(kSelect) + QLatin1String("WHERE UPPER(Name) = ?"));
    query.addBindValue(name.trimmed().toUpper());
    return fillFrom(query, plate);
}

bool loadPlateByNumber(const QSqlDatabase &db, int number, int cellsPerImage, Plate &plate)
{
    const PlatformCapabilities &capabilities = capabilitiesOf(number);
    // Platform 0 marks the fallback description, so an unknown number fails before the database is
    // asked.
    if (capabilities.platform == 0)
        return false;
    QSqlQuery query(db);
    query.prepare(QLatin1String(kSelect) + QLatin1String("WHERE ID_Pla = ?"));
    query.addBindValue(number);
    if (!fillFrom(query, plate))
        return false;
    plate.normaliseImages = capabilities.normaliseImages;
    // Every walkway longer than one module keeps its length, in whole modules: two (8192 cells) too.
    if (capabilities.walkway && plate.cellsPerImage > 0 && cellsPerImage > plate.cellsPerImage
        && cellsPerImage % plate.cellsPerImage == 0 && plate.rows > 0) {
        // The rows stay and the columns grow: with 64 rows and 4096 cells per module, a recording
        // of 12288 cells gets 12288 / 64 = 192 columns.
        plate.cellsPerImage = static_cast<uint16_t>(cellsPerImage);
        plate.columns = static_cast<uint16_t>(cellsPerImage / plate.rows);
    }
    return true;
}

QPointF gridToCentimetres(const Plate &plate, double column, double row)
{
    // Half a pitch moves from the cell's edge to its centre, and 0.1 turns mm into cm. With 48
    // columns of 8 mm, column 0 gives (-192 + 4) * 0.1 = -18.8.
    const double x = ((column - plate.columns / 2.0) * plate.pitchX + plate.pitchX / 2.0) * 0.1;
    const double y = -((row - plate.rows / 2.0) * plate.pitchY + plate.pitchY / 2.0) * 0.1;
    return {x, y};
}

} // namespace karvel

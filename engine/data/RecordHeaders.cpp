/*
 * Two single-row lookups by ID_Acq, one in table data and one in posturo, take the same path:
 * refuse a closed database, prepare the SELECT, then let readRow bind the key and run it. A
 * missing record and a failed read both come back as nothing, and only the failure writes to
 * `error`.
 */
#include "engine/data/RecordHeaders.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace karvel {

namespace {

// Runs the one-row query; false without a row, with `error` set when the database failed.
bool readRow(QSqlQuery &query, int32_t id, QString *error)
{
    query.addBindValue(id);
    if (!query.exec()) {
        *error = query.lastError().text();
        return false;
    }
    // Without a row `error` keeps whatever it held, so a caller who wants to tell the two cases
    // apart clears it first.
    return query.next();
}

} // namespace

std::optional<DataHeader> readDataHeader(const QSqlDatabase &db, int32_t id, QString *error)
{
    if (!db.isOpen()) {
        *error = QStringLiteral("the database is not open");
        return std::nullopt;
    }
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT TypeAcq, NbImages, DimImage, Frequence FROM data WHERE ID_Acq = ?"));
    if (!readRow(query, id, error))
        return std::nullopt;
    // Columns are read by position: the SELECT list and the struct's fields must change together.
    return DataHeader{query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt(),
                      query.value(3).toInt()};
}

std::optional<PosturoHeader> readPosturoHeader(const QSqlDatabase &db, int32_t id, QString *error)
{
    if (!db.isOpen()) {
        *error = QStringLiteral("the database is not open");
        return std::nullopt;
    }
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT TypeAcq, Duree, Frequence FROM posturo WHERE ID_Acq = ?"));
    if (!readRow(query, id, error))
        return std::nullopt;
    return PosturoHeader{query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt()};
}

} // namespace karvel

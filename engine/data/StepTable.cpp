/*
 * Keeps steps as rows of tmpstep, each call being one statement on the connection it is given. The
 * key that save returns is the one load, setFoot and remove take later. Failures carry no error
 * text.
 */
#include "engine/data/StepTable.h"

#include <QSqlQuery>
#include <QVariant>

#include <initializer_list>

namespace karvel::StepTable {

namespace {

// True only when the statement ran and touched a row, so an unknown key gives false although the
// SQL succeeded. Values bind to the ? marks in list order.
bool changesARow(const QSqlDatabase &db, const char *sql, std::initializer_list<QVariant> values)
{
    QSqlQuery q(db);
    q.prepare(QLatin1String(sql));
    for (const QVariant &v : values)
        q.addBindValue(v);
    return q.exec() && q.numRowsAffected() > 0;
}

} // namespace

int32_t save(const QSqlDatabase &db, const QByteArray &images, int imageCount, int foot)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("INSERT INTO tmpstep (NbImages, Pied, Data) VALUES (?, ?, ?) RETURNING ID_Acq"));
    query.addBindValue(imageCount);
    query.addBindValue(foot);
    query.addBindValue(images);
    // RETURNING makes the INSERT yield a row; next() must step onto it before the key can be read.
    return query.exec() && query.next() ? query.value(0).toInt() : -1;
}

std::optional<Step> load(const QSqlDatabase &db, int32_t key)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT NbImages, Pied, Data FROM tmpstep WHERE ID_Acq = ?"));
    q.addBindValue(key);
    if (!q.exec() || !q.next())
        return std::nullopt;
    return Step{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toByteArray()};
}

bool setFoot(const QSqlDatabase &db, int32_t key, int foot)
{
    return changesARow(db, "UPDATE tmpstep SET Pied = ? WHERE ID_Acq = ?", {foot, key});
}

bool remove(const QSqlDatabase &db, int32_t key)
{
    return changesARow(db, "DELETE FROM tmpstep WHERE ID_Acq = ?", {key});
}

bool clear(const QSqlDatabase &db)
{
    QSqlQuery query(db);
    // An already empty table counts as success here, unlike in remove.
    return query.exec(QStringLiteral("DELETE FROM tmpstep"));
}

} // namespace karvel::StepTable

#include "engine/data/RecordHeaders.h"

#include <QSqlQuery>
#include <QVariant>

namespace karvel {

std::optional<DataHeader> readDataHeader(const QSqlDatabase &db, int32_t id)
{
    if (!db.isOpen())
        return std::nullopt;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT TypeAcq, NbImages, DimImage, Frequence FROM data WHERE ID_Acq = ?"));
    query.addBindValue(id);
    if (!query.exec() || !query.next())
        return std::nullopt;
    return DataHeader{query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt(),
                      query.value(3).toInt()};
}

std::optional<PosturoHeader> readPosturoHeader(const QSqlDatabase &db, int32_t id)
{
    if (!db.isOpen())
        return std::nullopt;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT TypeAcq, Duree, Frequence FROM posturo WHERE ID_Acq = ?"));
    query.addBindValue(id);
    if (!query.exec() || !query.next())
        return std::nullopt;
    return PosturoHeader{query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt()};
}

} // namespace karvel

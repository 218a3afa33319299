#pragma once

#include "app/shell/data/Tables.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace exchange {

using shell::Row;

// The six staging tables an exchange file carries, each as one SQLite file of its own named
// after the table ("TmpPat.db"): an archive member is a table, so a missing member is a missing
// table, told by name.
enum class Staging { Pat, Exa, Bilan, Mes, Data, Posturo };
inline constexpr Staging kAllStaging[] = {Staging::Pat, Staging::Exa, Staging::Bilan,
                                          Staging::Mes, Staging::Data, Staging::Posturo};

struct StagingDef
{
    QString name;       // "TmpPat", the table inside its file
    QString source;     // the live table it copies, lower case as in SQL
    QString key;        // its own key, numbered inside the file
    QStringList fields; // every other column, in the source's spelling
    QStringList needed; // columns without which the rows cannot be linked or matched
    bool required;      // older files lack TmpBilan and TmpPosturo

    QString member() const { return name + QStringLiteral(".db"); }
};

const StagingDef &stagingDef(Staging table);

// The columns of the engine's acquisition tables the exchange copies, in the program's spelling.
QStringList dataFields();
QStringList posturoFields();

// One staging table as read from a file, or as an export is about to write it: its rows by the
// definition's column names and which of those columns the file has (older files lack some).
struct StagingTable
{
    bool present = false;
    QSet<QString> columns; // upper case
    QList<Row> rows;

    bool has(const QString &column) const { return columns.contains(column.toUpper()); }
};

struct StagingSet
{
    StagingTable tables[6];

    StagingTable &operator[](Staging t) { return tables[int(t)]; }
    const StagingTable &operator[](Staging t) const { return tables[int(t)]; }
};

// Writes a staging table as a new SQLite file `file` (untyped columns, so every value keeps the
// type it was bound with). Throws shell::DbError.
void writeStagingFile(const QString &file, Staging table, const QList<Row> &rows);

// Reads a staging file. A file that is not an SQLite database, lacks its table or one of the
// needed columns throws shell::DbError whose text says which, in French.
StagingTable readStagingFile(const QString &file, Staging table);

} // namespace exchange

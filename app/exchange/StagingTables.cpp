/*
 * Keeps the column layout of the six staging tables and moves their rows between memory and
 * single-table SQLite files. Writing and reading both start from the definition that stagingDef
 * hands out, so the two directions agree on table name, key and columns. Each call opens its own
 * connection for the length of the call and reports failure by throwing shell::DbError. Reading
 * tolerates missing columns unless the definition lists them as needed, and returns rows ordered
 * by key.
 */
#include "app/exchange/StagingTables.h"

#include "app/exchange/ExchangeTexts.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <atomic>
#include <map>

namespace exchange {

namespace {

// Takes the columns in the order of the shell's table definition; names in `without` are dropped
// whatever their case.
QStringList fieldsOf(const QString &table, const QStringList &without = {})
{
    QStringList names;
    for (const shell::FieldDef &f : shell::tableDef(table).fields)
        if (!without.contains(f.name, Qt::CaseInsensitive))
            names << f.name;
    return names;
}

// The initialisers are positional, in the order name, source, key, fields, needed, required.
// Whatever stands in `needed` must also be the key or in `fields`: the reader only looks for those
// columns, so another name would be reported missing from every file.
std::map<Staging, StagingDef> makeDefs()
{
    const auto s = [](const char *text) { return QString::fromLatin1(text); };
    std::map<Staging, StagingDef> defs;
    // The patient's outside file number stays with the practice that gave it.
    defs[Staging::Pat] = {s("TmpPat"), s("patient"), s("PK_PAT"), fieldsOf(s("patient"), {s("DOSSIER")}),
                          {s("NOM"), s("PRENOM"), s("BIRTHDT")}, true};
    defs[Staging::Exa] = {s("TmpExa"), s("examen"), s("PK_Exa"), fieldsOf(s("examen")), {s("FK_Pat")}, true};
    defs[Staging::Bilan] = {s("TmpBilan"), s("bilan"), s("PK_BIL"), fieldsOf(s("bilan")), {s("FK_EXA")}, false};
    defs[Staging::Mes] = {s("TmpMes"), s("mesure"), s("PK_Mes"), fieldsOf(s("mesure")),
                          {s("FK_Exa"), s("FK_Dat"), s("Type")}, true};
    defs[Staging::Data] = {s("TmpData"), s("data"), s("ID_Acq"), dataFields(),
                           {s("TypeAcq"), s("NbImages"), s("DimImage"), s("ID_Pla"), s("Data"), s("VP")}, true};
    // The stimulation row is the practice's own list.
    defs[Staging::Posturo] = {s("TmpPosturo"), s("posturo"), s("ID_Acq"), posturoFields(),
                              {s("TypeAcq"), s("Data")}, false};
    return defs;
}

// A private connection to one file, closed with the object.
class StagingConnection
{
public:
    // The counter gives each object a connection name of its own, since Qt replaces a connection
    // registered again under the same name. Nothing is opened here; callers call open() and handle
    // its failure.
    StagingConnection(const QString &file, bool readOnly)
        : m_name(QStringLiteral("soleva.staging.%1").arg(++s_count))
    {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(file);
        if (readOnly)
            m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    }
    // removeDatabase wants no QSqlDatabase handle left on the connection, hence the empty one
    // assigned to m_db first. Callers keep to this by holding db() by reference and by declaring
    // their queries after the connection, so that these are destroyed before it, also when an
    // exception unwinds.
    ~StagingConnection()
    {
        if (m_db.isOpen())
            m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    QSqlDatabase &db() { return m_db; }

private:
    static inline std::atomic<int> s_count = 0;
    QString m_name;
    QSqlDatabase m_db;
};

} // namespace

// The definitions are built on the first call and live until the program ends, so the returned
// reference can be kept.
const StagingDef &stagingDef(Staging table)
{
    static const std::map<Staging, StagingDef> defs = makeDefs();
    return defs.at(table);
}

// ID_Acq is left out because makeDefs gives it as the key; listed here too, it would appear twice
// in the CREATE TABLE of writeStagingFile.
QStringList dataFields()
{
    return {QStringLiteral("TypeAcq"), QStringLiteral("NbImages"), QStringLiteral("DimImage"), QStringLiteral("ID_Pla"),
            QStringLiteral("Data"),    QStringLiteral("Poids"),    QStringLiteral("Frequence"), QStringLiteral("VP"),
            QStringLiteral("I1"),      QStringLiteral("I2"),       QStringLiteral("I3"),        QStringLiteral("I4"),
            QStringLiteral("I5"),      QStringLiteral("I6"),       QStringLiteral("I7"),        QStringLiteral("I8"),
            QStringLiteral("zipped"),  QStringLiteral("Crc")};
}

QStringList posturoFields()
{
    return {QStringLiteral("TypeAcq"),     QStringLiteral("ID_Pla"),    QStringLiteral("CodeType"),
            QStringLiteral("Duree"),       QStringLiteral("Frequence"), QStringLiteral("TypePatient"),
            QStringLiteral("Situation"),   QStringLiteral("Data"),      QStringLiteral("Pointure"),
            QStringLiteral("Taille"),      QStringLiteral("FK_Norm")};
}

// The file must not hold the table yet, as CREATE TABLE fails on an existing one. When a row
// fails, the exception closes the connection with the transaction uncommitted, and SQLite drops
// the rows inserted so far.
void writeStagingFile(const QString &file, Staging table, const QList<Row> &rows)
{
    const StagingDef &def = stagingDef(table);
    StagingConnection connection(file, false);
    QSqlDatabase &db = connection.db();
    const auto fail = [&](const QSqlQuery &q) { throw shell::DbError(def.name, q.lastError().text(), false); };
    if (!db.open())
        throw shell::DbError(def.name, db.lastError().text(), false);
    QSqlQuery q(db);
    // Untyped columns keep each value as it was bound: integers, reals, texts and blobs alike.
    if (!q.exec(QStringLiteral("CREATE TABLE %1 (%2 INTEGER PRIMARY KEY, %3)").arg(def.name, def.key, def.fields.join(u','))))
        fail(q);
    // One transaction around the inserts spares SQLite a commit to disk per row.
    db.transaction();
    // One mark per field and one for the key: 11 fields give 12 marks.
    const QStringList marks(def.fields.size() + 1, QStringLiteral("?"));
    if (!q.prepare(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4)").arg(def.name, def.key, def.fields.join(u','), marks.join(u','))))
        fail(q);
    for (const Row &row : rows) {
        // Binding is by position, so the key goes first and the fields follow in the order of the
        // INSERT's column list.
        q.addBindValue(row.value(def.key));
        for (const QString &f : def.fields)
            q.addBindValue(row.value(f));
        if (!q.exec())
            fail(q);
    }
    if (!db.commit())
        throw shell::DbError(def.name, db.lastError().text(), false);
}

// The connection is read-only, so a missing file fails to open instead of being created empty.
StagingTable readStagingFile(const QString &file, Staging table)
{
    const StagingDef &def = stagingDef(table);
    StagingConnection connection(file, true);
    QSqlDatabase &db = connection.db();
    const auto unreadable = [&] { throw shell::DbError(def.name, unreadableTableText(def.name), false); };
    if (!db.open())
        unreadable();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // A table, not a view or anything else bearing its name.
    q.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    q.addBindValue(def.name);
    if (!q.exec() || !q.next())
        unreadable();
    q.finish();
    if (!q.exec(QStringLiteral("SELECT * FROM ") + def.name))
        unreadable();

    // The file's columns under the definition's spelling; "DATE" is the date column of older files.
    const QSqlRecord record = q.record();
    QStringList known = QStringList{def.key} + def.fields + QStringList{QStringLiteral("DATE")};
    QList<std::pair<int, QString>> taken;
    StagingTable result;
    result.present = true;
    for (const QString &name : known) {
        const int index = record.indexOf(name); // ignores case
        if (index < 0)
            continue;
        // Pairs the file's column position with the definition's spelling. A column the file lacks
        // gets no pair: the rows have no entry for it and has() answers false.
        taken.append({index, name});
        result.columns.insert(name.toUpper());
    }
    for (const QString &name : QStringList{def.key} + def.needed)
        if (!result.has(name))
            throw shell::DbError(def.name, missingColumnText(def.name, name), false);
    while (q.next()) {
        Row row;
        for (const auto &[index, name] : taken)
            row.insert(name, q.value(index));
        result.rows << row;
    }
    // next() returns false at the end and on a read error alike; without this test a damaged file
    // would pass for a shorter table.
    if (q.lastError().isValid())
        unreadable();
    // Keys compare as numbers, so 9 comes before 10; rows with equal keys stay in the order they
    // were read.
    std::stable_sort(result.rows.begin(), result.rows.end(), [&](const Row &a, const Row &b) {
        return a.value(def.key).toLongLong() < b.value(def.key).toLongLong();
    });
    return result;
}

} // namespace exchange

/*
 * Opens the program's database connection, prepares the language lists and the current record, and
 * carries out the cascading deletes, the backup and the look-ups of plate geometry. open() has to
 * succeed before current() or normes() is used, because it creates the objects behind them as its
 * last step. The public deletes start a transaction through inTransaction() and call the private
 * removers inside it, so a remover never commits by itself. Failures inside such work travel as
 * DbError, whereas open() and backupTo() return false and fill the caller's error text, whose
 * pointer must not be null.
 */
#include "app/shell/data/DataModule.h"

#include "app/shell/data/DatabaseFaults.h"
#include "app/shell/data/LanguageLists.h"
#include "app/shell/data/Routines.h"
#include "engine/include/karvel.h"
#include "platform/Database.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QSqlError>
#include <QFile>
#include <QSqlQuery>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace shell {

namespace {

// Numbers the connections so that two instances never share a Qt connection name: the first gets
// "soleva.data.1", the second "soleva.data.2".
int g_instances = 0;

} // namespace

TF_Data::TF_Data(QObject *parent)
    : QObject(parent)
    , m_connection(QStringLiteral("soleva.data.%1").arg(++g_instances))
{
}

TF_Data::~TF_Data()
{
    // The objects built on the connection go first and m_db is then replaced by an empty handle.
    // Qt expects no QSqlDatabase copy to be in use when a named connection is removed, so closing
    // by name comes last.
    m_normes.reset();
    m_current.reset();
    m_db = QSqlDatabase();
    platform::closeDatabase(m_connection);
}

QString TF_Data::foreignText() { return QStringLiteral("ce dossier contient des mesures d'un autre logiciel"); }

QString TF_Data::missingTablesText()
{
    return QStringLiteral("Tables de la base de données absentes. Le logiciel ne peut être lancé.");
}

// Each step relies on the one before: connection, table check, data folder, lists, then the
// objects that read the database. A false return leaves m_current and m_normes unassigned.
bool TF_Data::open(const platform::AliasLocation &location, const StartupSettings &settings,
                   QString *error)
{
    m_where = location.describe();
    m_db = platform::openDatabase(location, m_connection, error);
    if (!m_db.isOpen()) {
        *error = databaseCheckText(KV_DB_CANNOT_OPEN, {}, *error);
        return false;
    }
    // Checked before the first write, so a database that lacks a table is refused without its
    // lists or the data folder being touched.
    for (const QString &name : programTables()) {
        if (!platform::tableExists(m_db, name)) {
            *error = missingTablesText();
            return false;
        }
    }
    // An SQLite location brings its own path for the language folders. The other driver has no
    // local one, so the default data folder serves instead.
    m_dataFolder = location.driver == platform::AliasLocation::Driver::SQLite
                       ? location.path
                       : platform::AliasRegistry::defaultDataFolder();
    // Must precede the load below, which reads a file from these folders and treats a missing one
    // as nothing to do.
    installLanguageLists(m_dataFolder);
    // Second half of a language change; prepareLanguageChange() set the flag during an earlier
    // run. A list that fails to load is only logged and start-up goes on, and the flag is cleared
    // either way, so the load is not repeated at each start.
    if (settings.changeLanguage) {
        const QString file = QDir(m_dataFolder)
                                 .filePath(bilanParamFolder(settings.language) + QStringLiteral("/BilanParam.txt"));
        QString listError;
        if (!loadLanguageLists(m_db, file, &listError))
            LogLine(listError);
        platform::IniFile ini(settingsPath());
        ini.writeBool(QStringLiteral("Main"), QStringLiteral("ChangeLanguage"), false);
        ini.save();
    }
    // Comes after the load because it fills the table only when that is still empty, as with a new
    // database.
    if (!seedLanguageLists(m_db, settings.language, error))
        return false;
    m_current = std::make_unique<CurrentRecord>(m_db);
    m_normes = std::make_unique<TNormes>(m_db);
    return true;
}

Repository TF_Data::table(const QString &name) const { return Repository(m_db, tableDef(name)); }

// Do not nest: an inner call would commit the outer call's writes early. On SQLite a query still
// being read can also block the commit, so `work` has to finish its queries.
void TF_Data::inTransaction(const std::function<void()> &work)
{
    m_db.transaction();
    try {
        work();
    } catch (...) {
        // Catches whatever type was thrown, not just DbError, and the bare throw passes the same
        // exception on to the caller.
        m_db.rollback();
        throw;
    }
    if (!m_db.commit()) {
        // Read before the rollback, which may replace the connection's last error.
        const QString text = m_db.lastError().text();
        m_db.rollback();
        throw DbError(QString(), text, false);
    }
}

// Has to run inside a transaction opened by the caller, since it deletes from up to three tables.
// An unknown key is ignored without an error.
void TF_Data::removeMesure(int key)
{
    const auto measure = table(QStringLiteral("mesure")).find(key);
    if (!measure)
        return;
    // Removed before the count below, so that the count sees only other measures. With measures 5
    // and 6 both on acquisition 30, deleting 5 still finds one and keeps the recording; deleting 6
    // then finds none and removes it.
    table(QStringLiteral("mesure")).remove(key);
    // The recordings go with the measure, unless another measure shows the same acquisition. A
    // coupled acquisition's posturography row hangs off it through Data.VP; for the other kinds
    // VP is the video flag and names no recording.
    const int acquisition = measure->value(QStringLiteral("FK_Dat")).toInt();
    if (acquisition <= 0 || table(QStringLiteral("mesure")).count(QStringLiteral("FK_Dat = ?"), {acquisition}) > 0)
        return;
    const auto run = [this](const QString &sql, int value) {
        QSqlQuery query(m_db);
        query.prepare(sql);
        query.addBindValue(value);
        if (!query.exec())
            throw DbError(QStringLiteral("data"), query.lastError().text(), false);
        return query;
    };
    QSqlQuery row = run(QStringLiteral("SELECT TypeAcq, VP FROM data WHERE ID_Acq = ?"), acquisition);
    // When the acquisition row is gone, next() is false, no posturography key is taken and the
    // deletes simply match nothing.
    const bool coupled = row.next() && row.value(0).toInt() == KV_KIND_COUPLED;
    const int posturo = coupled ? row.value(1).toInt() : 0;
    row.finish(); // SQLite commits only once no statement is running
    if (posturo > 0)
        run(QStringLiteral("DELETE FROM posturo WHERE ID_Acq = ?"), posturo);
    run(QStringLiteral("DELETE FROM data WHERE ID_Acq = ?"), acquisition);
}

// Key 0 writes nothing, and an existing row is left as it is. FORMULES_META is passed as an
// explicit null because a column left out of an INSERT takes its default.
void TF_Data::ensureBilan(int exam)
{
    const Repository bilan = table(QStringLiteral("bilan"));
    if (exam > 0 && bilan.count(QStringLiteral("FK_EXA = ?"), {exam}) == 0)
        bilan.insert({{QStringLiteral("FK_EXA"), exam}, {QStringLiteral("FORMULES_META"), QVariant()}});
}

// Any level other than 0 is treated as an examination key. Level 0 needs the join because a
// measure names its examination, not its patient.
int TF_Data::foreignMeasures(int level, int key) const
{
    QSqlQuery query(m_db);
    query.prepare(level == 0 ? QStringLiteral("SELECT COUNT(*) FROM mesure INNER JOIN examen ON mesure.FK_Exa = examen.PK_Exa "
                                              "WHERE examen.FK_Pat = ? AND mesure.Type = 'W'")
                             : QStringLiteral("SELECT COUNT(*) FROM mesure WHERE FK_Exa = ? AND Type = 'W'"));
    query.addBindValue(key);
    if (!query.exec())
        throw DbError(QStringLiteral("mesure"), query.lastError().text(), false);
    return query.next() ? query.value(0).toInt() : 0;
}

void TF_Data::removeExamen(int key)
{
    // Measures of another program ("W") belong to it: their examination stays whole.
    if (foreignMeasures(1, key) > 0)
        throw DbError(QStringLiteral("examen"), foreignText(), false);
    // Measures go one at a time through removeMesure(), which decides for each whether its
    // recording is shared. One DELETE on the table would leave the recordings behind.
    for (const Row &m : table(QStringLiteral("mesure")).select(QStringLiteral("FK_Exa = ?"), {key}))
        removeMesure(m.value(QStringLiteral("PK_Mes")).toInt());
    table(QStringLiteral("bilan")).removeWhere(QStringLiteral("FK_EXA = ?"), {key});
    table(QStringLiteral("examen")).remove(key);
}

// One transaction spans the whole list: a failure on the third acquisition also undoes the first
// two. Shoe size and height are cut to six characters before they are stored.
void TF_Data::setAcquisitionsBuild(const QList<int> &acquisitions, double weight, int patientClass,
                                   const QString &shoeSize, const QString &height)
{
    const auto run = [this](const QString &table, const QString &sql, const QVariantList &values) {
        QSqlQuery query(m_db);
        query.prepare(sql);
        for (const QVariant &v : values)
            query.addBindValue(v);
        if (!query.exec())
            throw DbError(table, query.lastError().text(), false);
    };
    inTransaction([&] {
        for (int key : acquisitions) {
            run(QStringLiteral("data"), QStringLiteral("UPDATE data SET Poids = ? WHERE ID_Acq = ?"), {weight, key});
            run(QStringLiteral("posturo"),
                QStringLiteral("UPDATE posturo SET TypePatient = ?, Pointure = ?, Taille = ? "
                               "WHERE ID_Acq = (SELECT VP FROM data WHERE ID_Acq = ?)"),
                {patientClass, shoeSize.left(6), height.left(6), key});
        }
    });
}

// SQLite refuses VACUUM inside a transaction, so this must not be called from inTransaction(). The
// partial file sits beside the target, which keeps the final rename within one file system.
bool TF_Data::backupTo(const QString &file, QString *error)
{
    const QString partial = file + QStringLiteral(".partial");
    QFile::remove(partial); // left by a backup that did not finish
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("VACUUM INTO ?"));
    query.addBindValue(partial);
    if (!query.exec()) {
        *error = query.lastError().text();
        QFile::remove(partial);
        return false;
    }
    query.finish();
    // On disk before it takes the name: rename() then replaces `file` whole or not at all.
    QFile copy(partial);
    // ReadWrite opens the finished copy without truncating it, as WriteOnly would. The file is
    // opened only to get a handle for fsync().
    if (!copy.open(QIODevice::ReadWrite)) {
        *error = copy.errorString();
        QFile::remove(partial);
        return false;
    }
    const bool durable = ::fsync(copy.handle()) == 0;
    copy.close();
    // The system call is used because QFile::rename() refuses to replace an existing file, and the
    // previous backup normally has this name.
    if (!durable || ::rename(QFile::encodeName(partial).constData(), QFile::encodeName(file).constData()) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(partial);
        return false;
    }
    return true;
}

QSize TF_Data::plateGrid(int plate) const
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT NbX, NbY FROM plates WHERE ID_Pla = ?"));
    query.addBindValue(plate);
    // A failed query or a count of zero also ends in the 40 x 40 default, so callers never receive
    // an empty grid.
    if (query.exec() && query.next() && query.value(0).toInt() > 0 && query.value(1).toInt() > 0)
        return {query.value(0).toInt(), query.value(1).toInt()};
    return {40, 40};
}

QSizeF TF_Data::recordedAreaMm(int acquisition) const
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT p.NbX, p.NbY, p.PitchX, p.PitchY, d.DimImage FROM data d JOIN plates p ON p.ID_Pla = d.ID_Pla "
                                 "WHERE d.ID_Acq = ?"));
    query.addBindValue(acquisition);
    if (!query.exec() || !query.next())
        return {};
    const int columns = query.value(0).toInt(), rows = query.value(1).toInt(), cells = query.value(4).toInt();
    // Guards the division below against a zero product.
    if (columns <= 0 || rows <= 0)
        return {};
    // A walkway image holds its modules one after the other along the pass.
    const int modules = std::max(1, cells / (columns * rows));
    // With 40 columns, 40 rows, both pitches 10 and DimImage 4800, 4800 / 1600 gives 3 modules and
    // an area of 1200 x 400. An image smaller than one plate still counts as one module.
    return {columns * modules * query.value(2).toDouble(), rows * query.value(3).toDouble()};
}

void TF_Data::deleteMesure(int key)
{
    inTransaction([&] { removeMesure(key); });
    // Nothing is selected after a deletion, so that a second click cannot delete another.
    if (m_current->measure() == key)
        m_current->setMeasure(0);
}

void TF_Data::deleteExamen(int key)
{
    inTransaction([&] { removeExamen(key); });
    // Reached only after the commit: a DbError leaves the function earlier, and the selection then
    // stays on the examination that still exists.
    if (m_current->examination() == key)
        m_current->setExamination(0);
}

void TF_Data::deletePatient(int key)
{
    // Foreign measures are looked for across all the patient's examinations first, so the refusal
    // comes before any deletion and names the patient table. The examinations then go before the
    // patient they refer to.
    inTransaction([&] {
        if (foreignMeasures(0, key) > 0)
            throw DbError(QStringLiteral("patient"), foreignText(), false);
        for (const Row &e : table(QStringLiteral("examen")).select(QStringLiteral("FK_Pat = ?"), {key}))
            removeExamen(e.value(QStringLiteral("PK_Exa")).toInt());
        table(QStringLiteral("patient")).remove(key);
    });
    if (m_current->patient() == key)
        m_current->setPatient(0);
}

QStringList TF_Data::recupListeVilles(const QString &postalCode) const
{
    QStringList towns;
    for (const Row &row : table(QStringLiteral("ville")).select(QStringLiteral("CP = ?"), {postalCode}))
        towns << row.value(QStringLiteral("NOM_Ville")).toString();
    return towns;
}

} // namespace shell

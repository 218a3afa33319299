#include "app/shell/data/DataModule.h"

#include "app/shell/data/LanguageLists.h"
#include "app/shell/data/Routines.h"
#include "platform/Database.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QSqlError>
#include <QFile>
#include <QSqlQuery>

namespace shell {

namespace {

int g_instances = 0;

} // namespace

TF_Data::TF_Data(QObject *parent)
    : QObject(parent)
    , m_connection(QStringLiteral("soleva.data.%1").arg(++g_instances))
{
}

TF_Data::~TF_Data()
{
    m_normes.reset();
    m_current.reset();
    m_db = QSqlDatabase();
    platform::closeDatabase(m_connection);
}

QString TF_Data::missingTablesText()
{
    return QStringLiteral("Tables de la base de données absentes. Le logiciel ne peut être lancé.");
}

bool TF_Data::open(const platform::AliasLocation &location, const StartupSettings &settings,
                   QString *error)
{
    m_db = platform::openDatabase(location, m_connection, error);
    if (!m_db.isOpen())
        return false;
    for (const QString &name : programTables()) {
        if (!platform::tableExists(m_db, name)) {
            *error = missingTablesText();
            return false;
        }
    }
    m_dataFolder = location.driver == platform::AliasLocation::Driver::SQLite
                       ? location.path
                       : platform::AliasRegistry::defaultDataFolder();
    installLanguageLists(m_dataFolder);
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
    if (!seedLanguageLists(m_db, settings.language, error))
        return false;
    m_current = std::make_unique<CurrentRecord>(m_db);
    m_normes = std::make_unique<TNormes>(m_db);
    return true;
}

Repository TF_Data::table(const QString &name) const { return Repository(m_db, tableDef(name)); }

void TF_Data::inTransaction(const std::function<void()> &work)
{
    m_db.transaction();
    try {
        work();
    } catch (...) {
        m_db.rollback();
        throw;
    }
    if (!m_db.commit()) {
        const QString text = m_db.lastError().text();
        m_db.rollback();
        throw DbError(QString(), text, false);
    }
}

void TF_Data::removeMesure(int key)
{
    const auto measure = table(QStringLiteral("mesure")).find(key);
    if (!measure)
        return;
    // The posturography row hangs off the acquisition row through Data.VP; FK_Dat names the
    // acquisition row, which the engine keeps.
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT VP FROM data WHERE ID_Acq = ?"));
    query.addBindValue(measure->value(QStringLiteral("FK_Dat")).toInt());
    const int posturo = query.exec() && query.next() ? query.value(0).toInt() : 0;
    query.finish(); // SQLite commits only once no statement is running
    if (posturo > 0) {
        QSqlQuery remove(m_db);
        remove.prepare(QStringLiteral("DELETE FROM posturo WHERE ID_Acq = ?"));
        remove.addBindValue(posturo);
        if (!remove.exec())
            throw DbError(QStringLiteral("posturo"), remove.lastError().text(), false);
    }
    table(QStringLiteral("mesure")).remove(key);
}

void TF_Data::removeExamen(int key)
{
    // Measures of another program ("W") are neither shown nor deleted here.
    const QList<Row> measures = table(QStringLiteral("mesure"))
                                    .select(QStringLiteral("FK_Exa = ? AND (Type IS NULL OR Type <> 'W')"), {key});
    for (const Row &m : measures)
        removeMesure(m.value(QStringLiteral("PK_Mes")).toInt());
    table(QStringLiteral("bilan")).removeWhere(QStringLiteral("FK_EXA = ?"), {key});
    table(QStringLiteral("examen")).remove(key);
}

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
    QFile::remove(file);
    if (!QFile::rename(partial, file)) {
        *error = file;
        return false;
    }
    return true;
}

int TF_Data::plateRows(int plate) const
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT NbY FROM plates WHERE ID_Pla = ?"));
    query.addBindValue(plate);
    return query.exec() && query.next() && query.value(0).toInt() > 0 ? query.value(0).toInt() : 40;
}

void TF_Data::deleteMesure(int key)
{
    inTransaction([&] { removeMesure(key); });
    if (m_current->measure() == key)
        m_current->setExamination(m_current->examination());
}

void TF_Data::deleteExamen(int key)
{
    inTransaction([&] { removeExamen(key); });
    if (m_current->examination() == key)
        m_current->setPatient(m_current->patient());
}

void TF_Data::deletePatient(int key)
{
    inTransaction([&] {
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

#pragma once

#include "app/shell/data/CurrentRecord.h"
#include "app/shell/data/StartupSettings.h"
#include "app/shell/data/TNormes.h"
#include "app/shell/data/Tables.h"
#include "platform/AliasRegistry.h"

#include <QObject>
#include <QSize>
#include <QSqlDatabase>

#include <functional>
#include <memory>

namespace shell {

// The data module: the program's one connection to the alias, a repository per table, the
// current record every window follows, the norm look-up and the cascading deletes.
class TF_Data : public QObject
{
    Q_OBJECT
public:
    explicit TF_Data(QObject *parent = nullptr);
    ~TF_Data() override;

    // Opens the alias location. A database without the program's tables is refused with
    // "Tables de la base de données absentes. Le logiciel ne peut être lancé.".
    bool open(const platform::AliasLocation &location, const StartupSettings &settings,
              QString *error);

    QSqlDatabase db() const { return m_db; }
    Repository table(const QString &name) const;
    CurrentRecord &current() { return *m_current; }
    TNormes &normes() { return *m_normes; }
    const TNormes &normes() const { return *m_normes; }
    QString dataFolder() const { return m_dataFolder; }
    // Where the database is, for messages: the SQLite file or the PostgreSQL server's database.
    QString where() const { return m_where; }

    // Each cascade runs in one transaction: all of it, or nothing, is deleted, the engine's
    // recordings of the measures included. A patient or an examination holding measures of
    // another program is refused whole (DbError with foreignText()). Nothing is current after.
    void deletePatient(int key);
    void deleteExamen(int key);
    void deleteMesure(int key);
    // The clinical row of an examination, written empty when it has none yet (nothing chosen,
    // whatever the defaults of an older database).
    void ensureBilan(int exam);

    // Measures of another program sharing the database ("W") under a patient (level 0) or an
    // examination (level 1).
    int foreignMeasures(int level, int key) const;
    static QString foreignText();

    // The patient's build at an examination, carried by the acquisition rows of its measures:
    // the weight on each, and class, shoe size and height on those with a posturography row.
    // All of them or none; DbError on failure.
    void setAcquisitionsBuild(const QList<int> &acquisitions, double weight, int patientClass,
                              const QString &shoeSize, const QString &height);

    // A consistent copy of an SQLite database taken through SQLite itself, synced and renamed
    // over `file` only once complete: a failed backup leaves the previous one. Returns false,
    // with `error`.
    bool backupTo(const QString &file, QString *error);

    // Sensor columns and rows of a plate of the engine's plate table (of one module for the
    // walkway); 40 x 40 when it is not there.
    QSize plateGrid(int plate) const;
    // The sensing area an acquisition was recorded on, in millimetres: its plate's sensor grid
    // and pitch, as many walkway modules long as the images hold. Empty when unknown.
    QSizeF recordedAreaMm(int acquisition) const;

    // Towns known for a postal code.
    QStringList recupListeVilles(const QString &postalCode) const;

    static QString missingTablesText();

    // Runs `work` in one transaction: all its writes, or none when it throws (rethrown) or the
    // commit fails (DbError).
    void inTransaction(const std::function<void()> &work);

private:
    void removeExamen(int key);
    void removeMesure(int key);

    QString m_connection;
    QSqlDatabase m_db;
    QString m_dataFolder;
    QString m_where;
    std::unique_ptr<CurrentRecord> m_current;
    std::unique_ptr<TNormes> m_normes;
};

} // namespace shell

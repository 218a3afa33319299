#pragma once

#include "app/exchange/ExchangeArchive.h"
#include "app/exchange/ExportModel.h"
#include "app/exchange/StagingTables.h"

#include <QDate>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace shell {
class TF_Data;
}

namespace exchange {

// An exchange file opened for import: extracted into a private folder (removed with the
// object), its staging tables read and checked before anything is written anywhere.
class ExchangeFile
{
public:
    // False with `error` (French) for an archive that cannot be read whole, a refused member,
    // a missing table, a table of the wrong shape or rows that do not hold together.
    bool open(const QString &archive, const Progress &progress, QString *error);

    const StagingSet &tables() const { return m_tables; }
    // Where the members were extracted.
    QString folder() const;

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    StagingSet m_tables;
};

// Why staging rows cannot be imported (no patient, a measure without its acquisition row, a
// coupled one without its posturography row); empty when they can.
QString linkFault(const StagingSet &tables);

// What the import gives every new record.
struct ImportContext
{
    int user = 0;
    int adultAge = 14;
    QDate today = QDate::currentDate();
};

// The rows appended from a staging row: the fields carried, the fallbacks of older files
// (`columns` are what the file has), the current user. Links to the new keys are the caller's.
Row patientFromFile(const StagingTable &file, const Row &pat, const ImportContext &context);
Row examFromFile(const StagingTable &file, const Row &exa, const Row &patient, const ImportContext &context);
Row measureFromFile(const StagingTable &file, const Row &mes, const ImportContext &context);
Row posturoFromFile(const StagingTable &file, const Row &posturo, const Row &exam);
Row dataFromFile(const StagingTable &file, const Row &data);

// The video files of the imported measures: copied from the extraction folder into the video
// folder as "media" + number + the name's last four characters, numbered on from [Video]
// LastIndex of the settings file, never over an existing file.
class VideoImport
{
public:
    VideoImport(const QString &sourceFolder, const QString &videoFolder, const QString &settingsFile);

    // 1 copied (`name` becomes the new name); -1 no name or no settings file, -2 not in the
    // archive, -3 not copied: `name` is cleared on every failure.
    int take(QString &name);
    // The next number written back once the records are in; the copies removed when they are not.
    void commit();
    void rollback();

private:
    QString m_source;
    QString m_target;
    QString m_settings;
    int m_counter = 1;
    bool m_settingsFound = false;
    QStringList m_copied;
};

// Imports the opened file in one transaction: nothing is written when any step fails. The
// patient is matched on surname, first name and birth date; a missing shoe size or height of
// the resulting patient is `ask`ed (before anything is written). The progress counts the
// file's examinations.
ExchangeOutcome importExchange(shell::TF_Data &data, const ExchangeFile &file, const ImportContext &context,
                               const std::function<QString(const QString &prompt)> &ask, VideoImport &videos,
                               const Progress &progress = {});

} // namespace exchange

#pragma once

#include "app/exchange/ExchangeArchive.h"
#include "app/exchange/StagingTables.h"

#include <optional>

namespace shell {
class TF_Data;
}

namespace exchange {

// The examinations an export marks. Until the grid has been clicked since its page showed,
// only the first examination shown; after a click, the ones selected, none when none is.
QList<int> markedExaminations(const QList<int> &shown, bool clicked, const QList<int> &selected);

// Examen.FLAG2 of the patient's examinations: 1 on `marked`, 0 on the others, in one
// transaction. Returns how many the patient now has marked. Throws shell::DbError.
int markForExport(shell::TF_Data &data, int patient, const QList<int> &marked);

// "<folder>/<NOM>_<PRENOM>.KVI", blanks (and folder separators) as "_".
QString proposedFileName(const QString &folder, const QString &nom, const QString &prenom);

// An exchange file name: not empty, ending in ".KVI" whatever the case.
bool isExchangeName(const QString &name);

// What an export carries, read from the live tables: the patient, and each marked examination
// (key order) with its clinical examination and its measures other than "W" (key order), each
// with its acquisition row and, for a coupled measure, its posturography row.
struct ExportMeasure
{
    Row mesure;
    Row data;
    std::optional<Row> posturo;
};
struct ExportExam
{
    Row exam;
    std::optional<Row> bilan;
    QList<ExportMeasure> measures;
};
struct ExportContent
{
    Row patient;
    QList<ExportExam> exams;
    int examinations = 0; // the patient's, marked or not
};

// Throws shell::DbError, with a French text when a measure lacks its acquisition rows.
ExportContent gatherExport(const shell::TF_Data &data, int patient);

// The staging rows: keys numbered from 1 inside the file, references rewritten to them.
StagingSet stagingOf(const ExportContent &content);

// The video names of the measures, each once, in order.
QStringList videosOf(const ExportContent &content);

struct ExchangeOutcome
{
    bool ok = false;
    QString message; // what the wizard shows
    QString name;    // NOM PRENOM
    int examinations = 0;
    int measures = 0;
};

// "... " + name + two line breaks + NOM PRENOM + the counts of examinations and measures.
QString outcomeText(const QString &head, const ExchangeOutcome &outcome);

// Writes the exchange file `destination` of the patient's marked examinations, with the videos
// found in `videoFolder`. The progress counts examinations, then KiB archived.
ExchangeOutcome exportExaminations(const shell::TF_Data &data, int patient, const QString &destination,
                                   const QString &videoFolder, const Progress &progress);

} // namespace exchange

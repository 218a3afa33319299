/*
 * Turns a patient's marked examinations into one exchange file. The marks live in FLAG2, so
 * markForExport has to run before the export, which reads them back from the database.
 * gatherExport collects the live rows, stagingOf renumbers them, and exportExaminations writes
 * them to a temporary folder, adds the videos it finds and archives the whole. The gathering
 * throws DbError, which exportExaminations turns into a failed outcome with its message.
 */
#include "app/exchange/ExportModel.h"

#include "app/exchange/ExchangeTexts.h"
#include "app/shell/data/DataModule.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace exchange {

namespace {

const QString kExa = QStringLiteral("PK_Exa");

// An engine row by key, under the program's spelling of its columns.
std::optional<Row> engineRow(const QSqlDatabase &db, const QString &table, const QStringList &fields, int key)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Table and column names cannot be bound as parameters, so they are pasted into the text and
    // must come from the program's own lists. Only the key is bound.
    q.prepare(QStringLiteral("SELECT ID_Acq, %1 FROM %2 WHERE ID_Acq = ?").arg(fields.join(u','), table));
    q.addBindValue(key);
    if (!q.exec())
        throw shell::DbError(table, q.lastError().text(), false);
    // A missing row is not an error at this level; gatherExport decides what it means.
    if (!q.next())
        return std::nullopt;
    Row row{{QStringLiteral("ID_Acq"), q.value(0)}};
    // Column 0 is ID_Acq, so field i is read at i + 1. Reading by position keeps the spelling of
    // `fields`, whatever case the engine returns.
    for (int i = 0; i < fields.size(); ++i)
        row.insert(fields[i], q.value(i + 1));
    return row;
}

} // namespace

QList<int> markedExaminations(const QList<int> &shown, bool clicked, const QList<int> &selected)
{
    if (!clicked)
        return shown.isEmpty() ? QList<int>() : QList<int>{shown.first()};
    // Follows the order shown, not the order of selection: shown {4, 7, 9} with selected {9, 4}
    // gives {4, 9}.
    QList<int> marked;
    for (int key : shown) // only the patient's own, once each
        if (selected.contains(key))
            marked << key;
    return marked;
}

int markForExport(shell::TF_Data &data, int patient, const QList<int> &marked)
{
    const shell::Repository exams = data.table(QStringLiteral("examen"));
    int count = 0;
    // Each of the patient's examinations is written, not just the marked ones, so marks left by an
    // earlier export are cleared. A key in `marked` that belongs to another patient is neither
    // written nor counted.
    data.inTransaction([&] {
        for (const Row &e : exams.select(QStringLiteral("FK_Pat = ?"), {patient})) {
            const int key = e.value(kExa).toInt();
            const bool on = marked.contains(key);
            exams.update(key, {{QStringLiteral("FLAG2"), on ? 1 : 0}});
            count += on;
        }
    });
    return count;
}

QString proposedFileName(const QString &folder, const QString &nom, const QString &prenom)
{
    QString name = nom + u'_' + prenom;
    // Nom "LE GRAND" and prenom "Anne Marie" give "LE_GRAND_Anne_Marie.KVI". Replacing the
    // separators keeps the name from pointing into another folder.
    for (QChar &c : name)
        if (c.isSpace() || c == u'/' || c == u'\\')
            c = u'_';
    return QDir(folder).filePath(name + QStringLiteral(".KVI"));
}

bool isExchangeName(const QString &name)
{
    // The ending is tested on the name as given, so "a.KVI " with a trailing blank fails; the
    // wizard trims before asking.
    return !name.trimmed().isEmpty() && name.endsWith(QLatin1String(".KVI"), Qt::CaseInsensitive);
}

ExportContent gatherExport(const shell::TF_Data &data, int patient)
{
    ExportContent content;
    const auto found = data.table(QStringLiteral("patient")).find(patient);
    if (!found)
        throw shell::DbError(QStringLiteral("patient"), noPatientText(), false);
    content.patient = *found;
    const QList<Row> exams = data.table(QStringLiteral("examen")).select(QStringLiteral("FK_Pat = ?"), {patient});
    content.examinations = int(exams.size());
    for (const Row &exam : exams) {
        // A null FLAG2 reads as 0, so an examination that was never marked is left out.
        if (exam.value(QStringLiteral("FLAG2")).toInt() != 1)
            continue;
        ExportExam e{exam, std::nullopt, {}};
        const int key = exam.value(kExa).toInt();
        const QList<Row> bilan = data.table(QStringLiteral("bilan")).select(QStringLiteral("FK_EXA = ?"), {key});
        if (!bilan.isEmpty())
            e.bilan = bilan.first();
        // NULL has to be let in explicitly: `Type <> 'W'` is not true for a NULL type and would
        // drop the measure.
        const QList<Row> measures = data.table(QStringLiteral("mesure")).select(
            QStringLiteral("FK_Exa = ? AND (Type IS NULL OR Type <> 'W')"), {key});
        for (const Row &m : measures) {
            const int measure = m.value(QStringLiteral("PK_Mes")).toInt();
            const auto acquisition = engineRow(data.db(), QStringLiteral("data"), dataFields(), m.value(QStringLiteral("FK_Dat")).toInt());
            // One measure without its acquisition stops the whole export, so no file goes out with
            // a measure silently missing.
            if (!acquisition)
                throw shell::DbError(QStringLiteral("data"), noAcquisitionText(measure), false);
            ExportMeasure out{m, *acquisition, std::nullopt};
            if (m.value(QStringLiteral("Type")).toString() == QLatin1String("C")) {
                // For a coupled measure, VP in the acquisition row holds the key of the
                // posturography row.
                out.posturo = engineRow(data.db(), QStringLiteral("posturo"), posturoFields(), acquisition->value(QStringLiteral("VP")).toInt());
                if (!out.posturo)
                    throw shell::DbError(QStringLiteral("posturo"), noPosturoText(measure), false);
            }
            e.measures << out;
        }
        content.exams << e;
    }
    return content;
}

StagingSet stagingOf(const ExportContent &content)
{
    StagingSet set;
    // Tables that receive no row are marked present too, and exportExaminations writes a file for
    // each of them.
    for (Staging t : kAllStaging)
        set[t].present = true;
    // Gives the row the next number in its table, overwrites the references listed in `links`, and
    // returns that number for the rows that refer to it. A parent must therefore be added before
    // its children. The first row gets 0 + 1 = 1, whatever its live key was.
    const auto add = [&](Staging t, Row row, const QList<std::pair<QString, QVariant>> &links) {
        const StagingDef &def = stagingDef(t);
        row.insert(def.key, int(set[t].rows.size()) + 1);
        for (const auto &[name, value] : links)
            row.insert(name, value);
        set[t].rows << row;
        return int(set[t].rows.size());
    };
    Row patient = content.patient;
    patient.remove(QStringLiteral("DOSSIER"));
    const int pat = add(Staging::Pat, patient, {});
    for (const ExportExam &e : content.exams) {
        const int exa = add(Staging::Exa, e.exam, {{QStringLiteral("FK_Pat"), pat}});
        if (e.bilan)
            add(Staging::Bilan, *e.bilan, {{QStringLiteral("FK_EXA"), exa}});
        for (const ExportMeasure &m : e.measures) {
            QList<std::pair<QString, QVariant>> dataLinks;
            // The posturography row goes in first because its new number replaces VP in the
            // acquisition row. With a plain measure followed by a coupled one, the data rows get 1
            // and 2, the posturo row 1, and VP of data row 2 becomes 1.
            if (m.posturo)
                dataLinks.append({QStringLiteral("VP"), add(Staging::Posturo, *m.posturo, {})});
            const int dat = add(Staging::Data, m.data, dataLinks);
            add(Staging::Mes, m.mesure, {{QStringLiteral("FK_Exa"), exa}, {QStringLiteral("FK_Dat"), dat}});
        }
    }
    return set;
}

QStringList videosOf(const ExportContent &content)
{
    QStringList names;
    for (const ExportExam &e : content.exams)
        for (const ExportMeasure &m : e.measures)
            for (const char *side : {"VIDEO_LEFT", "VIDEO_RIGHT"}) {
                const QString name = m.mesure.value(QLatin1String(side)).toString().trimmed();
                // Measures may share a video. It is listed once, since extraction refuses an
                // archive that holds a name twice.
                if (!name.isEmpty() && !names.contains(name))
                    names << name;
            }
    return names;
}

QString outcomeText(const QString &head, const ExchangeOutcome &outcome)
{
    return head + QStringLiteral("\n\n") + outcome.name + u'\n' + QString::number(outcome.examinations) + u' '
           + say("examen(s)") + u'\n' + QString::number(outcome.measures) + u' ' + say("mesure(s)");
}

ExchangeOutcome exportExaminations(const shell::TF_Data &data, int patient, const QString &destination,
                                   const QString &videoFolder, const Progress &progress)
{
    ExchangeOutcome outcome;
    // Returns a copy of the outcome, keeping the name and counts that were filled in before the
    // failure.
    const auto failed = [&](const QString &why) {
        outcome.ok = false;
        outcome.message = exportFailure(why);
        return outcome;
    };
    ExportContent content;
    try {
        content = gatherExport(data, patient);
    } catch (const shell::DbError &e) {
        return failed(e.text());
    }
    outcome.name = content.patient.value(QStringLiteral("NOM")).toString() + u' ' + content.patient.value(QStringLiteral("PRENOM")).toString();
    outcome.examinations = int(content.exams.size());
    for (const ExportExam &e : content.exams)
        outcome.measures += int(e.measures.size());
    // The examinations are reported in one step once gathered, with the same figure for done and
    // total; the later calls count KiB.
    if (progress)
        progress(content.examinations, content.examinations);

    // The staging files live only as long as the export, in a folder of this user's alone.
    QTemporaryDir work;
    if (!work.isValid())
        return failed(unwritableText(work.path()));
    const StagingSet set = stagingOf(content);
    QList<ArchiveMember> members;
    try {
        for (Staging t : kAllStaging) {
            const QString file = work.filePath(stagingDef(t).member());
            writeStagingFile(file, t, set[t].rows);
            // Only the path is kept here. The file is read when the archive is closed, so `work`,
            // which deletes its folder when destroyed, must outlive writeArchive.
            members << ArchiveMember{stagingDef(t).member(), file};
        }
    } catch (const shell::DbError &e) {
        return failed(e.text());
    }
    for (const QString &video : videosOf(content)) {
        // The name comes from the database; one with a folder part is left out, as extraction
        // would refuse the whole archive because of it.
        const QString file = QDir(videoFolder).filePath(video);
        // A video that is gone travels as a name alone; the import then leaves it out.
        if (isBareName(video) && QFileInfo(file).isFile())
            members << ArchiveMember{video, file};
    }
    QString error;
    const int written = writeArchive(destination, members, progress, &error);
    // Covers both a failure, where -1 is below the number of members, and a file that holds fewer
    // than asked. In the second case `error` is still empty and the general text is used.
    if (written < int(members.size()))
        return failed(error.isEmpty() ? unwritableText(destination) : error);
    outcome.ok = true;
    outcome.message = outcomeText(say("Exportation réussie dans le fichier ") + u' ' + QDir::toNativeSeparators(destination), outcome);
    return outcome;
}

} // namespace exchange

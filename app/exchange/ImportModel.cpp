/*
 * Unpacks an exchange archive into staging tables and copies its first patient, with examinations,
 * measures, acquisitions and videos, into the database under new keys. ExchangeFile::open extracts
 * the archive to a temporary folder, loads its tables and ends with linkFault. importExchange
 * follows the same links without testing them again, so it must run only after open has answered
 * true. The functions named after a staging row build the row to insert and fill in columns the
 * file lacks; importExchange then adds the new foreign keys. VideoImport copies files outside the
 * database transaction, so its commit or rollback has to follow the transaction's outcome.
 */
#include "app/exchange/ImportModel.h"

#include "app/exchange/ExchangeTexts.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/data/PosturoRecord.h"
#include "app/shell/data/Routines.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace exchange {

namespace {

// The patient's identity and build, as its table spells them.
const QString kNom = QStringLiteral("NOM"), kPrenom = QStringLiteral("PRENOM"), kBirth = QStringLiteral("BIRTHDT"),
              kShoe = QStringLiteral("POINTURE"), kHeight = QStringLiteral("TAILLE");

// A "C" measure needs one more row than the others: the VP of its data row is the key of a posturo
// row, which has to be imported with it.
bool coupled(const Row &mes) { return mes.value(QStringLiteral("Type")).toString() == QLatin1String("C"); }
// "W" measures are left out by both linkFault and importExchange. The two must skip the same rows,
// because the import relies on links checked for the rest.
bool foreign(const Row &mes) { return mes.value(QStringLiteral("Type")).toString() == QLatin1String("W"); }

// The row of a staging table whose key is `key`.
const Row *rowByKey(const StagingTable &table, Staging t, const QVariant &key)
{
    // Keys are compared as integers, so a key held as the text "12" matches the number 12. The
    // pointer leads into the table's own rows and holds only while these stay unchanged; null
    // means no such row.
    const QString &name = stagingDef(t).key;
    for (const Row &row : table.rows)
        if (row.value(name).toLongLong() == key.toLongLong())
            return &row;
    return nullptr;
}

// The rows of a staging table under a master key, in key order.
QList<const Row *> rowsUnder(const StagingTable &table, const QString &link, const QVariant &key)
{
    // Collected in the order the table holds them, as pointers into it; the staging table must
    // outlive the list.
    QList<const Row *> rows;
    for (const Row &row : table.rows)
        if (row.value(link).toLongLong() == key.toLongLong())
            rows << &row;
    return rows;
}

// A column the source row lacks still gets its key in the target, with a null value.
void copy(Row &to, const Row &from, const QStringList &names)
{
    for (const QString &n : names)
        to.insert(n, from.value(n));
}

// A date column that older files call "DATE".
QVariant dated(const StagingTable &file, const Row &row, const QString &name)
{
    return file.has(name) ? row.value(name) : row.value(QStringLiteral("DATE"));
}

// A null value converts to an empty string and so counts as blank, as do mere spaces; "0" does
// not.
bool blank(const QVariant &value) { return value.toString().trimmed().isEmpty(); }

// An engine row appended with every value bound; its new key.
int insertEngineRow(const QSqlDatabase &db, const QString &table, const Row &row)
{
    // Columns, placeholders and bound values all follow this one list, which keeps each value with
    // its column. The names go into the SQL text unbound, so they must come from the code and
    // never from the file.
    const QStringList names = row.keys();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING ID_Acq")
                  .arg(table, names.join(u','), QStringList(names.size(), QStringLiteral("?")).join(u',')));
    for (const QString &n : names)
        q.addBindValue(row.value(n));
    // An insert that returns no row counts as a failure too, since the caller needs the key to
    // link the next row. importExchange catches the DbError around its transaction.
    if (!q.exec() || !q.next())
        throw shell::DbError(table, q.lastError().text(), false);
    const int key = q.value(0).toInt();
    // Ends the statement so that no result stays open on the connection while the transaction goes
    // on.
    q.finish();
    return key;
}

// A null or unreadable number becomes 0.
QVariant integer(const QVariant &v) { return v.toInt(); }
// Null stays a null of string type instead of turning into empty text; anything longer than the
// width is cut, so "172.500" at width 6 is stored as "172.50".
QVariant text(const QVariant &v, int width)
{
    return v.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(v.toString().left(width));
}

} // namespace

// Empty until open has been called. The folder belongs to this object and is deleted with it, so
// videos must be taken out while it is alive.
QString ExchangeFile::folder() const { return m_folder ? m_folder->path() : QString(); }

bool ExchangeFile::open(const QString &archive, const Progress &progress, QString *error)
{
    // Replacing the pointer deletes the folder of an earlier open, and its tables are dropped with
    // it.
    m_folder = std::make_unique<QTemporaryDir>();
    m_tables = {};
    if (!m_folder->isValid()) {
        *error = unwritableText(m_folder->path());
        return false;
    }
    // extractArchive reports failure through the text alone, so a message left over from before
    // would be taken for one.
    error->clear();
    const QStringList members = extractArchive(archive, m_folder->path(), progress, error);
    if (!error->isEmpty())
        return false;
    for (Staging t : kAllStaging) {
        const StagingDef &def = stagingDef(t);
        // Member names are matched without regard to case, but the file is then opened under the
        // name found in the archive, which matters on a case-sensitive file system.
        const auto found = std::find_if(members.begin(), members.end(), [&](const QString &m) {
            return m.compare(def.member(), Qt::CaseInsensitive) == 0;
        });
        if (found == members.end()) {
            // An optional member that is absent leaves its table as the reset above made it.
            if (!def.required)
                continue;
            *error = missingMemberText(def.member());
            return false;
        }
        try {
            m_tables[t] = readStagingFile(QDir(folder()).filePath(*found), t);
        } catch (const shell::DbError &e) {
            *error = e.text();
            return false;
        }
    }
    *error = linkFault(m_tables);
    // An empty text from linkFault means that every link the import will follow leads to a row.
    return error->isEmpty();
}

// Walks patient, examinations, measures, acquisitions just as importExchange does and answers the
// first broken link, or an empty text. A change to the path of one must be made in the other,
// which dereferences these rows directly.
QString linkFault(const StagingSet &t)
{
    if (t[Staging::Pat].rows.isEmpty())
        return noPatientText();
    // The first patient row alone is checked, being the one that gets imported.
    const QVariant patient = t[Staging::Pat].rows.first().value(stagingDef(Staging::Pat).key);
    for (const Row *exa : rowsUnder(t[Staging::Exa], QStringLiteral("FK_Pat"), patient))
        for (const Row *mes : rowsUnder(t[Staging::Mes], QStringLiteral("FK_Exa"), exa->value(stagingDef(Staging::Exa).key))) {
            if (foreign(*mes))
                continue;
            const int measure = mes->value(stagingDef(Staging::Mes).key).toInt();
            const Row *data = rowByKey(t[Staging::Data], Staging::Data, mes->value(QStringLiteral("FK_Dat")));
            if (!data)
                return noAcquisitionText(measure);
            if (coupled(*mes) && !rowByKey(t[Staging::Posturo], Staging::Posturo, data->value(QStringLiteral("VP"))))
                return noPosturoText(measure);
        }
    return {};
}

// Builds the row for a patient not yet in the table; for a known one importExchange keeps the
// stored row instead.
Row patientFromFile(const StagingTable &file, const Row &pat, const ImportContext &context)
{
    Row row;
    row.insert(QStringLiteral("DATE_PAT"), dated(file, pat, QStringLiteral("DATE_PAT")));
    copy(row, pat, {kNom, kPrenom, kBirth, QStringLiteral("BIRTHPLACE"), QStringLiteral("SEXE"), QStringLiteral("ADRESSE"),
                    QStringLiteral("CP"), QStringLiteral("VILLE"), QStringLiteral("TELOFF"), QStringLiteral("TELPRV"),
                    QStringLiteral("NOTE"), kShoe, QStringLiteral("POIDS"), kHeight, QStringLiteral("FLAG1"),
                    QStringLiteral("FLAG2")});
    if (file.has(QStringLiteral("CLASSE"))) {
        row.insert(QStringLiteral("CLASSE"), pat.value(QStringLiteral("CLASSE")));
    } else {
        // Without a birth date nothing says the patient is a child.
        const QDate birth = pat.value(kBirth).toDate();
        // 1 for an adult, 0 for a child. The comparison is strict: with adultAge 15, a patient
        // aged 15 gets 0 and one aged 16 gets 1.
        row.insert(QStringLiteral("CLASSE"), !birth.isValid() || shell::AgeInYears(birth, context.today) > context.adultAge ? 1 : 0);
    }
    row.insert(QStringLiteral("FLAG"), file.has(QStringLiteral("FLAG")) ? pat.value(QStringLiteral("FLAG")) : QVariant());
    // LIMIT_H stands for all four limits; without it the row gets none of these keys, not even as
    // nulls.
    if (file.has(QStringLiteral("LIMIT_H")))
        copy(row, pat, {QStringLiteral("LIMIT_H"), QStringLiteral("LIMIT_B"), QStringLiteral("LIMIT_G"), QStringLiteral("LIMIT_D")});
    row.insert(QStringLiteral("FK_USE"), context.user);
    return row;
}

Row examFromFile(const StagingTable &file, const Row &exa, const Row &patient, const ImportContext &context)
{
    Row row;
    row.insert(QStringLiteral("DATE_EXA"), dated(file, exa, QStringLiteral("DATE_EXA")));
    copy(row, exa, {QStringLiteral("Intitule"), QStringLiteral("Poids"), QStringLiteral("PRESCDT"), QStringLiteral("PRESC"),
                    QStringLiteral("Note"), QStringLiteral("FLAG1"), QStringLiteral("FLAG2"), QStringLiteral("VP")});
    const QVariant height = exa.value(QStringLiteral("Taille")), shoe = exa.value(QStringLiteral("Pointure"));
    // The patient row already holds the answers of the practitioner, so a height or shoe size
    // asked for in importExchange reaches each examination that has none.
    row.insert(QStringLiteral("Taille"), blank(height) ? patient.value(kHeight) : height);
    row.insert(QStringLiteral("Pointure"), blank(shoe) ? patient.value(kShoe) : shoe);
    row.insert(QStringLiteral("Classe"), file.has(QStringLiteral("Classe")) ? exa.value(QStringLiteral("Classe"))
                                                                             : patient.value(QStringLiteral("CLASSE")));
    row.insert(QStringLiteral("FK_USE"), context.user);
    return row;
}

Row measureFromFile(const StagingTable &file, const Row &mes, const ImportContext &context)
{
    Row row;
    copy(row, mes, {QStringLiteral("Heure"), QStringLiteral("Note"), QStringLiteral("Type"), QStringLiteral("NbImage"),
                    QStringLiteral("Duree"), QStringLiteral("Frequence"), QStringLiteral("DIAGONALE")});
    row.insert(QStringLiteral("FK_USE"), context.user);
    // One column decides for the pair: without FLAG1 both flags become 0, and likewise without
    // VIDEO_LEFT both video names become empty.
    const bool flags = file.has(QStringLiteral("FLAG1"));
    for (const char *f : {"FLAG1", "FLAG2"})
        row.insert(QLatin1String(f), flags ? mes.value(QLatin1String(f)) : QVariant(0));
    const bool videos = file.has(QStringLiteral("VIDEO_LEFT"));
    for (const char *f : {"VIDEO_LEFT", "VIDEO_RIGHT"})
        row.insert(QLatin1String(f), videos ? mes.value(QLatin1String(f)).toString() : QString());
    if (file.has(QStringLiteral("POST_SEQ")))
        row.insert(QStringLiteral("POST_SEQ"), mes.value(QStringLiteral("POST_SEQ")));
    return row;
}

Row posturoFromFile(const StagingTable &file, const Row &posturo, const Row &exam)
{
    // The height falls back in two steps: the posturo row's own, then the examination's, which
    // examFromFile has itself filled from the patient when blank.
    const QVariant height = file.has(QStringLiteral("Taille")) ? posturo.value(QStringLiteral("Taille")) : QVariant();
    return {{QStringLiteral("TypeAcq"), integer(posturo.value(QStringLiteral("TypeAcq")))},
            {QStringLiteral("ID_Pla"), integer(posturo.value(QStringLiteral("ID_Pla")))},
            {QStringLiteral("CodeType"), text(posturo.value(QStringLiteral("CodeType")), 30)},
            {QStringLiteral("Frequence"), integer(posturo.value(QStringLiteral("Frequence")))},
            {QStringLiteral("Duree"), integer(posturo.value(QStringLiteral("Duree")))},
            {QStringLiteral("TypePatient"), integer(posturo.value(QStringLiteral("TypePatient")))},
            {QStringLiteral("Situation"), text(posturo.value(QStringLiteral("Situation")), 10)},
            {QStringLiteral("Data"), posturo.value(QStringLiteral("Data")).toByteArray()},
            {QStringLiteral("Pointure"), text(posturo.value(QStringLiteral("Pointure")), 6)},
            {QStringLiteral("Taille"), text(blank(height) ? exam.value(QStringLiteral("Taille")) : height, 6)}};
}

Row dataFromFile(const StagingTable &file, const Row &data)
{
    Row row{{QStringLiteral("Poids"), data.value(QStringLiteral("Poids")).toDouble()},
            {QStringLiteral("Data"), data.value(QStringLiteral("Data")).toByteArray()},
            {QStringLiteral("zipped"), file.has(QStringLiteral("zipped")) ? data.value(QStringLiteral("zipped")).toInt() : 0}};
    // VP still holds the file's key here; for a "C" measure importExchange overwrites it with that
    // of the newly inserted posturo row.
    for (const char *f : {"TypeAcq", "NbImages", "Frequence", "DimImage", "ID_Pla", "VP"})
        row.insert(QLatin1String(f), integer(data.value(QLatin1String(f))));
    // I1 answers for all eight marker columns; without it each is 0.
    const bool markers = file.has(QStringLiteral("I1"));
    for (int i = 1; i <= 8; ++i) {
        const QString marker = QStringLiteral("I%1").arg(i);
        row.insert(marker, markers ? data.value(marker).toInt() : 0);
    }
    // The engine checks the images against it when it loads them; rows without one load unchecked.
    const QVariant crc = data.value(QStringLiteral("Crc"));
    row.insert(QStringLiteral("Crc"), crc.isNull() ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(crc.toLongLong()));
    return row;
}

VideoImport::VideoImport(const QString &sourceFolder, const QString &videoFolder, const QString &settingsFile)
    : m_source(sourceFolder)
    , m_target(videoFolder)
    , m_settings(settingsFile)
    , m_settingsFound(QFileInfo(settingsFile).isFile())
{
    if (m_settingsFound)
        m_counter = platform::IniFile(settingsFile).readInt(QStringLiteral("Video"), QStringLiteral("LastIndex"), 1);
}

// Replaces the archive's file name by the one stored in the video folder. Answers 1 when copied,
// -1 without a name or settings file, -2 when the name is no plain file of the archive folder, -3
// when the copy fails.
int VideoImport::take(QString &name)
{
    const QString given = name.trimmed();
    // Emptied first, so that every failure leaves an empty name and the measure refers to no
    // missing video.
    name.clear();
    if (given.isEmpty() || !m_settingsFound)
        return -1;
    QDir().mkpath(m_target);
    // Only a member of the archive, never a path that leads out of its folder.
    const QString source = QDir(m_source).filePath(given);
    if (!isBareName(given) || !QFileInfo(source).isFile())
        return -2;
    const QString extension = given.right(4);
    // A number already taken in the video folder is passed over, never overwritten.
    while (QFileInfo::exists(QDir(m_target).filePath(QStringLiteral("media%1").arg(m_counter) + extension)))
        ++m_counter;
    // With LastIndex 7 and media7.avi and media8.avi present, "walk.avi" is stored as media9.avi
    // and the counter goes on to 10. The extension is part of the test, so media7.mp4 would not
    // block media7.avi.
    const QString stored = QStringLiteral("media%1").arg(m_counter) + extension;
    if (!QFile::copy(source, QDir(m_target).filePath(stored)))
        return -3;
    m_copied << QDir(m_target).filePath(stored);
    name = stored;
    ++m_counter;
    return 1;
}

// Saves the next free number once the rows are stored. Forgetting the copies afterwards keeps a
// later rollback from deleting files that measures now refer to.
void VideoImport::commit()
{
    if (m_copied.isEmpty())
        return;
    platform::IniFile ini(m_settings);
    ini.writeInt(QStringLiteral("Video"), QStringLiteral("LastIndex"), m_counter);
    ini.save();
    m_copied.clear();
}

// Deletes the copies made since the last commit. The settings file still has its old number, since
// take advances the counter in memory alone.
void VideoImport::rollback()
{
    for (const QString &file : m_copied)
        QFile::remove(file);
    m_copied.clear();
}

ExchangeOutcome importExchange(shell::TF_Data &data, const ExchangeFile &file, const ImportContext &context,
                               const std::function<QString(const QString &prompt)> &ask, VideoImport &videos,
                               const Progress &progress)
{
    const StagingSet &t = file.tables();
    ExchangeOutcome outcome;
    const shell::Repository patients = data.table(QStringLiteral("patient"));
    const shell::Repository exams = data.table(QStringLiteral("examen"));
    const shell::Repository bilans = data.table(QStringLiteral("bilan"));
    const shell::Repository measures = data.table(QStringLiteral("mesure"));
    const shell::TableDef &patientDef = shell::tableDef(QStringLiteral("patient"));
    try {
        // The patient: the one of the same surname, first name and birth date, else a new one.
        const Row &pat = t[Staging::Pat].rows.first();
        // The file's values are brought to the table's form first, as the query compares them with
        // stored ones.
        const QVariant nom = patients.normalised(*patientDef.field(kNom), pat.value(kNom));
        const QVariant prenom = patients.normalised(*patientDef.field(kPrenom), pat.value(kPrenom));
        const QVariant birth = patients.normalised(*patientDef.field(kBirth), pat.value(kBirth));
        // In SQL "= NULL" matches nothing, so a patient without a birth date needs a condition of
        // its own. Of several matches the first is taken.
        const QList<Row> same = birth.isNull()
                                    ? patients.select(QStringLiteral("NOM = ? AND PRENOM = ? AND BIRTHDT IS NULL"), {nom, prenom})
                                    : patients.select(QStringLiteral("NOM = ? AND PRENOM = ? AND BIRTHDT = ?"), {nom, prenom, birth});
        Row patient = same.isEmpty() ? patientFromFile(t[Staging::Pat], pat, context) : same.first();
        int patientKey = same.isEmpty() ? 0 : same.first().value(patientDef.key).toInt();
        // Asked before anything is written, so that no transaction waits on the user.
        Row answers;
        if (blank(patient.value(kShoe)))
            answers.insert(kShoe, ask(missingShoeSizeText()));
        if (blank(patient.value(kHeight)))
            answers.insert(kHeight, ask(shell::missingHeightText()));
        // Merged into the row so that a new patient is inserted with the answers and the
        // examinations can inherit them.
        patient.insert(answers);

        const QList<const Row *> exas = rowsUnder(t[Staging::Exa], QStringLiteral("FK_Pat"), pat.value(stagingDef(Staging::Pat).key));
        // Parents go in before children, because each child row needs the new key. If the file's
        // examination 12 is inserted as 340, its measures are looked up under 12 and written with
        // FK_Exa 340.
        data.inTransaction([&] {
            if (patientKey == 0)
                patientKey = patients.insert(patient);
            else if (!answers.isEmpty())
                patients.update(patientKey, answers);
            // A known patient keeps the stored identity and receives just the answers; the
            // examinations are added as new ones in either case.
            for (const Row *exa : exas) {
                const QVariant exaKey = exa->value(stagingDef(Staging::Exa).key);
                Row exam = examFromFile(t[Staging::Exa], *exa, patient, context);
                exam.insert(QStringLiteral("FK_Pat"), patientKey);
                const int examKey = exams.insert(exam);
                if (t[Staging::Bilan].present) {
                    const QList<const Row *> bilan = rowsUnder(t[Staging::Bilan], QStringLiteral("FK_EXA"), exaKey);
                    if (!bilan.isEmpty()) {
                        Row row = *bilan.first();
                        // The file's key is removed so that it cannot collide with a row already
                        // in the table.
                        row.remove(stagingDef(Staging::Bilan).key);
                        row.insert(QStringLiteral("FK_EXA"), examKey);
                        bilans.insert(row);
                    }
                }
                for (const Row *mes : rowsUnder(t[Staging::Mes], QStringLiteral("FK_Exa"), exaKey)) {
                    if (foreign(*mes))
                        continue;
                    Row measure = measureFromFile(t[Staging::Mes], *mes, context);
                    measure.insert(QStringLiteral("FK_Exa"), examKey);
                    // Not tested for null: linkFault has found this row, and the posturo row
                    // below, for each measure that is not "W".
                    const Row &stored = *rowByKey(t[Staging::Data], Staging::Data, mes->value(QStringLiteral("FK_Dat")));
                    Row acquisition = dataFromFile(t[Staging::Data], stored);
                    if (coupled(*mes)) {
                        const Row &posturo = *rowByKey(t[Staging::Posturo], Staging::Posturo, stored.value(QStringLiteral("VP")));
                        acquisition.insert(QStringLiteral("VP"), insertEngineRow(data.db(), QStringLiteral("posturo"),
                                                                                 posturoFromFile(t[Staging::Posturo], posturo, exam)));
                    }
                    measure.insert(QStringLiteral("FK_Dat"), insertEngineRow(data.db(), QStringLiteral("data"), acquisition));
                    for (const char *side : {"VIDEO_LEFT", "VIDEO_RIGHT"}) {
                        QString name = measure.value(QLatin1String(side)).toString();
                        // The result is ignored on purpose of the import: a video that cannot be
                        // copied leaves an empty name and does not stop the measure.
                        videos.take(name);
                        measure.insert(QLatin1String(side), name);
                    }
                    measures.insert(measure);
                    ++outcome.measures;
                }
                ++outcome.examinations;
                if (progress)
                    progress(outcome.examinations, exas.size());
            }
        });
        // Reached only when the transaction has ended without an error, so the video number is
        // never saved for rows that were not stored.
        videos.commit();
        outcome.ok = true;
        outcome.name = patient.value(kNom).toString() + u' ' + patient.value(kPrenom).toString();
        outcome.message = outcomeText(say("Importation réussie !"), outcome);
    } catch (const shell::DbError &e) {
        videos.rollback();
        // Drops the counts reached before the failure, and ok with them.
        outcome = {};
        outcome.message = importFailure(e.message());
    }
    return outcome;
}

} // namespace exchange

/*
 * Exchanges patient data with another program through text and INI files. Incoming files are
 * parsed into ExternalCommand values, which runCommands applies to the patient table one by one,
 * catching database errors so that the next command still runs. In the other direction, the code
 * settles the format, folder and name of exported pictures and writes an INI description of the
 * current patient, examination and measure. Patients are matched by surname, first name and birth
 * date, so the way the parsers treat case, blanks and dates decides which record is touched.
 */
#include "app/exchange/ExternalLink.h"

#include "app/shell/data/DataModule.h"
#include "app/shell/data/Tables.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTextStream>

namespace exchange {

using shell::CurrentRecord;
using shell::DbError;
using shell::InterfaceLanguage;
using shell::Row;

namespace {

const QString kPatient = QStringLiteral("patient");

// The linked program writes decimals with a point or a comma.
std::optional<double> number(QString text)
{
    // "72,5" and "72.5" both give 72.5. An empty text or one with a unit, such as "72 kg", gives
    // no value, and the caller puts in its own default.
    bool ok = false;
    const double value = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QDate shortDate(const QString &text)
{
    // The first format that fits wins. Four-digit years are tried before two-digit ones, and the
    // "d/M" forms accept days and months without a leading zero.
    for (const char *format : {"dd/MM/yyyy", "d/M/yyyy", "dd/MM/yy", "d/M/yy"}) {
        QDate d = QDate::fromString(text.trimmed(), QLatin1String(format));
        if (d.isValid()) {
            // Qt reads a two-digit year as 19yy: "05/03/20" comes out as 1920 and is moved to
            // 2020, while "05/03/75" stays 1975.
            if (QLatin1String(format).endsWith(QLatin1String("/yy")) && d.year() < 1950)
                d = d.addYears(100); // two-digit years run from 1950 to 2049
            // Only a year written with four digits can get this far: 2060 becomes 1960.
            if (d.year() >= 2050)
                d = d.addYears(-100);
            return d;
        }
    }
    // An invalid date means that none was given; add() stores it as null and existing() searches
    // for it with IS NULL.
    return {};
}

bool isCommand(const QString &line)
{
    // Only the first character counts, and its case matters: "Modif" passes as "M", "modif" does
    // not.
    return !line.isEmpty() && QStringLiteral("AMRS").contains(line.front());
}

// Six significant digits without trailing zeros: 70.0 gives "70" and 72.5 gives "72.5".
QString weightText(double weight) { return QString::number(weight, 'g', 6); }

// The patient of the index "Patient_Existant": surname, first name and birth date.
std::optional<Row> existing(TF_Data &data, const ExternalCommand &c)
{
    // In SQL an equality with NULL is never true, so a patient without a birth date needs a query
    // of its own. If several rows match, the first is taken.
    const QList<Row> rows =
        c.birth.isValid()
            ? data.table(kPatient).select(QStringLiteral("NOM = ? AND PRENOM = ? AND BIRTHDT = ?"), {c.surname, c.firstName, c.birth})
            : data.table(kPatient).select(QStringLiteral("NOM = ? AND PRENOM = ? AND BIRTHDT IS NULL"), {c.surname, c.firstName});
    return rows.isEmpty() ? std::nullopt : std::optional<Row>(rows.front());
}

int keyOf(const Row &row) { return row.value(QStringLiteral("PK_PAT")).toInt(); }

// The fields a "M" command writes; "A" writes the identity and the external key besides.
Row details(const ExternalCommand &c)
{
    return {{QStringLiteral("SEXE"), c.sex},
            {QStringLiteral("ADRESSE"), c.address},
            {QStringLiteral("CP"), c.postalCode},
            {QStringLiteral("VILLE"), c.town},
            {QStringLiteral("TELPRV"), c.phone},
            {QStringLiteral("POIDS"), weightText(c.weight)},
            {QStringLiteral("TAILLE"), QString::number(c.height)},
            {QStringLiteral("POINTURE"), weightText(c.shoeSize)}};
}

// A patient received before and modified since reads "M".
void markModified(const Row &patient, Row &row)
{
    // Any other flag is left out of `row`, so the update does not touch it: a patient still at "A"
    // stays "A".
    if (patient.value(QStringLiteral("FLAG")).toString() == QLatin1String("V"))
        row.insert(QStringLiteral("FLAG"), QStringLiteral("M"));
}

// Ends in one of three ways: the exact patient is updated, a namesake is updated if the prompt
// agrees, or a new patient is inserted. The order matters, because the namesake search ignores the
// birth date and would also find the exact patient.
void add(TF_Data &data, const ExternalCommand &c, const CommandPrompts &prompts)
{
    Row row = details(c);
    row.insert(QStringLiteral("NOM"), c.surname);
    row.insert(QStringLiteral("PRENOM"), c.firstName);
    // An unknown birth date goes in as a null value, to agree with the IS NULL search in
    // existing().
    row.insert(QStringLiteral("BIRTHDT"), c.birth.isValid() ? QVariant(c.birth) : QVariant());
    row.insert(QStringLiteral("FLAG1"), c.externalKey);
    if (const auto found = existing(data, c)) {
        markModified(*found, row);
        data.inTransaction([&] { data.table(kPatient).update(keyOf(*found), row); });
        return;
    }
    // Set only once the exact match has returned, so a patient that was found keeps its DATE_PAT.
    // A namesake that is updated does receive the new date and the "A" flag.
    row.insert(QStringLiteral("DATE_PAT"), QDate::currentDate());
    row.insert(QStringLiteral("FLAG"), QStringLiteral("A"));
    const QList<Row> namesake = data.table(kPatient).select(QStringLiteral("NOM = ? AND PRENOM = ?"), {c.surname, c.firstName});
    // The question is asked only when a namesake exists. With no prompt supplied, or a refusal, a
    // second patient of the same name is created; on agreement, the first namesake found takes the
    // new birth date.
    if (!namesake.isEmpty() && prompts.updateBirthDate && prompts.updateBirthDate()) {
        data.inTransaction([&] { data.table(kPatient).update(keyOf(namesake.front()), row); });
        return;
    }
    // Added last, so that only an inserted patient gets the current user; an updated namesake
    // keeps its own FK_USE.
    row.insert(QStringLiteral("FK_USE"), data.current().user());
    data.inTransaction([&] { data.table(kPatient).insert(row); });
}

void run(TF_Data &data, const ExternalCommand &c, const CommandPrompts &prompts)
{
    // 'A' is left out because add() makes this search itself.
    const auto found = c.command == QLatin1Char('A') ? std::nullopt : existing(data, c);
    switch (c.command.toLatin1()) {
    case 'A':
        add(data, c, prompts);
        break;
    case 'M':
        // An unknown patient is passed over without a word here and under 'S'; only 'R' reports
        // it.
        if (found) {
            Row row = details(c);
            markModified(*found, row);
            data.inTransaction([&] { data.table(kPatient).update(keyOf(*found), row); });
        }
        break;
    case 'R':
        // Makes the patient found the current one and changes nothing in the table.
        if (found)
            data.current().setPatient(keyOf(*found));
        else if (prompts.say)
            prompts.say(InterfaceLanguage::text(QStringLiteral("Introuvable : ")) + c.surname + QLatin1Char(' ') + c.firstName);
        break;
    case 'S':
        if (found)
            data.deletePatient(keyOf(*found));
        break;
    }
}

} // namespace

QList<ExternalCommand> readExchangeText(const QStringList &lines)
{
    QList<ExternalCommand> commands;
    // A command takes exactly 12 lines, and a shorter remainder is ignored: 25 lines give two
    // commands, and the last line is dropped.
    for (qsizetype at = 0; at + 12 <= lines.size(); at += 12) {
        // Counts from 1 within the block: in the second block, where `at` is 12, line(4) is
        // lines[15].
        const auto line = [&](int n) { return lines[at + n - 1].trimmed(); };
        // Ends the reading instead of skipping the block: without a command letter at its head,
        // nothing shows where the next block starts.
        if (!isCommand(line(1)))
            break;
        ExternalCommand c;
        c.command = line(1).front();
        // The surname is compared with NOM as it stands here, so both readers put it in upper
        // case.
        c.surname = line(2).toUpper();
        c.firstName = line(3);
        c.birth = shortDate(line(4));
        c.sex = line(5).left(1);
        // An unreadable weight becomes 1, and height and shoe size 0; readCouplingIni has other
        // defaults. The height loses its decimals, so "172,8" gives 172.
        c.weight = number(line(6)).value_or(1);
        c.height = int(number(line(7)).value_or(0));
        c.shoeSize = number(line(8)).value_or(0);
        c.address = line(9);
        c.town = line(10);
        c.postalCode = line(11);
        c.phone = line(12);
        commands << c;
    }
    return commands;
}

ExternalCommand readCouplingIni(const platform::IniFile &ini)
{
    const QString p = QStringLiteral("Patient"), m = QStringLiteral("DossierMedical");
    const auto text = [&](const QString &section, const char *key) { return ini.readString(section, QLatin1String(key)).trimmed(); };
    ExternalCommand c;
    // The INI file is read without looking for a command, and "A" serves for both cases, since
    // add() updates a patient it finds.
    c.command = QLatin1Char('A');
    // Stored in FLAG1, from which writeDescription gives it back to the linked program under the
    // same name.
    c.externalKey = ini.readInt(p, QStringLiteral("CleUnique"), 0);
    c.surname = text(p, "Nom").toUpper();
    c.firstName = text(p, "Prenom");
    // The letters the patient page offers: a man "M", a woman "F".
    const int sex = ini.readInt(p, QStringLiteral("Sexe"), 0);
    c.sex = sex == 1 ? QStringLiteral("M") : sex == 2 ? QStringLiteral("F") : QString();
    // Eight digits, year first; a date of another length is the linked program's default.
    const QString birth = text(p, "DateNaissance");
    // "19800305" gives 5 March 1980, while "05/03/1980" has ten characters and gives 15 January
    // 2003. Eight characters that form no date leave it invalid, which counts as no birth date.
    c.birth = birth.size() == 8 ? QDate::fromString(birth, QStringLiteral("yyyyMMdd")) : QDate(2003, 1, 15);
    // The trim removes the blank that the join leaves when either address line is empty.
    c.address = QStringList{text(p, "Adr1"), text(p, "Adr2")}.join(QLatin1Char(' ')).trimmed();
    c.postalCode = text(p, "CP");
    c.town = text(p, "Ville");
    c.phone = text(p, "Tel1");
    c.weight = number(text(m, "Poids")).value_or(55);
    c.height = int(number(text(m, "Taille")).value_or(160));
    c.shoeSize = number(text(m, "Pointure")).value_or(38);
    return c;
}

int runCommands(TF_Data &data, const QList<ExternalCommand> &commands, const CommandPrompts &prompts)
{
    for (const ExternalCommand &c : commands) {
        // The try stands inside the loop, so an error ends one command and not the list.
        try {
            run(data, c, prompts);
        } catch (const DbError &e) {
            // One refused command (a patient with another program's measures, a duplicate)
            // does not stop the others.
            if (prompts.say)
                prompts.say(e.message());
        }
    }
    // Refused commands are counted too: this is the number handled, not the number that succeeded.
    return int(commands.size());
}



int processExchangeFiles(TF_Data &data, const QString &folder, const CommandPrompts &prompts)
{
    int read = 0;
    QFile exchange(QDir(folder).filePath(QStringLiteral("EXCHANGE.TXT")));
    // A file that is absent or cannot be opened is passed over. Text mode turns Windows line ends
    // into plain ones, so splitting on the line feed is enough.
    if (exchange.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const QStringList lines = QTextStream(&exchange).readAll().split(QLatin1Char('\n'));
        exchange.close();
        // Has to come before the file is emptied; from then on the commands exist only in memory.
        const QList<ExternalCommand> commands = readExchangeText(lines);
        // Emptied before its commands run: a command that fails is not run again at every start.
        if (exchange.open(QIODevice::WriteOnly | QIODevice::Truncate))
            exchange.close();
        read += runCommands(data, commands, prompts);
    }
    // Handled after EXCHANGE.TXT, so its values prevail when both concern the same patient. This
    // file is not emptied: a later call reads it again, and an add that finds its patient becomes
    // an update.
    const QString coupling = QDir(folder).filePath(QStringLiteral("COUPLAGE.INI"));
    if (QFileInfo::exists(coupling))
        read += runCommands(data, {readCouplingIni(platform::IniFile(coupling))}, prompts);
    return read;
}

ImageExport imageExportSettings(const platform::IniFile &settings, const QString &fallback)
{
    const QString section = QStringLiteral("External");
    ImageExport e;
    e.format = settings.readString(section, QStringLiteral("img_format"), QStringLiteral("bmp")).toLower();
    // Only "jpg" and "bmp" come out of here; another setting, "jpeg" included, falls back to
    // "bmp".
    if (e.format != QLatin1String("jpg"))
        e.format = QStringLiteral("bmp");
    e.folder = settings.readString(section, QStringLiteral("Dir"));
    // A configured folder that does not exist is not created: the fallback is used, and taken as
    // it comes.
    if (e.folder.isEmpty() || !QFileInfo(e.folder).isDir())
        e.folder = fallback;
    // The closing slash lets a file name be appended directly.
    if (!e.folder.endsWith(QLatin1Char('/')))
        e.folder += QLatin1Char('/');
    return e;
}

QString exportedPictureName(const QString &measureType, int patient, int examination, int measure, const QString &format)
{
    static const QList<std::pair<QString, QString>> prefixes{{QStringLiteral("S"), QStringLiteral("STA_")},
                                                             {QStringLiteral("D"), QStringLiteral("DYN_")},
                                                             {QStringLiteral("P"), QStringLiteral("POS_")},
                                                             {QStringLiteral("C"), QStringLiteral("COU_")},
                                                             {QStringLiteral("T"), QStringLiteral("TRK_")}};
    // Kept when the measure type is not in the list.
    QString prefix = QStringLiteral("no");
    for (const auto &[type, p] : prefixes)
        if (type == measureType)
            prefix = p;
    // Type "S", patient 12, examination 3, measure 45 and "bmp" give "STA_12_3_45.bmp". An
    // unlisted type gives "no12_3_45.bmp", without an underscore after the prefix.
    return QStringLiteral("%1%2_%3_%4.%5").arg(prefix).arg(patient).arg(examination).arg(measure).arg(format);
}

bool writeDescription(TF_Data &data, const QString &file, int plate)
{
    const CurrentRecord &current = data.current();
    const auto patient = data.table(kPatient).find(current.patient());
    const auto exam = data.table(QStringLiteral("examen")).find(current.examination());
    const auto measure = data.table(QStringLiteral("mesure")).find(current.measure());
    // All three records are required before the first entry is written, so no description is
    // started for an incomplete choice.
    if (!patient || !exam || !measure)
        return false;
    // A null date gives an empty text.
    const auto date = [](const QVariant &v) { return v.toDate().toString(QStringLiteral("dd/MM/yyyy")); };
    platform::IniFile ini(file);
    const QString p = QStringLiteral("Patient"), e = QStringLiteral("Exam"), m = QStringLiteral("Measurement");
    ini.writeInt(p, QStringLiteral("IDPatient"), current.patient());
    ini.writeInt(p, QStringLiteral("CleUnique"), patient->value(QStringLiteral("FLAG1")).toInt());
    ini.writeString(p, QStringLiteral("Nom"), patient->value(QStringLiteral("NOM")).toString());
    ini.writeString(p, QStringLiteral("Prenom"), patient->value(QStringLiteral("PRENOM")).toString());
    ini.writeString(p, QStringLiteral("DateNaissance"), date(patient->value(QStringLiteral("BIRTHDT"))));
    ini.writeString(p, QStringLiteral("Weight"), patient->value(QStringLiteral("POIDS")).toString());
    ini.writeString(p, QStringLiteral("ShoeSize"), patient->value(QStringLiteral("POINTURE")).toString());
    const QString title = exam->value(QStringLiteral("Intitule")).toString();
    // This section is named after the examination's key, for example [57]. The same title appears
    // again as Description under [Exam].
    ini.writeString(QString::number(current.examination()), QStringLiteral("TitreExamen"), title);
    ini.writeInt(e, QStringLiteral("IDExam"), current.examination());
    ini.writeString(e, QStringLiteral("Date"), date(exam->value(QStringLiteral("DATE_EXA"))));
    ini.writeString(e, QStringLiteral("Description"), title);
    // An INI value ends with its line, so line breaks in a note are turned into blanks.
    ini.writeString(e, QStringLiteral("Note"), exam->value(QStringLiteral("Note")).toString().replace(QLatin1Char('\n'), QLatin1Char(' ')));
    ini.writeInt(m, QStringLiteral("IDMeasurement"), current.measure());
    ini.writeString(m, QStringLiteral("Hour"), measure->value(QStringLiteral("Heure")).toTime().toString(QStringLiteral("HH:mm:ss")));
    ini.writeString(m, QStringLiteral("Note"), measure->value(QStringLiteral("Note")).toString().replace(QLatin1Char('\n'), QLatin1Char(' ')));
    ini.writeInt(m, QStringLiteral("NbImage"), measure->value(QStringLiteral("NbImage")).toInt());
    ini.writeString(m, QStringLiteral("Duration"), measure->value(QStringLiteral("Duree")).toString());
    ini.writeString(m, QStringLiteral("Frequency"), measure->value(QStringLiteral("Frequence")).toString());
    QSqlQuery q(data.db());
    q.prepare(QStringLiteral("SELECT NbX, NbY, PitchX, PitchY FROM plates WHERE ID_Pla = ?"));
    q.addBindValue(plate);
    // An unknown plate or a failed query only leaves out the four sensor entries; the rest of the
    // description is still saved.
    if (q.exec() && q.next()) {
        ini.writeInt(m, QStringLiteral("NbSensorsX"), q.value(0).toInt());
        ini.writeInt(m, QStringLiteral("NbSensorsY"), q.value(1).toInt());
        ini.writeString(m, QStringLiteral("SizeSensorX"), q.value(2).toString());
        ini.writeString(m, QStringLiteral("SizeSensorY"), q.value(3).toString());
    }
    // The result tells whether the save worked, not whether the sensor entries are there.
    return ini.save();
}

} // namespace exchange

#pragma once

// The file-based link with a practice program that owns the patient identities: it drops patient
// commands into the home folder (EXCHANGE.TXT, COUPLAGE.INI) and picks up the pictures of
// measures with their description (INF_<patient>.ini) from a folder of the settings.

#include <QChar>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {
class IniFile;
}

namespace shell {
class TF_Data;
}

namespace exchange {

using shell::TF_Data;

// One patient instruction of the linked program.
struct ExternalCommand
{
    QChar command;       // 'A' add or update, 'M' modify, 'R' find, 'S' delete
    int externalKey = 0; // the linked program's key; 0 from EXCHANGE.TXT
    QString surname;     // upper case
    QString firstName;
    QDate birth; // null when unreadable
    QString sex; // one letter or empty
    double weight = 1;
    int height = 0;
    double shoeSize = 0;
    QString address;
    QString town;
    QString postalCode;
    QString phone;
};

// EXCHANGE.TXT: records of twelve lines. Reading stops at a record whose first line is not a
// command letter, and leaves out the last lines when fewer than twelve remain.
QList<ExternalCommand> readExchangeText(const QStringList &lines);
// COUPLAGE.INI: its patient as one "A" command.
ExternalCommand readCouplingIni(const platform::IniFile &ini);

// What running commands asks of the practitioner.
struct CommandPrompts
{
    // "Ce patient existe avec une autre date de naissance…": true updates it, false adds another.
    std::function<bool()> updateBirthDate;
    std::function<void(const QString &)> say;
};

// Runs the commands on the patient table, each in its own transaction. The patient found by the
// last "R" becomes current. Answers the number of commands run.
int runCommands(TF_Data &data, const QList<ExternalCommand> &commands, const CommandPrompts &prompts);

// Reads EXCHANGE.TXT (emptied once read) and COUPLAGE.INI (left in place: the linked program
// owns it) from `folder` and runs their commands. Answers how many were read.
int processExchangeFiles(TF_Data &data, const QString &folder, const CommandPrompts &prompts);

// The folder and picture format of the image export ([External] Dir and img_format), the folder
// falling back to `fallback` when it does not exist.
struct ImageExport
{
    QString folder; // ends with a separator
    QString format; // "bmp" or "jpg"
};
ImageExport imageExportSettings(const platform::IniFile &settings, const QString &fallback);

// The picture's name: the measure type's prefix, then the patient, examination and measure keys.
QString exportedPictureName(const QString &measureType, int patient, int examination, int measure, const QString &format);

// Writes the description of the current patient, examination and measure into `file`, key by
// key into what the file already holds. `plate`: the engine's plate of the acquisition.
bool writeDescription(TF_Data &data, const QString &file, int plate);

} // namespace exchange

#pragma once

#include "app/shell/main/Units.h"
#include "engine/include/karvel.h"

#include <QColor>
#include <QDate>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace reports {

// What the layouts print, gathered beforehand from the records, the engine and the settings:
// the layouts themselves neither read a table nor call the engine.

// The practice heading every page.
struct PracticeBlock
{
    QString name, address, phone, mail, web;
    QImage logo;
    QDate today;
};

// The patient and the examination of a measure, texts as printed.
struct PatientBlock
{
    QString name, age, weight, height, shoeSize, prescriber, pathology, profession;
    QString date, title, examNote, measureNote;
};

// One foot's (or both feet's) surface and pressures; nothing when the engine had no result.
struct FootResult
{
    double surface = 0, maxPressure = 0, meanPressure = 0;
};

// The fore and rear parts of a foot: surface, share of the plate's load, share of the foot's.
struct FootSplit
{
    double frontSurface = 0, frontThrust = 0, frontShare = 0;
    double rearSurface = 0, rearThrust = 0, rearShare = 0;
};

// The engine's display formats and the units of the measurement system.
struct ValueStyle
{
    QString surfaceFormat = QStringLiteral("%5.1f");
    QString pressureFormat = QStringLiteral("%5.0f");
    QString pathFormat = QStringLiteral("%5.1f");
    shell::Units units;
};

// The colour scale and iso-pressure key beside a pressure picture.
struct PictureKey
{
    QImage colourScale;                 // the display mode's colour legend; null: none
    std::array<int, 3> isoPercent{};    // 0: no iso-pressure key
    std::array<QColor, 3> isoColours;
    std::optional<QColor> gaitLine, maxLine; // the line legends shown
};

// A pressure measure shown one image at a time: static, posturography on the pressure plate,
// one foot of a dynamic step.
struct FootMeasure
{
    PracticeBlock practice;
    PatientBlock patient;
    ValueStyle style;
    QImage picture;
    bool pictureFailed = false;
    PictureKey key;
    // 0 both feet, 1 left, 2 right.
    std::array<std::optional<FootResult>, 3> results;
    std::array<std::optional<FootSplit>, 2> splits;
    double examinationWeight = 0;
};

// Both feet of a dynamic measure, each with its own picture and values.
struct TwoFeetMeasure
{
    PracticeBlock practice;
    PatientBlock patient;
    ValueStyle style;
    std::array<QImage, 2> pictures;
    std::array<std::optional<FootResult>, 2> results;
    PictureKey key;
};

// One recording of the eyes-closed / eyes-open comparison.
struct RombergMeasure
{
    QImage picture;
    QString patientName, when, situation; // when: "date - time"
    int durationMs = 0, frequency = 0;
    TPostResults results{};
};

// What a walkway pass prints beside its picture: the force curves, the gait-phase chart, the
// values of its first three footprints and its spatio-temporal table.
struct WalkwayDetail
{
    QImage forces, phases;
    std::array<std::optional<FootResult>, 3> footprints;
    std::array<QString, 3> footprintFeet; // the foot of each footprint, as printed
    QList<QStringList> gait;               // caption, left value, right value; an empty caption: a gap
};

// One slot of a comparison page.
struct ComparedMeasure
{
    QString typeName, patientName, date, note;
    QImage picture;
    double heightToWidth = 1; // the picture box's proportions
    QList<QStringList> gait;  // a walkway pass's spatio-temporal table, as in WalkwayDetail
};

struct Comparison
{
    PracticeBlock practice;
    QList<std::optional<ComparedMeasure>> measures; // 2 or 4, empty slots as nullopt
};

// A patient's record as the patient page shows it.
struct PatientRecord
{
    QString name, firstName, address, postcode, town, privatePhone, officePhone;
    QDate birth;
    QString birthPlace, sex, height, weight, shoeSize, profession, note;
};

// The examination page and its clinical examination.
struct ExaminationRecord
{
    QString patientName, date, title, classText, prescriber, prescriptionDate, pathology, note;
    QList<std::pair<QString, QString>> clinical; // caption, value
    QString footType;
    QList<std::pair<QString, bool>> checks;      // wear and shoe boxes
    QString interview, details;
};

// One of a patient's examinations in the list of previous ones.
struct PastExamination
{
    QString date, title, note;
};

} // namespace reports

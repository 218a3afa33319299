/*
 * Shows the parameters of one coupled measure at a time, with its patient, its recording and the
 * limits of its norm. The constructor creates the widgets once, then showSlot refills them, first
 * for the current slot and afterwards for the slot button clicked. Within showSlot the patient,
 * recording and norm name come first and do not need the engine's results; the two parameter
 * tables are filled only if those results exist. The text of otherParameters is read back from the
 * form, so it follows the slot shown.
 */
#include "app/shell/analysis/PosturoCalculs.h"

#include "app/shell/analysis/FftWindows.h"
#include "app/shell/analysis/PosturoSeries.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/data/Routines.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "app/shell/main/MainPage.h"
#include "app/shell/main/SlotDisplay.h"
#include "app/shell/settings/ScreenColours.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace shell {

namespace {

QString translated(const QString &french) { return InterfaceLanguage::text(french); }

} // namespace

TfmCalculs::TfmCalculs(PageContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("TfmCalculs"));
    setWindowTitle(QStringLiteral("Calculs et infos"));
    auto *layout = new QVBoxLayout(this);
    auto *buttons = new QHBoxLayout;
    const TMesures &m = context.display.mesures();
    // All four buttons are created even for slots that cannot be shown, because showSlot goes
    // through the whole B_Calcul array; the unusable ones are only hidden.
    for (int n = 1; n <= 4; ++n) {
        auto *b = new QToolButton(this);
        b->setObjectName(QStringLiteral("B_Calcul_%1").arg(n));
        b->setText(QString::number(n));
        b->setCheckable(true);
        const MeasureSlot &s = m.slot(n);
        b->setVisible(s.occupied() && s.type == QLatin1String("C"));
        b->setToolTip(posturo::caption(s));
        b->setStyleSheet(QStringLiteral("QToolButton { border: 2px solid %1; }").arg(slotColour(n, false).name()));
        connect(b, &QToolButton::clicked, this, [this, n] { showSlot(n); });
        // Slots count from 1 and the array from 0, so slot n is kept at n - 1.
        B_Calcul[size_t(n - 1)] = b;
        buttons->addWidget(b);
    }
    buttons->addStretch();
    layout->addLayout(buttons);

    auto *records = new QHBoxLayout;
    auto *patient = new QGroupBox(QStringLiteral("Patient"), this);
    m_patient = new QLabel(patient);
    (new QVBoxLayout(patient))->addWidget(m_patient);
    auto *measure = new QGroupBox(QStringLiteral("Mesure"), this);
    m_measure = new QLabel(measure);
    m_measure->setWordWrap(true);
    (new QVBoxLayout(measure))->addWidget(m_measure);
    records->addWidget(patient);
    records->addWidget(measure, 1);
    layout->addLayout(records);

    auto *normed = new QGroupBox(QStringLiteral("Paramètres normés"), this);
    auto *nl = new QVBoxLayout(normed);
    m_normName = new QLabel(normed);
    nl->addWidget(m_normName);
    // The nine rows must match the list of normed parameters in showSlot, and the four columns the
    // order in which it writes value, min, max and mean.
    m_values = new QTableWidget(9, 4, normed);
    m_values->setObjectName(QStringLiteral("sgValeurs"));
    m_values->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_values->setHorizontalHeaderLabels({QStringLiteral("Valeur"), QStringLiteral("Min"), QStringLiteral("Max"), QStringLiteral("Moy")});
    m_values->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_values->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_values->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    nl->addWidget(m_values);
    nl->addStretch();
    auto *others = new QGroupBox(QStringLiteral("Autres paramètres"), this);
    m_others = new QFormLayout(others);
    auto *tables = new QHBoxLayout;
    tables->addWidget(normed, 1);
    tables->addWidget(others);
    layout->addLayout(tables);

    FinishClosableWindow(this, layout);
    // Has to come after every widget is built, since showSlot writes to the labels, the table and
    // the form. If the current slot is not coupled it returns at once: the dialog opens empty and
    // m_slot stays 0.
    showSlot(m.current());
}

void TfmCalculs::showSlot(int n)
{
    const TMesures &m = m_context.display.mesures();
    const MeasureSlot &s = m.slot(n);
    // An empty slot or one of another type changes nothing: the measure shown before, its button
    // and m_slot all stay.
    if (!s.occupied() || s.type != QLatin1String("C"))
        return;
    m_slot = n;
    // A click toggles a checkable button by itself, so clicking the slot already shown would
    // uncheck it. Setting all four restores the single checked button, and does not emit clicked,
    // so showSlot is not called again.
    for (int k = 1; k <= 4; ++k)
        B_Calcul[size_t(k - 1)]->setChecked(k == n);
    const Units &u = m_context.units;

    // Stays empty if the patient is not found, which clears the label instead of leaving the
    // previous patient's details beside this measure.
    QString patient;
    if (const auto row = m_context.data.table(QStringLiteral("patient")).find(s.patientKey))
        patient = QStringLiteral("%1 : %2\n%3 : %4\n%5 : %6 %7\n%8 : %9")
                      .arg(translated(QStringLiteral("Nom")), row->value(QStringLiteral("NOM")).toString(),
                           translated(QStringLiteral("Prénom")), row->value(QStringLiteral("PRENOM")).toString(),
                           translated(QStringLiteral("Taille")), row->value(QStringLiteral("TAILLE")).toString(), u.height,
                           translated(QStringLiteral("Pointure")), row->value(QStringLiteral("POINTURE")).toString());
    m_patient->setText(patient);
    // The duration is divided by 1000 for display in seconds: 51200 reads 51.2 s. Notes, if there
    // are some, go on their own line under the situation.
    m_measure->setText(QStringLiteral("%1 - %2\n%3 : %4\n%5 : %6 s - %7 Hz\n%8")
                           .arg(s.date, s.time, translated(QStringLiteral("Protocole")), s.protocol,
                                translated(QStringLiteral("Durée")), QString::number(s.duration / 1000.0, 'f', 1))
                           .arg(s.frequency)
                           .arg(s.situation + (s.measureNotes.isEmpty() ? QString() : QStringLiteral("\n") + s.measureNotes)));

    const int reference = m_context.display.switches().posturoReference;
    // The same norm key serves the name, the red marking and the limits below, so all three speak
    // of one norm. It includes the reference that the results are computed from.
    const NormSlot norm{s.normKey, s.frequency, s.patientClass, s.situation, reference};
    const TNormes &normes = m_context.data.normes();
    const QString name = normes.normName(norm);
    m_normName->setText(name.isEmpty() ? translated(QStringLiteral("Aucune norme")) : translated(QStringLiteral("Norme")) + QStringLiteral(" : ") + name);
    const auto r = posturo::results(s.postKey, reference);
    // Both tables are emptied before the results are tested, so a measure without results shows no
    // figures from the one before. The column headers survive clearContents.
    m_values->clearContents();
    // Removing a row also deletes its caption and value widgets. The rest move up, hence always
    // row 0.
    while (m_others->rowCount() > 0)
        m_others->removeRow(0);
    if (!r)
        return;
    const TPostIndices &i = r->indices;
    const TPostSpectrum &f = r->spectrum;
    // Each entry's format serves its value and its three limits alike, so they show the same
    // number of decimals. The last field is the index under which the norm is looked up.
    const struct { const char *caption; double value; const char *format; QString unit; int norm; } rows[] = {
        {"Surface", i.ellipseArea, "%.01f", u.smallArea, SURF}, {"Longueur XY", i.pathLength, "%.01f", u.length, LONG},
        {"X moyen", i.meanX, "%.01f", u.length, XMoy},         {"Y moyen", i.meanY, "%.01f", u.length, YMoy},
        {"LFS", i.lfs, "%.02f", QString(), LFS},                {"VFY", i.vfy, "%.02f", QString(), VFY},
        {"Var. Vit.", i.speedDeviation, "%.02f", u.speed, VarVit}, {"AN02X %", f.bandRatio1.x, "%.02f", QString(), AN02X},
        {"AN02Y %", f.bandRatio1.y, "%.02f", QString(), AN02Y}};
    QStringList captions;
    for (int k = 0; k < 9; ++k) {
        const auto &row = rows[k];
        captions << translated(QString::fromUtf8(row.caption)) + (row.unit.isEmpty() ? QString() : QStringLiteral(" (") + row.unit + QLatin1Char(')'));
        auto *value = new QTableWidgetItem(QString::asprintf(row.format, row.value));
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The unrounded value is tested, so a figure that looks equal to a limit on screen can
        // still be red.
        if (!normes.IsWithinNorm(norm, row.norm, row.value))
            value->setForeground(Qt::red);
        m_values->setItem(k, 0, value);
        const TNormes::Band band = normes.band(norm, row.norm);
        // Without limits for this parameter the row keeps its value alone; the other three cells
        // were cleared above.
        if (!band.found)
            continue;
        int column = 1;
        // Written from column 1 on, in the order of the Min, Max and Moy headers.
        for (double bound : {band.min, band.max, band.moy}) {
            auto *item = new QTableWidgetItem(QString::asprintf(row.format, bound));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_values->setItem(k, column++, item);
        }
    }
    m_values->setVerticalHeaderLabels(captions);
    fitGrid(m_values);

    // Only the ellipse orientation is converted from radians, so 0.5 shows as 28.65°; the other
    // angles are shown as the engine gives them.
    const double degrees = 180.0 / std::numbers::pi;
    // The formats start with a colon so that caption and value, joined by a space in
    // otherParameters, read as "caption : value".
    const struct { const char *caption; double value; const char *format; QString unit; } others[] = {
        {"AN03X", f.bandRatio2.x, ": %.02f", QStringLiteral("%")},   {"AN03Y", f.bandRatio2.y, ": %.02f", QStringLiteral("%")},
        {"E. type X", i.sdX, ": %.01f", u.length},                    {"E. type Y", i.sdY, ": %.01f", u.length},
        {"Vitesse moy", i.meanVelocity, ": %.02f", u.speed},         {"Longueur X", i.pathLengthX, ": %.01f", u.length},
        {"Longueur Y", i.pathLengthY, ": %.01f", u.length},          {"Corrélation", i.correlationXY, ": %.02f", QString()},
        {"X max", i.maxX, ": %.02f", u.length},                       {"X min", i.minX, ": %.02f", u.length},
        {"Y max", i.maxY, ": %.02f", u.length},                       {"Y min", i.minY, ": %.02f", u.length},
        {"Inclin. moy.", i.meanApAngle, ": %.02f", QStringLiteral("°")}, {"Inclin. std.", i.referenceAngle, ": %.02f", QStringLiteral("°")},
        {"Déport", i.meanLateralAngle, ": %.02f", QStringLiteral("°")}, {"Pente", i.ellipseOrientation * degrees, ": %.02f", QStringLiteral("°")}};
    for (const auto &o : others) {
        // The unit is appended after formatting; a "%" inside the format string would be taken as
        // a conversion.
        auto *value = new QLabel(QString::asprintf(o.format, o.value) + (o.unit.isEmpty() ? QString() : QLatin1Char(' ') + o.unit), this);
        m_others->addRow(translated(QString::fromUtf8(o.caption)), value);
    }
    // The form has just been rebuilt and the grid refitted, so the dialog takes its new size last.
    adjustSize();
}

QStringList TfmCalculs::otherParameters() const
{
    QStringList out;
    for (int r = 0; r < m_others->rowCount(); ++r) {
        // The form makes a QLabel itself for a caption given as text, which is why both halves of
        // a row can be read as labels.
        const auto *caption = qobject_cast<QLabel *>(m_others->itemAt(r, QFormLayout::LabelRole)->widget());
        const auto *value = qobject_cast<QLabel *>(m_others->itemAt(r, QFormLayout::FieldRole)->widget());
        out << (caption ? caption->text() : QString()) + QLatin1Char(' ') + (value ? value->text() : QString());
    }
    return out;
}

} // namespace shell

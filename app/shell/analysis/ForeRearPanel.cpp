/*
 * Shows how one foot's load divides between the part in front of a split line and the part behind
 * it. The constructor builds the value cells and captions, setUnits() writes the units into the
 * captions, and showSplit() asks the engine for both parts and derives the foot's totals from
 * them. The panel keeps no values of its own: the labels are the only state, so each new split
 * empties them before writing.
 */
#include "app/shell/analysis/ForeRearPanel.h"

#include "app/shell/EngineText.h"
#include "app/shell/analysis/ValueFormat.h"
#include "app/shell/main/Units.h"
#include "engine/include/karvel.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>

namespace shell {

QLabel *valueLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(60);
    return label;
}

namespace {

QString percent(double value) { return formatValue(QStringLiteral("%5.0f"), value); }

} // namespace

ForeRearPanel::ForeRearPanel(int foot, QWidget *parent)
    : QGroupBox(foot == 1 ? QStringLiteral("Pied gauche") : QStringLiteral("Pied droit"), parent)
    , m_foot(foot)
{
    setObjectName(foot == 1 ? QStringLiteral("P_G") : QStringLiteral("P_D"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Avant"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Arrière"), this), 0, 2);
    m_surfaceCaption = new QLabel(this);
    grid->addWidget(m_surfaceCaption, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Poussée (%)"), this), 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("Répartition (%)"), this), 3, 0);
    // One row per quantity, front then rear. The table holds the addresses of the members because
    // the loop below both creates each label and stores it in its member.
    QLabel **cells[3][2] = {{&topSurface, &bottomSurface}, {&topThrust, &bottomThrust}, {&topShare, &bottomShare}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 2; ++column)
            grid->addWidget(*cells[row][column] = valueLabel(this), row + 1, column + 1);
    auto *totals = new QFormLayout;
    m_totalCaption = new QLabel(this);
    totals->addRow(m_totalCaption, surface = valueLabel(this));
    totals->addRow(QStringLiteral("Poussée totale (%)"), thrust = valueLabel(this));
    m_weightCaption = new QLabel(this);
    totals->addRow(m_weightCaption, weight = valueLabel(this));
    grid->addLayout(totals, 4, 0, 1, 3);
    // Gives the captions a first text with unit system 0; the three caption labels must exist by
    // now.
    setUnits(Units::forSystem(0));
}

void ForeRearPanel::setUnits(const Units &units)
{
    m_surfaceCaption->setText(Units::captioned(QStringLiteral("Surface"), units.area));
    m_totalCaption->setText(Units::captioned(QStringLiteral("Surface totale"), units.area));
    m_weightCaption->setText(Units::captioned(QStringLiteral("Poids"), units.weight));
}

void ForeRearPanel::clear()
{
    for (QLabel *label : {topSurface, topThrust, topShare, bottomSurface, bottomThrust, bottomShare, surface, thrust, weight})
        label->clear();
}

void ForeRearPanel::showSplit(int key, int image, double fraction, double examinationWeight)
{
    // Emptied first, so that a split the engine refuses leaves blank cells rather than the
    // previous image's values.
    clear();
    TLoadShare top{}, bottom{};
    if (KVResultRepart(key, int16_t(image), uint8_t(m_foot), float(fraction), &top, &bottom) != 1)
        return;
    const QString surfaceFormat = engineText(KVGetSurfFormat);
    topSurface->setText(formatValue(surfaceFormat, top.surface));
    topThrust->setText(percent(top.shareOfTotal));
    topShare->setText(percent(top.shareOfFoot));
    bottomSurface->setText(formatValue(surfaceFormat, bottom.surface));
    bottomThrust->setText(percent(bottom.shareOfTotal));
    bottomShare->setText(percent(bottom.shareOfFoot));
    // Both parts are percentages of the total load, so their sum is what this foot carries. With
    // 20 in front and 30 behind, the thrust is 50, and an examination weight of 70 gives 70 * 50 *
    // 0.01 = 35.
    const double total = double(top.shareOfTotal) + bottom.shareOfTotal;
    surface->setText(formatValue(surfaceFormat, double(top.surface) + bottom.surface));
    thrust->setText(percent(total));
    weight->setText(percent(examinationWeight * total * 0.01));
}

} // namespace shell

#include "app/shell/analysis/LateralWindow.h"

#include "app/shell/analysis/ToolButtons.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "app/shell/main/MainPage.h"
#include "app/shell/main/SlotDisplay.h"
#include "app/shell/settings/ScreenColours.h"
#include "app/views/ChartPanel.h"
#include "app/views/EngineView.h"
#include "engine/include/karvel.h"

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace shell {

FootSides footSides(int acquisition, int foot, int imageCount, int rows)
{
    FootSides sides;
    const auto values = [](const TSideValues &v) { return SideValues{v.surface, v.maxPressure, v.meanPressure}; };
    for (int image = 1; image <= imageCount + 1; ++image) {
        TSideValues lateral{}, medial{};
        KVResultMedial(acquisition, int16_t(image), uint8_t(foot), 1, rows, &lateral, &medial);
        sides.lateral << values(lateral);
        sides.medial << values(medial);
    }
    return sides;
}

TfmAnaLateral::TfmAnaLateral(PageContext &context, int measure1, int measure2, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_measures{measure1, measure2}
{
    setObjectName(QStringLiteral("fmAnaLateral"));
    setWindowTitle(QStringLiteral("Analyse médio-latérale"));
    TMesures &mesures = m_context.display.mesures();
    for (int n = 1; n <= TMesures::kSlots; ++n)
        m_modes[size_t(n - 1)] = mesures.slot(n).mode;
    KVConfig(KV_OPT_GAIT_LINE, 1);
    KVConfig(KV_OPT_GAIT_PHASES, 0);

    auto *layout = new QVBoxLayout(this);
    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QList<TaggedAction> modes = displayModes("B_Lat_Normal", "B_Lat_Iso", "B_Lat_Trace", "B_Lat_Impulse", "B_Lat_Time");
    modes << TaggedAction{KV_DRAW_LATERAL_MEDIAL, "B_Lat_LatMed", QStringLiteral("Latérale / Médiale")};
    for (QAction *a : addExclusive(bar, modes, [this](int mode) { setDisplayMode(mode); }))
        a->setChecked(a->data().toInt() == KV_DRAW_LATERAL_MEDIAL);
    layout->addWidget(bar);

    auto *choice = new QGroupBox(this);
    choice->setObjectName(QStringLiteral("rgGraphDyn"));
    auto *choices = new QHBoxLayout(choice);
    rgGraphDyn = new QButtonGroup(this);
    const char *quantities[] = {"Forces", "Surfaces", "P. moyennes", "P. maximales"};
    for (int q = 0; q < 4; ++q) {
        auto *b = new QRadioButton(QString::fromUtf8(quantities[q]), choice);
        rgGraphDyn->addButton(b, q);
        choices->addWidget(b);
    }
    rgGraphDyn->button(0)->setChecked(true);
    connect(rgGraphDyn, &QButtonGroup::idClicked, this, [this](int id) { setQuantity(SideQuantity(id)); });
    layout->addWidget(choice);

    auto *grid = new QGridLayout;
    int largestCount = 0;
    const int rows = m_context.data.plateGrid(KVGetPlateMeasure()).height();
    for (int m = 1; m <= 2; ++m) {
        const int first = m_measures[size_t(m - 1)];
        const MeasureSlot *s = first > 0 ? &mesures.slot(first) : nullptr;
        for (int foot = 1; foot <= 2; ++foot) {
            auto *box = new QGroupBox(this);
            box->setObjectName(QStringLiteral("P_Mes%1_%2").arg(foot == 1 ? QStringLiteral("Left") : QStringLiteral("Right")).arg(m));
            auto *v = new QVBoxLayout(box);
            if (s && s->occupied()) {
                box->setTitle(InterfaceLanguage::text(QStringLiteral("Mesure ")) + QStringLiteral("%1 : ").arg(m) + s->name + QStringLiteral(" - ")
                              + s->time);
                QPalette p = box->palette();
                p.setColor(QPalette::WindowText, slotColour(first, false));
                box->setPalette(p);
            }
            auto *d = new views::EngineView(box);
            d->setMinimumSize(200, 200);
            d->drawer = [this, m, foot](views::EngineView *view) {
                view->targetWhole();
                const int n = slotOf(m, foot);
                if (n == 0)
                    return;
                MeasureSlot shown = m_context.display.mesures().slot(n);
                shown.image = std::min(m_image, shown.count + 1);
                shown.footRole = foot;
                m_context.display.painter().paint(shown, 0.5, false);
            };
            v->addWidget(d, 1);
            auto *row = new QHBoxLayout;
            row->addWidget(new QLabel(QStringLiteral("Indice L/M"), box));
            auto *index = new QLineEdit(box);
            index->setObjectName(QStringLiteral("e%1%2").arg(foot == 1 ? QLatin1Char('L') : QLatin1Char('R')).arg(m));
            index->setReadOnly(true);
            index->setMaximumWidth(80);
            row->addWidget(index);
            row->addStretch();
            v->addLayout(row);
            m_panels[size_t(m - 1)][size_t(foot - 1)] = box;
            m_drawings[size_t(m - 1)][size_t(foot - 1)] = d;
            m_index[size_t(m - 1)][size_t(foot - 1)] = index;
            grid->addWidget(box, foot - 1, m - 1);
            box->setVisible(s && s->occupied());
            if (s && s->occupied()) {
                const MeasureSlot &footSlot = mesures.slot(slotOf(m, foot));
                m_sides[size_t(m - 1)][size_t(foot - 1)] = footSides(footSlot.key, foot, footSlot.count, rows);
                largestCount = std::max(largestCount, footSlot.count);
            }
        }
    }
    for (int foot = 1; foot <= 2; ++foot) {
        auto *chart = new views::ChartPanel(this);
        chart->setObjectName(foot == 1 ? QStringLiteral("chLeft") : QStringLiteral("chRight"));
        chart->setTitle(InterfaceLanguage::text(foot == 1 ? QStringLiteral("Pied gauche") : QStringLiteral("Pied droit")));
        chart->chart()->legend()->hide();
        chart->setMinimumSize(320, 200);
        chart->viewport()->installEventFilter(this);
        grid->addWidget(chart, foot - 1, 2);
        (foot == 1 ? chLeft : chRight) = chart;
    }
    grid->setColumnStretch(2, 2);
    layout->addLayout(grid, 1);
    FinishClosableWindow(this, layout);
    setDisplayMode(KV_DRAW_LATERAL_MEDIAL);
    m_image = largestCount + 1;
    drawCharts();
    showImage(m_image);
}

TfmAnaLateral::~TfmAnaLateral()
{
    TMesures &mesures = m_context.display.mesures();
    for (int n = 1; n <= TMesures::kSlots; ++n)
        mesures.slot(n).mode = m_modes[size_t(n - 1)];
    const DrawSwitches &sw = m_context.display.switches();
    KVConfig(KV_OPT_GAIT_LINE, sw.gaitLine);
    KVConfig(KV_OPT_GAIT_PHASES, sw.phase);
}

int TfmAnaLateral::slotOf(int measure, int foot) const
{
    const int first = m_measures[size_t(measure - 1)];
    if (first <= 0)
        return 0;
    const TMesures &mesures = m_context.display.mesures();
    if (!mesures.slot(first).occupied())
        return 0;
    // Each foot of a dynamic measure has its slot of the pair.
    return mesures.slot(first).type == QLatin1String("D") ? TMesures::pairFirst(first) + foot - 1 : first;
}

void TfmAnaLateral::setDisplayMode(int mode)
{
    TMesures &mesures = m_context.display.mesures();
    for (int n = 1; n <= TMesures::kSlots; ++n)
        mesures.slot(n).mode = mode;
    for (const auto &measure : m_drawings)
        for (views::EngineView *d : measure)
            d->redraw();
}

void TfmAnaLateral::setQuantity(SideQuantity quantity)
{
    m_quantity = quantity;
    rgGraphDyn->button(int(quantity))->setChecked(true);
    drawCharts();
    showIndices();
}

void TfmAnaLateral::drawCharts()
{
    const ShownUnits units{KVGetUnitPressure(), KVGetMesureSystem()};
    const QString titles[] = {InterfaceLanguage::text(QStringLiteral("Forces")) + QStringLiteral(" (N)"),
                              Units::captioned(InterfaceLanguage::text(QStringLiteral("Surfaces")), m_context.units.area),
                              Units::captioned(InterfaceLanguage::text(QStringLiteral("P. moyennes")), m_context.units.pressure),
                              Units::captioned(InterfaceLanguage::text(QStringLiteral("P. maximales")), m_context.units.pressure)};
    for (int foot = 1; foot <= 2; ++foot) {
        views::ChartPanel *chart = foot == 1 ? chLeft : chRight;
        chart->clear();
        chart->setAxes({InterfaceLanguage::text(QStringLiteral("Image")), {}, false}, {titles[int(m_quantity)], {}, false});
        for (int m = 1; m <= 2; ++m) {
            if (slotOf(m, foot) == 0)
                continue;
            const FootSides &s = m_sides[size_t(m - 1)][size_t(foot - 1)];
            chart->addLine(QStringLiteral("%1").arg(m), lateralMinusMedial(m_quantity, s.lateral, s.medial, units),
                           slotColour(m_measures[size_t(m - 1)], false), 2);
        }
    }
    showImage(m_image);
}

void TfmAnaLateral::showImage(int image)
{
    m_image = std::max(1, image);
    const int first = m_measures[0];
    const MeasureSlot *dynamic = slotOf(1, 1) > 0 && m_context.display.mesures().slot(first).type == QLatin1String("D")
        ? &m_context.display.mesures().slot(first)
        : nullptr;
    for (int foot = 1; foot <= 2; ++foot) {
        views::ChartPanel *chart = foot == 1 ? chLeft : chRight;
        chart->clearMarks();
        chart->addMark({views::ChartPanel::Mark::Vertical, double(m_image), 0, QString(), Qt::gray, Qt::SolidLine});
        chart->addMark({views::ChartPanel::Mark::Horizontal, 0, 0, QString(), Qt::black, Qt::SolidLine});
        int32_t t[4] = {};
        if (dynamic && KVGetTimeDyn(dynamic->key, uint8_t(foot), &t[0], &t[1], &t[2], &t[3]))
            for (int k = 0; k < 4; ++k)
                if (t[k] > 0)
                    chart->addMark({views::ChartPanel::Mark::Vertical, double(t[k]), 0, QStringLiteral("T%1").arg(k + 1), Qt::darkGreen, Qt::DashLine});
    }
    for (const auto &measure : m_drawings)
        for (views::EngineView *d : measure)
            d->redraw();
    showIndices();
}

void TfmAnaLateral::showIndices()
{
    const ShownUnits units{KVGetUnitPressure(), KVGetMesureSystem()};
    for (int m = 1; m <= 2; ++m)
        for (int foot = 1; foot <= 2; ++foot) {
            const FootSides &s = m_sides[size_t(m - 1)][size_t(foot - 1)];
            QLineEdit *field = m_index[size_t(m - 1)][size_t(foot - 1)];
            if (s.lateral.isEmpty()) {
                field->clear();
                continue;
            }
            // Past a measure's images its global image stands.
            const qsizetype i = std::min<qsizetype>(m_image, s.lateral.size()) - 1;
            field->setText(QString::asprintf("%.03f", lateralMedialIndex(m_quantity, s.lateral[i], s.medial[i], units)));
        }
}

bool TfmAnaLateral::eventFilter(QObject *watched, QEvent *event)
{
    for (views::ChartPanel *chart : {chLeft, chRight}) {
        if (!chart || watched != chart->viewport())
            continue;
        const auto *mouse = dynamic_cast<QMouseEvent *>(event);
        const bool choosing = (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove)
            && (mouse->buttons() & Qt::LeftButton);
        if (choosing) {
            showImage(int(std::lround(chart->valueAt(mouse->position().toPoint()).x())));
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace shell

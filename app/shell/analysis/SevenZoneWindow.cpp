/*
 * Shows the left and right foot of the current pair of slots under a draggable template of seven
 * zones, and charts what each zone carries over the images. A template is held in pixels;
 * computeZones() turns it into plate cells, asks the engine for the records of each zone and fills
 * both the stored curves, which print() reads, and the charts. Construction, a resize and the end
 * of a drag all lead there, and the foot's template has to be set before. The chosen image is
 * shared: the drawers read it when they paint, and the charts carry it as a mark.
 */
#include "app/shell/analysis/SevenZoneWindow.h"

#include "app/shell/data/DataModule.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "app/shell/main/MainPage.h"
#include "app/shell/main/SlotDisplay.h"
#include "app/shell/analysis/ToolButtons.h"
#include "app/shell/print/PrintModule.h"
#include "app/shell/settings/ScreenColours.h"
#include "app/shell/print/ReportSources.h"
#include "app/views/ChartPanel.h"
#include "app/views/EngineView.h"
#include "engine/include/karvel.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPainter>
#include <QToolBar>
#include <QVBoxLayout>

namespace shell {

namespace {

// Tested on each axis separately and inclusively, so a handle takes a 9 x 9 pixel square, one
// pixel more on each side than the 7 x 7 square painted for it.
constexpr int kHandleReach = 4; // pixels around a handle that take it

} // namespace

TfrmAnalZone::TfrmAnalZone(PageContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmAnalZone"));
    setWindowTitle(QStringLiteral("Analyse 7 zones"));
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    B_Print = addPrint(bar, "B_Zone_Print", [this] { print(); });
    btExcel = addSpreadsheetExport(bar, QStringLiteral("Exporter les calculs dans Excel"));
    layout->addWidget(bar);

    m_body = new QWidget(this);
    auto *grid = new QGridLayout(m_body);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int foot = 1; foot <= 2; ++foot) {
        auto *box = new QGroupBox(foot == 1 ? QStringLiteral("Pied gauche") : QStringLiteral("Pied droit"), m_body);
        auto *v = new QVBoxLayout(box);
        auto *d = new views::EngineView(box);
        d->setObjectName(foot == 1 ? QStringLiteral("PBLeft") : QStringLiteral("PBRight"));
        d->setMinimumSize(260, 260);
        // Without tracking, moves would arrive only with a button down, and the cursor could not
        // change over a handle.
        d->setMouseTracking(true);
        // Runs at each paint and looks the slot up again, so it follows the current measure. The
        // slot is copied, so that choosing an image here leaves the shared slot as it is. The left
        // foot is the first slot of the pair, the right foot the second.
        d->drawer = [this, foot](views::EngineView *v) {
            TMesures &m = m_context.display.mesures();
            MeasureSlot s = m.slot(TMesures::pairFirst(m.current()) + foot - 1);
            v->targetWhole();
            if (!s.occupied())
                return;
            s.image = m_image;
            m_context.display.painter().paint(s, 0.5, false);
        };
        d->installEventFilter(this);
        m_overlays[size_t(foot - 1)] = new views::Overlay(d, [this, foot](QWidget *on) { paintTemplate(foot, on); });
        v->addWidget(d, 1);
        (foot == 1 ? PBLeft : PBRight) = d;
        grid->addWidget(box, 0, foot == 1 ? 0 : 3, 2, 1);
    }
    left.build(m_body, {"chForceLeft", "chSurfLeft", "chPmoyLeft", "chPmaxLeft"}, m_context.units);
    right.build(m_body, {"chForceRight", "chSurfRight", "chPmoyRight", "chPMaxRight"}, m_context.units);
    left.addTo(grid, 0, 1);
    right.addTo(grid, 2, 1);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 2);
    grid->setColumnStretch(3, 2);
    layout->addWidget(m_body, 1);
    // The image under the mouse in the left force chart, while the button is down.
    left.charts[ZoneForce]->viewport()->installEventFilter(this);
    FinishClosableWindow(this, layout);

    const MeasureSlot &s = m_context.display.current();
    // Taken before the loop, because computeZones() passes this one value on with each record of
    // both feet.
    m_largestForce = largestImageForce(s, engineUnits());
    for (int foot = 1; foot <= 2; ++foot) {
        resetTemplate(foot);
        computeZones(foot);
    }
    showImage(1);
    // The templates made above fit provisional sizes. When the layout resizes the drawings, the
    // Resize case of eventFilter() makes the templates and curves again.
    setWindowState(Qt::WindowMaximized);
}

// 0 stands for a widget that is neither drawing. PBLeft and PBRight are null until the constructor
// assigns them, so an event arriving earlier also gives 0 and is passed on.
int TfrmAnalZone::footOf(QObject *watched) const { return watched == PBLeft ? 1 : watched == PBRight ? 2 : 0; }

// Drops whatever the user has dragged and starts from the default template for the drawing's
// present size. The curves still belong to the old template until computeZones() is called.
void TfrmAnalZone::resetTemplate(int foot) { m_templates[size_t(foot - 1)] = zoneTemplate(foot, drawing(foot)->size()); }

// Asks the engine again for the seven zones of one foot and rebuilds its charts. Curves and charts
// are emptied before the slot is tested, so a foot without a measure, or with a negative image
// delay, ends up blank and does not keep the curves of an earlier one.
void TfrmAnalZone::computeZones(int foot)
{
    TMesures &m = m_context.display.mesures();
    const MeasureSlot &s = m.slot(TMesures::pairFirst(m.current()) + foot - 1);
    ZoneChartSet &set = foot == 1 ? left : right;
    auto &curves = m_curves[size_t(foot - 1)];
    curves = {};
    set.clear();
    if (!s.occupied() || KVGetDelaiImage(s.key) < 0)
        return;
    const ShownUnits units = engineUnits();
    const auto rectangles = zoneRectangles(m_templates[size_t(foot - 1)], drawing(foot)->size(), m_context.data.plateGrid(KVGetPlateMeasure()));
    // One record more than there are images: 40 images give room for 41 records. The last one
    // returned is flagged as such to addZoneRecord().
    const int capacity = s.count + 1;
    std::vector<TResultValues> records(static_cast<size_t>(capacity));
    for (int k = 0; k < 7; ++k) {
        const CellRect &r = rectangles[size_t(k)];
        // The limit keeps the loop below inside the buffer whatever count the engine returns; a
        // result of zero or less adds no record.
        const int n = std::min(capacity, int(KVResultZone(s.key, foot, r.firstRow(), r.firstColumn(), r.rowCount(), r.columnCount(),
                                                          records.data(), capacity)));
        // Rectangles come in template order, while curves are stored under the number the zone
        // carries on that foot, which is how curves() and print() look them up.
        const int zone = zoneNumber(foot, k);
        ZoneCurves &c = curves[size_t(zone - 1)];
        for (int i = 0; i < n; ++i)
            addZoneRecord(c, i + 1, i == n - 1, records[size_t(i)].surface, records[size_t(i)].meanPressure, records[size_t(i)].maxPressure,
                          m_largestForce, units);
    }
    // In the order of the rectangles, each in the colour of the number it carries on that foot.
    for (int k = 0; k < 7; ++k) {
        const int zone = zoneNumber(foot, k);
        set.addZone(InterfaceLanguage::text(QStringLiteral("Zone")) + QString::number(zone), zoneColour(zone), curves[size_t(zone - 1)]);
    }
    // Done here as well as in showImage(), so that rebuilt charts show the image already chosen.
    set.markImage(m_image);
}

void TfrmAnalZone::showImage(int image)
{
    // With 40 images, 57 becomes 40 and 0 becomes 1. The inner max keeps the upper bound at 1 for
    // an empty slot, since clamp needs bounds in order.
    m_image = std::clamp(image, 1, std::max(1, m_context.display.current().count));
    left.markImage(m_image);
    right.markImage(m_image);
    PBLeft->redraw();
    PBRight->redraw();
}

// Moves the handle, aligns it with the plate's cells, and only then computes, so that the zones
// asked of the engine match the lines drawn. The mouse path calls it once, on release, with the
// place the handle already has: there the snapping and the computing are what count.
void TfrmAnalZone::dragHandle(int foot, int handle, QPoint to)
{
    ZoneTemplate &t = m_templates[size_t(foot - 1)];
    moveHandle(t, handle, to);
    snapHandle(t, handle, drawing(foot)->size(), m_context.data.plateGrid(KVGetPlateMeasure()));
    computeZones(foot);
    m_overlays[size_t(foot - 1)]->update();
}

void TfrmAnalZone::paintTemplate(int foot, QWidget *on)
{
    const ZoneTemplate &t = m_templates[size_t(foot - 1)];
    const auto &h = t.handles;
    QPainter p(on);
    p.setPen(QPen(Qt::white, 1));
    p.drawRect(QRect(QPoint(t.xL, t.yT), QPoint(t.xR, t.yB)));
    p.drawLine(t.xL, t.y1, t.xR, t.y1);
    p.drawLine(t.xL, t.y2, t.xR, t.y2);
    p.setPen(QPen(Qt::white, 2));
    // Handles 0 to 3 form one broken line, carried on vertically to the top and bottom of the
    // template. Handle 4 only ends a separate vertical line coming down from the top.
    p.drawPolyline(QList<QPoint>{QPoint(h[0].x(), t.yT), h[0], h[1], h[2], h[3], QPoint(h[3].x(), t.yB)});
    p.drawLine(QPoint(h[4].x(), t.yT), h[4]);
    for (const QPoint &handle : h)
        p.fillRect(QRect(handle - QPoint(3, 3), QSize(7, 7)), Qt::white);
    QFont f = p.font();
    f.setPixelSize(18);
    f.setBold(true);
    p.setFont(f);
    const QSize size = drawing(foot)->size();
    const QSize grid = m_context.data.plateGrid(KVGetPlateMeasure());
    const auto rectangles = zoneRectangles(t, size, grid);
    // Pixels per plate cell. A drawing 260 pixels wide over 52 columns gives 5, so a zone starting
    // at column 10 has its label area start at x = 50. The numbers are thus centred on the cells
    // that are computed, not on the drawn lines.
    const double sx = double(size.width()) / grid.width(), sy = double(size.height()) / grid.height();
    // Zone 6 is labelled only when it has room.
    const bool sixFits = foot == 2 ? h[0].x() + 2 < h[4].x() : h[0].x() < h[4].x() - 15;
    for (int k = 0; k < 7; ++k) {
        const int zone = zoneNumber(foot, k);
        // With handle 0 at x = 100, the number is drawn on the right foot once handle 4 is at 103
        // or beyond, on the left foot only from 116.
        if (zone == 6 && !sixFits)
            continue;
        const CellRect &r = rectangles[size_t(k)];
        const QRectF area(r.left * sx, r.top * sy, r.columnCount() * sx, r.rowCount() * sy);
        p.setPen(zoneColour(zone));
        p.drawText(area, Qt::AlignCenter, QString::number(zone));
    }
}

// Serves two kinds of widget: the left force chart, where the mouse chooses an image, and the two
// drawings, where it drags handles. Returning true keeps an event from the widget; what is not
// used here goes on to it.
bool TfrmAnalZone::eventFilter(QObject *watched, QEvent *event)
{
    if (left.charts[ZoneForce] && watched == left.charts[ZoneForce]->viewport()) {
        const auto *mouse = dynamic_cast<QMouseEvent *>(event);
        // The cast gives null for events other than mouse events, so each use of the pointer has
        // to stay behind a test of the event type.
        const bool choosing = event->type() == QEvent::MouseButtonPress
            || (event->type() == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton));
        if (choosing && (mouse->buttons() & Qt::LeftButton)) {
            // The nearest image is taken: 12.4 gives 12 and 12.6 gives 13. A press outside the
            // curve's range is brought back by showImage().
            showImage(int(std::lround(left.charts[ZoneForce]->valueAt(mouse->position().toPoint()).x())));
            return true;
        }
        // The chart never saw the press, so it is not given the release either.
        if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
            return true;
        return QDialog::eventFilter(watched, event);
    }
    const int foot = footOf(watched);
    if (foot == 0)
        return QDialog::eventFilter(watched, event);
    views::EngineView *d = drawing(foot);
    ZoneTemplate &t = m_templates[size_t(foot - 1)];
    // Where handles overlap, the lowest index wins; -1 means that none is within reach.
    const auto handleAt = [&t](QPoint at) {
        for (int k = 0; k < 5; ++k)
            if (std::abs(t.handles[size_t(k)].x() - at.x()) <= kHandleReach && std::abs(t.handles[size_t(k)].y() - at.y()) <= kHandleReach)
                return k;
        return -1;
    };
    switch (event->type()) {
    // The template is in pixels and would no longer fit, so it starts again from the default and
    // dragged handles are lost. The event then goes on to the drawing.
    case QEvent::Resize:
        m_overlays[size_t(foot - 1)]->setGeometry(d->rect());
        resetTemplate(foot);
        computeZones(foot);
        break;
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_dragHandle = handleAt(mouse->position().toPoint());
            // A foot of 0 means that no drag is under way; the move and release cases rely on it
            // before they use the handle index.
            m_dragFoot = m_dragHandle >= 0 ? foot : 0;
            return m_dragHandle >= 0;
        }
        break;
    }
    case QEvent::MouseMove: {
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        if (m_dragFoot == foot) {
            // Only the template is moved and repainted here. Snapping and the engine's computing
            // wait for the release, so the charts keep their old curves during the drag.
            moveHandle(t, m_dragHandle, at);
            m_overlays[size_t(foot - 1)]->update();
            return true;
        }
        d->setCursor(handleAt(at) >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        break;
    }
    case QEvent::MouseButtonRelease:
        if (m_dragFoot == foot) {
            // Where the release lies outside the handle's bounds it keeps its last valid place.
            dragHandle(foot, m_dragHandle, t.handles[size_t(m_dragHandle)]);
            // Cleared only now, because the call above still needs the handle index.
            m_dragFoot = 0;
            m_dragHandle = -1;
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmAnalZone::print()
{
    // Duration and image count for the contact times of both feet come from the current slot.
    const MeasureSlot &s = m_context.display.current();
    reports::Table table{{QString(), InterfaceLanguage::text(QStringLiteral("Force (N)")),
                          Units::captioned(InterfaceLanguage::text(QStringLiteral("Surface")), m_context.units.area),
                          Units::captioned(InterfaceLanguage::text(QStringLiteral("P.Moy.")), m_context.units.pressure),
                          Units::captioned(InterfaceLanguage::text(QStringLiteral("P.Max.")), m_context.units.pressure),
                          InterfaceLanguage::text(QStringLiteral("Durée (ms)"))},
                         {},
                         {1.6, 1, 1, 1, 1, 1}};
    // Fourteen rows are always made, left foot first, even for a foot whose curves are empty.
    for (int foot = 1; foot <= 2; ++foot) {
        const QString name = InterfaceLanguage::text(foot == 1 ? QStringLiteral("Pied gauche") : QStringLiteral("Pied droit"));
        for (int zone = 1; zone <= 7; ++zone) {
            const ZoneCurves &c = curves(foot, zone);
            table.rows << QStringList{name + QStringLiteral(" - ") + InterfaceLanguage::text(QStringLiteral("Zone")) + QString::number(zone),
                                      QString::asprintf("%5.2f", c.global[ZoneForce]).trimmed(),
                                      QString::asprintf("%5.2f", c.global[ZoneSurface]).trimmed(),
                                      QString::asprintf("%5.2f", c.global[ZoneMean]).trimmed(),
                                      QString::asprintf("%5.2f", c.global[ZoneMax]).trimmed(),
                                      QString::number(contactTimeMs(c, s.duration, s.count))};
        }
    }
    // The picture is the body as it stands on screen, with the present templates and chosen image
    // but without the tool bar.
    TF_Print &p = m_context.print;
    p.run(p.measureReports().analysis(QStringLiteral("Analyse par zones"), {m_body->grab().toImage()}, {table}), s.name, this);
}

} // namespace shell

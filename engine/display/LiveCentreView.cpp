/*
 * Follows the centre of pressure on the plate live, as a trace that can be watched against a box
 * of limits drawn with the mouse. TfmLive::begin() runs the acquisition loop and hands each
 * finished reading to paintPoint(), which turns plate cells into pixels, tests them against the
 * box, shows and sounds the warning, and plots the point. LiveTraceArea keeps the trace in an
 * image of its own, so repainting the widget does not need the earlier points. Dragging a box and
 * the pause button act on the same shared paused flag.
 */
#include "engine/display/LiveCentreView.h"

#include "engine/data/Plate.h"
#include "engine/display/Palette.h"
#include "engine/frame/Engine.h"
#include "engine/frame/Translation.h"
#include "engine/frame/UserPrompt.h"
#include "engine/hardware/AcquisitionWindows.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRubberBand>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace karvel {

namespace {

// The rectangle between two corners, both inside it, whichever way it was drawn.
QRect between(QPoint a, QPoint b)
{
    // QRect's two-corner constructor counts both corners: (30, 40) and (10, 5) give x from 10 to
    // 30, a width of 21.
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())), QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

QCheckBox *engineCheck(QWidget *parent, const char *french, const char *name)
{
    auto *box = new QCheckBox(parent);
    setEngineText(box, french);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

LiveTraceArea::LiveTraceArea(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("panTrace"));
    setCursor(Qt::CrossCursor);
    setMinimumSize(200, 200);
}

void LiveTraceArea::clear()
{
    // At least one pixel each way, because a QPainter cannot draw on the null image that an empty
    // size would give.
    m_image = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    m_image.fill(karvel::palette().colour(kBackground));
    // The next point starts a new line instead of being joined to one from the wiped trace. The
    // limits outlive the wipe and are drawn again.
    m_first = true;
    if (m_hasLimits)
        drawLimits();
    update();
}

void LiveTraceArea::drawLimits()
{
    // The box goes into the trace image, not onto the widget, so it stays there until clear()
    // repaints the image. Callers ask for the update themselves.
    QPainter painter(&m_image);
    painter.setPen(QPen(karvel::palette().colour(kTexts), 1));
    painter.drawRect(m_limits);
}

void LiveTraceArea::plot(QPoint point, const QColor &colour, bool joined)
{
    // The first point after a clear serves as its own predecessor, so a joined line has no length.
    if (m_first) {
        m_pen = point;
        m_first = false;
    }
    QPainter painter(&m_image);
    painter.setPen(colour);
    painter.drawPoint(point);
    if (joined)
        painter.drawLine(m_pen, point);
    update(QRect(m_pen, point).normalized().adjusted(-2, -2, 2, 2));
    // Kept even when the points are not joined, so that switching the lines on again continues
    // from the latest point and not from an old one.
    m_pen = point;
}

// Leaves m_pen and m_first as they are: the feet's points can be drawn between two points of the
// main trace without bending its line.
void LiveTraceArea::plotAlone(QPoint point, const QColor &colour)
{
    QPainter painter(&m_image);
    painter.setPen(colour);
    painter.drawPoint(point);
    update(QRect(point, QSize(1, 1)).adjusted(-1, -1, 1, 1));
}

// The box shares its pixels with the trace, so removing it wipes the trace as well.
void LiveTraceArea::dropLimits()
{
    m_hasLimits = false;
    m_limits = {};
    clear();
}

void LiveTraceArea::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), m_image, event->rect());
    if (m_image.size() != size())
        painter.fillRect(rect().adjusted(m_image.width(), 0, 0, 0), karvel::palette().colour(kBackground));
}

void LiveTraceArea::resizeEvent(QResizeEvent *)
{
    // The points already drawn were placed for the old size, so a resize starts the trace afresh.
    clear();
}

// A limits box is drawn only when there is none: "RAZ limites" removes the old one first.
void LiveTraceArea::mousePressEvent(QMouseEvent *event)
{
    if (m_hasLimits || m_band)
        return;
    m_press = event->position().toPoint();
    m_band = new QRubberBand(QRubberBand::Rectangle, this);
    m_band->setGeometry(QRect(m_press, QSize()));
    m_band->show();
    // Acquisition is paused while the box is being drawn; the release lets it go on.
    acquisitionFlags().paused = true;
}

void LiveTraceArea::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_band)
        return;
    // The mouse can leave the widget during a drag, so the corner is held to its pixels, 0 to
    // width - 1 and 0 to height - 1.
    const QPoint at(std::clamp(int(event->position().x()), 0, width() - 1),
                    std::clamp(int(event->position().y()), 0, height() - 1));
    m_band->setGeometry(between(m_press, at));
}

void LiveTraceArea::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_band)
        return;
    const QPoint at(std::clamp(int(event->position().x()), 0, width() - 1),
                    std::clamp(int(event->position().y()), 0, height() - 1));
    // Drawn in any direction, the box is the rectangle between the two corners.
    m_limits = between(m_press, at);
    m_hasLimits = true;
    delete m_band;
    // A null band marks that no box is being drawn, which the three mouse handlers test.
    m_band = nullptr;
    drawLimits();
    update();
    acquisitionFlags().paused = false;
}

TfmLive::TfmLive(Plate &plate, QWidget *parent) : LiveWindow("Centres de gravité", "fmLive", parent), m_plate(plate)
{
    // The window takes the drawing's background, its panel the engine's.
    QPalette p = palette();
    p.setColor(QPalette::Window, karvel::palette().colour(kBackground));
    setPalette(p);
    auto *panel = new QWidget(this);
    engineBackground(panel);
    auto *controls = new QVBoxLayout(panel);
    m_start = button(panel, "&Commencer", "btStart");
    auto *pause = button(panel, "&Pause", "btPause");
    auto *reset = button(panel, "&RAZ", "btRaz");
    auto *resetLimits = button(panel, "RAZ &limites", "btRazLimites");
    m_lines = engineCheck(panel, "Lignes", "cbLignes");
    m_lines->setChecked(true);
    m_feet = engineCheck(panel, "CG gauche/droite", "cbPieds");
    m_sound = engineCheck(panel, "Alarme sonore", "cbSon");
    for (QWidget *w : std::initializer_list<QWidget *>{m_start, pause, reset, resetLimits, m_lines, m_feet, m_sound})
        controls->addWidget(w);

    // A small square with a warning on each of its sides.
    auto *warnings = new QGridLayout;
    // The order up, right, down, left is shared by these arrays, by sides in warning() and by the
    // side numbers in paintPoint(); they have to change together.
    const char *names[4] = {"WarnU", "WarnR", "WarnD", "WarnL"};
    const QString arrows[4] = {QStringLiteral("▲"), QStringLiteral("▶"), QStringLiteral("▼"), QStringLiteral("◀")};
    // Each point is a column and a row of the 3 x 3 grid, while addWidget() takes the row first,
    // hence y before x below.
    const QPoint cells[4] = {{1, 0}, {2, 1}, {1, 2}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        m_warnings[i] = new QLabel(arrows[i], panel);
        m_warnings[i]->setObjectName(QLatin1String(names[i]));
        m_warnings[i]->setStyleSheet(QStringLiteral("color: red; font-size: 18px;"));
        m_warnings[i]->setAlignment(Qt::AlignCenter);
        m_warnings[i]->setFixedSize(24, 24);
        m_warnings[i]->setVisible(false);
        warnings->addWidget(m_warnings[i], cells[i].y(), cells[i].x());
    }
    auto *frame = new QLabel(panel);
    frame->setFixedSize(24, 24);
    frame->setFrameStyle(QFrame::Box);
    warnings->addWidget(frame, 1, 1);
    // The hidden warnings keep their room.
    for (int i = 0; i < 3; ++i) {
        warnings->setRowMinimumHeight(i, 24);
        warnings->setColumnMinimumWidth(i, 24);
    }
    controls->addLayout(warnings);
    controls->addStretch();
    auto *quit = button(panel, "&Quitter", "btQuitter");
    quit->setDefault(true);
    controls->addWidget(quit);

    m_area = new LiveTraceArea(this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    layout->addWidget(m_area, 1);

    m_soundAnt = new AlarmSound(AlarmSound::AnteroPosterior, this);
    m_soundLat = new AlarmSound(AlarmSound::Lateral, this);

    connect(m_start, &QPushButton::clicked, this, &TfmLive::begin);
    connect(pause, &QPushButton::clicked, this, [] { acquisitionFlags().paused = !acquisitionFlags().paused; });
    connect(reset, &QPushButton::clicked, m_area, &LiveTraceArea::clear);
    connect(resetLimits, &QPushButton::clicked, m_area, &LiveTraceArea::dropLimits);
    connect(quit, &QPushButton::clicked, this, &TfmLive::reject);
}

// isHidden() tells whether the label itself was hidden, so the answer also holds while the window
// is not on screen. paintPoint() shows at most one warning; 0 means there is none.
char TfmLive::warning() const
{
    const char sides[4] = {'U', 'R', 'D', 'L'};
    for (int i = 0; i < 4; ++i)
        if (!m_warnings[i]->isHidden())
            return sides[i];
    return 0;
}

// Without a valid centre it returns before touching anything, so the trace and the warnings stay
// as the last valid reading left them.
void TfmLive::paintPoint(const LiveCentres &centres)
{
    const int columns = m_plate.columns;
    const int rows = m_plate.rows;
    if (columns == 0 || rows == 0 || !centres.whole.valid)
        return;
    // A cell's centre, the area stretched over the plate's cells; halves round to even.
    const double e = double(m_area->width()) / columns;
    const double g = double(m_area->height()) / rows;
    // With an area 640 pixels wide and 64 columns, e is 10 and an x of 12.3 lands on 123 + 5 =
    // 128. Width and height are scaled separately.
    const auto map = [&](const ResultPoint &p) {
        return QPoint(int(std::nearbyint(p.x * e + e / 2)), int(std::nearbyint(p.y * g + g / 2)));
    };
    const QPoint point = map(centres.whole);
    QColor colour = karvel::palette().colour(kGaitLine);
    for (QLabel *warning : m_warnings)
        warning->setVisible(false);
    if (m_area->hasLimits()) {
        const QRect box = m_area->limits();
        // The first side crossed: 0 above, 1 right, 2 below, 3 left.
        int side = -1;
        // Left and right are tested before above and below, so a point beyond a corner counts as a
        // lateral crossing. In a box from (100, 50) to (200, 150), the point (90, 40) gives side
        // 3. A point on the edge is inside.
        if (point.x() < box.left())
            side = 3;
        else if (point.x() > box.right())
            side = 1;
        else if (point.y() < box.top())
            side = 0;
        else if (point.y() > box.bottom())
            side = 2;
        if (side >= 0) {
            m_warnings[side]->setVisible(true);
            // Even sides, above and below, play the antero-posterior sound; odd ones, right and
            // left, the lateral sound.
            if (m_sound->isChecked())
                (side % 2 == 0 ? m_soundAnt : m_soundLat)->play();
            colour = QColor(255, 0, 0);
        }
    }
    // The feet take the colour chosen for the whole centre, red when it is outside; they are not
    // tested against the limits themselves.
    m_area->plot(point, colour, m_lines->isChecked());
    if (m_feet->isChecked())
        for (const ResultPoint &foot : centres.feet)
            if (foot.valid)
                m_area->plotAlone(map(foot), colour);
}

void TfmLive::begin()
{
    userPrompt().warn(kt("Positionnez le patient en appui bi-podal !"));
    m_area->clear();
    // A disabled button sends no clicks, so begin() cannot be entered a second time from it during
    // the run.
    m_start->setEnabled(false);
    LiveRun run(m_plate, 0);
    if (!run.started())
        return;
    LiveCentres centres;
    const int scans = engine().settings.staticScans;
    // This first reading is not plotted; a plate fault here ends the run before the loop.
    if (run.read(scans, centres) == Outcome::PlateFault)
        return;
    while (run.carryOn(m_stop)) {
        const Outcome outcome = run.read(scans, centres);
        if (outcome == Outcome::PlateFault)
            break;
        // Only a finished reading is plotted, and none while a box is being drawn. Other outcomes
        // short of a plate fault just go round the loop again.
        if (outcome == Outcome::Done && !m_area->drawingLimits())
            paintPoint(centres);
    }
}

} // namespace karvel

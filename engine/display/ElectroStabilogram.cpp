/*
 * Shows live sway as two scrolling curves, one per axis, with limits that can be dragged and that
 * set off a colour and a sound. begin takes a first reading as reference, then loops until
 * stopped: each reading's distance from the reference is pushed into both charts, and checkAlarm
 * tests it and asks for the repaint. The loop runs inside the start button's handler, and the
 * other buttons act on it through shared state: the paused flag and the reference position.
 */
#include "engine/display/ElectroStabilogram.h"

#include "engine/data/Plate.h"
#include "engine/display/Palette.h"
#include "engine/frame/Engine.h"
#include "engine/frame/Translation.h"
#include "engine/frame/UserPrompt.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace karvel {

namespace {

constexpr int kLeftMargin = 56;
constexpr int kTitleHeight = 26;
constexpr int kWallWidth = 8;

// "#,##0.0###": at least one decimal, at most four.
QString axisLabel(double value)
{
    // For example 0.5 becomes "0.5000" and is cut to "0.5", while 2 stops at "2.0".
    QString text = QString::number(value, 'f', 4);
    while (text.endsWith(u'0') && !text.endsWith(QLatin1String(".0")))
        text.chop(1);
    return text;
}

} // namespace

// At least two values are kept because the drawing divides by the count less one.
SwayChart::SwayChart(const char *title, int count, QWidget *parent)
    : QWidget(parent), values(size_t(std::max(2, count)), 0.f), m_title(title)
{
    setMinimumSize(300, 150);
}

void SwayChart::setScale(int centimetres)
{
    // The scale is the full height of the axis, half on each side of zero: 4 gives -2 to 2 with a
    // line each 0.5, and 3 gives -1.5 to 1.5 with a line each 0.1.
    m_max = centimetres / 2.0;
    m_step = centimetres > 3 ? 0.5 : 0.1;
    update();
}

void SwayChart::push(float value)
{
    // The oldest value moves to the end and is overwritten there, so the length never changes and
    // back() is the newest. Nothing is repainted here.
    std::rotate(values.begin(), values.begin() + 1, values.end());
    values.back() = value;
}

void SwayChart::clear() { std::fill(values.begin(), values.end(), 0.f); }

bool SwayChart::alarmed() const
{
    const float v = values.back();
    // Only the newest value counts, and a limit of 0 is switched off. `lower` is stored as a
    // positive distance: 1 means an alarm below -1.
    return (upper != 0.f && v > upper) || (lower != 0.f && v < -lower);
}

QRect SwayChart::plotArea() const
{
    return rect().adjusted(kLeftMargin + kWallWidth, kTitleHeight, -10, -10);
}

int SwayChart::yOf(double value) const
{
    const QRect plot = plotArea();
    // The top of the plot is m_max and the bottom -m_max. With m_max 2, top 26 and height 100, the
    // value 1 lies at 26 + 1/4 * 100 = 51; valueAt turns 51 back into 1.
    return int(std::lround(plot.top() + (m_max - value) / (2 * m_max) * plot.height()));
}

double SwayChart::valueAt(int y) const
{
    const QRect plot = plotArea();
    return m_max - double(y - plot.top()) / std::max(1, plot.height()) * 2 * m_max;
}

void SwayChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), karvel::palette().colour(kToolBackground));
    const QRect plot = plotArea();
    painter.fillRect(plot, back);
    painter.fillRect(QRect(plot.left() - kWallWidth, plot.top(), kWallWidth, plot.height()), QColor(255, 255, 128));

    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setBold(true);
    painter.setFont(titleFont);
    painter.setPen(Qt::blue);
    painter.drawText(QRect(0, 0, width(), kTitleHeight), Qt::AlignCenter, kt(m_title));

    painter.setFont(font());
    // The small margin keeps the top line when repeated steps of 0.1 add up to slightly more than
    // m_max.
    for (double v = -m_max; v <= m_max + 1e-9; v += m_step) {
        const int y = yOf(v);
        painter.setPen(QColor(192, 192, 192));
        painter.drawLine(plot.left(), y, plot.right(), y);
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, y - 8, kLeftMargin - 4, 16), Qt::AlignRight | Qt::AlignVCenter, axisLabel(v));
    }
    painter.save();
    painter.translate(10, plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRect(-20, -8, 40, 16), Qt::AlignCenter, QStringLiteral("cm"));
    painter.restore();

    // Values beyond the axis are not clamped, so the clip is what keeps the curve and the limit
    // lines off the labels and title.
    painter.setClipRect(plot);
    // Newest at the left edge: value i at (count - 1 - i) of the width.
    painter.setPen(QPen(QColor(0, 0, 128), 1.5));
    painter.setRenderHint(QPainter::Antialiasing);
    const int n = int(values.size());
    QPolygonF line;
    for (int i = 0; i < n; ++i)
        line << QPointF(plot.left() + double(n - 1 - i) / (n - 1) * plot.width(), yOf(values[size_t(i)]));
    painter.drawPolyline(line);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::red, 1));
    painter.drawLine(plot.left(), yOf(upper), plot.right(), yOf(upper));
    painter.drawLine(plot.left(), yOf(-lower), plot.right(), yOf(-lower));
    painter.setPen(QPen(Qt::gray, 1));
    painter.drawLine(plot.left(), yOf(0), plot.right(), yOf(0));
}

void SwayChart::mousePressEvent(QMouseEvent *event)
{
    const long v = std::lround(valueAt(int(event->position().y())));
    // A limit is caught anywhere that rounds to its whole number: an upper limit of 1 answers to a
    // press at 0.7 or 1.4. Upper is tested first, so it wins when both are 0.
    m_grab = v == std::lround(upper) ? Grab::Upper : v == -std::lround(lower) ? Grab::Lower : Grab::None;
}

void SwayChart::mouseMoveEvent(QMouseEvent *event)
{
    if (m_grab == Grab::None)
        return;
    // Limits are whole numbers within the axis: beyond it a limit keeps its last value.
    const long v = std::lround(valueAt(int(event->position().y())));
    // The sign under the pointer decides which limit moves, and m_grab only tells that a drag is
    // on. Zero matches neither branch, so dragging cannot switch a limit off.
    if (v > 0 && v <= m_max)
        upper = float(v);
    else if (v < 0 && v >= -m_max)
        lower = float(-v);
    update();
}

void SwayChart::mouseReleaseEvent(QMouseEvent *) { m_grab = Grab::None; }

TfmElectro::TfmElectro(Plate &plate, int points, QWidget *parent)
    : LiveWindow("Electro-Stabilogramme", "fmElectro", parent), m_plate(plate)
{
    auto *controls = new QVBoxLayout;
    m_start = button(this, "&Commencer", "btStart");
    auto *pause = button(this, "&Pause", "btPause");
    auto *reset = button(this, "&RAZ", "btRaz");
    m_sound = new QCheckBox(this);
    setEngineText(m_sound, "Alarme sonore");
    m_alarmColour = new QPushButton(this);
    m_alarmColour->setObjectName(QStringLiteral("shAlarm"));
    m_alarmColour->setFixedSize(16, 16);
    auto *alarmRow = new QHBoxLayout;
    alarmRow->addWidget(m_alarmColour);
    auto *alarmLabel = new QLabel(this);
    setEngineText(alarmLabel, "Alarme visuelle");
    alarmRow->addWidget(alarmLabel);
    m_scale = new QSpinBox(this);
    m_scale->setObjectName(QStringLiteral("seEchelle"));
    m_scale->setRange(1, 50);
    m_scale->setSingleStep(2);
    m_scale->setValue(4);
    m_speed = new QSpinBox(this);
    m_speed->setObjectName(QStringLiteral("seVitesse"));
    m_speed->setRange(1, 40);
    m_speed->setSingleStep(2);
    m_speed->setValue(20);
    // The speed is chosen with the arrows only.
    m_speed->findChild<QLineEdit *>()->setReadOnly(true);
    auto *scaleRow = new QHBoxLayout;
    auto *scaleLabel = new QLabel(this);
    setEngineText(scaleLabel, "Echelle");
    scaleRow->addWidget(scaleLabel);
    scaleRow->addWidget(m_scale);
    scaleRow->addWidget(new QLabel(QStringLiteral("cm"), this));
    auto *speedRow = new QHBoxLayout;
    auto *speedLabel = new QLabel(this);
    setEngineText(speedLabel, "Vitesse");
    speedRow->addWidget(speedLabel);
    speedRow->addWidget(m_speed);
    auto *quit = button(this, "&Quitter", "btQuitter");
    quit->setDefault(true);
    for (QWidget *w : {static_cast<QWidget *>(m_start), static_cast<QWidget *>(pause), static_cast<QWidget *>(reset),
                       static_cast<QWidget *>(m_sound)})
        controls->addWidget(w);
    controls->addLayout(alarmRow);
    controls->addLayout(scaleRow);
    controls->addLayout(speedRow);
    controls->addStretch();
    controls->addWidget(quit);

    // The macro only marks the title for translation; the chart translates it at each paint, which
    // is why retranslated needs no more than a repaint.
    m_ant = new SwayChart(QT_TRANSLATE_NOOP("Karvel", "DEVIATION ANTERO-POSTERO"), points, this);
    m_ant->setObjectName(QStringLiteral("chAnt"));
    m_lat = new SwayChart(QT_TRANSLATE_NOOP("Karvel", "DEVIATION LATERO-LATERALE"), points, this);
    m_lat->setObjectName(QStringLiteral("chLat"));
    auto *charts = new QVBoxLayout;
    charts->addWidget(m_ant, 1);
    charts->addWidget(m_lat, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(controls);
    layout->addLayout(charts, 1);

    m_soundAnt = new AlarmSound(AlarmSound::AnteroPosterior, this);
    m_soundLat = new AlarmSound(AlarmSound::Lateral, this);
    paintAlarmSwatch();

    connect(m_start, &QPushButton::clicked, this, &TfmElectro::begin);
    connect(pause, &QPushButton::clicked, this, [] { acquisitionFlags().paused = !acquisitionFlags().paused; });
    connect(reset, &QPushButton::clicked, this, [this] {
        // The last position read becomes the new reference and both curves return to zero, without
        // a new reading.
        m_xr = m_lastX;
        m_yr = m_lastY;
        m_ant->clear();
        m_lat->clear();
        m_ant->update();
        m_lat->update();
    });
    connect(m_alarmColour, &QPushButton::clicked, this, [this] {
        const QColor chosen = QColorDialog::getColor(m_alarm, this);
        // A cancelled dialog returns an invalid colour, and the old one is kept.
        if (chosen.isValid()) {
            m_alarm = chosen;
            paintAlarmSwatch();
        }
    });
    connect(m_scale, &QSpinBox::valueChanged, this, [this](int s) {
        m_ant->setScale(s);
        m_lat->setScale(s);
    });
    connect(quit, &QPushButton::clicked, this, &TfmElectro::reject);
}

void TfmElectro::paintAlarmSwatch()
{
    m_alarmColour->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;").arg(m_alarm.name()));
}

void TfmElectro::checkAlarm(SwayChart *chart, AlarmSound *sound)
{
    const bool out = chart->alarmed();
    // The background is set at each reading, so the alarm colour goes away as soon as the value is
    // back within its limits.
    chart->back = out ? m_alarm : QColor(Qt::white);
    if (out && m_sound->isChecked())
        sound->play();
    chart->update();
}

void TfmElectro::begin()
{
    m_start->setEnabled(false);
    userPrompt().warn(kt("Positionnez le patient en appui bi-podal !"));
    EngineSettings &settings = engine().settings;
    // The loop overwrites this engine-wide setting to control its pace, so the value is kept here
    // and put back at the end.
    const int scans = settings.staticScans;
    LiveRun run(m_plate, 1000);
    LiveCentres centres;
    // Centres are in cells; the curves in cm, movements towards the toes and towards the first
    // column positive.
    const auto read = [&] {
        // The scan count is read again at each call, so the first reading uses the engine's own
        // setting and later ones the speed box. Without a valid centre the position becomes 0, not
        // the previous one.
        const Outcome outcome = run.read(settings.staticScans, centres);
        if (outcome == Outcome::Done) {
            m_lastX = centres.whole.valid ? centres.whole.x : 0.0;
            m_lastY = centres.whole.valid ? centres.whole.y : 0.0;
        }
        return outcome;
    };
    if (run.started() && read() == Outcome::Done) {
        m_xr = m_lastX;
        m_yr = m_lastY;
        while (run.carryOn(m_stop)) {
            // More speed means fewer scans per reading: speed 1 gives 40, 20 gives 21 and 40 gives
            // 1. The box's range of 1 to 40 keeps the count at 1 or more.
            settings.staticScans = 41 - m_speed->value();
            const Outcome outcome = read();
            if (outcome == Outcome::PlateFault)
                break;
            // A plate fault ends the run; another unfinished reading is skipped, leaves the curves
            // as they are, and the loop asks carryOn again.
            if (outcome != Outcome::Done)
                continue;
            // Cells times pitch, divided by 10, give centimetres. The reference comes first so
            // that a falling index is positive: from row 20 to row 18 with a pitch of 5 gives 2 *
            // 5 / 10 = 1.0.
            m_ant->push(float((m_yr - m_lastY) * m_plate.pitchY / 10.0));
            m_lat->push(float((m_xr - m_lastX) * m_plate.pitchX / 10.0));
            checkAlarm(m_ant, m_soundAnt);
            checkAlarm(m_lat, m_soundLat);
        }
    }
    // A refused start, a failed first reading, a stop and a plate fault all pass through here, so
    // the setting is restored in each case.
    settings.staticScans = scans;
}

void TfmElectro::retranslated()
{
    m_ant->update();
    m_lat->update();
}

} // namespace karvel

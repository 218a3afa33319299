/*
 * Divides a foot into twelve zones by nine lines and shows force, surface and pressures per zone
 * in a table and in charts. loadFoot drives the work: it prepares the foot in the engine,
 * computeLines derives the lines from the engine's axes, and computeValues asks for the zone
 * values along them. Dragging a line moves it at once and recomputes the values on release.
 * Choosing an image only reads the stored curves. The rotation panel collects one angle per foot,
 * previews a turn, and stores a turned copy as a new measure when confirmed.
 */
#include "app/shell/analysis/TwelveZoneView.h"

#include "app/shell/data/DataModule.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "app/shell/main/MainPage.h"
#include "app/shell/main/SlotDisplay.h"
#include "app/shell/print/PrintModule.h"
#include "app/shell/print/ReportSources.h"
#include "app/views/ChartPanel.h"
#include "app/views/EngineView.h"
#include "engine/include/karvel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QTime>

#include <cmath>

namespace shell {

namespace {

// Lines 1..9: the foot axes, the heel row, the toe rows, the midfoot rows, the forefoot lines.
const QColor lineColours[9] = {Qt::yellow, Qt::yellow, Qt::white, Qt::cyan, Qt::cyan, Qt::magenta, Qt::magenta, Qt::green, Qt::green};
const QColor evenRow(255, 255, 180);
constexpr int kGridStep = 6; // cells between two grid lines

// Blank for an exact zero only: 0.4 is still written, as "0".
QString cellText(double value) { return value == 0 ? QString() : QString::asprintf("%.0f", value); }

} // namespace

// Lays out the drawing with its slider and boxes, the zone map with the table, and the charts.
// showUnits comes after the table and the charts it labels, and resetAngles comes last because it
// writes to the controls made by buildRotation.
TfmAnaSeq::TfmAnaSeq(PageContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("fmAnaSeq"));
    auto *layout = new QHBoxLayout(this);

    auto *left = new QVBoxLayout;
    pbDessin = new views::EngineView(this);
    pbDessin->setObjectName(QStringLiteral("pbDessin"));
    pbDessin->setMinimumSize(300, 300);
    pbDessin->setMouseTracking(true);
    // Paints through the display's shared painter but with the slot from shownSlot, so the image
    // and foot chosen here apply to this drawing alone.
    pbDessin->drawer = [this](views::EngineView *v) {
        const MeasureSlot s = shownSlot();
        v->targetWhole();
        if (s.occupied())
            m_context.display.painter().paint(s, 0.5, false);
    };
    m_lineOverlay = new views::Overlay(pbDessin, [this](QWidget *on) { paintLines(on); });
    pbDessin->installEventFilter(this);
    left->addWidget(pbDessin, 1);
    tbPodo = new QSlider(Qt::Horizontal, this);
    tbPodo->setObjectName(QStringLiteral("tbPodo"));
    // A placeholder range until enter knows the number of images. It is set before the connection,
    // so imageChosen does not run during construction.
    tbPodo->setRange(1, 1);
    connect(tbPodo, &QSlider::valueChanged, this, &TfmAnaSeq::imageChosen);
    left->addWidget(tbPodo);
    auto *boxes = new QHBoxLayout;
    cbGrid = new QCheckBox(QStringLiteral("Grille"), this);
    cbGrid->setObjectName(QStringLiteral("cbGrid"));
    connect(cbGrid, &QCheckBox::toggled, m_lineOverlay, qOverload<>(&QWidget::update));
    cbRotation = new QCheckBox(QStringLiteral("Rotation"), this);
    cbRotation->setObjectName(QStringLiteral("cbRotation"));
    boxes->addWidget(cbGrid);
    boxes->addWidget(cbRotation);
    boxes->addStretch();
    left->addLayout(boxes);
    left->addWidget(buildRotation());
    // Opening the panel shows the angle of the present foot and moves the slider to its last
    // position. Closing it by the box drops the angles, as the cancel button does.
    connect(cbRotation, &QCheckBox::toggled, this, [this](bool on) {
        P_Rotation->setVisible(on);
        if (!on) {
            cancelRotation();
            return;
        }
        // The signals are left on here, so a value that differs from the one shown goes on to
        // rotateBy.
        eAngle->setValue(angle(m_foot));
        if (several())
            tbPodo->setValue(tbPodo->maximum());
        m_lineOverlay->update();
    });
    layout->addLayout(left, 3);

    auto *middle = new QVBoxLayout;
    pbChiffre = new QWidget(this);
    pbChiffre->setObjectName(QStringLiteral("pbChiffre"));
    pbChiffre->setFixedSize(150, 160);
    pbChiffre->setToolTip(InterfaceLanguage::text(QStringLiteral("Cliquer un numéro pour montrer ou cacher sa zone")));
    pbChiffre->installEventFilter(this);
    middle->addWidget(pbChiffre, 0, Qt::AlignHCenter);
    ResGrid = new QTableWidget(12, 5, this);
    ResGrid->setObjectName(QStringLiteral("ResGrid"));
    ResGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ResGrid->verticalHeader()->hide();
    for (int c = 1; c < 5; ++c)
        ResGrid->setColumnWidth(c, 98);
    QFont bold = ResGrid->font();
    bold.setBold(true);
    for (int zone = 1; zone <= 12; ++zone) {
        auto *name = new QTableWidgetItem(InterfaceLanguage::text(QStringLiteral("Zone")) + QString::number(zone));
        name->setBackground(twelveZoneColour(zone));
        name->setForeground(Qt::white);
        name->setFont(bold);
        // Zone numbers start at 1, table rows at 0. The name items are written once; fillTable
        // later changes the text of the other four columns and relies on the items made here.
        ResGrid->setItem(zone - 1, 0, name);
        for (int c = 1; c < 5; ++c) {
            auto *item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            item->setBackground(zone % 2 ? QColor(Qt::white) : evenRow);
            ResGrid->setItem(zone - 1, c, item);
        }
    }
    ResGrid->resizeColumnToContents(0);
    ResGrid->setMinimumWidth(ResGrid->horizontalHeader()->length() + 24);
    middle->addWidget(ResGrid, 1);
    layout->addLayout(middle);

    m_chartArea = new QWidget(this);
    auto *right = new QGridLayout(m_chartArea);
    right->setContentsMargins(0, 0, 0, 0);
    charts.build(m_chartArea, {"chForce", "chSurface", "chPmoy", "chPMax"}, m_context.units);
    showUnits();
    charts.addTo(right, 0, 0);
    layout->addWidget(m_chartArea, 4);
    resetAngles();
}

// Creates the panel hidden and returns it; the constructor shows or hides it through the rotation
// box.
QWidget *TfmAnaSeq::buildRotation()
{
    P_Rotation = new QGroupBox(QStringLiteral("Rotation"), this);
    P_Rotation->setObjectName(QStringLiteral("P_Rotation"));
    auto *row = new QHBoxLayout(P_Rotation);
    B_Rotate = new QPushButton(QStringLiteral("Auto"), P_Rotation);
    B_Rotate->setObjectName(QStringLiteral("B_Rotate"));
    connect(B_Rotate, &QPushButton::clicked, this, &TfmAnaSeq::rotateAuto);
    lAngles = new QLabel(P_Rotation);
    lAngles->setObjectName(QStringLiteral("lAngles"));
    lAngles->setToolTip(InterfaceLanguage::text(QStringLiteral("Angles automatiques gauche ; droit (°)")));
    eAngle = new QSpinBox(P_Rotation);
    eAngle->setObjectName(QStringLiteral("eAngle"));
    eAngle->setRange(-90, 90);
    eAngle->setSuffix(QStringLiteral(" °"));
    // valueChanged fires for setValue as well as for typing, so code that merely displays an angle
    // has to block the signals, or the foot would be turned.
    connect(eAngle, &QSpinBox::valueChanged, this, &TfmAnaSeq::rotateBy);
    B_Valid_Rot = new QPushButton(QStringLiteral("&Ok"), P_Rotation);
    B_Valid_Rot->setObjectName(QStringLiteral("B_Valid_Rot"));
    connect(B_Valid_Rot, &QPushButton::clicked, this, &TfmAnaSeq::validateRotation);
    B_Cancel_Rot = new QPushButton(QStringLiteral("&Annuler"), P_Rotation);
    B_Cancel_Rot->setObjectName(QStringLiteral("B_Cancel_Rot"));
    connect(B_Cancel_Rot, &QPushButton::clicked, this, [this] {
        // The handler of the box would call cancelRotation too. With its signal blocked, the panel
        // is hidden here and the rotation is cancelled once.
        const QSignalBlocker b(cbRotation);
        cbRotation->setChecked(false);
        P_Rotation->hide();
        cancelRotation();
    });
    row->addWidget(B_Rotate);
    row->addWidget(lAngles);
    row->addWidget(new QLabel(QStringLiteral("Manuelle"), P_Rotation));
    row->addWidget(eAngle);
    row->addWidget(B_Valid_Rot);
    row->addWidget(B_Cancel_Rot);
    P_Rotation->hide();
    return P_Rotation;
}

// True for an occupied slot of any type but "S". It decides whether the slider, the charts and the
// rotation are offered.
bool TfmAnaSeq::several() const
{
    const MeasureSlot &s = m_context.display.current();
    return s.occupied() && s.type != QLatin1String("S");
}

QSize TfmAnaSeq::grid() const { return m_context.data.plateGrid(KVGetPlateMeasure()); }

// Size in pixels of one plate cell. It is kept fractional so that lines and mouse positions do not
// drift across the drawing when the view is no multiple of the grid.
QPointF TfmAnaSeq::cellSize() const
{
    const QSize g = grid();
    return {double(pbDessin->width()) / g.width(), double(pbDessin->height()) / g.height()};
}

// Works on a copy, so the slider and the chosen foot leave the display's own slot as it is. For
// several images the slider value is taken as it stands, including its last position of count + 1.
MeasureSlot TfmAnaSeq::shownSlot() const
{
    MeasureSlot s = m_context.display.current();
    if (several())
        s.image = tbPodo->value();
    if (s.type == QLatin1String("D"))
        s.footRole = m_foot;
    return s;
}

void TfmAnaSeq::showUnits()
{
    // The units are the engine's, known once it has started.
    const Units &u = m_context.units;
    // The captions must keep the order force, surface, maximum, mean, in which fillTable writes
    // its cells.
    ResGrid->setHorizontalHeaderLabels({QString(), InterfaceLanguage::text(QStringLiteral("Force (%)")),
                                        Units::captioned(InterfaceLanguage::text(QStringLiteral("Surface")), u.area),
                                        Units::captioned(InterfaceLanguage::text(QStringLiteral("P.Max.")), u.pressure),
                                        Units::captioned(InterfaceLanguage::text(QStringLiteral("P.Moy.")), u.pressure)});
    charts.setUnits(u);
}

// Prepares the view for the current measure, then loads the foot. The controls are set first
// because loadFoot reads the slider and the rotation box.
void TfmAnaSeq::enter(int foot)
{
    showUnits();
    const MeasureSlot &s = m_context.display.current();
    const bool multi = several();
    {
        // Without the blocker the new range would run imageChosen on the curves of the previous
        // measure.
        const QSignalBlocker b(tbPodo);
        // One position more than there are images: 40 images give 1..41, with 41 for the global
        // image, where the view starts.
        tbPodo->setRange(1, multi ? s.count + 1 : 1);
        tbPodo->setValue(tbPodo->maximum());
    }
    tbPodo->setVisible(multi);
    m_chartArea->setVisible(multi);
    cbRotation->setEnabled(multi);
    if (!multi) {
        // A measure without several images cannot be rotated. The box is cleared silently, so its
        // handler does not call cancelRotation, and the panel is therefore hidden by hand.
        const QSignalBlocker b(cbRotation);
        cbRotation->setChecked(false);
        P_Rotation->hide();
    }
    loadFoot(foot);
}

// Counterpart of loadFoot: passes 0 instead of a foot number to the engine.
void TfmAnaSeq::leave()
{
    const MeasureSlot &s = m_context.display.current();
    // The engine's current acquisition must be this measure's before it is reloaded whole.
    if (!s.occupied() || KVGetDelaiImage(s.key) < 0)
        return;
    if (s.type == QLatin1String("D"))
        KVManageGlobalFoot(0);
    else
        KVRecupOneFoot(0);
}

// Brings the engine, the lines, the values and the display to one foot, in that order, since each
// step uses the result of the one before. Lines moved by hand are replaced. Any number but 2
// counts as the left foot.
void TfmAnaSeq::loadFoot(int foot)
{
    m_foot = foot == 2 ? 2 : 1;
    const MeasureSlot &s = m_context.display.current();
    // A negative answer means that the engine cannot be asked about this key, and the preparation
    // is skipped.
    if (s.occupied() && KVGetDelaiImage(s.key) >= 0) {
        // Centred in memory only: the stored recording stays as it was recorded.
        if (s.type == QLatin1String("D")) {
            KVCenter(s.key, 1);
            KVCenter(s.key, 2);
        } else {
            KVRecupOneFoot(m_foot);
        }
    }
    if (cbRotation->isChecked()) {
        // The angle is only displayed for the foot just loaded; without the blocker rotateBy would
        // turn it.
        const QSignalBlocker b(eAngle);
        eAngle->setValue(angle(m_foot));
    }
    computeLines();
    computeValues();
    repaint();
}

void TfmAnaSeq::computeLines()
{
    const MeasureSlot &s = m_context.display.current();
    FootAxes axes;
    // With an empty slot the axes keep their default values and twelveLines still fills m_lines,
    // so painting and dragging find nine lines.
    if (s.occupied()) {
        // The engine reads the axes of the foot drawn last.
        pbDessin->drawer(pbDessin);
        // Leaves the line at its default when the engine has no such axis.
        const auto axis = [](int kind, AxisLine &line) {
            int32_t a[2] = {}, b[2] = {};
            if (KVGetAxisPoints(uint8_t(kind), a, b))
                line = {QPoint(a[0], a[1]), QPoint(b[0], b[1])};
        };
        axis(2, axes.kind2);
        axis(6, axes.kind6);
        axis(12, axes.kind12);
        axis(13, axes.kind13);
        axis(14, axes.kind14);
    }
    m_lines = twelveLines(m_foot, axes);
}

// Fetches the records of the twelve zones for the present lines and rebuilds charts and table from
// them. It must run after any change to m_lines that is to show in the figures.
void TfmAnaSeq::computeValues()
{
    const MeasureSlot &s = m_context.display.current();
    // Emptied first, so that a zone the engine cannot compute shows nothing rather than its former
    // values.
    m_curves = {};
    if (s.occupied()) {
        const ShownUnits units = engineUnits();
        // Taken once for the whole measure, so the forces of the twelve zones are related to the
        // same largest image.
        const double largest = largestImageForce(shownSlot(), units);
        const TwelveZoneArgs a = twelveZoneArgs(m_lines);
        // Room for a record per image and two more. The engine is told this capacity, and the
        // count it reports is limited to it again before the records are read.
        const int capacity = s.count + 2;
        std::vector<TZoneValues> records(static_cast<size_t>(capacity));
        for (int zone = 1; zone <= 12; ++zone) {
            int32_t count = 0;
            if (KVResultZoneExt(0, 0, 0, 0, a.p1, a.o1, a.p2, a.o2, a.r10, a.r7, a.r4, a.r1, a.rEnd, zone, records.data(),
                                capacity, &count) <= 0)
                continue;
            const int n = std::min(count, capacity);
            // Records are numbered from 1, like the slider, and the last one is flagged when it is
            // added.
            for (int i = 0; i < n; ++i)
                addZoneRecord(m_curves[size_t(zone - 1)], i + 1, i == n - 1, records[size_t(i)].surface,
                              records[size_t(i)].meanPressure, records[size_t(i)].maxPressure, largest, units);
        }
    }
    charts.clear();
    // Hidden zones are added as well, marked not visible.
    for (int zone = 1; zone <= 12; ++zone)
        charts.addZone(InterfaceLanguage::text(QStringLiteral("Zone")) + QString::number(zone), twelveZoneColour(zone),
                       m_curves[size_t(zone - 1)], !m_hidden[size_t(zone - 1)]);
    // Clearing the charts calls for the marker of the present image to be set again.
    charts.markImage(tbPodo->value());
    fillTable();
}

void TfmAnaSeq::fillTable()
{
    const MeasureSlot &s = m_context.display.current();
    const int at = tbPodo->value();
    // The slider position after the last image means the global image; a measure without several
    // images has no other.
    const bool global = !several() || at > s.count;
    for (int zone = 1; zone <= 12; ++zone) {
        if (m_hidden[size_t(zone - 1)])
            continue;
        const ZoneCurves &c = m_curves[size_t(zone - 1)];
        QStringList cells;
        if (global) {
            // The global image's force is a weight, not a share of the largest image's.
            cells << (c.global[ZoneForce] == 0 ? QString() : cellText(c.global[ZoneForce]) + QStringLiteral(" N"))
                  << cellText(c.global[ZoneSurface]) << cellText(c.global[ZoneMax]) << cellText(c.global[ZoneMean]);
        } else {
            // Image n is at index n - 1 of the series. A curve that ends earlier gives a blank
            // cell.
            const auto value = [&](ZoneQuantity q) {
                const QList<QPointF> &points = c.series[q];
                return at - 1 < points.size() ? cellText(points[at - 1].y()) : QString();
            };
            cells << value(ZoneForce) << value(ZoneSurface) << value(ZoneMax) << value(ZoneMean);
        }
        // Column 0 holds the zone name, so the four values start at column 1.
        for (int k = 0; k < 4; ++k)
            ResGrid->item(zone - 1, k + 1)->setText(cells[k]);
    }
}

// The curves already cover the images, so moving the slider needs no new calculation, and the
// lines do not depend on the image.
void TfmAnaSeq::imageChosen()
{
    fillTable();
    charts.markImage(tbPodo->value());
    pbDessin->redraw();
}

void TfmAnaSeq::repaint()
{
    pbDessin->redraw();
    m_lineOverlay->update();
    pbChiffre->update();
}

// Shows or hides a zone by rebuilding the charts from the stored curves, without asking the engine
// again. Numbers outside 1..12 are ignored.
void TfmAnaSeq::toggleZone(int zone)
{
    if (zone < 1 || zone > 12)
        return;
    bool &hidden = m_hidden[size_t(zone - 1)];
    hidden = !hidden;
    charts.clear();
    for (int z = 1; z <= 12; ++z)
        charts.addZone(InterfaceLanguage::text(QStringLiteral("Zone")) + QString::number(z), twelveZoneColour(z), m_curves[size_t(z - 1)],
                       !m_hidden[size_t(z - 1)]);
    charts.markImage(tbPodo->value());
    pbChiffre->update();
}

void TfmAnaSeq::moveLine(int line, int end, QPoint cell)
{
    const QSize g = grid();
    // The mouse may leave the drawing during a drag; on a grid 48 cells wide the column stays
    // within 0..47.
    cell = QPoint(std::clamp(cell.x(), 0, g.width() - 1), std::clamp(cell.y(), 0, g.height() - 1));
    AxisLine &l = m_lines[size_t(line)];
    if (line == 0 || line == 1) {
        (end == 0 ? l.a : l.b) = cell;
        placeForefootLines(m_lines);
    } else if (line == 3 || line == 4) {
        // Both ends get the same row, so the line stays horizontal and keeps its columns.
        l.a.setY(cell.y());
        l.b.setY(cell.y());
        placeMidfootLines(m_lines);
    } else {
        return;
    }
    m_lineOverlay->update();
}

// Loads the left foot, then the right, and derives an angle from the lines of each. The angles are
// stored and shown here; validateRotation passes both to the engine.
void TfmAnaSeq::rotateAuto()
{
    for (int foot : {1, 2}) {
        loadFoot(foot);
        emit footChanged(foot);
        // Has to follow loadFoot, which puts the lines of this foot into m_lines.
        m_angles[size_t(foot - 1)] = straighteningAngle(m_lines);
    }
    lAngles->setText(QString::asprintf("%3d ; %3d", m_angles[0], m_angles[1]));
    const QSignalBlocker b(eAngle);
    // The loop ends on the right foot, so its angle is the one to show; the blocker keeps rotateBy
    // from running.
    eAngle->setValue(m_angles[1]);
}

// Previews a turn of the present foot and remembers its angle. The lines are not computed again,
// which is why paintLines leaves them out while the rotation box is checked.
void TfmAnaSeq::rotateBy(int value)
{
    const MeasureSlot &s = m_context.display.current();
    if (!s.occupied())
        return;
    if (m_foot == 1)
        KVRotateFoot(s.key, value, 0, false);
    else
        KVRotateFoot(s.key, 0, value, false);
    m_angles[size_t(m_foot - 1)] = value;
    repaint();
}

// Has the engine write a turned recording, enters it as a new measure beside the source, and makes
// that one current. Returns the new measure's key, or 0 when the slot is empty, the engine gives
// no key, the source row is not found or the insertion fails.
int TfmAnaSeq::validateRotation()
{
    // A copy, so that the values stay the same while the new measure is made.
    const MeasureSlot s = m_context.display.current();
    int measure = 0;
    const int key = s.occupied() ? KVRotateFoot(s.key, m_angles[0], m_angles[1], true) : 0;
    TF_Data &data = m_context.data;
    // The source row is looked up only after the engine has returned a key; its time goes into the
    // note of the new measure.
    const auto source = key > 0 ? data.table(QStringLiteral("mesure")).find(s.measureKey) : std::nullopt;
    if (source) {
        const int images = KVNbImg(s.key);
        // The type, the number of images and the frequency come from the source, while the
        // duration is read from the new recording.
        const Row row{{QStringLiteral("FK_Dat"), key},
                      {QStringLiteral("FK_Exa"), data.current().examination()},
                      {QStringLiteral("Heure"), QTime::currentTime()},
                      {QStringLiteral("FK_USE"), data.current().user()},
                      {QStringLiteral("DIAGONALE"), true},
                      {QStringLiteral("Type"), s.type},
                      {QStringLiteral("NbImage"), images},
                      {QStringLiteral("Duree"), KVGetTime(key, images)},
                      {QStringLiteral("Frequence"), int(KVGetFreq(s.key))},
                      {QStringLiteral("Note"), QStringLiteral("Mesure retournée de ")
                                                   + source->value(QStringLiteral("Heure")).toTime().toString(QStringLiteral("HH:mm:ss"))},
                      {QStringLiteral("FLAG1"), 0},
                      {QStringLiteral("FLAG2"), 0},
                      {QStringLiteral("POST_SEQ"), true}};
        try {
            // If this throws, `measure` stays 0 and the code below takes the path without a new
            // measure.
            measure = data.table(QStringLiteral("mesure")).insert(row);
        } catch (const DbError &e) {
            ShowMessage(this, e.message());
        }
    }
    // Done on success and on failure alike, and before another measure is loaded, so that its
    // angles start at 0.
    resetAngles();
    if (measure > 0) {
        data.current().setMeasure(measure);
        m_context.display.loadCurrentMeasure();
    } else {
        repaint();
    }
    return measure;
}

void TfmAnaSeq::cancelRotation()
{
    const MeasureSlot &s = m_context.display.current();
    // The engine is called only when an angle was set; a turn of 0 for both feet takes the preview
    // back.
    if (s.occupied() && (m_angles[0] != 0 || m_angles[1] != 0))
        KVRotateFoot(s.key, 0, 0, false);
    resetAngles();
    repaint();
}

void TfmAnaSeq::resetAngles()
{
    m_angles = {0, 0};
    // Without the blocker, going back to 0 would call rotateBy for the present foot.
    const QSignalBlocker b(eAngle);
    eAngle->setValue(0);
    lAngles->setText(QString::asprintf("%3d ; %3d", 0, 0));
}

namespace {

// Pictures side by side at the height of the first, so that the page keeps room for the table.
QImage besideEachOther(const QList<QImage> &pictures)
{
    // The list must not be empty. With a first picture 320 pixels high, a map of 150 by 160 is
    // scaled to 300 by 320.
    const int height = pictures.front().height();
    QList<QImage> scaled;
    int width = 0;
    for (const QImage &p : pictures) {
        scaled << p.scaledToHeight(height, Qt::SmoothTransformation);
        width += scaled.back().width();
    }
    QImage joined(width, height, QImage::Format_RGB32);
    // A new QImage has undefined contents, so it is filled before the pictures are drawn.
    joined.fill(Qt::white);
    QPainter p(&joined);
    int x = 0;
    for (const QImage &picture : scaled) {
        p.drawImage(x, 0, picture);
        x += picture.width();
    }
    return joined;
}

} // namespace

void TfmAnaSeq::print(QWidget *parent)
{
    // The drawing with its lines, the zone map, and the charts when the measure has several images.
    QList<QImage> pictures{pbDessin->grab().toImage(), pbChiffre->grab().toImage()};
    // isHidden tells whether the charts themselves were hidden by enter; isVisible would also be
    // false when a parent is not on screen.
    if (!m_chartArea->isHidden())
        pictures << m_chartArea->grab().toImage();
    TF_Print &print = m_context.print;
    print.run(print.measureReports().analysis(QStringLiteral("Analyse 12 zones"), {besideEachOther(pictures)}, {printedTable(*ResGrid)}),
              m_context.display.current().name, parent);
}

// Draws on the overlay in this order: the optional grid, the nine lines, then the handles. Cell
// coordinates become pixels through cellSize.
void TfmAnaSeq::paintLines(QWidget *on)
{
    if (!m_context.display.current().occupied())
        return;
    QPainter p(on);
    const QPointF c = cellSize();
    const QSize g = grid();
    if (cbGrid->isChecked()) {
        p.setPen(QPen(Qt::white, 1));
        for (int k = kGridStep; k < g.width(); k += kGridStep)
            p.drawLine(QPointF(k * c.x(), 0), QPointF(k * c.x(), on->height()));
        for (int k = kGridStep; k < g.height(); k += kGridStep)
            p.drawLine(QPointF(0, k * c.y()), QPointF(on->width(), k * c.y()));
    }
    // The grid remains as a guide during a rotation, but the lines belong to the foot before it
    // was turned.
    if (cbRotation->isChecked())
        return;
    p.setRenderHint(QPainter::Antialiasing);
    const auto pixel = [c](QPoint cell) { return QPointF(cell.x() * c.x(), cell.y() * c.y()); };
    for (int i = 0; i < 9; ++i) {
        const AxisLine &l = m_lines[size_t(i)];
        p.setPen(QPen(lineColours[i], 2));
        const bool oblique = i == 0 || i == 1 || i == 7 || i == 8;
        const LineEquation e = lineThrough(l.a, l.b);
        // Extending the line solves row = m * column + b for the column, hence the test for zero:
        // with m = 2 and b = -20, row 3 is crossed at column 11.5. A line with m = 0 is drawn
        // between its own ends.
        if (oblique && e.m != 0) {
            // The foot axes and forefoot lines run from row 3 to 3 rows above the bottom.
            const auto at = [&e](double row) { return QPointF((row - e.b) / e.m, row); };
            const QPointF top = at(3), bottom = at(g.height() - 3);
            p.drawLine(QPointF(top.x() * c.x(), top.y() * c.y()), QPointF(bottom.x() * c.x(), bottom.y() * c.y()));
        } else {
            p.drawLine(pixel(l.a), pixel(l.b));
        }
    }
    p.setPen(QPen(Qt::white, 1));
    // The circles mark the four axis ends that the mouse can take hold of.
    for (int i : {0, 1})
        for (QPoint end : {m_lines[size_t(i)].a, m_lines[size_t(i)].b})
            p.drawEllipse(pixel(end), 4, 4);
    // Larger dashed rings show which of the two horizontal lines is being dragged.
    if (m_dragLine == 3 || m_dragLine == 4) {
        p.setPen(QPen(Qt::white, 1, Qt::DashDotLine));
        for (QPoint end : {m_lines[size_t(m_dragLine)].a, m_lines[size_t(m_dragLine)].b})
            p.drawEllipse(pixel(end), 6, 6);
    }
}

// Draws the 4 by 3 map of zone numbers. The numbers come from zoneMapNumber with the present foot,
// exactly as in the click handling of eventFilter, so a click hits the zone that is shown there.
void TfmAnaSeq::paintZoneMap(QWidget *on)
{
    QPainter p(on);
    const double w = on->width() / 3.0, h = on->height() / 4.0;
    QFont f = p.font();
    f.setBold(true);
    p.setFont(f);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            const int zone = zoneMapNumber(m_foot, row, column);
            const QRectF cell(column * w, row * h, w - 1, h - 1);
            const bool hidden = m_hidden[size_t(zone - 1)];
            p.fillRect(cell, hidden ? QBrush(Qt::lightGray, Qt::DiagCrossPattern) : QBrush(twelveZoneColour(zone)));
            p.setPen(hidden ? Qt::darkGray : Qt::white);
            p.drawText(cell, Qt::AlignCenter, QString::number(zone));
        }
    }
}

// Serves two widgets: the zone map, which is painted here and toggles zones on a click, and the
// drawing, where the lines are dragged. A press picks the line, moves shift it, and the release
// recomputes the values.
bool TfmAnaSeq::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == pbChiffre) {
        if (event->type() == QEvent::Paint) {
            paintZoneMap(pbChiffre);
            // Consumed because pbChiffre is a plain QWidget with no drawing of its own to add.
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            const QPointF at = static_cast<QMouseEvent *>(event)->position();
            // On a map 160 pixels high a row takes 40 pixels, so y = 100 falls in row 2. The clamp
            // keeps a press on the edge inside the map.
            const int row = std::clamp(int(at.y() / (pbChiffre->height() / 4.0)), 0, 3);
            const int column = std::clamp(int(at.x() / (pbChiffre->width() / 3.0)), 0, 2);
            toggleZone(zoneMapNumber(m_foot, row, column));
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    if (watched != pbDessin)
        return QWidget::eventFilter(watched, event);
    const QPointF c = cellSize();
    const auto cellAt = [c](QPointF at) { return QPoint(int(at.x() / c.x()), int(at.y() / c.y())); };
    switch (event->type()) {
    case QEvent::Resize:
        m_lineOverlay->setGeometry(pbDessin->rect());
        break;
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The lines are not drawn during a rotation, so they cannot be taken hold of either.
        if (mouse->button() != Qt::LeftButton || cbRotation->isChecked())
            break;
        const QPointF at = mouse->position();
        m_dragLine = -1;
        for (int i : {0, 1}) {
            for (int end : {0, 1}) {
                const QPoint p = end == 0 ? m_lines[size_t(i)].a : m_lines[size_t(i)].b;
                // An end is caught within 6 pixels horizontally and vertically. The search goes on
                // after a hit, so where ends overlap the last one tested wins.
                if (std::abs(p.x() * c.x() - at.x()) <= 6 && std::abs(p.y() * c.y() - at.y()) <= 6) {
                    m_dragLine = i;
                    m_dragEnd = end;
                }
            }
        }
        for (int i : {3, 4}) {
            const AxisLine &l = m_lines[size_t(i)];
            // The band reaches one cell above and below the line, since a line alone would be too
            // thin to hit.
            const QRectF hit(QPointF(std::min(l.a.x(), l.b.x()) * c.x(), (l.a.y() - 1) * c.y()),
                             QPointF(std::max(l.a.x(), l.b.x()) * c.x(), (l.b.y() + 1) * c.y()));
            // Axis ends take precedence, and the band is shortened by 6 pixels on both sides.
            if (m_dragLine < 0 && hit.adjusted(6, 0, -6, 0).contains(at)) {
                m_dragLine = i;
                m_dragEnd = -1;
            }
        }
        m_lineOverlay->update();
        // A press that catches no line is left to the drawing.
        return m_dragLine >= 0;
    }
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_dragLine >= 0 && (mouse->buttons() & Qt::LeftButton)) {
            moveLine(m_dragLine, m_dragEnd, cellAt(mouse->position()));
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        if (m_dragLine >= 0) {
            // The zone calls to the engine are made once at the end of the drag rather than at
            // each move.
            computeValues();
            m_dragLine = -1;
            m_lineOverlay->update();
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace shell

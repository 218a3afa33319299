/*
 * Provides the floating measuring window, which turns clicks on a target window into stored
 * measures. start() arms a kind, click() fills the point slots from the highest down to 0, and
 * finish() converts them to sensor units and stores the result. Between clicks, cursorMoved() puts
 * the mouse position in as a provisional last point, and a transparent layer over the target draws
 * the rubber band and brings a delayed result up to date. The measures and the memory list share
 * their indexes, so both must change together. One instance exists at most, made and destroyed by
 * the functions at the end.
 */
#include "engine/display/MeasuringTool.h"

#include "engine/data/CurrentAcquisition.h"
#include "engine/display/Palette.h"
#include "engine/frame/AppMessages.h"
#include "engine/frame/Engine.h"
#include "engine/include/karvel.h"
#include "engine/frame/Translation.h"
#include "engine/frame/WindowPlacement.h"
#include "platform/HomeFolder.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <memory>

namespace karvel {

namespace {

constexpr int kNarrow = 170;
constexpr int kWide = 287;
constexpr int kHeight = 408;

// A transparent layer over the target window on which the rubber band is drawn, so the band
// never touches the program's picture and disappears with a repaint.
class RubberBandLayer final : public QWidget
{
public:
    RubberBandLayer(QWidget *target, TfmToolMes *tool)
        : QWidget(target), m_tool(tool)
    {
        // Clicks and moves pass through to the target window, which lies under the whole layer.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        target->installEventFilter(this);
        setGeometry(target->rect());
        raise();
        show();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The layer follows the target's size and climbs back above any child added later;
        // returning false leaves these events to the target as well.
        if (event->type() == QEvent::Resize)
            setGeometry(static_cast<QWidget *>(watched)->rect());
        else if (event->type() == QEvent::ChildAdded)
            raise();
        return false;
    }

    void paintEvent(QPaintEvent *) override
    {
        // The result comes before the drawing because it sets the band text whose size
        // paintRubberBand() uses. For a zone this is where the statistics are worked out.
        m_tool->refreshPendingResult();
        QPainter painter(this);
        m_tool->paintRubberBand(painter);
    }

private:
    TfmToolMes *m_tool;
};

// The memory list ignores every key press.
class MemoryList final : public QComboBox
{
public:
    using QComboBox::QComboBox;

protected:
    void keyPressEvent(QKeyEvent *event) override { event->ignore(); }
};

std::unique_ptr<TfmToolMes> &toolInstance()
{
    static std::unique_ptr<TfmToolMes> tool;
    return tool;
}

} // namespace

TfmToolMes::TfmToolMes(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(kt("Mesures"));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(224, 236, 254));
    setPalette(background);
    setFixedSize(kNarrow, kHeight);

    auto *layout = new QGridLayout(this);
    const std::pair<const char *, MeasureKind> kinds[] = {
        {"Longueur", MeasureKind::Length}, {"Surface", MeasureKind::Area},  {"Angle", MeasureKind::Angle},
        {"Pression", MeasureKind::Pressure}, {"Commentaire", MeasureKind::Comment}, {"Zone", MeasureKind::Zone}};
    int row = 0;
    for (const auto &[caption, kind] : kinds) {
        auto *button = new QPushButton(QString::fromUtf8(caption), this);
        // The init capture copies the kind into the lambda, which outlives this loop.
        connect(button, &QPushButton::clicked, this, [this, kind = kind] { start(kind); });
        // Two buttons go on each row: the fourth one, with index 3, lands on row 1, column 1.
        layout->addWidget(button, row / 2, row % 2);
        m_kindButtons.push_back(button);
        ++row;
    }
    m_cancel = new QPushButton(kt("Annuler"), this);
    m_cancel->setEnabled(false);
    connect(m_cancel, &QPushButton::clicked, this, &TfmToolMes::cancel);
    m_more = new QPushButton(QStringLiteral(">>>"), this);
    layout->addWidget(m_cancel, 3, 0);
    layout->addWidget(m_more, 3, 1);

    m_left = new QRadioButton(kt("Gauche"), this);
    m_right = new QRadioButton(kt("Droite"), this);
    m_left->setToolTip(kt("Texte à gauche du point"));
    m_right->setToolTip(kt("Texte à droite du point"));
    // Radio buttons with the same parent exclude each other, so checking one is enough to clear
    // the other, here and in setSideLeft().
    m_right->setChecked(true);
    layout->addWidget(m_left, 4, 0);
    layout->addWidget(m_right, 4, 1);

    layout->addWidget(new QLabel(kt("Coord."), this), 5, 0, 1, 2);
    m_coordinates = new QLineEdit(this);
    m_coordinates->setAlignment(Qt::AlignCenter);
    m_coordinates->setReadOnly(true);
    QFont coordinateFont = m_coordinates->font();
    coordinateFont.setPixelSize(13);
    m_coordinates->setFont(coordinateFont);
    layout->addWidget(m_coordinates, 6, 0, 1, 2);
    layout->addWidget(new QLabel(kt("Commentaire"), this), 7, 0, 1, 2);
    m_comment = new QComboBox(this);
    m_comment->setEditable(true);
    layout->addWidget(m_comment, 8, 0, 1, 2);
    layout->addWidget(new QLabel(kt("Résultats"), this), 9, 0, 1, 2);
    m_results = new QPlainTextEdit(this);
    m_results->setReadOnly(true);
    m_results->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(m_results, 10, 0, 1, 2);
    layout->addWidget(new QLabel(kt("Mémoire"), this), 11, 0, 1, 2);
    m_memory = new MemoryList(this);
    m_memory->setMaxVisibleItems(10);
    layout->addWidget(m_memory, 12, 0, 1, 2);
    m_clearAll = new QPushButton(kt("Effacer tout"), this);
    m_clear = new QPushButton(kt("&Effacer"), this);
    layout->addWidget(m_clearAll, 13, 0);
    layout->addWidget(m_clear, 13, 1);
    connect(m_clearAll, &QPushButton::clicked, this, [this] {
        clearAll();
        changed();
    });
    connect(m_clear, &QPushButton::clicked, this, &TfmToolMes::removeSelected);

    m_marks = new QListWidget(this);
    m_marks->setViewMode(QListView::ListMode);
    m_marks->setIconSize(QSize(16, 16));
    m_marks->hide();
    layout->addWidget(m_marks, 0, 2, 14, 1);
    connect(m_marks, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        // The picture travels in the item's user data, put there by loadMarks(), so a click needs
        // no second read of the file.
        start(MeasureKind::Mark, item->data(Qt::UserRole).value<QImage>());
    });
    connect(m_more, &QPushButton::clicked, this, [this] {
        const bool widen = m_marks->isHidden();
        m_marks->setVisible(widen);
        setFixedSize(widen ? kWide : kNarrow, kHeight);
        m_more->setText(widen ? QStringLiteral("<<<") : QStringLiteral(">>>"));
    });
    loadMarks();
}

TfmToolMes::~TfmToolMes() = default;

void TfmToolMes::loadMarks()
{
    const QString folder = platform::homeFolder();
    QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    files.erase(std::remove_if(files.begin(), files.end(),
                               [](const QString &f) { return !f.endsWith(QLatin1String(".ico"), Qt::CaseInsensitive); }),
                files.end());
    for (const QString &file : files) {
        const QImage icon(QDir(folder).filePath(file));
        if (icon.isNull())
            break; // a mark that cannot be read ends the catalogue
        // The label is the file name without its four-character ending, in capitals.
        auto *item = new QListWidgetItem(QIcon(QPixmap::fromImage(icon)), file.left(file.size() - 4).toUpper(), m_marks);
        // Scaled to the same 32 by 32 pixels as the square paintRubberBand() draws for a mark.
        item->setData(Qt::UserRole, icon.scaled(32, 32));
    }
}

void TfmToolMes::setTarget(QWidget *window)
{
    // Setting the same window again must not stack a second layer on it.
    if (m_target == window)
        return;
    m_target = window;
    // The layer is a child of the window, which owns it and deletes it.
    if (window)
        new RubberBandLayer(window, this);
}

// The rectangle is in the same window pixels as the points given to click() and cursorMoved();
// grid() pairs it with the plate's size.
void TfmToolMes::setDrawingRect(const QRect &rect) { m_rect = rect; }

void TfmToolMes::showTool(bool reset)
{
    if (!m_target)
        return;
    if (reset) {
        clearAll();
        changed();
    }
    setWindowState(windowState() & ~Qt::WindowMinimized);
    adjustSize();
    placeBesideProgramWindow(this, {20, 255});
    show();
}

void TfmToolMes::hideTool()
{
    // Only the measure in progress is dropped; finished ones stay in the list.
    hide();
    setPending(false);
}

// Does not announce the change: callers follow it with changed().
void TfmToolMes::clearAll()
{
    setPending(false);
    m_items.clear();
    m_memory->clear();
    m_memory->setCurrentText(QString());
}

MeasureGrid TfmToolMes::grid() const
{
    const Plate &plate = currentAcquisition().plate;
    // The row count is derived: 4096 cells over 64 columns make 64 rows. With no columns it is 0,
    // and the grid's conversions then give 0 too.
    const int rows = plate.columns > 0 ? currentAcquisition().cellsPerImage / plate.columns : 0;
    return {m_rect, plate.columns, rows};
}

// Resets the state of the measure in progress and swaps which buttons can be used. It leaves the
// slots and the kind alone, which finish() relies on when it converts the points afterwards.
void TfmToolMes::setPending(bool on)
{
    // A negative x means no position yet, and paintRubberBand() then draws nothing.
    m_cursor = {-1, -1};
    m_bandText.clear();
    m_pending = 0;
    for (QPushButton *button : m_kindButtons)
        button->setEnabled(!on);
    for (QWidget *widget : {static_cast<QWidget *>(m_clear), static_cast<QWidget *>(m_clearAll),
                            static_cast<QWidget *>(m_left), static_cast<QWidget *>(m_right),
                            static_cast<QWidget *>(m_marks)})
        widget->setEnabled(!on);
    m_cancel->setEnabled(on);
    if (m_target)
        m_target->update();
}

void TfmToolMes::start(MeasureKind kind, const QImage &icon)
{
    m_kind = kind;
    setPending(true);
    // Must follow setPending(), which sets the count back to 0.
    m_pending = pointsFor(kind);
    if (kind == MeasureKind::Mark)
        m_icon = icon;
}

void TfmToolMes::cancel()
{
    setPending(false);
    changed();
    m_results->clear();
}

// Works on the slots as they stand, so it serves both a finished measure and the preview, where
// slot 0 holds the mouse position. Slot 0 is the last point, slot 1 the one before, and slot 2 the
// first point of an angle.
QString TfmToolMes::resultFor(MeasureKind kind) const
{
    const MeasureGrid g = grid();
    const Acquisition &acq = currentAcquisition();
    const UnitLabels &units = engine().units;
    const QPoint p1 = m_slots[0];
    const QPoint p2 = m_slots[1];
    switch (kind) {
    case MeasureKind::Length:
        return lengthText(g.sensorX(p1.x()), g.sensorY(p1.y()), g.sensorX(p2.x()), g.sensorY(p2.y()), acq.plate.pitchX, units);
    case MeasureKind::Angle:
        return angleText(p1, p2, m_slots[2]);
    case MeasureKind::Area:
        return areaText(g.sensorX(p1.x()), g.sensorY(p1.y()), g.sensorX(p2.x()), g.sensorY(p2.y()), acq.plate.pitchX,
                        acq.plate.pitchY, units);
    case MeasureKind::Comment:
        return m_comment->currentText();
    case MeasureKind::Zone:
        return zoneText(acq, g, p1, p2, engine().currentFilter, units);
    case MeasureKind::Pressure:
    case MeasureKind::Mark: {
        QString text;
        // These kinds take their text back from the results box, where click() wrote the pressure;
        // empty lines are dropped and each remaining one ends in "\r\n".
        for (const QString &line : m_results->toPlainText().split(u'\n', Qt::SkipEmptyParts))
            text += line + QStringLiteral("\r\n");
        return text;
    }
    }
    return {};
}

QString TfmToolMes::labelFor(const TMesureItem &item) const
{
    switch (item.kind) {
    case MeasureKind::Length: return kt("Longueur") + u'/' + item.text;
    case MeasureKind::Angle: return kt("Angle") + u'/' + item.text;
    case MeasureKind::Area: return kt("Surf.") + u'/' + item.text;
    case MeasureKind::Comment: return QStringLiteral("Commentaire/") + item.text;
    case MeasureKind::Pressure: return kt("Pression") + u'/' + item.text;
    case MeasureKind::Mark: return m_marks->currentItem() ? m_marks->currentItem()->text() + u'/' + m_coordinates->text()
                                                          : u'/' + m_coordinates->text();
    case MeasureKind::Zone:
        // The earlier corner comes first: a zone from 3/4 to 8/10 reads "Zone/(3/4),(8/10)".
        return QStringLiteral("Zone/(%1/%2),(%3/%4)")
            .arg(std::nearbyint(item.x[1]))
            .arg(std::nearbyint(item.y[1]))
            .arg(std::nearbyint(item.x[0]))
            .arg(std::nearbyint(item.y[0]));
    }
    return {};
}

// Returns the number of clicks still needed, and 0 both when the measure is finished and when none
// was in progress.
int TfmToolMes::click(QPoint p)
{
    if (m_pending <= 0 || !m_target)
        return 0;
    if (m_kind == MeasureKind::Zone)
        p = grid().snapped(p);
    // Slots fill downwards: an angle's three clicks go to 2, 1 and 0, so the vertex ends up in
    // slot 1.
    m_slots[size_t(m_pending - 1)] = p;
    --m_pending;
    if (m_pending > 0) {
        // The pressure is read at the first of the two clicks; the second only places the text at
        // the end of the line.
        if (m_kind == MeasureKind::Pressure) {
            const Acquisition &acq = currentAcquisition();
            const double value = pressureUnderPoint(acq, acq.currentImage, m_rect, p, engine().currentFilter,
                                                    engine().units.pressureFactor);
            m_results->setPlainText(QString::asprintf(engine().units.pressureFormat.toUtf8().constData(), value) + u' '
                                    + engine().units.pressureLabel);
        }
        return m_pending;
    }
    finish();
    return 0;
}

void TfmToolMes::finish()
{
    TMesureItem item;
    item.kind = m_kind;
    // Taken before the results box is rewritten below, because pressures and marks get their text
    // from it.
    item.text = resultFor(m_kind);
    const MeasureKind kind = m_kind;
    setPending(false);
    if (kind == MeasureKind::Mark)
        item.icon = m_icon;
    else
        item.side = m_right->isChecked() ? 0 : 2;
    const MeasureGrid g = grid();
    // All three slots are converted whatever the kind; those it does not need may hold points of
    // an earlier measure, so readers must go by the kind.
    for (size_t i = 0; i < 3; ++i) {
        item.x[i] = g.sensorX(m_slots[i].x());
        item.y[i] = g.sensorY(m_slots[i].y());
    }
    // This match ignores case, so "Heel" is not added beside "heel".
    if (kind == MeasureKind::Comment && m_comment->findText(item.text, Qt::MatchFixedString) < 0)
        m_comment->addItem(item.text);
    const QString label = labelFor(item);
    if (kind != MeasureKind::Comment)
        m_results->setPlainText(label);
    // The measure and its label are appended together, which keeps their indexes equal for
    // removeSelected().
    m_items.push_back(item);
    m_memory->addItem(label);
    m_memory->setCurrentIndex(m_memory->count() - 1);
    m_results->clear();
    changed();
}

void TfmToolMes::cursorMoved(QPoint p)
{
    if (m_pending <= 0 || !m_target)
        return;
    if (m_kind == MeasureKind::Zone)
        p = grid().snapped(p);
    if (m_pending == 1) {
        // The mouse stands in for the last point until click() overwrites it, so resultFor() can
        // show a running result.
        m_slots[0] = p;
        // A zone's statistics run over every image: they are worked out once per repaint of
        // the band, not at every move of the mouse.
        m_resultStale = true;
        if (m_kind != MeasureKind::Zone || !m_target)
            refreshPendingResult();
    }
    const MeasureGrid g = grid();
    m_coordinates->setText(QString::asprintf("(%2.1f/%2.1f)", g.sensorX(p.x()), g.sensorY(p.y())));
    // Until the first point is given there is no start for a band, and only the coordinates are
    // shown. A mark needs a single click, so its square follows the mouse from the beginning.
    const bool noPointYet = m_kind != MeasureKind::Mark && m_pending == pointsFor(m_kind);
    if (noPointYet)
        return;
    m_cursor = p;
    m_target->update();
}

void TfmToolMes::refreshPendingResult()
{
    // Does nothing unless the mouse moved since the last call and just one click is left.
    if (!m_resultStale || m_pending != 1)
        return;
    m_resultStale = false;
    const QString text = resultFor(m_kind);
    // A pressure's text already comes from this box, and a comment has a field of its own.
    if (m_kind != MeasureKind::Pressure && m_kind != MeasureKind::Comment)
        m_results->setPlainText(text);
    m_bandText = text.section(QRegularExpression(QStringLiteral("[\\r\\n]")), 0, 0);
}

void TfmToolMes::paintRubberBand(QPainter &painter) const
{
    if (m_pending <= 0 || m_cursor.x() < 0)
        return;
    painter.setPen(QPen(Qt::white, 0, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    // The count also indexes the previous point: with two clicks left for an angle it is slot 2,
    // with one left slot 1. The cursor test above keeps out the state before the first point,
    // where the index would be 3 for an angle.
    const QPoint last = m_slots[size_t(m_pending)]; // the last point given
    switch (m_kind) {
    case MeasureKind::Area:
        painter.drawEllipse(QRect(last, m_cursor).normalized());
        break;
    case MeasureKind::Mark:
        painter.drawRect(QRect(m_cursor, QSize(32, 32)));
        return;
    case MeasureKind::Zone:
        painter.drawRect(QRect(last, m_cursor).normalized());
        return;
    default:
        painter.drawLine(last, m_cursor);
        break;
    }
    // An angle's text belongs at the vertex and not at the mouse, so no box is shown for it.
    if (m_kind == MeasureKind::Angle || m_bandText.isEmpty())
        return;
    const QFontMetrics metrics(font());
    // The box shows the room the text will take, starting at the mouse or, for text on the left,
    // ending there.
    QRect box(m_cursor, QSize(metrics.horizontalAdvance(m_bandText), metrics.height()));
    if (m_left->isChecked())
        box.moveRight(m_cursor.x());
    painter.drawRect(box);
}

void TfmToolMes::removeSelected()
{
    const int index = m_memory->currentIndex();
    // Covers an empty list, whose current index is -1.
    if (index < 0 || size_t(index) >= m_items.size())
        return;
    m_items.erase(m_items.begin() + index);
    m_memory->removeItem(index);
    // Selects the newest remaining measure; when none is left the index becomes -1, meaning no
    // selection.
    m_memory->setCurrentIndex(m_memory->count() - 1);
    changed();
}

void TfmToolMes::setSideLeft(bool left) { (left ? m_left : m_right)->setChecked(true); }

void TfmToolMes::setComment(const QString &text) { m_comment->setCurrentText(text); }

QStringList TfmToolMes::memoryLabels() const
{
    QStringList labels;
    for (int i = 0; i < m_memory->count(); ++i)
        labels << m_memory->itemText(i);
    return labels;
}

QString TfmToolMes::resultsText() const { return m_results->toPlainText(); }

QString TfmToolMes::coordinateText() const { return m_coordinates->text(); }

void TfmToolMes::changed()
{
    // The callback is optional, so the tool also works with nobody listening.
    if (notify)
        notify(KV_MSG_MEASURES_CHANGED);
}

void TfmToolMes::closeEvent(QCloseEvent *event)
{
    // Closing drops the measure in progress but keeps the finished ones, and toolInstance() still
    // owns the window.
    setPending(false);
    if (notify)
        notify(KV_MSG_WINDOW_CLOSED);
    event->accept();
}

// Null before createMeasuringTool() and after destroyMeasuringTool().
TfmToolMes *measuringTool() { return toolInstance().get(); }

void createMeasuringTool()
{
    // A widget needs a QApplication, so nothing is created under a plain QCoreApplication or none
    // at all; an existing tool is kept.
    if (toolInstance() || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    toolInstance() = std::make_unique<TfmToolMes>();
    // The application window is looked up at each message, so a later change of it is followed.
    toolInstance()->notify = [](int message) { postToApplication(engine().appWindow, message, 0, 0); };
}

// Call it while the QApplication still exists; otherwise the static pointer would delete the
// widget only at program exit.
void destroyMeasuringTool() { toolInstance().reset(); }

} // namespace karvel

/*
 * Shows the images of the current measure in a grid, to choose an image, set the phase times of a
 * dynamic step and mark image spans for an intermediate sequence. MosaicPaging holds the visible
 * range; step changes it and refresh brings buttons, labels and grid into line. Mouse events on
 * the grid come through eventFilter: a plain click sets a phase after a delay, a double click
 * chooses the image and closes, and a Ctrl drag marks a span. refresh changes the engine's
 * configuration, so it is saved at construction and restored at the end.
 */
#include "app/shell/analysis/MosaicWindow.h"

#include "app/shell/analysis/FootCurves.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/main/Mesures.h"
#include "app/views/EngineView.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "engine/include/karvel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>

namespace shell {

TfmMosaiq::TfmMosaiq(TMesures &mesures, const QString &title, QWidget *parent, TF_Data *data)
    : QDialog(parent)
    , m_mesures(mesures)
    , m_slot(mesures.current())
    , m_paging(MosaicPaging::open(mesures.currentSlot().count))
    , m_data(data)
{
    setObjectName(QStringLiteral("fmMosaiq"));
    setWindowTitle(title);
    m_pendingClick.setSingleShot(true);
    // In m_pendingCell x is the column and y the row, as cellAt returns them, while cellClicked
    // takes the row first.
    connect(&m_pendingClick, &QTimer::timeout, this, [this] { cellClicked(m_pendingCell.y(), m_pendingCell.x()); });
    resize(900, 760);
    auto *layout = new QHBoxLayout(this);
    pbMosaic = new views::EngineView(this);
    pbMosaic->setObjectName(QStringLiteral("pbMosaic"));
    pbMosaic->drawer = [this](views::EngineView *v) { draw(v); };
    pbMosaic->installEventFilter(this);
    layout->addWidget(pbMosaic, 1);

    auto *side = new QVBoxLayout;
    auto button = [&](const QString &text, QStyle::StandardPixmap icon, int tag) {
        auto *b = new QPushButton(style()->standardIcon(icon), text, this);
        connect(b, &QPushButton::clicked, this, [this, tag] { step(tag); });
        side->addWidget(b);
        return b;
    };
    B_ZoomIn = button(QStringLiteral("Zoom +"), QStyle::SP_ArrowUp, 1);
    B_ZoomOut = button(QStringLiteral("Zoom -"), QStyle::SP_ArrowDown, 2);
    B_GoPrev = button(QStringLiteral("Page précédente"), QStyle::SP_MediaSeekBackward, 5);
    B_GoNext = button(QStringLiteral("Page suivante"), QStyle::SP_MediaSeekForward, 6);
    lPages = new QLabel(this);
    side->addWidget(lPages);

    const MeasureSlot &s = mesures.currentSlot();
    const bool dynamic = s.type == QLatin1String("D");
    rbLeft = new QRadioButton(QStringLiteral("Pied gauche"), this);
    rbRight = new QRadioButton(QStringLiteral("Pied droit"), this);
    (s.footRole == 2 ? rbRight : rbLeft)->setChecked(true);
    for (QRadioButton *rb : {rbLeft, rbRight}) {
        rb->setVisible(dynamic);
        // A change of foot toggles both buttons, one off and one on; reacting to the one switched
        // on refreshes once. The connection is made after the first setChecked, so that check does
        // not refresh a window that is only half built.
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                refresh();
        });
        side->addWidget(rb);
    }
    gbPhases = new QGroupBox(QStringLiteral("Phases"), this);
    gbPhases->setVisible(dynamic);
    auto *grid = new QGridLayout(gbPhases);
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(new QLabel(QStringLiteral("T%1").arg(i + 1), gbPhases), i, 0);
        grid->addWidget(lTimes[i] = new QLabel(gbPhases), i, 1);
    }
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(new QLabel(QStringLiteral("Ph%1").arg(i + 1), gbPhases), 4 + i, 0);
        grid->addWidget(lPhases[i] = new QLabel(gbPhases), 4 + i, 1);
    }
    B_RAZ = new QPushButton(QStringLiteral("RAZ Phases"), gbPhases);
    connect(B_RAZ, &QPushButton::clicked, this, [this] { storePhases(kNoPhases); });
    grid->addWidget(B_RAZ, 7, 0, 1, 2);
    side->addWidget(gbPhases);

    gbSequences = new QGroupBox(QStringLiteral("Séquences"), this);
    // A sequence is stored in the database, so without a data module the group stays hidden, and
    // with it the frames below.
    gbSequences->setVisible(dynamic && data);
    auto *spans = new QGridLayout(gbSequences);
    for (int i = 0; i < 2; ++i) {
        spans->addWidget(new QLabel(i == 0 ? QStringLiteral("PG") : QStringLiteral("PD"), gbSequences), i, 0);
        spans->addWidget(lSpans[i] = new QLabel(gbSequences), i, 1);
    }
    B_Sequence = new QPushButton(QStringLiteral("Séquence intermédiaire"), gbSequences);
    connect(B_Sequence, &QPushButton::clicked, this, &TfmMosaiq::createSequence);
    spans->addWidget(B_Sequence, 2, 0, 1, 2);
    side->addWidget(gbSequences);
    // The dialog is not on screen yet, so isVisible would be false here; isVisibleTo tells whether
    // the group will show with it. Without m_frames, a Ctrl press counts as a plain click.
    if (gbSequences->isVisibleTo(this))
        m_frames = new views::Overlay(pbMosaic, [this](QWidget *frames) { paintFrames(frames); });
    side->addStretch();
    lError = new QLabel(this);
    lError->setStyleSheet(QStringLiteral("color: #c00000;"));
    lError->setWordWrap(true);
    side->addWidget(lError);
    B_Print = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Imprimer"), this);
    B_Print->setObjectName(QStringLiteral("B_Print"));
    // The callback is read at the moment of the click, so it can be set after construction. While
    // it is empty the button does nothing.
    connect(B_Print, &QPushButton::clicked, this, [this] {
        if (print)
            print();
    });
    side->addWidget(B_Print);
    auto *close = new QPushButton(QStringLiteral("Fermer"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    side->addWidget(close);
    layout->addLayout(side);

    // Has to come before the first refresh, which either changes the engine's options or restores
    // the configuration saved here.
    KVSaveConfig();
    refresh();
}

TfmMosaiq::~TfmMosaiq() { KVRestoreConfig(); }

// 0 stands for a measure that is not dynamic. showPhases and cellClicked stop on it, so no phase
// is read or set for such a measure.
int TfmMosaiq::foot() const
{
    if (m_mesures.slot(m_slot).type != QLatin1String("D"))
        return 0;
    return rbRight->isChecked() ? 2 : 1;
}

// For KVDrawMulti the images of the right foot follow those of the left: with 40 images each,
// image 5 of the right foot is passed as 45. m_paging itself keeps counting from 1 for either
// foot.
int TfmMosaiq::shift() const { return foot() == 2 ? m_paging.count : 0; }

void TfmMosaiq::step(int tag)
{
    switch (tag) {
    case 1: m_paging.zoomIn(); break;
    case 2: m_paging.zoomOut(); break;
    case 5: m_paging.previous(); break;
    case 6: m_paging.next(); break;
    default: return;
    }
    refresh();
}

void TfmMosaiq::refresh()
{
    // Many small cells are drawn without their finer details.
    if (m_paging.grid >= 5) {
        KVConfig(KV_OPT_RESOLUTION_2, 0);
        KVConfig(KV_OPT_SQUARES, 1);
        KVConfig(KV_OPT_FILLED, 1);
    } else {
        // When the grid falls below 5 again, this brings back the finer drawing from the
        // configuration the constructor saved.
        KVRestoreConfig();
    }
    B_ZoomIn->setEnabled(m_paging.canZoomIn());
    B_ZoomOut->setEnabled(m_paging.canZoomOut());
    B_GoPrev->setEnabled(m_paging.first > 1);
    B_GoNext->setEnabled(m_paging.last < m_paging.count);
    lPages->setText(InterfaceLanguage::text(QStringLiteral("Images %1 à %2 / %3")).arg(m_paging.first).arg(m_paging.last).arg(m_paging.count));
    showPhases();
    showSpans();
    pbMosaic->redraw();
}

void TfmMosaiq::draw(views::EngineView *view)
{
    const MeasureSlot &s = m_mesures.slot(m_slot);
    if (!s.occupied())
        return;
    view->targetWhole();
    const int result = KVDrawMulti(s.key, m_paging.first + shift(), m_paging.last + shift());
    // Told beside the grid: a message box from a paint would paint again beneath it.
    lError->setText(result == 1 ? QString() : QStringLiteral("KVDrawMulti error code ") + QString::number(result));
}

PhaseTimes TfmMosaiq::phases() const
{
    // Starting from kNoPhases means that a call which fills in nothing leaves the phases unset.
    PhaseTimes t = kNoPhases;
    KVGetTimeDyn(m_mesures.slot(m_slot).key, uint8_t(foot()), &t[0], &t[1], &t[2], &t[3]);
    return t;
}

// Writes the four times one by one, numbered from 1 in the engine. The labels are then filled by
// reading the times back, so they show what the engine holds and not what was asked for.
void TfmMosaiq::storePhases(const PhaseTimes &times)
{
    for (int i = 0; i < 4; ++i)
        KVSetTimeDyn(m_mesures.slot(m_slot).key, uint8_t(foot()), i + 1, times[size_t(i)]);
    showPhases();
}

// Taken from the labels, so the result matches what the window shows, and times or phases without
// a text are left out.
QList<std::pair<QString, QString>> TfmMosaiq::phaseTexts() const
{
    QList<std::pair<QString, QString>> texts;
    for (int i = 0; i < 4; ++i)
        if (!lTimes[i]->text().isEmpty())
            texts << std::pair{QStringLiteral("T%1").arg(i + 1), lTimes[i]->text()};
    for (int i = 0; i < 3; ++i)
        if (!lPhases[i]->text().isEmpty())
            texts << std::pair{QStringLiteral("Ph%1").arg(i + 1), lPhases[i]->text()};
    return texts;
}

void TfmMosaiq::showPhases()
{
    if (foot() == 0)
        return;
    const PhaseTimes t = phases();
    const double delay = KVGetDelaiImage(m_mesures.slot(m_slot).key);
    const int count = m_paging.count;
    // Entries 0..3 are the times T1..T4 and 4..6 the phases Ph1..Ph3, so entry 5 goes to
    // lPhases[1]. The percentages use the same order.
    const std::array<QString, 7> ms = footcurves::phaseTexts(t, delay, count, false);
    const std::array<QString, 7> percent = footcurves::phaseTexts(t, delay, count, true);
    for (size_t i = 0; i < 7; ++i)
        (i < 4 ? lTimes[i] : lPhases[i - 4])->setText(ms[i].isEmpty() ? QString() : ms[i] + QStringLiteral(" ms  ") + percent[i] + QStringLiteral(" %"));
}

// Adds the clicked image to the times already stored and writes all four back. A cell past the
// last image, or a measure that is not dynamic, changes nothing.
void TfmMosaiq::cellClicked(int row, int column)
{
    const int image = m_paging.imageAt(row, column);
    if (foot() == 0 || image == 0)
        return;
    storePhases(addPhaseClick(phases(), image, m_paging.count));
}

// Writes the chosen image into the slot and closes the window. For a dynamic step the partner slot
// gets the same image, so both feet stay on one moment, and footChosen hears which foot was shown
// before the dialog closes.
void TfmMosaiq::cellDoubleClicked(int row, int column)
{
    const int image = m_paging.imageAt(row, column);
    if (image == 0)
        return;
    MeasureSlot &s = m_mesures.slot(m_slot);
    s.image = image;
    if (s.type == QLatin1String("D")) {
        m_mesures.slot(TMesures::partner(m_slot)).image = image;
        if (footChosen)
            footChosen(foot());
    }
    accept();
}

QRect TfmMosaiq::cellRect(int row, int column) const
{
    const double width = double(pbMosaic->width()) / m_paging.grid;
    const double height = double(pbMosaic->height()) / m_paging.grid;
    const int left = int(std::nearbyint(column * width));
    const int top = int(std::nearbyint(row * height));
    // The second corner of a QRect is inclusive, hence the - 1. At 100 pixels and a grid of 3 the
    // columns cover 0..32, 33..65 and 67..99.
    return QRect(QPoint(left, top), QPoint(int(std::nearbyint(width + left)) - 1, int(std::nearbyint(height + top)) - 1));
}

// Returns the column as x and the row as y. At a width of 100 and a grid of 3, position 50 gives
// 1.5 and so column 1. A position beyond the right or bottom edge gives a number of at least the
// grid, which imageAt turns into 0. The lower limit of 1 prevents a division by zero.
QPoint TfmMosaiq::cellAt(QPointF position) const
{
    const int g = m_paging.grid;
    return QPoint(int(position.x() * g / std::max(1, pbMosaic->width())), int(position.y() * g / std::max(1, pbMosaic->height())));
}

void TfmMosaiq::paintFrames(QWidget *frames)
{
    QPainter painter(frames);
    const ImageSpan &span = m_selection.span(foot());
    const int g = m_paging.grid;
    // The chosen cells last, so that their neighbours' silver does not cover their yellow.
    for (bool chosen : {false, true}) {
        painter.setPen(chosen ? QColor(Qt::yellow) : QColor(192, 192, 192));
        for (int image = m_paging.first; image <= m_paging.last; ++image) {
            // Cells are counted from 0 in reading order: in a grid of 4, n = 5 is row 1, column 1.
            const int n = image - m_paging.first;
            // drawRect with a thin pen reaches one pixel past the rectangle's width and height, so
            // it is shrunk by one to keep the frame inside its cell.
            if (span.contains(image) == chosen)
                painter.drawRect(cellRect(n / g, n % g).adjusted(0, 0, -1, -1));
        }
    }
}

// Shows the spans of both feet, whichever foot the grid has. The overlay is repainted too, since
// its colours depend on the same selection.
void TfmMosaiq::showSpans()
{
    for (int foot = 1; foot <= 2; ++foot) {
        const ImageSpan &span = m_selection.span(foot);
        lSpans[foot - 1]->setText(span.isSet() ? QStringLiteral("%1-%2").arg(span.first).arg(span.last) : QString());
    }
    B_Sequence->setEnabled(m_selection.any());
    if (m_frames)
        m_frames->update();
}

void TfmMosaiq::createSequence()
{
    const auto feet = m_selection.completed();
    // The question comes last in the condition, so it is not asked while the selection is
    // incomplete or there is no data module.
    if (!m_data || !feet || !TF_Confirm::ask(this, QStringLiteral("Confirmez la création d'une phase intermédiaire")))
        return;
    const MeasureSlot &s = m_mesures.slot(m_slot);
    const auto source = m_data->table(QStringLiteral("mesure")).find(s.measureKey);
    // The engine cuts its current acquisition, which a paint of the main window may have changed.
    if (!source || KVGetDelaiImage(s.key) < 0)
        return;
    const std::array<int, 4> bounds = engineBounds(*feet);
    SequenceAnswer answer;
    // This call takes no key and cuts the current acquisition, so no engine call on another
    // acquisition may come between the check above and this line.
    answer.key = KVCreateIntermediateSeq(bounds[0], bounds[1], bounds[2], bounds[3], &answer.count, &answer.durationMs);
    if (answer.key <= 0)
        return;
    // If storing fails with a DbError, sequenceCreated is not called and the message is shown
    // here, so the exception does not escape into the slot call of the button.
    try {
        const int key = appendIntermediateMeasure(*m_data, *source, *feet, answer);
        if (sequenceCreated)
            sequenceCreated(key);
    } catch (const DbError &e) {
        ShowMessage(this, e.message());
    }
}

bool TfmMosaiq::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != pbMosaic)
        return QDialog::eventFilter(watched, event);
    const auto *mouse = dynamic_cast<const QMouseEvent *>(event); // read only in the mouse cases
    switch (event->type()) {
    case QEvent::Resize:
        // The overlay is placed over the view by hand, so it has to follow each change of size, or
        // frames and cells would drift apart.
        if (m_frames)
            m_frames->setGeometry(pbMosaic->rect());
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const QPoint cell = cellAt(mouse->position());
        const bool choosing = m_frames && mouse->button() == Qt::LeftButton && (mouse->modifiers() & Qt::ControlModifier);
        if (choosing && event->type() == QEvent::MouseButtonPress) {
            // A press beyond the last image gives 0, which also means that no drag is under way,
            // so the moves that follow select nothing.
            m_dragFrom = m_paging.imageAt(cell.y(), cell.x());
            if (m_dragFrom > 0) {
                // The press alone already selects a span of one image; moving on widens it.
                m_selection.select(foot(), m_dragFrom, m_dragFrom);
                showSpans();
            }
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            // The first press of the double click started this timer. Stopping it keeps
            // cellClicked from setting a phase.
            m_pendingClick.stop();
            cellDoubleClicked(cell.y(), cell.x());
        } else if (mouse->button() == Qt::LeftButton) {
            // A double click starts with a press: the phase is set only once no second press
            // follows, so choosing an image never moves the step's phases.
            m_pendingCell = cell;
            m_pendingClick.start(QApplication::doubleClickInterval());
        }
        return true;
    }
    case QEvent::MouseMove:
        if (m_dragFrom > 0) {
            const QPoint cell = cellAt(mouse->position());
            // Past the last image the drag keeps the range it had.
            if (const int image = m_paging.imageAt(cell.y(), cell.x()); image > 0) {
                // The starting image stays the first value in both directions: a drag from 12 back
                // to 8 passes 12 and 8.
                m_selection.select(foot(), m_dragFrom, image);
                showSpans();
            }
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        // Ends a drag, whichever button is let go; the span selected so far stays.
        m_dragFrom = 0;
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace shell

/*
 * Shows up to four measure slots at once, each in a sub-window of its own, and keeps those windows
 * in step with the slots. showSlots() is the reconciling step: it makes, fills or removes windows,
 * sets which commands are enabled, then tiles and redraws. Navigation and animation go to the
 * shared slot display, not to the windows. Window n and its view sit at index n - 1, and their
 * callbacks keep the slot number, so they look the slot up afresh on each call.
 */
#include "app/shell/analysis/ComparisonPage.h"

#include "app/shell/analysis/MeasurePainter.h"
#include "app/shell/analysis/PodoComparison.h"
#include "app/shell/analysis/PostComparison.h"
#include "app/shell/analysis/ResultTexts.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "app/shell/main/SlotDisplay.h"
#include "app/shell/print/MeasureReports.h"
#include "app/shell/print/PrintModule.h"
#include "app/views/EngineView.h"
#include "engine/include/karvel.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace shell {

namespace {

// A slot's window: closing it takes the measure out of the slots.
class SlotWindow : public QMdiSubWindow
{
public:
    using QMdiSubWindow::QMdiSubWindow;
    std::function<void()> closed;

protected:
    // The event is refused because the page still holds this window's pointer; showSlots() removes
    // and deletes the window once its slot is empty.
    void closeEvent(QCloseEvent *event) override
    {
        if (closed)
            closed();
        event->ignore(); // the page removes it with its slot
    }
};

} // namespace

// The rounded square root gives the columns, and one row is added when the square is too small. 3
// windows: 1.73 rounds to 2, so 2 by 2. 5 windows: 2.24 rounds to 2, and as 2 * 2 < 5 the grid is
// 2 columns by 3 rows.
QPair<int, int> comparisonGrid(int count)
{
    // A count of zero still gives 1 by 1, so a caller can divide by both numbers.
    if (count < 3)
        return {std::max(count, 1), 1};
    const int n = int(std::lround(std::sqrt(double(count))));
    return {n, n * n < count ? n + 1 : n};
}

ComparisonPage::ComparisonPage(PageContext &context, QWidget *parent)
    : MainPage(context, parent)
{
    setObjectName(QStringLiteral("ComparisonPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction *search = bar->addAction(QStringLiteral("Recherche"), this, &MainPage::searchRequested);
    search->setObjectName(QStringLiteral("B_Comp_Search"));
    search->setShortcut(QKeySequence(Qt::Key_F3));
    search->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    bar->addSeparator();
    // The group is exclusive: checking one tiling clears the other, so tile() needs to ask about
    // B_Vertical alone.
    auto *tiling = new QActionGroup(this);
    B_Horizontal = bar->addAction(QStringLiteral("Mosaique horizontal"), this, &ComparisonPage::tile);
    B_Vertical = bar->addAction(QStringLiteral("Mosaïque vertical"), this, &ComparisonPage::tile);
    for (QAction *a : {B_Horizontal, B_Vertical}) {
        a->setCheckable(true);
        tiling->addAction(a);
    }
    B_Horizontal->setObjectName(QStringLiteral("B_Horizontal"));
    B_Vertical->setObjectName(QStringLiteral("B_Vertical"));
    // setChecked() emits no triggered signal, so tile() does not run here, before m_area exists.
    B_Horizontal->setChecked(true);
    bar->addSeparator();
    // Image navigation and animation step every measure on display.
    const struct
    {
        const char *name, *caption;
        int tag;
        QStyle::StandardPixmap icon;
        QKeySequence key;
    } steps[] = {{"B_Comp_Prem_Img", "Première image", 1, QStyle::SP_MediaSkipBackward, QKeySequence(Qt::Key_Home)},
                 {"B_Comp_Img_Prec", "Image précédente", 2, QStyle::SP_MediaSeekBackward, QKeySequence(Qt::Key_Left)},
                 {"B_Comp_Img_Suiv", "Image suivante", 3, QStyle::SP_MediaSeekForward, QKeySequence(Qt::Key_Right)},
                 {"B_Comp_Last_Img", "Image globale", 4, QStyle::SP_MediaSkipForward, QKeySequence(Qt::Key_End)}};
    // Icons for the image commands: the bar keeps its room for the comparisons.
    const auto iconOnly = [bar](QAction *a) {
        // Call this only once the action is on the bar and has its shortcut: the button is looked
        // up from the action, and the tooltip quotes the key after the caption, in brackets.
        if (auto *b = qobject_cast<QToolButton *>(bar->widgetForAction(a)))
            b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        a->setToolTip(a->text() + QStringLiteral(" (") + a->shortcut().toString(QKeySequence::NativeText) + QLatin1Char(')'));
    };
    for (const auto &step : steps) {
        // The tag is copied into the lambda because the steps table is gone once the constructor
        // returns.
        QAction *a = bar->addAction(style()->standardIcon(step.icon), QString::fromUtf8(step.caption), this, [this, tag = step.tag] {
            m_context.display.setAnimated(false);
            m_context.display.navigateAll(tag);
        });
        a->setObjectName(QLatin1String(step.name));
        a->setShortcut(step.key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        iconOnly(a);
    }
    B_Comp_Anime = bar->addAction(style()->standardIcon(QStyle::SP_MediaPlay), QStringLiteral("Animer"), this,
                                  [this](bool on) { m_context.display.setAnimated(on); });
    B_Comp_Anime->setObjectName(QStringLiteral("B_Comp_Anime"));
    B_Comp_Anime->setCheckable(true);
    B_Comp_Anime->setShortcut(QKeySequence(Qt::Key_Space));
    B_Comp_Anime->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    iconOnly(B_Comp_Anime);
    // The button's handler hangs on triggered, which setChecked() does not emit, so showing the
    // state here does not call setAnimated() again.
    connect(&m_context.display, &SlotDisplay::animationChanged, B_Comp_Anime, &QAction::setChecked);
    bar->addSeparator();
    QAction *podo = bar->addAction(QStringLiteral("Comparaison podologique"), this, [this] {
        TfmPodoComp window(m_context, this);
        window.exec();
    });
    podo->setObjectName(QStringLiteral("B_PodoComp"));
    B_PostComp = bar->addAction(QStringLiteral("Comparaison posturologique"), this, &ComparisonPage::openPosturoComparison);
    B_PostComp->setObjectName(QStringLiteral("B_PostComp"));
    B_Romberg = bar->addAction(QStringLiteral("Romberg"), this, &ComparisonPage::openRomberg);
    B_Romberg->setObjectName(QStringLiteral("B_Romberg"));
    B_Romberg->setToolTip(QStringLiteral("Yeux fermés (mesure 1) / yeux ouverts (mesure 2)"));
    bar->addSeparator();
    B_Comp_Print = bar->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Imprimer"), this, &ComparisonPage::print);
    B_Comp_Print->setObjectName(QStringLiteral("B_Comp_Print"));
    B_Comp_Print->setShortcut(QKeySequence::Print);
    B_Comp_Print->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    layout->addWidget(bar);
    m_area = new QMdiArea(this);
    layout->addWidget(m_area, 1);
}

// Builds the window of slot n, counted from 1, and records its drawing and label in m_views. The
// caller stores the returned pointer in m_windows, which still has no entry for the slot while the
// window is first shown.
QMdiSubWindow *ComparisonPage::makeWindow(int n)
{
    auto *window = new SlotWindow;
    auto *body = new QWidget;
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(2, 2, 2, 2);
    SlotView &view = m_views[size_t(n - 1)];
    view.drawing = new views::EngineView(body);
    // The target rectangle is set before the painter is called, also for an empty slot, which then
    // gets no drawing.
    view.drawing->drawer = [this, n](views::EngineView *target) {
        const MeasureSlot &s = m_context.display.mesures().slot(n);
        // A pressure image keeps its plate's proportions in a window of any shape; a coupled
        // slot's trace has its own scale.
        if (s.occupied() && s.type != QLatin1String("C"))
            target->target(pictureBox(target->rect(), pictureProportion(s.type, s.key, m_context.data.recordedAreaMm(s.key))));
        else
            target->targetWhole();
        if (s.occupied())
            m_context.display.painter().paint(s, 0.5, false);
    };
    view.values = new QLabel(body);
    view.values->setWordWrap(true);
    v->addWidget(view.drawing, 1);
    v->addWidget(view.values);
    window->setWidget(body);
    window->setWindowTitle(QString::number(n));
    // unloadSlots() is given no slot number, so the slot being closed is made current first.
    window->closed = [this, n] {
        if (m_closing)
            return;
        TMesures &m = m_context.display.mesures();
        m.setCurrent(n);
        m_context.display.unloadSlots(false);
    };
    m_area->addSubWindow(window);
    window->show();
    return window;
}

// Builds the text line by line, leaving out an empty situation or note so that no blank line
// appears. The label must exist already, so both callers make sure of the window first.
void ComparisonPage::fillWindow(int n)
{
    const MeasureSlot &s = m_context.display.mesures().slot(n);
    QStringList lines{m_context.display.slotTitle(n)};
    if (!s.situation.isEmpty())
        lines << QString(s.situation).replace(QLatin1Char('\n'), QStringLiteral(" - "));
    if (s.type != QLatin1String("T"))
        lines << resultLine(s, s.footRole, m_context.units);
    if (!s.measureNotes.isEmpty())
        lines << s.measureNotes;
    m_views[size_t(n - 1)].values->setText(lines.join(QLatin1Char('\n')));
}

void ComparisonPage::showSlots()
{
    const TMesures &m = m_context.display.mesures();
    // While windows are being added and removed, a close callback must not unload a slot.
    m_closing = true;
    for (int n = 1; n <= TMesures::kSlots; ++n) {
        // A reference to the array's entry, so the assignments below set and clear the page's own
        // pointer.
        QMdiSubWindow *&window = m_windows[size_t(n - 1)];
        // A dynamic measure's second foot is the same measure: one window for the pair.
        const bool secondFoot = m.slot(n).type == QLatin1String("D") && m.slot(n).footRole == 2;
        if (!m.slot(n).occupied() || secondFoot) {
            if (window) {
                // removeSubWindow() detaches the window without deleting it, hence deleteLater().
                // The view entry is cleared too, since its drawing and label die with the window
                // and repaintMeasure() would otherwise use them.
                m_area->removeSubWindow(window);
                window->deleteLater();
                window = nullptr;
                m_views[size_t(n - 1)] = {};
            }
            continue;
        }
        if (!window)
            window = makeWindow(n);
        fillWindow(n);
    }
    m_closing = false;
    B_PostComp->setEnabled(m.currentSlot().type == QLatin1String("C") || m.currentSlot().type == QLatin1String("P"));
    // The engine's comparison works on slots 1 and 2, so these two count here, whichever slot is
    // current.
    B_Romberg->setEnabled(m.slot(1).type == QLatin1String("P") && m.slot(2).type == QLatin1String("P") && m.slot(1).occupied()
                          && m.slot(2).occupied());
    B_Comp_Print->setEnabled(printable());
    // Tiling waits until the loop has settled how many windows there are.
    tile();
    repaintMeasure();
}

void ComparisonPage::repaintMeasure()
{
    // The values follow the image each window shows.
    for (int n = 1; n <= TMesures::kSlots; ++n)
        if (m_windows[size_t(n - 1)] && m_views[size_t(n - 1)].drawing) {
            fillWindow(n);
            m_views[size_t(n - 1)].drawing->redraw();
        }
}

// Places the windows in slot order and closes gaps: with slots 1 and 3 on show, they take
// positions 0 and 1. The integer divisions may leave a few pixels unused at the right and bottom
// edges.
void ComparisonPage::tile()
{
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *w : m_windows)
        if (w)
            windows << w;
    if (windows.isEmpty())
        return;
    const QSize room = m_area->viewport()->size();
    if (B_Vertical->isChecked()) {
        const int height = room.height() / int(windows.size());
        for (int i = 0; i < windows.size(); ++i)
            windows[i]->setGeometry(0, i * height, room.width(), height);
        return;
    }
    const auto [columns, rows] = comparisonGrid(int(windows.size()));
    const int width = room.width() / columns, height = room.height() / rows;
    // Filled row by row. With 3 windows in an area of 800 by 600, the grid is 2 by 2 and each cell
    // 400 by 300; window i = 2 goes to column 2 % 2 = 0 and row 2 / 2 = 1, at (0, 300).
    for (int i = 0; i < windows.size(); ++i)
        windows[i]->setGeometry((i % columns) * width, (i / columns) * height, width, height);
}

void ComparisonPage::openPosturoComparison()
{
    TfmPostComp window(m_context, this);
    window.exec();
}

void ComparisonPage::openRomberg()
{
    const TMesures &m = m_context.display.mesures();
    // The UTF-8 texts are kept in named arrays because the engine receives pointers into them.
    const QByteArray closed = m_context.display.slotTitle(1).toUtf8(), open = m_context.display.slotTitle(2).toUtf8();
    // Any result other than KV_COMPARISON_CLOSED counts as a refusal and brings up the message;
    // the display is repainted in both cases.
    if (KVPostComp(closed.constData(), open.constData(), m.slot(1).key, m.slot(2).key) != KV_COMPARISON_CLOSED)
        ShowMessage(this, InterfaceLanguage::text(QStringLiteral("Les mesures 1 et 2 doivent être des mesures posturologiques enregistrées.")));
    m_context.display.repaint();
}

bool ComparisonPage::printable() const { return m_context.display.mesures().occupied() > 0; }

void ComparisonPage::print()
{
    B_Comp_Print->setEnabled(false);
    ShownSlot shown;
    shown.analysisPage = false;
    shown.gaitLine = m_context.display.switches().gaitLine;
    shown.maxLine = m_context.display.switches().maxLine;
    m_context.print.printComparison(shown, this);
    // The button comes back according to printable(), so it stays off when no slot is occupied.
    B_Comp_Print->setEnabled(printable());
}

} // namespace shell

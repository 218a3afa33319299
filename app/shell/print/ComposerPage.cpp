/*
 * Runs the page where a report is composed by dragging numbered blocks onto six cells, then
 * printed or kept as a template. BlockTile and MiniPage only start drags and ask questions; a
 * placement goes through ComposerPage::drop(), which changes m_composition, refreshes the panels
 * and emits compositionChanged. refreshPanels() rebuilds what is shown from the composition, the
 * mode, the measure type and m_extras, so it must follow a change to one of these. A composition
 * belongs to one type of measure and is cleared when the type changes. Printing goes from print()
 * to report(), which has ComposedReports fill the pages and hands them to the print module.
 */
#include "app/shell/print/ComposerPage.h"

#include "app/reports/ReportTexts.h"
#include "app/shell/analysis/View3D.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/data/Routines.h"
#include "app/shell/data/StartupSettings.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "app/shell/main/SlotDisplay.h"
#include "app/shell/print/MeasureChoice.h"
#include "app/shell/print/PrintModule.h"
#include "app/shell/print/ReportSources.h"
#include "engine/include/karvel.h"
#include "platform/HomeFolder.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace shell {

namespace {

using reports::ReportMode;
using reports::Shape;
namespace block = reports::block;

// The drag format shared by the tiles and the miniature. Its data is the block number as decimal
// text, so "12" stands for block 12, and a drag from elsewhere reads as 0.
const char *const kBlockMime = "application/x-soleva-report-block";
// One cell of the miniature and of the tiles beside it.
constexpr QSize kCell(120, 85);
// Shapes that span two cells include this gap, so that they cover exactly the cells they take: a
// Row is 2 * 120 + 6 = 246 pixels wide.
constexpr int kGap = 6;

// A tile has the size its block will take on the miniature, so MiniPage::area() uses the same
// function for its rectangles.
QSize tileSize(Shape shape)
{
    switch (shape) {
    case Shape::Row: return {2 * kCell.width() + kGap, kCell.height()};
    case Shape::Column: return {kCell.width(), 2 * kCell.height() + kGap};
    case Shape::Square: return {2 * kCell.width() + kGap, 2 * kCell.height() + kGap};
    case Shape::Cell: break;
    }
    return kCell;
}

// The tests run in order and each relies on the ones before: a number past the photos but up to
// kLastPicture is a picture, then comes the range of the curves, and whatever is left (notes,
// results) is green.
QColor familyColour(int n)
{
    if (n <= block::kLastPhoto)
        return QColor(230, 230, 230);
    if (n <= block::kLastPicture)
        return QColor(255, 236, 200);
    if (n >= block::kFirstPosturoCurve && n <= block::kLastTraceCurve)
        return QColor(214, 232, 255);
    return QColor(220, 245, 220);
}

} // namespace

// A block as a tile: its name on its family's colour, or its picture; dragged onto the miniature.
class BlockTile : public QLabel
{
public:
    BlockTile(int number, QWidget *parent)
        : QLabel(parent)
        , number(number)
    {
        setObjectName(QStringLiteral("Block%1").arg(number));
        setFrameShape(QFrame::Box);
        setAlignment(Qt::AlignCenter);
        setWordWrap(true);
        setCursor(Qt::OpenHandCursor);
    }

    // Called at each refresh, so it must undo the state before: the text branch drops the pixmap,
    // the picture branch drops the coloured background.
    void present(const QString &name, reports::Shape shape, const QImage &picture = {})
    {
        // The size is fixed first because the picture below is scaled to size(), less 4 pixels
        // each way.
        setFixedSize(tileSize(shape));
        setToolTip(name);
        if (picture.isNull()) {
            setPixmap({});
            setText(name);
            setStyleSheet(QStringLiteral("background: %1; font-size: 8pt;").arg(familyColour(number).name()));
        } else {
            setStyleSheet({});
            setPixmap(QPixmap::fromImage(picture.scaled(size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        }
    }

    // Set by buildPanels() for the two personal notes alone; on other tiles a right click does
    // nothing.
    std::function<void(const QPoint &)> contextMenu;
    const int number;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return QLabel::mousePressEvent(event);
        // The drag carries only the number. The tile itself stays where it is: a successful drop
        // makes refreshPanels() hide it, and removing the block from the page shows it again.
        auto *drag = new QDrag(this);
        auto *mime = new QMimeData;
        mime->setData(QLatin1String(kBlockMime), QByteArray::number(number));
        drag->setMimeData(mime);
        drag->setPixmap(grab().scaled(size() / 2));
        drag->exec(Qt::MoveAction);
    }
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        if (contextMenu)
            contextMenu(event->globalPos());
    }
};

// "P_Feuille": the page in miniature, the practice header and the patient block over six cells
// that take the blocks dropped on them.
class MiniPage : public QWidget
{
public:
    MiniPage(ComposerPage &page, QWidget *parent)
        : QWidget(parent)
        , m_page(page)
    {
        setObjectName(QStringLiteral("P_Feuille"));
        setAcceptDrops(true);
        // Two columns and three rows of cells: 2 * 120 + 6 + 20 = 266 pixels wide and 74 + 3 * 85
        // + 12 + 10 = 351 high. The size is fixed, as the rectangles of area() don't scale.
        setFixedSize(2 * kCell.width() + kGap + 2 * kMargin, kTop + 3 * kCell.height() + 2 * kGap + kMargin);
    }

    // The miniature's rectangle of a block's cells.
    QRect area(Shape shape, int cell) const
    {
        // Cells are numbered from 0, left to right and then down. Cell 3 is column 1, row 1, so
        // its corner is at x = 10 + 126 = 136 and y = 74 + 91 = 165. For a larger shape `cell` is
        // its top left one.
        return QRect(QPoint(kMargin + (cell % 2) * (kCell.width() + kGap), kTop + (cell / 2) * (kCell.height() + kGap)), tileSize(shape));
    }
    // Gives -1 outside the cells, and that includes the gaps: cell 0 covers x from 10 to 129 and
    // cell 1 starts at 136, so x = 132 belongs to neither.
    int cellAt(const QPoint &p) const
    {
        for (int cell = 0; cell < reports::Composition::kCells; ++cell)
            if (area(Shape::Cell, cell).contains(p))
                return cell;
        return -1;
    }

    // Right click on a cell, with the block covering it (0 for none).
    std::function<void(int cell, int occupant, const QPoint &global)> cellMenu;

protected:
    // kTop leaves room for the two strips drawn in paintEvent(): the header from 8 to 36 and the
    // patient block from 40 to 66. Changing their heights means changing kTop too.
    static constexpr int kMargin = 10, kTop = 74;

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(Qt::gray);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        const QRect header(kMargin, 8, width() - 2 * kMargin, 28), patient(kMargin, 40, width() - 2 * kMargin, 26);
        p.fillRect(header, QColor(235, 240, 248));
        p.fillRect(patient, QColor(245, 245, 235));
        p.setPen(Qt::darkGray);
        p.drawText(header, Qt::AlignCenter, InterfaceLanguage::text(QStringLiteral("En-tête du cabinet")));
        p.drawText(patient, Qt::AlignCenter, InterfaceLanguage::text(QStringLiteral("Fiche patient")));
        const reports::Composition &c = m_page.composition();
        // The grid is drawn before the blocks, so a placed block covers the dashed lines of its
        // cells. An empty cell shows its number, in the highlight colour while a drag is over it.
        for (int cell = 0; cell < reports::Composition::kCells; ++cell) {
            const QRect r = area(Shape::Cell, cell);
            p.setPen(QPen(cell == m_hover ? QColor(0, 120, 215) : Qt::lightGray, cell == m_hover ? 2 : 1, Qt::DashLine));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            if (c.occupant(cell) == 0)
                p.drawText(r, Qt::AlignCenter, QString::number(cell));
        }
        for (int n : c.placed()) {
            const QRect r = area(c.shapeOf(n), c.cellOf(n)).adjusted(1, 1, -2, -2);
            const QImage photo = m_page.photo(n);
            // A null photo means either a block that isn't a photo or a photo without a picture;
            // both are drawn as a coloured rectangle with the block's name.
            p.fillRect(r, photo.isNull() ? familyColour(n) : QColor(Qt::white));
            p.setPen(Qt::black);
            // The photo keeps its proportions and sits in the top left corner of its rectangle. In
            // a single cell, 117 by 82 pixels after the margins, a 4:3 picture is drawn about 109
            // by 82.
            if (!photo.isNull())
                p.drawImage(QRectF(QPointF(), QSizeF(photo.size()).scaled(r.size(), Qt::KeepAspectRatio)).translated(r.topLeft()), photo);
            else
                p.drawText(r.adjusted(3, 3, -3, -3), Qt::AlignCenter | Qt::TextWordWrap, reports::blockName(n, m_page.measureType()));
            p.setPen(Qt::darkGray);
            p.drawRect(r);
        }
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        const int cell = cellAt(event->position().toPoint());
        // The cell is tested before occupant() is asked, since a press in a gap or on the header
        // gives -1.
        const int n = cell >= 0 ? m_page.composition().occupant(cell) : 0;
        if (event->button() != Qt::LeftButton || n == 0)
            return;
        // A placed block moves to another cell by the same drag.
        auto *drag = new QDrag(this);
        auto *mime = new QMimeData;
        mime->setData(QLatin1String(kBlockMime), QByteArray::number(n));
        drag->setMimeData(mime);
        drag->exec(Qt::MoveAction);
    }
    // A QDragEnterEvent is a QDragMoveEvent, so entering applies the same test and highlight as
    // moving.
    void dragEnterEvent(QDragEnterEvent *event) override { dragMoveEvent(event); }
    void dragMoveEvent(QDragMoveEvent *event) override
    {
        const int number = event->mimeData()->data(QLatin1String(kBlockMime)).toInt();
        const int cell = cellAt(event->position().toPoint());
        // The highlight follows the pointer even over a cell that refuses the block; the refusal
        // shows only in the drag cursor.
        m_hover = cell;
        update();
        // A foreign drag has number 0 and stops at the first test, before the page is asked for a
        // shape. The block's own number goes to canPlace() as well, since the block being dragged
        // may already be on the page.
        if (number > 0 && cell >= 0 && m_page.composition().canPlace(m_page.shapeOf(number), cell, number))
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void dragLeaveEvent(QDragLeaveEvent *) override
    {
        m_hover = -1;
        update();
    }
    void dropEvent(QDropEvent *event) override
    {
        // No leave event follows a drop, so the highlight has to be taken off here too.
        m_hover = -1;
        const int number = event->mimeData()->data(QLatin1String(kBlockMime)).toInt();
        if (m_page.drop(number, cellAt(event->position().toPoint())))
            event->acceptProposedAction();
        update();
    }
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        const int cell = cellAt(event->pos());
        if (cell >= 0 && cellMenu)
            cellMenu(cell, m_page.composition().occupant(cell), event->globalPos());
    }

private:
    ComposerPage &m_page;
    // The cell highlighted during a drag, -1 for none.
    int m_hover = -1;
};

ComposerPage::ComposerPage(PageContext &context, QWidget *parent)
    : MainPage(context, parent)
{
    setObjectName(QStringLiteral("TS_Rapport"));
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("TB_Rapport"));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QStyle *st = style();
    B_Rapport_Load = bar->addAction(st->standardIcon(QStyle::SP_DialogOpenButton), QStringLiteral("Ouvrir le modèle"), this,
                                    &ComposerPage::openTemplateDialog);
    B_Rapport_Save = bar->addAction(st->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Sauver le modèle"), this,
                                    &ComposerPage::saveTemplateDialog);
    B_Rapport_Print = bar->addAction(st->standardIcon(QStyle::SP_FileDialogDetailedView), QStringLiteral("Imprimer"), this, &ComposerPage::print);
    B_Rapport_Print->setShortcut(QKeySequence::Print);
    B_Rapport_RAZ = bar->addAction(st->standardIcon(QStyle::SP_DialogResetButton), QStringLiteral("RAZ"), this, &ComposerPage::clear);
    B_Rapport_RAZ->setToolTip(QStringLiteral("Remise à zéro"));
    for (const auto &[action, name] : {std::pair{B_Rapport_Load, "B_Rapport_Load"}, std::pair{B_Rapport_Save, "B_Rapport_Save"},
                                       std::pair{B_Rapport_Print, "B_Rapport_Print"}, std::pair{B_Rapport_RAZ, "B_Rapport_RAZ"}})
        action->setObjectName(QLatin1String(name));
    bar->addSeparator();
    auto *modes = new QActionGroup(this);
    const char *const modeTexts[] = {"Mesure active", "Toutes les mesures séparées", "2 Mesures superposées", "Toutes les mesures superposées"};
    // The button's index is cast to ReportMode here and back to an index in setMode(), so the
    // texts must stay in the order of the enum.
    for (int m = 0; m < 4; ++m) {
        QAction *a = bar->addAction(QString::fromUtf8(modeTexts[m]), this, [this, m] { setMode(ReportMode(m)); });
        a->setCheckable(true);
        a->setObjectName(QStringLiteral("B_Mode%1").arg(m));
        modes->addAction(a);
        modeButtons << a;
    }
    modeButtons[0]->setChecked(true);
    bar->addSeparator();
    cbStrech = new QCheckBox(QStringLiteral("Ajuster les photos"), bar);
    cbStrech->setObjectName(QStringLiteral("cbStrech"));
    connect(cbStrech, &QCheckBox::toggled, this, [this](bool on) { m_extras.stretchPhotos = on; });
    bar->addWidget(cbStrech);
    layout->addWidget(bar);

    auto *body = new QHBoxLayout;
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setWidget(buildPanels());
    body->addWidget(scroll, 1);
    auto *right = new QVBoxLayout;
    m_page = new MiniPage(*this, this);
    // The miniature only reports the cell and its occupant; what can be done with them is decided
    // here. An empty cell can take a picture, an occupied one can be emptied, and a personal note
    // can be edited as well.
    m_page->cellMenu = [this](int cell, int occupant, const QPoint &at) {
        QMenu menu;
        if (occupant == 0) {
            menu.addAction(InterfaceLanguage::text(QStringLiteral("Charger une image")), this, [this, cell] { choosePhoto(cell); });
        } else {
            menu.addAction(InterfaceLanguage::text(QStringLiteral("Supprimer")), this, [this, occupant] { remove(occupant); });
            if (occupant == block::kFirstNote || occupant == block::kLastNote)
                menu.addAction(InterfaceLanguage::text(QStringLiteral("Editer la note perso")), this, [this, occupant] { editNote(occupant); });
        }
        menu.exec(at);
    };
    right->addWidget(m_page, 0, Qt::AlignHCenter);
    right->addWidget(buildNoteEditor());
    right->addStretch();
    body->addLayout(right);
    layout->addLayout(body, 1);
    // Comes last: it uses the tiles, the miniature and the toolbar actions, which must all exist
    // by then.
    refreshPanels();
}

// Creates the tiles once and records them in m_tiles; afterwards refreshPanels() only shows, hides
// and restyles them. Blocks 27 to 62, the curves, have no tile here.
QWidget *ComposerPage::buildPanels()
{
    auto *holder = new QWidget(this);
    auto *column = new QVBoxLayout(holder);
    // A picture block must go into a panel built with `withFullScreen`, because saveTemplate() and
    // openTemplate() read fullScreenBoxes directly for the whole range of picture blocks.
    const auto panel = [&](const char *title, const QList<int> &numbers, bool withFullScreen = false) {
        auto *box = new QGroupBox(QString::fromUtf8(title), holder);
        auto *grid = new QGridLayout(box);
        int at = 0;
        for (int n : numbers) {
            auto *cellBox = new QVBoxLayout;
            auto *tile = new BlockTile(n, box);
            m_tiles[n] = tile;
            cellBox->addWidget(tile);
            if (withFullScreen) {
                auto *full = new QCheckBox(QStringLiteral("Plein écran"), box);
                full->setObjectName(QStringLiteral("cbPlein%1").arg(n));
                connect(full, &QCheckBox::toggled, this, [this] { refreshPanels(); });
                fullScreenBoxes[n] = full;
                cellBox->addWidget(full);
            }
            cellBox->addStretch();
            // Four tiles to a row: the sixth photo has at = 5 and lands in row 1, column 1.
            grid->addLayout(cellBox, at / 4, at % 4);
            ++at;
            // A personal note not placed yet: its editor opens and closes with a right click.
            if (n == block::kFirstNote || n == block::kLastNote)
                tile->contextMenu = [this, n](const QPoint &) {
                    // P_NotePerso is built after the panels. That is fine here, as the lambda
                    // reads it only when the user clicks.
                    if (P_NotePerso->isVisible() && m_editedNote == n)
                        P_NotePerso->hide();
                    else
                        editNote(n);
                };
        }
        column->addWidget(box);
        m_panels << box;
        return box;
    };
    panel("Photos", {1, 2, 3, 4, 5, 6})->setObjectName(QStringLiteral("P_Photos"));
    panel("Empreinte", {7, 8, 9, 10}, true)->setObjectName(QStringLiteral("P_Empreinte"));
    panel("Pied droit", {11, 12, 13, 14, 15, 16}, true)->setObjectName(QStringLiteral("P_PiedDroit"));
    panel("Pied gauche", {17, 18}, true)->setObjectName(QStringLiteral("P_PiedGauche"));
    panel("Notes", {19, 20, 21, 23, 24})->setObjectName(QStringLiteral("P_Notes"));
    panel("Résultats", {22, 25, 26, 63, 64})->setObjectName(QStringLiteral("P_Resultats"));
    column->addStretch();
    return holder;
}

QWidget *ComposerPage::buildNoteEditor()
{
    P_NotePerso = new QFrame(this);
    P_NotePerso->setObjectName(QStringLiteral("P_NotePerso"));
    P_NotePerso->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(P_NotePerso);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Tapez votre note personnelle ici !"), P_NotePerso), 1);
    auto *close = new QPushButton(QStringLiteral("X"), P_NotePerso);
    close->setFixedWidth(28);
    connect(close, &QPushButton::clicked, P_NotePerso, &QWidget::hide);
    top->addWidget(close);
    layout->addLayout(top);
    MemoNotePerso = new QPlainTextEdit(P_NotePerso);
    MemoNotePerso->setObjectName(QStringLiteral("MemoNotePerso"));
    MemoNotePerso->setFixedHeight(14 * MemoNotePerso->fontMetrics().lineSpacing() + 12);
    connect(MemoNotePerso, &QPlainTextEdit::textChanged, this, [this] {
        // The text is stored at each change, so closing the editor needs no saving step. Note 23
        // goes to index 0 and note 24 to index 1; any other value of m_editedNote means the change
        // isn't the user's.
        if (m_editedNote == block::kFirstNote || m_editedNote == block::kLastNote)
            m_extras.notes[size_t(m_editedNote - block::kFirstNote)] = MemoNotePerso->toPlainText();
    });
    // A note holds fourteen lines: Enter is refused beyond.
    struct LineLimit : QObject
    {
        using QObject::QObject;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() != QEvent::KeyPress)
                return false;
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Returning true swallows the key. With 13 lines Enter still passes and makes the
            // fourteenth; with 14 it is dropped.
            return (key == Qt::Key_Return || key == Qt::Key_Enter) && static_cast<QPlainTextEdit *>(watched)->blockCount() >= 14;
        }
    };
    // The memo is the filter's parent and deletes it with itself.
    MemoNotePerso->installEventFilter(new LineLimit(MemoNotePerso));
    layout->addWidget(MemoNotePerso);
    P_NotePerso->hide();
    return P_NotePerso;
}

QString ComposerPage::type() const { return m_context.display.current().type; }

QImage ComposerPage::photo(int number) const
{
    // The picture of block n is at index n - 1. Other blocks give a null image, so callers may ask
    // for any block number.
    return number >= block::kFirstPhoto && number <= block::kLastPhoto ? m_extras.photos[size_t(number - 1)] : QImage();
}

bool ComposerPage::available() const
{
    const MeasureSlot &s = m_context.display.current();
    return s.occupied() && s.type != QLatin1String("T");
}

QString ComposerPage::hint() const
{
    // Meant for when available() is false: if the slot is occupied, the type "T" is then the only
    // reason left.
    return InterfaceLanguage::text(m_context.display.current().occupied() ? QStringLiteral("Pas de rapport composé pour une mesure Orvane")
                                                                          : QStringLiteral("Chargez une mesure"));
}

// A placed block keeps the shape it was placed with; the measure type and the "Plein écran" box
// count only for a block still beside the page. This is also why the box is disabled once the
// block is placed.
Shape ComposerPage::shapeOf(int number) const
{
    if (m_composition.cellOf(number) >= 0)
        return m_composition.shapeOf(number);
    const bool full = fullScreenBoxes.contains(number) && fullScreenBoxes[number]->isChecked();
    return reports::blockShape(number, type(), full);
}

void ComposerPage::entered() { refreshPanels(); }

void ComposerPage::showSlots()
{
    // Another kind of measure: the composition was made for the one before.
    if (type() != m_shownType) {
        m_shownType = type();
        clear();
    }
    // A hidden page isn't refreshed for each change of slot; entered() catches up when the user
    // comes back to it.
    if (isVisible())
        refreshPanels();
}

void ComposerPage::refreshPanels()
{
    for (auto it = m_tiles.begin(); it != m_tiles.end(); ++it) {
        const int n = it.key();
        const bool placed = m_composition.cellOf(n) >= 0;
        const bool photo = n <= block::kLastPhoto;
        // Photos show once loaded.
        const bool offered = reports::offeredFor(n, type(), m_mode) && (!photo || !m_extras.photos[size_t(n - 1)].isNull());
        it.value()->present(reports::blockName(n, type()), shapeOf(n), photo ? m_extras.photos[size_t(n - 1)] : QImage());
        // A block is either on its panel or on the page, never on both, so it can't be placed
        // twice.
        it.value()->setVisible(offered && !placed);
        if (fullScreenBoxes.contains(n)) {
            fullScreenBoxes[n]->setVisible(offered);
            fullScreenBoxes[n]->setEnabled(!placed);
        }
    }
    for (QGroupBox *panel : m_panels) {
        bool any = false;
        // isVisibleTo() tells whether the widget would show if the panel did. isVisible() is false
        // for everything inside a hidden panel, which could then never come back.
        for (QWidget *w : panel->findChildren<QWidget *>())
            any = any || w->isVisibleTo(panel);
        panel->setVisible(any);
    }
    m_page->update();
    B_Rapport_Print->setEnabled(printable());
    // An empty extension means that this type and mode have no templates, so neither saving nor
    // loading is offered.
    B_Rapport_Save->setEnabled(!reports::templateExtension(type(), m_mode).isEmpty());
    B_Rapport_Load->setEnabled(B_Rapport_Save->isEnabled());
}

bool ComposerPage::drop(int number, int cell)
{
    // Whether the block suits the type and the mode is checked here, whether it fits at the cell
    // by place(). A refusal by either leaves the page as it was and emits nothing.
    if (!reports::offeredFor(number, type(), m_mode))
        return false;
    if (!m_composition.place(number, shapeOf(number), cell))
        return false;
    refreshPanels();
    emit compositionChanged();
    return true;
}

void ComposerPage::remove(int number)
{
    m_composition.remove(number);
    // A photo leaves with its picture.
    if (number <= block::kLastPhoto)
        m_extras.photos[size_t(number - 1)] = QImage();
    refreshPanels();
    emit compositionChanged();
}

// Each removal emits compositionChanged, so an empty page emits nothing. The texts of the personal
// notes stay.
void ComposerPage::clear()
{
    for (int n : m_composition.placed())
        remove(n);
    // The loop reaches only the placed photos; this also drops one that is loaded without being on
    // the page.
    m_extras.photos = {};
    refreshPanels();
}

void ComposerPage::setFullScreen(int number, bool on)
{
    // Setting the box emits toggled, which refreshes the panels with the new shape, so nothing
    // more is needed here.
    if (fullScreenBoxes.contains(number) && fullScreenBoxes[number]->isChecked() != on)
        fullScreenBoxes[number]->setChecked(on);
}

void ComposerPage::setMode(ReportMode mode)
{
    m_mode = mode;
    // Needed when the mode comes from a settings file and not from a click. setChecked() doesn't
    // emit triggered, so the button doesn't call setMode() again.
    modeButtons[int(mode)]->setChecked(true);
    if (m_composition.conformTo(mode))
        ShowMessage(this, InterfaceLanguage::text(
                              QStringLiteral("Le modèle du rapport a été modifié car il était incompatible avec le mode impression choisi.")));
    refreshPanels();
}

bool ComposerPage::loadPhoto(int cell, const QImage &picture)
{
    if (picture.isNull())
        return false;
    // Takes the first photo number without a picture: with photos 1 and 3 loaded, the next one is
    // 2. When all are in use the picture is refused.
    for (int n = block::kFirstPhoto; n <= block::kLastPhoto; ++n) {
        if (!m_extras.photos[size_t(n - 1)].isNull())
            continue;
        // Stored before the drop, because drop() refreshes the tiles and the miniature from
        // m_extras. It is taken back if the cell refuses the block, so that the number stays free.
        m_extras.photos[size_t(n - 1)] = picture;
        if (drop(n, cell))
            return true;
        m_extras.photos[size_t(n - 1)] = QImage();
        return false;
    }
    return false;
}

void ComposerPage::choosePhoto(int cell)
{
    const QString file = QFileDialog::getOpenFileName(this, InterfaceLanguage::text(QStringLiteral("Ouvrir une image")), documentsFolder(),
                                                      QStringLiteral("Tout (*.jpg *.jpeg *.bmp *.png);;JPEG Image File (*.jpg *.jpeg);;Bitmaps (*.bmp)"));
    if (file.isEmpty())
        return;
    // QImage is null for a file it can't decode, and loadPhoto() refuses a null picture.
    if (!loadPhoto(cell, QImage(file)))
        ShowMessage(this, InterfaceLanguage::text(QStringLiteral("Image illisible : ")) + file);
}

void ComposerPage::editNote(int number)
{
    m_editedNote = 0; // the text shown next is the note's own, not an edit
    // setPlainText() emits textChanged at once. Going from note 23 to 24 with m_editedNote still
    // at 23 would write the text of 24 over that of 23.
    MemoNotePerso->setPlainText(m_extras.notes[size_t(number - block::kFirstNote)]);
    m_editedNote = number;
    P_NotePerso->show();
    MemoNotePerso->setFocus();
}

bool ComposerPage::saveTemplate(const QString &file)
{
    std::array<bool, 12> full{};
    for (int n = block::kFirstPicture; n <= block::kLastPicture; ++n)
        full[size_t(n - block::kFirstPicture)] = fullScreenBoxes[n]->isChecked();
    if (reports::Template::of(m_composition, full, m_mode).write(file))
        return true;
    ShowMessage(this, InterfaceLanguage::text(QStringLiteral("Impossible d'écrire ")) + file);
    return false;
}

bool ComposerPage::openTemplate(const QString &file)
{
    const auto t = reports::Template::read(file);
    if (!t)
        return false;
    // Only the program's own settings file carries the mode along.
    const bool settingsFile = QFileInfo(file).fileName().compare(QFileInfo(settingsPath()).fileName(), Qt::CaseInsensitive) == 0;
    // The mode is switched before fits() is asked, so that the template is compared with the mode
    // it was saved under.
    if (settingsFile && t->mode)
        setMode(*t->mode);
    if (!t->fits(m_mode)) {
        ShowMessage(this, InterfaceLanguage::text(QStringLiteral("Le mode impression et le modèle de rapport choisi sont incompatibles.")));
        return false;
    }
    // Comes after the checks, so a template that is refused doesn't empty the page. Photos are
    // lost here.
    clear();
    for (int n = block::kFirstPicture; n <= block::kLastPicture; ++n)
        fullScreenBoxes[n]->setChecked(t->fullScreen[size_t(n - block::kFirstPicture)]);
    // The template is turned into blocks for the current type of measure, replacing the
    // composition as a whole.
    m_composition = t->composition(type());
    refreshPanels();
    emit compositionChanged();
    return true;
}

void ComposerPage::openTemplateDialog()
{
    const QString extension = reports::templateExtension(type(), m_mode);
    if (extension.isEmpty())
        return;
    // A template the mode refuses sends the user back to the choice.
    for (;;) {
        const QString file = QFileDialog::getOpenFileName(this, QString(), documentsFolder(), reports::templateFilter(type(), m_mode));
        if (file.isEmpty() || openTemplate(file))
            return;
    }
}

void ComposerPage::saveTemplateDialog()
{
    const QString extension = reports::templateExtension(type(), m_mode);
    if (extension.isEmpty())
        return;
    QString file = QFileDialog::getSaveFileName(this, QString(), documentsFolder(), reports::templateFilter(type(), m_mode));
    if (file.isEmpty())
        return;
    // The comparison ignores case, so a name already typed with the extension in capitals doesn't
    // get a second one.
    if (!file.endsWith(QLatin1Char('.') + extension, Qt::CaseInsensitive))
        file += QLatin1Char('.') + extension;
    saveTemplate(file);
}

bool ComposerPage::printable() const { return m_context.display.current().occupied() && !m_composition.placed().isEmpty(); }

// Asks only when there is a choice: with two slots occupied they are the pair, with fewer there is
// none, and from three on the dialog decides. Cancelling it gives nullopt, and report() then gives
// up.
std::optional<std::pair<int, int>> ComposerPage::chooseTwo()
{
    const TMesures &m = m_context.display.mesures();
    QList<int> loaded;
    for (int n = 1; n <= TMesures::kSlots; ++n)
        if (m.slot(n).occupied())
            loaded << n;
    if (loaded.size() <= 2)
        return loaded.size() == 2 ? std::optional(std::pair{loaded[0], loaded[1]}) : std::nullopt;
    TfmChoixMes choice(m, this);
    if (choice.exec() != QDialog::Accepted)
        return std::nullopt;
    return reports::chosenPair(choice.ticked());
}

// Opens the 3D window and waits until the user closes it, so filling a page that holds block 10 or
// 14 stops here for the user.
QImage ComposerPage::surface3D(int foot)
{
    SlotDisplay &display = m_context.display;
    TMesures &m = display.mesures();
    const int current = m.current();
    // The two feet of a dynamic measure are in the two slots of its pair: with a pair starting at
    // slot 3, foot 2 makes slot 4 current. For other types the current slot is kept.
    if (display.current().type == QLatin1String("D"))
        m.setCurrent(TMesures::pairFirst(current) + foot - 1);
    Tfm3D view(m, reports::blockName(foot == 1 ? 10 : 14, type()), m_context.data.plateGrid(KVGetPlateMeasure()).height(),
               display.interval(), this);
    view.exec();
    // Grabbed after exec() returns, so the picture shows the surface as the user last turned it.
    // The window is a local object, so its plot still exists.
    const QImage picture = view.plot->grab().toImage();
    // The slots are shared with the rest of the shell, so the current one must be put back before
    // returning.
    m.setCurrent(current);
    return picture;
}

// Gives nullopt when there is nothing to print or the user cancels the choice of two measures.
std::optional<reports::Report> ComposerPage::report()
{
    const TMesures &m = m_context.display.mesures();
    if (!printable())
        return std::nullopt;
    ComposedReports reports(m_context.data, m, m_context.display.painter(), Units::ofEngine());
    reports.surface3D = [this](int foot) { return surface3D(foot); };
    reports.curves = m_context.print.curves;
    reports.reference = m_context.display.switches().posturoReference;
    QList<reports::ComposedPage> pages;
    const bool dynamic = type() == QLatin1String("D");
    switch (m_mode) {
    case ReportMode::Active: pages << reports.page(m_composition, m_extras, dynamic ? TMesures::pairFirst(m.current()) : m.current(), {}); break;
    case ReportMode::Each:
        // A dynamic measure is its pair of slots.
        for (int n = 1; n <= TMesures::kSlots; n += dynamic ? 2 : 1)
            if (m.slot(n).occupied() && m.slot(n).type == type())
                pages << reports.page(m_composition, m_extras, n, {});
        break;
    case ReportMode::TwoSuperposed: {
        const auto two = chooseTwo();
        if (!two)
            return std::nullopt;
        // The first of the two is the page's own slot, and the list puts both headings on it.
        pages << reports.page(m_composition, m_extras, two->first, {two->first, two->second});
        break;
    }
    case ReportMode::AllSuperposed: {
        QList<int> all;
        for (int n = 1; n <= TMesures::kSlots; ++n)
            if (m.slot(n).occupied())
                all << n;
        // The current slot is the page's own, but the headings cover all the occupied slots.
        pages << reports.page(m_composition, m_extras, m.current(), all);
        break;
    }
    }
    if (pages.isEmpty())
        return std::nullopt;
    return reports::composedReport(pages);
}

void ComposerPage::print()
{
    // Disabled while the report is made, since report() can open windows that run their own event
    // loop. The print shortcut belongs to the same action and is disabled with it.
    B_Rapport_Print->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto composed = report();
    QApplication::restoreOverrideCursor();
    if (composed)
        m_context.print.run(*composed, m_context.display.current().name, this);
    // Asked again and not just switched back on, so the button follows the slot and the
    // composition as they are now.
    B_Rapport_Print->setEnabled(printable());
}

} // namespace shell

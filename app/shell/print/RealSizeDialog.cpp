/*
 * Lets the user frame part of a plate picture and turns that part into a report that keeps its
 * size on paper. The frame is held in plate millimetres; the dialog converts it to window pixels
 * for drawing and dragging, and to print pixels on acceptance. Choosing a paper sets the limits of
 * the two size boxes, which resize the frame, and each move or resize ends in the same clamping.
 * The picture on screen serves for framing only: accept asks the engine for a new one at print
 * resolution, and the report can be read after that has succeeded.
 */
#include "app/shell/print/RealSizeDialog.h"

#include "app/shell/analysis/MeasurePainter.h"
#include "app/shell/data/Routines.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "app/shell/print/ReportSources.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

namespace shell {

namespace {

constexpr double kPrintPixelsPerMm = 8; // about 200 per inch on paper

} // namespace

void Framing::moveBy(const QPointF &delta)
{
    QRectF r = mm.translated(delta);
    // The bounds allow for a frame larger than the plate. A 190 mm frame on a 400 mm plate may
    // have its left edge from 0 to 210; a 300 mm frame on a 200 mm plate from -100 to 0, so it
    // still covers the whole plate. The min and max keep the lower bound below the upper one,
    // which std::clamp requires.
    r.moveLeft(std::clamp(r.left(), std::min(0.0, plateMm.width() - r.width()), std::max(0.0, plateMm.width() - r.width())));
    r.moveTop(std::clamp(r.top(), std::min(0.0, plateMm.height() - r.height()), std::max(0.0, plateMm.height() - r.height())));
    mm = r;
}

void Framing::resize(const QSizeF &size)
{
    mm.setSize(size);
    // A move by nothing only applies the clamping. A frame at 250 mm widened from 100 to 190 mm on
    // a 400 mm plate is pulled back to 210.
    moveBy({});
}

QRect framedPixels(const Framing &f, const QSize &pixels)
{
    // An empty plate would make the scales below divide by zero.
    if (f.plateMm.isEmpty())
        return {};
    const double sx = pixels.width() / f.plateMm.width(), sy = pixels.height() / f.plateMm.height();
    const QRectF plate(QPointF(), f.plateMm);
    // Only the part on the plate has pixels to copy. With a 400 x 300 mm plate in 3200 x 2400
    // pixels, a 190 x 277 mm frame at (10, 20) gives 1520 x 2216 pixels at (80, 160).
    const QRectF on = f.mm.intersected(plate);
    // Position and size are rounded separately and may together pass the edge by a pixel: 10.5 and
    // 89.5 become 11 and 90, or 101 in a picture of 100. The last intersection cuts that off.
    return QRect(QPoint(int(std::lround(on.left() * sx)), int(std::lround(on.top() * sy))),
                 QSize(int(std::lround(on.width() * sx)), int(std::lround(on.height() * sy))))
        .intersected(QRect(QPoint(), pixels));
}

TfmRealSize::TfmRealSize(const MeasureSlot &slot, const QSizeF &plateMm, const ShownSlot &shown, const MeasurePainter &painter,
                         QWidget *parent)
    : QDialog(parent)
    , m_slot(slot)
    , m_shown(shown)
    , m_painter(painter)
{
    setObjectName(QStringLiteral("TfmRealSize"));
    setWindowTitle(QStringLiteral("Cadrage de l'impression taille réelle"));
    m_framing.plateMm = plateMm;

    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    cbPaper = new QComboBox(this);
    cbPaper->addItems({QStringLiteral("210 mm/297 mm - A4 Portrait"), QStringLiteral("297 mm/210 mm - A4 Paysage"),
                       QStringLiteral("297 mm/420 mm - A3 Portrait"), QStringLiteral("340 mm/340 mm - Personnalisé")});
    form->addRow(QStringLiteral("Format papier"), cbPaper);
    lPlate = new QLabel(QStringLiteral("%1 mm / %2 mm").arg(std::lround(plateMm.width())).arg(std::lround(plateMm.height())), this);
    form->addRow(QStringLiteral("Taille plate-forme"), lPlate);
    eWidth = new QSpinBox(this);
    eHeight = new QSpinBox(this);
    for (QSpinBox *e : {eWidth, eHeight}) {
        e->setSuffix(QStringLiteral(" mm"));
        e->setMinimum(10);
    }
    form->addRow(QStringLiteral("Largeur page (mm)"), eWidth);
    form->addRow(QStringLiteral("Hauteur page (mm)"), eHeight);
    layout->addLayout(form);

    // The plate drawn at a scale that fits the screen, in the proportions of the plate.
    const QRect screen = (parent ? parent->screen() : this->screen())->availableGeometry();
    // The tighter direction decides. On a 1920 x 1040 screen a 400 x 300 mm plate could take 3.84
    // pixels per mm across but only about 1.91 down, so it is drawn at 763 x 572.
    const double scale = std::min((screen.width() * 0.8) / plateMm.width(), (screen.height() * 0.55) / plateMm.height());
    const QSize drawn = (plateMm * scale).toSize();
    m_drawing = new QWidget(this);
    m_drawing->setFixedSize(drawn);
    m_drawing->setCursor(Qt::SizeAllCursor);
    // The drawing is a plain widget; its painting and mouse handling are done in eventFilter.
    m_drawing->installEventFilter(this);
    layout->addWidget(m_drawing, 0, Qt::AlignHCenter);
    m_painter.prepare(m_slot, m_shown.split, m_shown.lines);
    EnginePictures pictures;
    m_picture = pictures.image(m_slot, m_slot.image, m_slot.footRole, m_slot.mode, drawn).value_or(QImage());

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Imprimer"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("&Annuler"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // A plate much wider than deep prints best across the page.
    if (plateMm.width() >= 2 * plateMm.height())
        cbPaper->setCurrentIndex(1);
    // Connected only after the first paper is selected, so the direct call to paperChosen below
    // does the initial filling once.
    connect(cbPaper, &QComboBox::currentIndexChanged, this, &TfmRealSize::paperChosen);
    connect(eWidth, &QSpinBox::valueChanged, this, &TfmRealSize::sizeChanged);
    connect(eHeight, &QSpinBox::valueChanged, this, &TfmRealSize::sizeChanged);
    paperChosen();
    SetFormFonts(this);
}

void TfmRealSize::paperChosen()
{
    // The index is cast straight to the enum, so the entries of cbPaper must stay in the order of
    // RealSizePaper.
    m_paper = reports::RealSizePaper(cbPaper->currentIndex());
    const QSizeF printable = reports::realSizeFormat(m_paper).printableMm;
    // Without the blockers each change of a maximum or value would resize the frame with one new
    // and one old dimension. sizeChanged is called once at the end instead.
    const QSignalBlocker a(eWidth), b(eHeight);
    eWidth->setMaximum(int(printable.width()));
    eHeight->setMaximum(int(printable.height()));
    eWidth->setValue(eWidth->maximum());
    eHeight->setValue(eHeight->maximum());
    sizeChanged();
}

void TfmRealSize::sizeChanged()
{
    m_framing.resize(QSizeF(eWidth->value(), eHeight->value()));
    m_drawing->update();
}

QRectF TfmRealSize::frameOnScreen() const
{
    // One scale serves both directions because the drawing has the plate's proportions. At 800
    // pixels for 400 mm, a frame corner at (10, 20) mm is drawn at (20, 40).
    const double s = m_drawing->width() / m_framing.plateMm.width();
    return QRectF(m_framing.mm.topLeft() * s, m_framing.mm.size() * s);
}

bool TfmRealSize::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_drawing)
        return QDialog::eventFilter(watched, event);
    const double s = m_drawing->width() / m_framing.plateMm.width();
    switch (event->type()) {
    case QEvent::Paint: {
        QPainter p(m_drawing);
        p.fillRect(m_drawing->rect(), Qt::white);
        if (!m_picture.isNull())
            p.drawImage(m_drawing->rect(), m_picture);
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(frameOnScreen());
        // The 10 mm around the frame, where the printer's margin may fall.
        const QRectF margin = frameOnScreen().adjusted(-10 * s, -10 * s, 10 * s, 10 * s);
        // Drawn only when it fits entirely in the drawing; near an edge the dotted frame is left
        // out rather than cut.
        if (QRectF(m_drawing->rect()).contains(margin)) {
            p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
            p.drawRect(margin);
        }
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        m_dragging = e->button() == Qt::LeftButton && frameOnScreen().contains(e->position());
        m_dragFrom = e->position();
        return true;
    }
    case QEvent::MouseMove: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (m_dragging) {
            // The start point advances with each event, so only the latest step is added: 30
            // pixels at 2 pixels per mm move the frame 15 mm. When the frame is held at an edge,
            // it follows again as soon as the mouse turns back.
            m_framing.moveBy((e->position() - m_dragFrom) / s);
            m_dragFrom = e->position();
            m_drawing->update();
        }
        return true;
    }
    case QEvent::MouseButtonRelease: m_dragging = false; return true;
    default: return QDialog::eventFilter(watched, event);
    }
}

void TfmRealSize::accept()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QSize pixels = (m_framing.plateMm * kPrintPixelsPerMm).toSize();
    m_painter.prepare(m_slot, m_shown.split, m_shown.lines);
    EnginePictures pictures;
    const auto plate = pictures.image(m_slot, m_slot.image, m_slot.footRole, m_slot.mode, pixels);
    QApplication::restoreOverrideCursor();
    // Returning before QDialog::accept keeps the window open, with the framing as the user left
    // it.
    if (!plate) {
        ShowMessage(this, InterfaceLanguage::text(QStringLiteral("Image non disponible")));
        return;
    }
    const QRect part = framedPixels(m_framing, pixels);
    // The size comes from the copied pixels, not from the frame, so a part cut at the plate's edge
    // keeps its scale: 1600 pixels left of a 300 mm frame on a 200 mm plate print 200 mm wide.
    const QSizeF partMm(part.width() / kPrintPixelsPerMm, part.height() / kPrintPixelsPerMm);
    m_report = reports::realSizeReport(plate->copy(part), partMm, m_paper);
    m_report.title = windowTitle();
    QDialog::accept();
}

} // namespace shell

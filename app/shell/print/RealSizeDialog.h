#pragma once

#include "app/reports/MeasureLayouts.h"
#include "app/shell/main/Mesures.h"
#include "app/shell/print/MeasureReports.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QSpinBox;

namespace shell {

class MeasurePainter;

// Where the framed part of the plate lies: in the plate's millimetres from its top left corner.
// Kept inside the plate and no larger than the paper's printable area.
struct Framing
{
    QSizeF plateMm;
    QRectF mm;

    // Moves by a drag of `deltaMm`, staying on the plate.
    void moveBy(const QPointF &deltaMm);
    // New size, keeping the top left corner where it can.
    void resize(const QSizeF &sizeMm);
};

// The framed millimetres of a plate picture of `pixels` as the pixels to copy.
QRect framedPixels(const Framing &framing, const QSize &pixels);

// "Cadrage de l'impression taille réelle": the current image of the slot at the scale of the
// window with the printable area of the chosen paper as a dashed frame, moved with the mouse and
// sized in millimetres; printed, the framed part keeps its size on paper.
class TfmRealSize : public QDialog
{
    Q_OBJECT
public:
    TfmRealSize(const MeasureSlot &slot, const QSizeF &plateMm, const ShownSlot &shown, const MeasurePainter &painter,
                QWidget *parent = nullptr);

    // The framed part as a report; valid once accepted.
    const reports::Report &report() const { return m_report; }
    const Framing &framing() const { return m_framing; }

    QComboBox *cbPaper;
    QLabel *lPlate;
    QSpinBox *eWidth, *eHeight;

public slots:
    void accept() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paperChosen();
    void sizeChanged();
    QRectF frameOnScreen() const;

    MeasureSlot m_slot;
    ShownSlot m_shown;
    const MeasurePainter &m_painter;
    Framing m_framing;
    reports::RealSizePaper m_paper = reports::RealSizePaper::A4Portrait;
    QImage m_picture;   // the plate as the window shows it
    QWidget *m_drawing;
    QPointF m_dragFrom;
    bool m_dragging = false;
    reports::Report m_report;
};

} // namespace shell

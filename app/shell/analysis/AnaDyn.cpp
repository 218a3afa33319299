/*
 * Draws the two slots of the current pair in square views, with three result values under each, a
 * colour scale on the right and the measure's note below. The views hold no measure of their own:
 * their drawers read the slots again at each redraw. relayout() places everything by hand from the
 * widget's size and the note, and repaintMeasure() redraws the views and then the values, so a
 * change of measure concerns both.
 */
#include "app/shell/analysis/AnaDyn.h"

#include "app/shell/analysis/MeasurePainter.h"
#include "app/shell/analysis/ResultTexts.h"
#include "app/shell/main/Mesures.h"
#include "app/shell/main/Units.h"
#include "app/views/EngineView.h"
#include "engine/include/karvel.h"

#include <QFormLayout>
#include <QLabel>

namespace shell {

TfmAnaDyn::TfmAnaDyn(TMesures &mesures, MeasurePainter &painter, QWidget *parent)
    : QWidget(parent)
    , m_mesures(mesures)
    , m_painter(painter)
{
    setObjectName(QStringLiteral("fmAnaDyn"));
    for (int view = 0; view < 2; ++view) {
        auto *drawing = new views::EngineView(this);
        drawing->setObjectName(view == 0 ? QStringLiteral("pbDessin3") : QStringLiteral("pbDessin4"));
        drawing->drawer = [this, view](views::EngineView *v) {
            const MeasureSlot &s = m_mesures.slot(slotOf(view));
            // An empty slot leaves its view undrawn, so the engine is not asked to paint a measure
            // that is not there.
            if (!s.occupied())
                return;
            v->targetWhole();
            m_painter.paint(s, 0.5, false);
        };
        (view == 0 ? pbDessin3 : pbDessin4) = drawing;
        m_boxes[view] = new QWidget(this);
        auto *f = new QFormLayout(m_boxes[view]);
        for (int k = 0; k < 3; ++k) {
            m_captions[view][k] = new QLabel(m_boxes[view]);
            values[view][k] = new QLabel(m_boxes[view]);
            f->addRow(m_captions[view][k], values[view][k]);
        }
    }
    pbLegende = new views::EngineView(this);
    pbLegende->setObjectName(QStringLiteral("pbLegendeDyn"));
    pbLegende->drawer = [this](views::EngineView *v) {
        KVColorSample(v, 0, 0, v->width(), v->height(), 1, 0, uint8_t(m_mesures.currentSlot().mode));
    };
    lNote = new QLabel(this);
    lNote->setWordWrap(true);
    // Gives the captions their text from the start, until setUnits() is called with other units.
    setUnits(Units::forSystem(0));
}

void TfmAnaDyn::setUnits(const Units &units)
{
    const std::array<QString, 3> texts = resultCaptions(units);
    for (QLabel **captions : m_captions)
        for (size_t k = 0; k < texts.size(); ++k)
            captions[k]->setText(texts[k]);
}

// Whichever foot another window left current, the left foot is drawn on the left.
int TfmAnaDyn::slotOf(int view) const { return TMesures::pairFirst(m_mesures.current()) + view; }

void TfmAnaDyn::relayout()
{
    const QString note = m_mesures.currentSlot().measureNotes;
    // The note belongs to the current slot and its height counts in the layout, so this is needed
    // when the measure changes as well as on a resize.
    lNote->setText(note);
    lNote->setVisible(!note.isEmpty());
    const int legend = 90;
    const int noteHeight = note.isEmpty() ? 0 : 40;
    const int valuesHeight = m_boxes[0]->sizeHint().height();
    const int room = width() - legend;
    // The side is the smaller of what height and width allow, but at least 60. With 1090 x 600,
    // values 60 high and no note, room is 1000 and the side min(540, 480) = 480.
    const int side = std::max(60, std::min(height() - valuesHeight - noteHeight, room / 2 - 20));
    for (int view = 0; view < 2; ++view) {
        views::EngineView *drawing = view == 0 ? pbDessin3 : pbDessin4;
        // Centres each square in its half of the room: with room 1000 and side 480, the views
        // start at 10 and 510.
        const int left = view * (room / 2) + (room / 2 - side) / 2;
        drawing->setGeometry(left, 0, side, side);
        m_boxes[view]->setGeometry(left, side, side, valuesHeight);
    }
    pbLegende->setGeometry(room, 0, legend, std::max(120, side));
    lNote->setGeometry(0, side + valuesHeight, room, noteHeight);
}

void TfmAnaDyn::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void TfmAnaDyn::repaintMeasure()
{
    // Each drawing retargets the engine, so the views draw one after the other.
    pbLegende->setVisible(m_painter.showsColourScale(m_mesures.currentSlot()));
    pbDessin3->redraw();
    pbDessin4->redraw();
    pbLegende->redraw();
    refreshValues();
}

void TfmAnaDyn::refreshValues()
{
    for (int view = 0; view < 2; ++view) {
        const MeasureSlot &s = m_mesures.slot(slotOf(view));
        // The foot comes from the slot itself, so the values match the drawing above them
        // whichever slot is current.
        const auto texts = resultTexts(s, s.footRole);
        for (int k = 0; k < 3; ++k)
            values[view][k]->setText(texts[size_t(k)]);
    }
}

} // namespace shell

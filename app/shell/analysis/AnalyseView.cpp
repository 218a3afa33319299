/*
 * Shows the current measure in one large engine view, surrounded by its results, fore and rear
 * foot panels, and the framing or trace tools that suit its type. relayout() chooses the panels
 * and places the drawing, repaintMeasure() redraws it, and refreshValues() updates the figures
 * alone. All three read the current slot afresh, so nothing about the measure is cached here. The
 * split line's fraction is the shared state: it feeds the painter, the fore and rear values and
 * splitRatio().
 */
#include "app/shell/analysis/AnalyseView.h"

#include "app/shell/EngineText.h"
#include "app/shell/analysis/ForeRearPanel.h"
#include "app/shell/analysis/MeasurePainter.h"
#include "app/shell/analysis/SplitLine.h"
#include "app/shell/analysis/ResultTexts.h"
#include "app/shell/analysis/ValueFormat.h"
#include "app/shell/main/Mesures.h"
#include "app/shell/main/Units.h"
#include "app/views/EngineView.h"
#include "engine/include/karvel.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QVBoxLayout>

namespace shell {

TfmAnalyse::TfmAnalyse(TMesures &mesures, MeasurePainter &painter, QWidget *parent)
    : QWidget(parent)
    , m_mesures(mesures)
    , m_painter(painter)
{
    setObjectName(QStringLiteral("fmAnalyse"));
    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    left->addWidget(feet[0] = new ForeRearPanel(1, this));
    auto *results = new QGroupBox(QStringLiteral("Résultats"), this);
    auto *r = new QFormLayout(results);
    for (QLabel *&caption : m_resultCaptions)
        caption = new QLabel(results);
    r->addRow(m_resultCaptions[0], lSurface = valueLabel(results));
    r->addRow(m_resultCaptions[1], lPMax = valueLabel(results));
    r->addRow(m_resultCaptions[2], lPMoy = valueLabel(results));
    left->addWidget(results);
    left->addWidget(buildFraming());
    left->addWidget(buildTrace());
    lNote = new QLabel(this);
    lNote->setWordWrap(true);
    lNote->setFrameShape(QFrame::StyledPanel);
    left->addWidget(lNote);
    left->addStretch();
    layout->addLayout(left);

    m_area = new QWidget(this);
    // The drawing is a child of this area with no layout, so eventFilter() has to place it
    // whenever the area is resized.
    m_area->installEventFilter(this);
    pbDessin2 = new views::EngineView(m_area);
    pbDessin2->setObjectName(QStringLiteral("pbDessin2"));
    // Without tracking, moves would arrive only while a button is held; the measuring tool is sent
    // moves with no button down too.
    pbDessin2->setMouseTracking(true);
    pbDessin2->installEventFilter(this);
    pbDessin2->drawer = [this](views::EngineView *v) { draw(v); };
    m_split = new SplitLine(m_area, pbDessin2);
    pLigne = m_split->line;
    pHauteur = m_split->label;
    // While the line moves, only the figures follow it; the engine drawing is repainted once the
    // line has settled.
    connect(m_split, &SplitLine::moved, this, &TfmAnalyse::refreshValues);
    connect(m_split, &SplitLine::settled, this, &TfmAnalyse::repaintMeasure);
    layout->addWidget(m_area, 1);

    auto *right = new QVBoxLayout;
    right->addWidget(feet[1] = new ForeRearPanel(2, this));
    pbLegende = new views::EngineView(this);
    pbLegende->setObjectName(QStringLiteral("pbLegende"));
    pbLegende->setFixedWidth(90);
    pbLegende->setMinimumHeight(200);
    QSizePolicy keepPlace = pbLegende->sizePolicy();
    // The scale is hidden for some measures; keeping its space stops the right column from
    // changing its layout.
    keepPlace.setRetainSizeWhenHidden(true);
    pbLegende->setSizePolicy(keepPlace);
    pbLegende->drawer = [this](views::EngineView *v) {
        KVColorSample(v, 0, 0, v->width(), v->height(), 1, 0, uint8_t(m_mesures.currentSlot().mode));
    };
    right->addWidget(pbLegende, 1, Qt::AlignHCenter);
    layout->addLayout(right);
    setUnits(Units::forSystem(0));
}

QWidget *TfmAnalyse::buildFraming()
{
    P_Centre = new QGroupBox(QStringLiteral("Cadrage de l'empreinte"), this);
    P_Centre->setObjectName(QStringLiteral("P_Centre"));
    auto *grid = new QGridLayout(P_Centre);
    const QStyle *s = style();
    const struct
    {
        const char *name;
        QStyle::StandardPixmap icon;
        const char *tip;
        // The tag is the command given to frame(): 0 to 3 go to the engine as directions of
        // movement, 4 and 5 turn the footprint, and 6, used by the centre button below, centres
        // it. The last two numbers are the button's place in the grid.
        int tag, row, column;
    } buttons[] = {{"B_MoveLeft", QStyle::SP_ArrowLeft, "Vers la gauche", 0, 1, 0},
                   {"B_MoveUp", QStyle::SP_ArrowUp, "Vers le haut", 1, 0, 1},
                   {"B_MoveRight", QStyle::SP_ArrowRight, "Vers la droite", 2, 1, 2},
                   {"B_MoveDown", QStyle::SP_ArrowDown, "Vers le bas", 3, 2, 1},
                   {"B_RotLeft", QStyle::SP_BrowserReload, "Quart de tour à gauche", 4, 0, 0},
                   {"B_RotRight", QStyle::SP_BrowserReload, "Quart de tour à droite", 5, 0, 2}};
    for (const auto &b : buttons) {
        auto *button = new QPushButton(s->standardIcon(b.icon), QString(), P_Centre);
        button->setObjectName(QLatin1String(b.name));
        button->setToolTip(QString::fromUtf8(b.tip));
        connect(button, &QPushButton::clicked, this, [this, tag = b.tag] { frame(tag); });
        grid->addWidget(button, b.row, b.column);
    }
    auto *centre = new QPushButton(QStringLiteral("Centrer"), P_Centre);
    centre->setObjectName(QStringLiteral("B_Centre"));
    connect(centre, &QPushButton::clicked, this, [this] { frame(6); });
    grid->addWidget(centre, 1, 1);
    tbZoom = new QSlider(Qt::Horizontal, P_Centre);
    tbZoom->setObjectName(QStringLiteral("tbZoom"));
    tbZoom->setRange(100, 250);
    tbZoom->setSingleStep(25);
    tbZoom->setPageStep(25);
    tbZoom->setTickInterval(25);
    tbZoom->setTickPosition(QSlider::TicksBelow);
    tbZoom->setToolTip(QStringLiteral("Zoom"));
    // Connected after setRange(), which moves the slider from 0 to 100 and so emits valueChanged.
    // Caught at that point, the signal would run repaintMeasure() before the drawing, the scale
    // and the split line are created.
    connect(tbZoom, &QSlider::valueChanged, this, [this](int position) {
        KVSetConfiguration(KV_CONF_WALK_ZOOM, position);
        repaintMeasure();
    });
    grid->addWidget(new QLabel(QStringLiteral("Zoom"), P_Centre), 3, 0);
    grid->addWidget(tbZoom, 3, 1, 1, 2);
    return P_Centre;
}

QWidget *TfmAnalyse::buildTrace()
{
    P_Trace = new QGroupBox(QStringLiteral("Trace"), this);
    P_Trace->setObjectName(QStringLiteral("P_Trace"));
    auto *f = new QFormLayout(P_Trace);
    cbSensor = new QCheckBox(QStringLiteral("Contours"), P_Trace);
    cbLine = new QCheckBox(QStringLiteral("Lignes"), P_Trace);
    // Only signalled to the owner, whereas the lines box below repaints directly because draw()
    // reads its state.
    connect(cbSensor, &QCheckBox::toggled, this, &TfmAnalyse::sensorContoursChanged);
    connect(cbLine, &QCheckBox::toggled, this, &TfmAnalyse::repaintMeasure);
    f->addRow(cbSensor);
    f->addRow(cbLine);
    for (QLabel *&caption : m_traceCaptions)
        caption = new QLabel(P_Trace);
    f->addRow(m_traceCaptions[0], edCurX = new QLineEdit(P_Trace));
    f->addRow(m_traceCaptions[1], edCurY = new QLineEdit(P_Trace));
    // Display fields: draw() writes the coordinates into them and nothing reads them back.
    edCurX->setReadOnly(true);
    edCurY->setReadOnly(true);
    return P_Trace;
}

void TfmAnalyse::setUnits(const Units &units)
{
    const auto caption = &Units::captioned;
    const std::array<QString, 3> texts = resultCaptions(units);
    for (size_t k = 0; k < texts.size(); ++k)
        m_resultCaptions[k]->setText(texts[k]);
    m_traceCaptions[0]->setText(caption(QStringLiteral("X"), units.length));
    m_traceCaptions[1]->setText(caption(QStringLiteral("Y"), units.length));
    for (ForeRearPanel *f : feet)
        f->setUnits(units);
}

void TfmAnalyse::relayout()
{
    const MeasureSlot &s = m_mesures.currentSlot();
    // The type decides the panels: "S" gets the framing tools, "P" the trace, and "D" loses the
    // fore and rear panels, which refreshValues() does not fill for it.
    const bool dynamic = s.type == QLatin1String("D");
    P_Centre->setVisible(s.type == QLatin1String("S"));
    P_Trace->setVisible(s.type == QLatin1String("P"));
    for (ForeRearPanel *f : feet)
        f->setVisible(!dynamic);
    lNote->setText(s.measureNotes);
    lNote->setVisible(!s.measureNotes.isEmpty());
    // Showing or hiding panels can still change the area's size when the layout is next applied;
    // the resize event then places the drawing again.
    placeDrawing();
}

int TfmAnalyse::foot() const
{
    const MeasureSlot &s = m_mesures.currentSlot();
    // The foot number used for the results and the framing commands: the slot's own foot for a
    // dynamic measure, 0 for the other types.
    return s.type == QLatin1String("D") ? s.footRole : 0;
}

bool TfmAnalyse::splitVisible() const
{
    const MeasureSlot &s = m_mesures.currentSlot();
    // The line is placed as a fraction of the whole view, so it is offered only at a painter zoom
    // of 1. Dynamic measures have no fore and rear split.
    return s.occupied() && s.type != QLatin1String("D") && m_painter.zoom == 1;
}

void TfmAnalyse::draw(views::EngineView *view)
{
    const MeasureSlot &s = m_mesures.currentSlot();
    if (!s.occupied())
        return;
    // The engine is pointed at this view before painting, as other views also draw through it.
    view->targetWhole();
    m_painter.paint(s, m_split->fraction(), cbLine->isChecked());
    if (s.type == QLatin1String("P")) {
        float x = 0, y = 0;
        // Read for the image on display, so the coordinates follow the drawing at each redraw, a
        // change of image included.
        KVGetCgCoord(s.key, int16_t(s.image), 0, &x, &y);
        edCurX->setText(QString::asprintf("%3.1f", x));
        edCurY->setText(QString::asprintf("%3.1f", y));
    }
}

void TfmAnalyse::repaintMeasure()
{
    pbLegende->setVisible(m_painter.showsColourScale(m_mesures.currentSlot()));
    pbDessin2->redraw();
    pbLegende->redraw();
    // Looked at again on each repaint, because the measure or the painter's zoom may have changed
    // since the last one.
    m_split->place(splitVisible());
    refreshValues();
}

void TfmAnalyse::refreshValues()
{
    const MeasureSlot &s = m_mesures.currentSlot();
    // Cleared before any early return, so an empty slot shows blanks instead of the previous
    // measure's figures.
    for (QLabel *label : {lSurface, lPMax, lPMoy})
        label->clear();
    for (ForeRearPanel *f : feet)
        f->clear();
    if (!s.occupied())
        return;
    const auto texts = resultTexts(s, foot());
    lSurface->setText(texts[0]);
    lPMax->setText(texts[1]);
    lPMoy->setText(texts[2]);
    if (s.type == QLatin1String("D"))
        return;
    // The callback is optional; without it the panels receive a weight of 0.
    const double weight = examinationWeight ? examinationWeight() : 0;
    // Both panels use the same fraction, so their two parts meet at the split line.
    for (int n = 0; n < 2; ++n)
        feet[size_t(n)]->showSplit(s.key, s.image, m_split->fraction(), weight);
}

void TfmAnalyse::frame(int tag)
{
    const MeasureSlot &s = m_mesures.currentSlot();
    if (!s.occupied())
        return;
    // The measuring tool is cleared before the footprint moves, the change is saved after it, and
    // the repaint comes last so that the view and the figures show the new framing.
    KVMesureClear();
    switch (tag) {
    case 4: KVRotateLeft(foot()); break;
    case 5: KVRotateRight(foot()); break;
    case 6: KVCenter(s.key, foot()); break;
    default: KVMove(foot(), tag); break;
    }
    KVSaveModif();
    repaintMeasure();
}

void TfmAnalyse::placeDrawing()
{
    const MeasureSlot &s = m_mesures.currentSlot();
    // A trace of this size is drawn twice as wide as high, everything else square. The slot is
    // tested before its key is given to the engine.
    const bool wide = s.type == QLatin1String("P") && s.occupied() && KVSize(s.key) == 8192;
    const QSize room = m_area->size();
    // Takes the largest shape that fits. In a room of 1000 x 400, the wide form is 800 x 400
    // starting at x = 100, the square one 400 x 400 starting at x = 300.
    const int height = wide ? std::min(room.height(), room.width() / 2) : std::min(room.width(), room.height());
    const int width = wide ? height * 2 : height;
    const QRect place((room.width() - width) / 2, (room.height() - height) / 2, width, height);
    // The split line returns to the middle only when the drawing really moves or changes size;
    // otherwise the position set by the user is kept.
    if (place != pbDessin2->geometry()) {
        pbDessin2->setGeometry(place);
        m_split->setFraction(0.5);
    }
    m_split->place(splitVisible());
}

double TfmAnalyse::splitRatio() const { return m_split->fraction(); }

bool TfmAnalyse::eventFilter(QObject *watched, QEvent *event)
{
    const auto *mouse = dynamic_cast<const QMouseEvent *>(event); // only mouse events are read through it
    if (watched == m_area && event->type() == QEvent::Resize) {
        placeDrawing();
        // Placing the drawing may have put the line back to the middle, which changes the fore and
        // rear values.
        refreshValues();
    } else if (watched == pbDessin2) {
        // The engine's measuring tool takes the mouse of the drawing; it ignores it when idle.
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
            KVMesureSet(uint16_t(mouse->position().x()), uint16_t(mouse->position().y()));
        else if (event->type() == QEvent::MouseMove)
            KVMesureMove(uint16_t(mouse->position().x()), uint16_t(mouse->position().y()));
    }
    // The events are passed on, not consumed, so the area and the drawing still handle them as
    // usual.
    return QWidget::eventFilter(watched, event);
}

} // namespace shell

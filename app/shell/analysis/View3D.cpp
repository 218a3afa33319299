/*
 * Shows a pressure image as an oblique surface in a dialog with navigation, animation and view
 * settings. The current slot of the shared measures is the source of truth: navigation and the
 * foot buttons change it, then loadImage reads it back, updates the labels and hands a new grid to
 * the plot. Turning, depth, height and wire frame are plot settings applied at paint time, so they
 * need no new read from the engine and carry over from image to image.
 */
#include "app/shell/analysis/View3D.h"

#include "app/shell/analysis/Navigation.h"
#include "app/shell/main/Mesures.h"
#include "engine/include/karvel.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace shell {

namespace {


// Palette colours are Windows colour integers: red in the low byte.
QColor paletteColour(int slot)
{
    // For example, 0x00FF8000 gives red 0, green 128 and blue 255.
    const uint32_t c = KVGetColor(uint8_t(slot));
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

} // namespace

SurfacePlot::SurfacePlot(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Chart3D"));
    setMinimumSize(300, 240);
}

void SurfacePlot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The turn is applied at each paint and not stored in grid, so a newly loaded image appears
    // with the same orientation.
    const HeightGrid shown = turnGrid(grid, quarterTurns);
    const ObliqueView view{QSizeF(size()), depthPercent, heightMax};
    painter.setPen(Qt::gray);
    painter.setBrush(paletteColour(0));
    painter.drawPolygon(floorOf(shown, view));
    QColor levels[kColourLevels.size()];
    // Colour levels use the odd palette entries: level 0 takes entry 1, level 1 entry 3, level 2
    // entry 5.
    for (size_t i = 0; i < kColourLevels.size(); ++i)
        levels[i] = paletteColour(int(2 * i + 1));
    // Quads are drawn in the order projectSurface returns them, later ones covering earlier ones.
    // A negative level has no entry in levels and must be tested before indexing: wire frame draws
    // such a quad in light gray, filled mode skips it and leaves the floor visible.
    for (const SurfaceQuad &q : projectSurface(shown, view)) {
        if (wireFrame) {
            painter.setPen(q.level < 0 ? QColor(Qt::lightGray) : levels[q.level].darker(130));
            painter.setBrush(Qt::NoBrush);
        } else if (q.level < 0) {
            continue;
        } else {
            painter.setPen(levels[q.level].darker(115));
            painter.setBrush(levels[q.level]);
        }
        painter.drawPolygon(q.corners);
    }
}

// Keeps a reference to the measures, which must outlive the dialog. A plate row count of zero or
// less becomes 40, so loadImage can divide by it.
Tfm3D::Tfm3D(TMesures &mesures, const QString &title, int plateRows, int interval, QWidget *parent)
    : QDialog(parent)
    , m_mesures(mesures)
    , m_plateRows(plateRows > 0 ? plateRows : 40)
    , m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("fm3D"));
    setWindowTitle(title);
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    const QStyle *s = style();
    auto button = [&](QStyle::StandardPixmap icon, const QString &text, const QString &tip) {
        auto *b = new QPushButton(s->standardIcon(icon), text, this);
        b->setToolTip(tip);
        bar->addWidget(b);
        return b;
    };
    B_RotLeft = button(QStyle::SP_BrowserReload, QString(), QStringLiteral("Quart de tour à gauche"));
    B_RotRight = button(QStyle::SP_BrowserReload, QString(), QStringLiteral("Quart de tour à droite"));
    connect(B_RotLeft, &QPushButton::clicked, this, [this] { turn(1); });
    connect(B_RotRight, &QPushButton::clicked, this, [this] { turn(-1); });
    const std::tuple<QStyle::StandardPixmap, const char *, const char *> nav[] = {
        {QStyle::SP_MediaSkipBackward, "1", "Première image"},
        {QStyle::SP_MediaSeekBackward, "<", "Image précédente"},
        {QStyle::SP_MediaSeekForward, ">", "Image suivante"},
        {QStyle::SP_MediaSkipForward, "G", "Image globale"}};
    for (int i = 0; i < 4; ++i) {
        const auto &[icon, text, tip] = nav[i];
        navButtons[i] = button(icon, QString::fromUtf8(text), QString::fromUtf8(tip));
        // The tags passed to navigate run from 1 to 4 in button order: first, previous, next,
        // global.
        connect(navButtons[i], &QPushButton::clicked, this, [this, i] { navigate(i + 1); });
    }
    btAnimate = button(QStyle::SP_MediaPlay, QStringLiteral("Animer"), QStringLiteral("Animer"));
    btAnimate->setCheckable(true);
    // An interval of 0 would make the timer fire on every pass of the event loop, hence the
    // minimum of 1 ms.
    m_timer->setInterval(std::max(1, interval));
    // Each tick takes the same path as the ">" button, tag 3.
    connect(m_timer, &QTimer::timeout, this, [this] { navigate(3); });
    connect(btAnimate, &QPushButton::toggled, this, [this](bool on) {
        if (on)
            m_timer->start();
        else
            m_timer->stop();
    });
    rbLeft = new QRadioButton(QStringLiteral("Pied gauche"), this);
    rbRight = new QRadioButton(QStringLiteral("Pied droit"), this);
    const MeasureSlot &current = mesures.currentSlot();
    (current.footRole == 2 ? rbRight : rbLeft)->setChecked(true);
    for (QRadioButton *rb : {rbLeft, rbRight}) {
        rb->setVisible(current.type == QLatin1String("D"));
        bar->addWidget(rb);
    }
    // Connected after the initial check, so preselecting the right foot does not call loadImage
    // before the labels and plot exist. The two radio buttons exclude each other, so this one
    // signal covers both directions; the right foot is the second slot of the pair.
    connect(rbRight, &QRadioButton::toggled, this, [this](bool right) {
        const int first = TMesures::pairFirst(m_mesures.current());
        m_mesures.setCurrent(right ? first + 1 : first);
        loadImage();
    });
    lImage = new QLabel(this);
    lTime = new QLabel(this);
    bar->addWidget(lImage);
    bar->addWidget(lTime);
    bar->addStretch();
    B_Print = button(QStyle::SP_DialogSaveButton, QStringLiteral("Imprimer"), QStringLiteral("Imprimer la surface et les valeurs"));
    B_Print->setObjectName(QStringLiteral("B_Print"));
    // The callback is tested at click time, so it can be set after construction; while it is
    // empty, the button does nothing.
    connect(B_Print, &QPushButton::clicked, this, [this] {
        if (print)
            print();
    });
    layout->addLayout(bar);

    plot = new SurfacePlot(this);
    layout->addWidget(plot, 1);

    auto *settings = new QHBoxLayout;
    tbWidth = new QSlider(Qt::Horizontal, this);
    tbWidth->setRange(1, 100);
    tbWidth->setValue(plot->depthPercent);
    tbHeight = new QSlider(Qt::Horizontal, this);
    tbHeight->setRange(10, 100);
    tbHeight->setValue(10);
    cbWire = new QCheckBox(QStringLiteral("Fil de fer"), this);
    connect(tbWidth, &QSlider::valueChanged, this, [this](int v) {
        plot->depthPercent = v;
        plot->update();
    });
    connect(tbHeight, &QSlider::valueChanged, this, [this](int v) {
        // The scale is inverted: slider 10 gives (100 - 10 + 1) * 10 = 910, slider 100 gives 10.
        plot->heightMax = (tbHeight->maximum() - v + 1) * 10;
        plot->update();
    });
    connect(cbWire, &QCheckBox::toggled, this, [this](bool on) {
        plot->wireFrame = on;
        plot->update();
    });
    // The slider got its value before its handler was connected, so the starting height is
    // computed here with the same formula.
    plot->heightMax = (tbHeight->maximum() - tbHeight->value() + 1) * 10;
    settings->addWidget(new QLabel(QStringLiteral("Profondeur"), this));
    settings->addWidget(tbWidth);
    settings->addWidget(new QLabel(QStringLiteral("Hauteur"), this));
    settings->addWidget(tbHeight);
    settings->addWidget(cbWire);
    layout->addLayout(settings);

    // Long images take the screen's width, flat, as they are recorded.
    const bool wide = current.type == QLatin1String("T") || (current.type == QLatin1String("P") && KVSize(current.key) == 8192);
    if (wide) {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // On a screen 1920 pixels wide, type T opens 640 high and the long P image 960.
        resize(screen.width(), screen.width() / (current.type == QLatin1String("T") ? 3 : 2));
        B_RotLeft->setEnabled(false);
        B_RotRight->setEnabled(false);
    } else {
        resize(820, 680);
    }
    // Type S gets neither the navigation buttons nor the animation.
    const bool navigable = current.type != QLatin1String("S");
    for (QPushButton *b : navButtons)
        b->setVisible(navigable);
    btAnimate->setVisible(navigable);
    // Comes last because it writes to the labels and the plot created above.
    loadImage();
}

void Tfm3D::turn(int delta)
{
    // Adding 4 keeps the remainder from going negative: from 0, a delta of -1 gives 3, and from 3,
    // a delta of 1 gives 0.
    plot->quarterTurns = (plot->quarterTurns + delta + 4) % 4;
    plot->update();
}

void Tfm3D::navigate(int tag)
{
    stepImage(m_mesures, m_mesures.current(), tag);
    loadImage();
}

void Tfm3D::loadImage()
{
    const MeasureSlot &s = m_mesures.currentSlot();
    // An image number above the count stands for the global image: 51 with a count of 50 shows
    // "G/50" and no time.
    lImage->setText(s.image > s.count ? QStringLiteral("G/%1").arg(s.count) : QStringLiteral("%1/%2").arg(s.image).arg(s.count));
    // Image 25 of 50 in a 1000 ms measure shows 500 ms. The product is taken in 64 bits so it
    // cannot overflow an int, and the divisor is at least 1 for an empty slot.
    lTime->setText(s.image > s.count ? QString() : QStringLiteral("%1 ms").arg(qint64(s.image) * s.duration / std::max(1, s.count)));
    if (!s.occupied())
        return;
    const uint8_t *cells = nullptr;
    // Only type D passes its foot role to the engine; other types ask with 0.
    const int foot = s.type == QLatin1String("D") ? s.footRole : 0;
    const int size = KVSize(s.key);
    // A failed read, or fewer cells than rows, leaves the plot's previous grid in place. The size
    // test also guarantees at least one column below.
    if (KVGetMatrix(s.key, int16_t(s.image), uint8_t(foot), &cells) <= 0 || !cells || size < m_plateRows)
        return;
    // Columns follow from the cell count: 1600 cells over 40 rows make 40 columns.
    plot->grid = doubleGrid(cells, m_plateRows, size / m_plateRows, KVGetConfiguration(KV_CONF_FILTER));
    plot->update();
}

} // namespace shell

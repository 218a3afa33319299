/*
 * Builds the window that compares a closed-eyes and an open-eyes recording. The constructor
 * computes each recording's stabilometry once, has comparisonTexts turn the two results into
 * strings, and lays these out in read-only fields around two image panels. The panels, by
 * contrast, render their image again at each paint from the acquisitions the window holds. Row
 * order ties the parts together: kRows, the lists in comparisonTexts and the row numbers in
 * kRombergFields must change together.
 */
#include "engine/display/PostCompWindow.h"

#include "engine/data/PosturoSlots.h"
#include "engine/display/Palette.h"
#include "engine/display/PressureRendering.h"
#include "engine/frame/AppMessages.h"
#include "engine/frame/Engine.h"
#include "engine/frame/Translation.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <functional>
#include <optional>

namespace karvel {

namespace {

enum class Unit { Length, Area, Speed, PerLength };

struct Row
{
    const char *caption;
    const char *stem;
    Unit unit;
};

// The index of a row selects its text in ComparisonTexts::rows and its height in the window. The
// stem gets "1" appended for the closed-eyes field and "2" for the open-eyes one, so the object
// names are "edLong1" and "edLong2".
constexpr Row kRows[17] = {
    {"Longueur", "edLong", Unit::Length},
    {"Surface env.", "edEnvArea", Unit::Area},
    {"Surface rect.", "edRectArea", Unit::Area},
    {"Surface RMS", "edRMSArea", Unit::Area},
    {"Long./Durée", "edLengthTime", Unit::Speed},
    {"Long./Surf. env.", "edLES", Unit::PerLength},
    {"X0", "edX0", Unit::Length},
    {"Y0", "edY0", Unit::Length},
    {"X Moyen", "edXAvg", Unit::Length},
    {"Y Moyen", "edYAvg", Unit::Length},
    {"Surface", "EdSurf", Unit::Area},
    {"Long./Surface", "edLS", Unit::PerLength},
    {"Vit. Moy. Quad.", "edVMoy", Unit::Speed},
    {"Vit. Lat.", "edLatVitMoy", Unit::Speed},
    {"Vit. Ant.", "edAntVitMoy", Unit::Speed},
    {"Var. Lat.", "edLatType", Unit::Length},
    {"Var. Ant.", "edAntType", Unit::Length},
};

// The Romberg field of a row, in the order of ComparisonTexts::romberg.
constexpr std::pair<int, const char *> kRombergFields[8] = {
    {0, "edRLength"}, {1, "edREnvArea"}, {2, "edRRectArea"}, {3, "edRRMSArea"},
    {4, "edRLT"},     {5, "edRLSE"},     {10, "edRSurf"},    {11, "edRLS"},
};

// Two decimals and a point whatever the locale: 12.3 is "12.30".
QString fixed(double value) { return QString::number(value, 'f', 2); }

// An absent operand or a zero divisor gives no value, and this carries through quotients of
// quotients until shown() prints "#". A zero numerator is an ordinary result, "0.00".
std::optional<double> ratio(std::optional<double> a, std::optional<double> b)
{
    if (!a || !b || *b == 0.0)
        return std::nullopt;
    return *a / *b;
}

QString shown(std::optional<double> value) { return value ? fixed(*value) : QStringLiteral("#"); }

// The values of a recording that take part in quotients.
struct Measures
{
    std::optional<double> length;
    std::optional<double> envelope;
    std::optional<double> rectangle;
    std::optional<double> rms;
    std::optional<double> surface;
    std::optional<double> perSecond;   // L / D, D = N / F
    std::optional<double> perEnvelope; // L / E
    std::optional<double> perSurface;  // L / S
};

// The first five values are always present; only the three quotients can be empty. For example,
// 200 images at 100 per second last 2 seconds, so a path of 30 gives 15 per second.
Measures measuresOf(const ComparedRecording &r)
{
    const TPostResults &v = r.results;
    Measures m{v.pathLength, v.envelopeArea, v.rectangleArea, v.rmsCircleArea, v.ellipseArea, {}, {}, {}};
    // A frequency of zero or less makes the duration 0, which ratio() then turns into an absent
    // value instead of dividing by zero.
    const double duration = r.frequency > 0.0 ? r.imageCount / r.frequency : 0.0;
    m.perSecond = ratio(m.length, duration);
    m.perEnvelope = ratio(m.length, m.envelope);
    m.perSurface = ratio(m.length, m.surface);
    return m;
}

// A panel that leaves its painting to its owner.
class DisplayPanel final : public QFrame
{
public:
    using QFrame::QFrame;
    // While this is empty the panel paints as a plain QFrame; once set, it replaces the frame's
    // own painting entirely.
    std::function<void(QPainter &)> onPaint;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (!onPaint) {
            QFrame::paintEvent(event);
            return;
        }
        QPainter painter(this);
        onPaint(painter);
    }
};

// The parent widget owns the label, so callers need not delete it. Vertical centring is added to
// whatever horizontal alignment is passed.
QLabel *labelAt(QWidget *parent, const QString &text, const QRect &box, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(box);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

// Columns between the two images.
constexpr int kCaptionX = 246;
constexpr int kCaptionWidth = 100;
constexpr int kValueWidth = 52;
constexpr int kClosedX = 348;
constexpr int kOpenX = 402;
// The unit column ends at 456 + 34 = 490, exactly where the Romberg column starts, so widening it
// means moving that column too.
constexpr int kUnitX = 456;
constexpr int kUnitWidth = 34;
constexpr int kRombergX = 490;
constexpr int kFirstRowY = 42;
constexpr int kRowStep = 22;
constexpr int kFieldHeight = 20;

} // namespace

ComparisonTexts comparisonTexts(const ComparedRecording &closed, const ComparedRecording &open)
{
    ComparisonTexts texts;
    const std::array<Measures, 2> m = {measuresOf(closed), measuresOf(open)};
    for (size_t r = 0; r < 2; ++r) {
        const TPostResults &v = (r == 0 ? closed : open).results;
        // The order here must follow kRows, since the window pairs captions, units and texts by
        // index alone.
        texts.rows[r] = {fixed(v.pathLength),   fixed(v.envelopeArea),  fixed(v.rectangleArea),
                         fixed(v.rmsCircleArea), shown(m[r].perSecond),  shown(m[r].perEnvelope),
                         fixed(v.firstX),        fixed(v.firstY),        fixed(v.meanX),
                         fixed(v.meanY),         fixed(v.ellipseArea),   shown(m[r].perSurface),
                         fixed(v.velocityNorm),  fixed(v.meanVelocityX), fixed(v.meanVelocityY),
                         fixed(v.sdX),           fixed(v.sdY)};
    }
    // Takes a pointer to a member so that one lambda serves all eight quotients. A closed length
    // of 30 over an open one of 20 gives "150.00"; if either recording lacks the value, the text
    // is "#".
    auto romberg = [&](std::optional<double> Measures::*value) {
        const auto q = ratio(m[0].*value, m[1].*value);
        return shown(q ? std::optional<double>(*q * 100.0) : std::nullopt);
    };
    texts.romberg = {romberg(&Measures::length),    romberg(&Measures::envelope),  romberg(&Measures::rectangle),
                     romberg(&Measures::rms),       romberg(&Measures::perSecond), romberg(&Measures::perEnvelope),
                     romberg(&Measures::surface),   romberg(&Measures::perSurface)};
    return texts;
}

TfmPostComp::TfmPostComp(const QString &closedCaption, const QString &openCaption, Acquisition closed,
                         Acquisition open, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint),
      m_acquisitions{std::move(closed), std::move(open)}
{
    setWindowTitle(kt("Comparaison des données posturologiques"));
    setFixedSize(792, 428);
    setModal(true);
    setAutoFillBackground(true);
    QPalette background = QDialog::palette();
    background.setColor(QPalette::Window, QColor(224, 236, 254));
    setPalette(background);

    QFont bold = font();
    bold.setBold(true);
    QLabel *closedLabel = labelAt(this, closedCaption, QRect(2, 8, 240, 24));
    closedLabel->setObjectName(QStringLiteral("Label1"));
    closedLabel->setFont(bold);
    QLabel *openLabel = labelAt(this, openCaption, QRect(545, 8, 240, 24), Qt::AlignRight);
    openLabel->setObjectName(QStringLiteral("Label2"));
    openLabel->setFont(bold);

    const std::array<QPoint, 2> panelAt = {QPoint(2, 41), QPoint(545, 42)};
    for (size_t r = 0; r < 2; ++r) {
        auto *panel = new DisplayPanel(this);
        panel->setObjectName(QStringLiteral("dp%1").arg(r + 1));
        panel->setGeometry(QRect(panelAt[r], QSize(240, 240)));
        // Refers to the member array, because the constructor's parameters have already been moved
        // from. The paint callback keeps this reference, so the array must stay in place as long
        // as the panels can paint.
        Acquisition &acq = m_acquisitions[r];
        panel->onPaint = [panel, &acq](QPainter &painter) {
            // The global image, alone: no measures, none of the trace views' offset.
            const QRect inner(1, 1, panel->width() - 2, panel->height() - 2);
            DrawRequest request;
            request.kind = KV_DRAW_NORMAL;
            // Positions are 0-based, so the image count itself is the index just past the last
            // recorded image, where the global image is found.
            request.imageIndex = acq.imageCount;
            request.axesStyle = 1;
            // Settings are fetched at each paint and adjusted in a local variable, so the window
            // follows later changes to them.
            RenderSettings settings = currentRenderSettings(acq, KV_DRAW_NORMAL, 1);
            settings.options.set(KV_OPT_MEASURES, 0);
            settings.traceView = {};
            settings.pendingTrace.reset();
            painter.drawImage(inner.topLeft(), renderPressureImage(acq, request, inner, settings));
        };
    }

    labelAt(this, kt("Fermés"), QRect(kClosedX, 20, kValueWidth, kFieldHeight), Qt::AlignHCenter);
    labelAt(this, kt("Ouverts"), QRect(kOpenX, 20, kValueWidth, kFieldHeight), Qt::AlignHCenter);
    labelAt(this, kt("Romberg"), QRect(kRombergX, 20, kValueWidth, kFieldHeight), Qt::AlignHCenter);

    const UnitLabels &u = engine().units;
    // A length divided by an area leaves the inverse of a length, hence this label for the two
    // PerLength rows.
    const QString perLength = QStringLiteral("1/") + u.lengthLabel;
    const double lengthFactor = u.lengthFactor;
    // The length factor comes from the same unit set as the labels, so numbers and units agree.
    auto compared = [lengthFactor](const Acquisition &acq) {
        return ComparedRecording{plateStabilometry(imageCentres(acq), acq.msPerImage, lengthFactor), acq.imageCount,
                                 acq.frequency};
    };
    const ComparisonTexts texts = comparisonTexts(compared(m_acquisitions[0]), compared(m_acquisitions[1]));
    QPalette fieldColours = QDialog::palette();
    // Set without a colour group, the colour applies to the disabled state too, which these fields
    // are in. The namespace is spelled out because a plain palette() would here mean the widget's
    // own.
    fieldColours.setColor(QPalette::Base, karvel::palette().colour(kToolBackground));
    auto field = [&](const QString &name, const QString &text, int x, int y) {
        auto *edit = new QLineEdit(text, this);
        edit->setObjectName(name);
        edit->setGeometry(x, y, kValueWidth, kFieldHeight);
        edit->setReadOnly(true);
        edit->setEnabled(false);
        edit->setAlignment(Qt::AlignRight);
        edit->setPalette(fieldColours);
    };
    // The last row starts at 42 + 16 * 22 = 394 and ends at 414, within the fixed height of 428;
    // another row would not fit.
    for (int row = 0; row < 17; ++row) {
        const int y = kFirstRowY + row * kRowStep;
        labelAt(this, kt(kRows[row].caption), QRect(kCaptionX, y, kCaptionWidth, kFieldHeight), Qt::AlignRight);
        field(QLatin1String(kRows[row].stem) + QLatin1Char('1'), texts.rows[0][size_t(row)], kClosedX, y);
        field(QLatin1String(kRows[row].stem) + QLatin1Char('2'), texts.rows[1][size_t(row)], kOpenX, y);
        const QString unit = kRows[row].unit == Unit::Length  ? u.lengthLabel
                             : kRows[row].unit == Unit::Area  ? u.smallSurfaceLabel
                             : kRows[row].unit == Unit::Speed ? u.speedLabel
                                                              : perLength;
        labelAt(this, unit, QRect(kUnitX, y, kUnitWidth, kFieldHeight));
    }
    for (size_t i = 0; i < 8; ++i) {
        // The row number puts each quotient beside its measure: "edRSurf" is the seventh quotient
        // but belongs to row 10, at height 262.
        const auto [row, name] = kRombergFields[i];
        field(QLatin1String(name), texts.romberg[i], kRombergX, kFirstRowY + row * kRowStep);
    }

    auto *print = new QPushButton(kt("Imprimer"), this);
    print->setObjectName(QStringLiteral("btnPrint"));
    print->setToolTip(kt("Imprimer"));
    print->setGeometry(2, 428 - 40 - 6, 100, 40);
    connect(print, &QPushButton::clicked, this, &TfmPostComp::requestPrint);
}

// Finds the button by the object name given in the constructor, so the two names must stay equal.
// The button is disabled during the call, so that a click handled meanwhile cannot send a second
// request.
void TfmPostComp::requestPrint()
{
    auto *print = findChild<QPushButton *>(QStringLiteral("btnPrint"));
    print->setEnabled(false);
    sendToApplication(engine().appWindow.data(), KV_MSG_PRINT_REQUEST, 8, 0);
    print->setEnabled(true);
}

} // namespace karvel

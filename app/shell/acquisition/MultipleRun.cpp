/*
 * Drives a series of blocking engine recordings from the event loop. resume() arms the single-shot
 * m_start; next() makes one recording through recordOne(), hands its result to recorded() or
 * dropped(), runs what whenIdle() put off meanwhile and arms the timer again. Button and menu
 * handlers can run inside the engine call, so whenIdle() looks at m_recording to decide whether an
 * action runs at once or waits. Closing goes through finish(), which stops the run before the
 * window is hidden.
 */
#include "app/shell/acquisition/MultipleRun.h"

#include "app/reports/ReportTexts.h"
#include "app/shell/data/CurrentRecord.h"
#include "app/shell/data/DataModule.h"
#include "app/shell/data/Routines.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "app/shell/main/MainPage.h"
#include "app/shell/main/Mesures.h"
#include "app/shell/print/PrintModule.h"
#include "app/shell/print/ReportSources.h"
#include "app/shell/records/RecordLevels.h"
#include "engine/include/karvel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <utility>

namespace shell::acquisition {

QColor seriesColour(int n)
{
    // The ninth series takes the first colour again: n = 8 gives red. n must not be negative, as
    // it indexes the table.
    static const QColor colours[] = {Qt::red,           Qt::darkGreen,         Qt::blue,          QColor(0x80, 0, 0),
                                     QColor(0xFF, 0, 0xFF), QColor(0x80, 0, 0x80), QColor(0, 0x80, 0x80), QColor(0x80, 0x80, 0)};
    return colours[n % 8];
}

std::array<QString, 3> quantityCaptions(const Units &units)
{
    return {Units::captioned(InterfaceLanguage::text(QStringLiteral("Surface")), units.area),
            Units::captioned(InterfaceLanguage::text(QStringLiteral("Pmax")), units.pressure),
            Units::captioned(InterfaceLanguage::text(QStringLiteral("Pmoy")), units.pressure)};
}

MultipleRun::MultipleRun(PageContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{
    setWindowTitle(QStringLiteral("Acquisition dynamique multiple"));
    m_canvas = new QWidget(this);
    m_canvas->hide();
    P_Scanning = new QLabel(QStringLiteral("ATTENTE ACQUISITION"), this);
    P_Scanning->setObjectName(QStringLiteral("P_Scanning"));
    P_Scanning->setAlignment(Qt::AlignCenter);
    P_Scanning->setAutoFillBackground(true);
    P_Scanning->setMinimumWidth(P_Scanning->fontMetrics().horizontalAdvance(QStringLiteral("ATTENTE ACQUISITION")) + 40);
    QFont bold = P_Scanning->font();
    bold.setBold(true);
    P_Scanning->setFont(bold);
    m_start = new QTimer(this);
    m_start->setSingleShot(true);
    connect(m_start, &QTimer::timeout, this, &MultipleRun::next);
    m_blink = new QTimer(this);
    m_blink->setInterval(400);
    connect(m_blink, &QTimer::timeout, this, [this] {
        QPalette p = P_Scanning->palette();
        p.setColor(QPalette::Window, p.color(QPalette::Window) == QColor(Qt::green) ? QColor(Qt::yellow) : QColor(Qt::green));
        P_Scanning->setPalette(p);
    });
    btnPrint = new QPushButton(QStringLiteral("Imprimer"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnPrint->setShortcut(QKeySequence::Print);
    btnClose = new QPushButton(QStringLiteral("&Annuler"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnValidate = new QPushButton(QStringLiteral("&Ok"), this);
    btnValidate->setObjectName(QStringLiteral("btnValidate"));
    btnValidate->setShortcut(Qt::CTRL | Qt::Key_Return);
    // Without this a plain Enter in the dialog could press one of the buttons, closing or storing
    // by accident.
    btnValidate->setAutoDefault(false);
    btnClose->setAutoDefault(false);
    btnPrint->setAutoDefault(false);
    connect(btnClose, &QPushButton::clicked, this, &MultipleRun::reject);
    connect(btnPrint, &QPushButton::clicked, this, [this] { print(); });
    connect(btnValidate, &QPushButton::clicked, this, [this] { validate(); });
}

void MultipleRun::startRun(int startDelayMs)
{
    SetFormFonts(this);
    InterfaceLanguage::translate(this);
    if (parentWidget())
        resize(parentWidget()->window()->size());
    setWindowState(Qt::WindowMaximized);
    resume(startDelayMs);
}

void MultipleRun::addPictureCommands(QMenu *menu, const std::function<QImage()> &picture)
{
    menu->addSeparator();
    menu->addAction(QStringLiteral("Copier dans le presse papier"), this,
                    [picture] { QGuiApplication::clipboard()->setImage(picture()); });
    menu->addAction(QStringLiteral("Enregistrer dans un fichier"), this, [this, picture] {
        // The picture is taken now, since the menu's item can change before the put-off action
        // runs. The file question is modal, so it waits for the engine.
        const QImage shown = picture();
        whenIdle([this, shown] {
            const QString file = AskPictureFile(this);
            if (!file.isEmpty() && !shown.save(file))
                ShowMessage(this, InterfaceLanguage::text(QStringLiteral("Impossible d'écrire ")) + file);
        });
    });
}

QLayout *MultipleRun::commandRow(QWidget *extra)
{
    auto *row = new QHBoxLayout;
    if (extra)
        row->addWidget(extra);
    row->addWidget(P_Scanning);
    row->addStretch();
    for (QPushButton *b : {btnPrint, btnClose, btnValidate}) {
        b->setMinimumSize(110, 32);
        row->addWidget(b);
    }
    return row;
}

void MultipleRun::showState(const QString &text, bool waiting)
{
    P_Scanning->setText(text);
    QPalette p = P_Scanning->palette();
    p.setColor(QPalette::Window, waiting ? QColor(Qt::green) : QColor(Qt::red));
    P_Scanning->setPalette(p);
    // The timer must stop on red: its next tick would turn any colour but green into green.
    if (waiting)
        m_blink->start();
    else
        m_blink->stop();
}

void MultipleRun::resume(int delayMs)
{
    if (!m_stopped && !m_recording)
        m_start->start(delayMs);
}

void MultipleRun::next()
{
    // A refusal by canRecord() leaves the timer idle, so a command that makes room has to call
    // resume().
    if (m_stopped || m_recording || !canRecord())
        return;
    // Set before the engine call because that call processes events: a second next() coming in
    // then turns back, and whenIdle() puts its actions off.
    m_recording = true;
    KVInitDraw(m_canvas, 0, 0, 200, 600);
    const int result = recordOne(m_first);
    m_recording = false;
    // Copied and cleared before the result is handled, so that the following recording starts
    // without the mark. A first recording cancelled by whenIdle() fails too, and without the mark
    // it would close the window as if the user had given up.
    const bool interrupted = m_interrupted;
    m_interrupted = false;
    if (m_stopped) {
        dropped(result);
    } else if (m_first && result <= 0 && !interrupted) {
        // The first recording's dialog was cancelled, or the plate refused: nothing to record.
        dropped(result);
        finish(QDialog::Rejected);
    } else {
        if (result > 0)
            m_first = false;
        recorded(result);
    }
    // The list is emptied before its actions run, so one that puts another action off does not
    // change the list being walked.
    const QList<std::function<void()>> deferred = std::exchange(m_deferred, {});
    for (const auto &action : deferred)
        action();
    // An action may have armed the timer already through resume(). Once the run is stopped,
    // resume() does nothing.
    if (!m_start->isActive())
        resume();
}

void MultipleRun::whenIdle(const std::function<void()> &action)
{
    if (!m_recording) {
        action();
        return;
    }
    // Actions run in the order they came, from next(), once KVCancel() has made the blocking call
    // return. m_interrupted tells next() that the failure was asked for.
    m_deferred << action;
    m_interrupted = true;
    KVCancel();
}

void MultipleRun::finish(int result)
{
    // Set before whenIdle(), so that a recording still running goes to dropped() and no other one
    // starts.
    m_stopped = true;
    whenIdle([this, result] {
        // A second finish() put off during the same recording finds the window hidden and must not
        // call finished() again.
        if (!isVisible())
            return;
        m_blink->stop();
        finished(result);
        QDialog::done(result);
    });
}

void MultipleRun::reject()
{
    whenIdle([this] {
        if (isVisible() && TF_Confirm::ask(this, QStringLiteral("Voulez-vous quitter ?")))
            finish(QDialog::Rejected);
    });
}

void MultipleRun::printPictures(const QString &title, const QList<QImage> &pictures,
                                const QList<reports::CurveCaption> &captions)
{
    // Captured by value: the action may run after the caller has returned, when its arguments are
    // gone.
    whenIdle([=, this] {
        const CurrentRecord &c = m_context.data.current();
        MeasureSlot whose;
        whose.patientKey = c.patient();
        whose.examKey = c.examination();
        const reports::Report report =
            reports::graphReport(reports::tx(title), practiceBlock(m_context.data),
                                 patientBlock(m_context.data, whose, m_context.units), pictures, captions, {});
        m_context.print.run(report, m_context.levels.patient.fullName(), this);
    });
}

} // namespace shell::acquisition

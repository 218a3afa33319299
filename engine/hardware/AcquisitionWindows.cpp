/*
 * Builds and drives the engine's recording windows: two parameter dialogs, a progress window and a
 * message box, all reached through one static AcquisitionWindows. createParamDialog() makes a
 * parameter model and, in a widget program, the dialog that edits it by reference; the ask
 * functions then run that dialog modally, or accept the model as it stands when there is none.
 * Edits go from the fields to the model, and refresh() brings the model's values back into the
 * fields. The progress window's buttons only raise flags for the recording loops to read.
 * releaseAcquisitionWindows() deletes the dialogs before the models they refer to.
 */
#include "engine/hardware/AcquisitionWindows.h"

#include "engine/frame/Engine.h"
#include "engine/frame/EngineSettings.h"
#include "engine/frame/UserPrompt.h"
#include "engine/frame/WindowPlacement.h"
#include "engine/display/RecordingTrace.h"
#include "engine/frame/Translation.h"
#include "engine/hardware/PlateDevice.h"
#include "engine/hardware/PlateReading.h"
#include "platform/IniFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace karvel {

namespace {

QLabel *engineLabel(QWidget *parent, const char *french)
{
    auto *label = new QLabel(parent);
    setEngineText(label, french);
    return label;
}

// Enter in a field moves on to the next one, as Tab does, instead of closing the dialog with OK.
class EnterMovesOn final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // The Tab sent here passes through this same filter again, which lets it by because its
        // key is neither Return nor Enter. Returning true then swallows the Enter, so the dialog's
        // default button does not see it.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(watched, &tab);
        return true;
    }
};

// Digits, "." and "," only; Enter moves on to the next field.
QLineEdit *numberEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    // The pattern limits the characters, not the form: an empty field or "1.2.3" can still be
    // typed, and number() reads both as 0 with `ok` false. The validator and the event filter are
    // children of the field and go with it.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), edit));
    edit->installEventFilter(new EnterMovesOn(edit));
    return edit;
}

// A typed number as a whole number; a string of digits too long for an int is the largest.
int number(const QLineEdit *edit, bool *ok = nullptr)
{
    QString text = edit->text();
    text.replace(u',', u'.');
    // The fraction is cut off, not rounded: "12,5" becomes 12.5 and then 12. Clamping before the
    // cast matters, because converting a double outside the int range is undefined.
    return int(std::clamp(text.toDouble(ok), 0.0, double(std::numeric_limits<int>::max())));
}

void setReadOnly(QLineEdit *edit, bool readOnly)
{
    edit->setReadOnly(readOnly);
    QPalette p = edit->palette();
    // A read-only field takes the same colour as engineBackground(), so it blends into the window
    // while editable fields stay white.
    p.setColor(QPalette::Base, readOnly ? QColor(224, 236, 254) : Qt::white);
    edit->setPalette(p);
}

QDialogButtonBox *okCancel(QDialog *dialog)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    // accept() is virtual, so OK runs the override of the dialog, which may refuse to close.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// False under a plain QCoreApplication or QGuiApplication and when no application object exists;
// widgets must not be created in those cases.
bool widgetProgram() { return qobject_cast<QApplication *>(QCoreApplication::instance()); }

} // namespace

void engineBackground(QWidget *window)
{
    QPalette p = window->palette();
    p.setColor(QPalette::Window, QColor(224, 236, 254));
    window->setPalette(p);
    window->setAutoFillBackground(true);
}

TfmParamDyn::TfmParamDyn(DynamicParams &model, EngineSettings &settings) : m_model(model), m_settings(settings)
{
    setObjectName(QStringLiteral("fmParamDyn"));
    setEngineText(this, "Paramètres d'acquisition");
    engineBackground(this);
    auto *form = new QFormLayout;
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("cbType"));
    m_type->addItems(m_model.items());
    nameWalkTypes();
    // The row is selected before currentIndexChanged is connected below, so building the list does
    // not call select() on the model.
    m_type->setCurrentIndex(m_model.selected());
    m_typeLabel = engineLabel(this, "Type de marche");
    form->addRow(m_typeLabel, m_type);
    m_duration = numberEdit(this, "EditDuree");
    form->addRow(engineLabel(this, "Durée (s)"), m_duration);
    m_frequency = numberEdit(this, "EditFreq");
    form->addRow(engineLabel(this, "Fréquence (Hz)"), m_frequency);
    m_count = numberEdit(this, "EditNbImg");
    setReadOnly(m_count, true);
    form->addRow(engineLabel(this, "Nombre d'images"), m_count);
    m_video = new QCheckBox(this);
    setEngineText(m_video, "Enregistrement vidéo");
    m_video->setObjectName(QStringLiteral("chkVideo"));
    m_message = engineLabel(this, "Faites descendre le patient de la plateforme");
    m_message->setObjectName(QStringLiteral("labMsg"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_video);
    layout->addWidget(m_message);
    layout->addWidget(okCancel(this));

    // The label blinks while the dialog is up: 800 ms shown, 250 ms hidden.
    m_blink = new QTimer(this);
    // Single shot because the two phases differ in length: each timeout flips the label and starts
    // the timer again with the time of the new phase.
    m_blink->setSingleShot(true);
    connect(m_blink, &QTimer::timeout, this, [this] {
        m_message->setVisible(!m_message->isVisible());
        m_blink->start(m_message->isVisible() ? 800 : 250);
    });

    connect(m_type, &QComboBox::currentIndexChanged, this, [this](int item) {
        m_model.select(item);
        refresh();
    });
    // textEdited fires for typing only, not for setText(), so refresh() can write the field
    // without coming back here. An emptied field counts as a duration of 0.
    connect(m_duration, &QLineEdit::textEdited, this, [this] {
        m_model.setDuration(number(m_duration));
        m_count->setText(QString::number(m_model.imageCount()));
    });
    // The frequency waits until editing is finished, since the model may refuse it: checking at
    // each key would warn about the "1" of a "100" still being typed.
    connect(m_frequency, &QLineEdit::editingFinished, this, &TfmParamDyn::frequencyEdited);
    refresh();
}

// Each rate keeps the walk type it stands for.
void TfmParamDyn::nameWalkTypes()
{
    const QStringList items = m_model.items();
    const QStringList walkTypes = m_model.walkTypes();
    for (int item = 0; item < m_type->count(); ++item) {
        // Rows are rewritten in place rather than cleared and added again, which keeps the current
        // selection. value() gives an empty string where the model's list is shorter than the box.
        m_type->setItemText(item, items.value(item));
        m_type->setItemData(item, walkTypes.value(item), Qt::ToolTipRole);
    }
}

void TfmParamDyn::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateEngineTexts(this);
        // The rows and their tooltips come from the model's lists, so they are fetched again in
        // addition to the texts set through setEngineText().
        nameWalkTypes();
    }
    QDialog::changeEvent(event);
}

void TfmParamDyn::prepare(bool videoVisible, bool videoEnabled, bool walkTypeVisible)
{
    m_video->setVisible(videoVisible);
    m_video->setEnabled(videoEnabled);
    // The box takes the model's choice only when the user can change it; otherwise its tick is
    // left alone, and accept() still stores false if the box is hidden.
    if (videoVisible && videoEnabled)
        m_video->setChecked(m_model.video);
    m_type->setVisible(walkTypeVisible);
    m_typeLabel->setVisible(walkTypeVisible);
    // Each showing starts with the label visible for a full 800 ms, whatever phase the last one
    // ended in; accept() stopped the timer, so it has to be started again here.
    m_message->show();
    m_blink->start(800);
    refresh();
}

void TfmParamDyn::refresh()
{
    m_duration->setText(QString::number(m_model.duration()));
    m_frequency->setText(QString::number(m_model.frequency()));
    setReadOnly(m_frequency, !m_model.frequencyEditable());
    m_count->setText(QString::number(m_model.imageCount()));
}

void TfmParamDyn::frequencyEdited()
{
    if (!m_model.frequencyEditable())
        return;
    // A refusal only warns. The refresh() at the end then replaces the typed number with the
    // frequency the model holds.
    if (const auto refusal = m_model.setCustomFrequency(number(m_frequency), m_settings))
        userPrompt().warn(*refusal);
    // The selected row's text is read again because it may name the frequency just changed.
    // Signals are blocked so that this cannot reach the handler that selects a row in the model.
    const QSignalBlocker block(m_type);
    m_type->setItemText(m_model.selected(), m_model.items().value(m_model.selected()));
    refresh();
}

void TfmParamDyn::accept()
{
    // OK can arrive while the frequency field has not reported its edit yet, so it is handed over
    // here first. Its refresh() rewrites the duration field too, which loses nothing because each
    // typed duration is already in the model.
    frequencyEdited();
    m_model.setDuration(number(m_duration));
    if (const auto refusal = m_model.accept(m_settings)) {
        userPrompt().warn(refusal->title, refusal->text);
        return;
    }
    // Read before QDialog::accept(), which hides the dialog: isVisible() would then be false for
    // the box as well and the video choice would be lost.
    m_model.video = m_video->isVisible() && m_video->isChecked();
    m_blink->stop();
    QDialog::accept();
}

TfmParamPos::TfmParamPos(PosturoParams &model, EngineSettings &settings) : m_model(model), m_settings(settings)
{
    setObjectName(QStringLiteral("fmParamPos"));
    setEngineText(this, "Paramètres d'acquisition");
    engineBackground(this);
    auto *form = new QFormLayout;
    m_duration = numberEdit(this, "EditDuree");
    form->addRow(engineLabel(this, "Durée (s)"), m_duration);
    m_scan = numberEdit(this, "EditScan");
    form->addRow(engineLabel(this, "Facteur de moyennage"), m_scan);
    m_frequency = numberEdit(this, "EditFreq");
    setReadOnly(m_frequency, true);
    form->addRow(engineLabel(this, "Fréquence (Hz)"), m_frequency);
    m_count = numberEdit(this, "EditNbImage");
    setReadOnly(m_count, true);
    form->addRow(engineLabel(this, "Nombre d'images"), m_count);
    m_video = new QCheckBox(this);
    setEngineText(m_video, "Enregistrement vidéo");
    m_video->setObjectName(QStringLiteral("chkVideo"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_video);
    layout->addWidget(okCancel(this));

    // The walkway does not average: its frequency is the one typed.
    if (m_model.walkway()) {
        // Done once at construction, so the model must already know that it serves a walkway when
        // the dialog is built; createParamDialog() keeps that order.
        form->setRowVisible(m_scan, false);
        setReadOnly(m_frequency, false);
        followEdits(m_frequency, &PosturoParams::setRawFrequency);
    }
    connect(m_duration, &QLineEdit::textEdited, this, [this] {
        m_model.setDuration(number(m_duration));
        m_count->setText(QString::number(m_model.imageCount()));
    });
    followEdits(m_scan, &PosturoParams::setAveraging);
    refresh();
}

// A number typed in `edit` that parses goes to the model; the image count follows.
void TfmParamPos::followEdits(QLineEdit *edit, void (PosturoParams::*set)(int, EngineSettings &))
{
    // The member pointer lets one handler serve both the averaging and the raw frequency. Text
    // that does not parse, such as an emptied field, leaves the model at its last value instead of
    // setting 0.
    connect(edit, &QLineEdit::textEdited, this, [this, edit, set] {
        bool ok = false;
        const int value = number(edit, &ok);
        if (ok)
            (m_model.*set)(value, m_settings);
        m_count->setText(QString::number(m_model.imageCount()));
    });
}

void TfmParamPos::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateEngineTexts(this);
    QDialog::changeEvent(event);
}

void TfmParamPos::prepare(bool videoVisible, bool videoEnabled)
{
    m_video->setVisible(videoVisible);
    m_video->setEnabled(videoEnabled);
    if (videoVisible && videoEnabled)
        m_video->setChecked(m_model.video);
    refresh();
}

void TfmParamPos::refresh()
{
    m_duration->setText(QString::number(m_model.duration()));
    m_scan->setText(QString::number(m_model.averaging()));
    m_frequency->setText(QString::number(m_model.rawFrequency()));
    m_count->setText(QString::number(m_model.imageCount()));
}

void TfmParamPos::accept()
{
    // Only the duration is read again; averaging and the walkway's frequency went to the model as
    // they were typed. On a refusal the dialog stays open with the fields as they are.
    m_model.setDuration(number(m_duration));
    if (const auto refusal = m_model.accept()) {
        userPrompt().warn(refusal->title, refusal->text);
        return;
    }
    // As in TfmParamDyn::accept(), isVisible() has to be asked while the dialog is still up.
    m_model.video = m_video->isVisible() && m_video->isChecked();
    QDialog::accept();
}

TfmProgress::TfmProgress()
{
    setObjectName(QStringLiteral("fmProgress"));
    setEngineText(this, "Progression");
    engineBackground(this);
    auto *counterRow = new QHBoxLayout;
    counterRow->addWidget(engineLabel(this, "Numéro d'image :"));
    m_counter = new QLabel(this);
    counterRow->addWidget(m_counter);
    m_state = new QLabel(this);
    m_state->setObjectName(QStringLiteral("labState"));
    counterRow->addWidget(m_state);
    m_bar = new QProgressBar(this);
    m_trace = new RecordingTrace(this);
    m_trace->hide();
    auto *cancel = new QPushButton(this);
    setEngineText(cancel, "&Annuler");
    cancel->setObjectName(QStringLiteral("B_Annuler"));
    m_finish = new QPushButton(this);
    setEngineText(m_finish, "&Terminer");
    m_finish->setObjectName(QStringLiteral("B_Terminer"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(m_finish);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(counterRow);
    layout->addWidget(m_bar);
    layout->addWidget(m_trace, 1);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, [] { engine().idle = true; });
    // "Terminer" ends the recording keeping what it holds.
    connect(m_finish, &QPushButton::clicked, this, [] {
        // Raised before idle, so that idle is not seen set while finishEarly is still down, which
        // would look like a cancel.
        acquisitionFlags().finishEarly = true;
        engine().idle = true;
    });
}

void TfmProgress::start(int total, bool withFinish)
{
    m_total = total;
    // A range of 0 to 0 would turn the bar into Qt's endless busy indicator, so a total of 0 is
    // given a maximum of 1.
    m_bar->setRange(0, std::max(1, total));
    m_finish->setVisible(withFinish);
    m_state->clear();
    // Lets go of the samples of the previous recording. Because of this, startTrace() has to be
    // called after start(), not before.
    m_trace->follow(nullptr);
    m_trace->hide();
    advance(1);
    placeOnProgramWindow(this);
    show();
}

void TfmProgress::startTrace(const PublishedSamples<PlateSample> *samples)
{
    m_trace->show();
    m_trace->follow(samples);
    // Placed a second time because the trace, hidden by start(), now takes room in the layout.
    placeOnProgramWindow(this);
}

void TfmProgress::setState(const QString &text)
{
    m_state->setText(text);
}

void TfmProgress::advance(int image)
{
    // Loops may report the same image repeatedly; the labels are then left alone. The test for an
    // empty counter lets the very first call through even for image 0, the initial m_image.
    if (image == m_image && !m_counter->text().isEmpty())
        return;
    m_image = image;
    m_bar->setValue(image);
    m_counter->setText(QString::number(image) + QStringLiteral(" / ") + QString::number(m_total));
}

void TfmProgress::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateEngineTexts(this);
    QWidget::changeEvent(event);
}

EngineMessageBox::EngineMessageBox()
{
    setEngineText(this, "Attention...");
    engineBackground(this);
    m_text = new QLabel(this);
    (new QVBoxLayout(this))->addWidget(m_text);
}

void EngineMessageBox::showText(const QString &text)
{
    m_text->setText(text);
    placeOnProgramWindow(this);
    show();
}

QString EngineMessageBox::text() const { return m_text->text(); }

void EngineMessageBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateEngineTexts(this);
    QWidget::changeEvent(event);
}

AcquisitionWindows &acquisitionWindows()
{
    // Built on first use and kept until the program ends. The QPointers do not own the windows, so
    // these must be deleted through releaseAcquisitionWindows() while the application still
    // exists.
    static AcquisitionWindows windows;
    return windows;
}

void createParamDialog(bool dynamic, EngineSettings &settings)
{
    AcquisitionWindows &w = acquisitionWindows();
    const platform::IniFile ini(karvelIniPath());
    const Plate &plate = engine().plate;
    // The plate has to be open as well as capable of being a walkway; otherwise the models keep
    // their ordinary settings.
    const bool walkway = plate.capabilities().walkway && plate.open;
    if (dynamic) {
        // The model is completed before its dialog is made: the constructor copies the list of
        // rates and the selected row from it, and keeps a reference to it.
        w.dynamic = std::make_unique<DynamicParams>(settings);
        if (walkway && plateDriver().version(plate, false) >= 200)
            w.dynamic->useWalkwayRates();
        w.dynamic->video = ini.readBool(QStringLiteral("Dynamic"), QStringLiteral("Video"), false);
        if (widgetProgram())
            w.dynamicDialog = new TfmParamDyn(*w.dynamic, settings);
    } else {
        w.posturo = std::make_unique<PosturoParams>(settings);
        if (walkway)
            w.posturo->useWalkway(settings.freqMin);
        w.posturo->video = ini.readBool(QStringLiteral("Posturo"), QStringLiteral("Video"), false);
        if (widgetProgram())
            w.posturoDialog = new TfmParamPos(*w.posturo, settings);
    }
}

bool askDynamicParameters(bool noDialog, bool videoVisible, bool videoAllowed, bool walkTypes)
{
    AcquisitionWindows &w = acquisitionWindows();
    // Without a dialog the answer is true, and the recording goes ahead with whatever the model
    // holds.
    if (noDialog || !w.dynamicDialog)
        return true;
    w.dynamicDialog->prepare(videoVisible, videoAllowed, walkTypes);
    placeOnProgramWindow(w.dynamicDialog);
    return w.dynamicDialog->exec() == QDialog::Accepted;
}

bool askPosturoParameters(bool noDialog, bool videoAllowed)
{
    AcquisitionWindows &w = acquisitionWindows();
    if (noDialog || !w.posturoDialog)
        return true;
    // Unlike the dynamic dialog, this one always shows the video box and merely greys it out when
    // video is not allowed.
    w.posturoDialog->prepare(true, videoAllowed);
    placeOnProgramWindow(w.posturoDialog);
    return w.posturoDialog->exec() == QDialog::Accepted;
}

void createProgressAndMessageBox()
{
    AcquisitionWindows &w = acquisitionWindows();
    if (!widgetProgram())
        return;
    w.messageBox = new EngineMessageBox;
    w.progress = new TfmProgress;
}

void releaseAcquisitionWindows()
{
    AcquisitionWindows &w = acquisitionWindows();
    // Deleting a null pointer does nothing and a QPointer clears itself when its window dies, so
    // this also works without windows or when called twice.
    delete w.progress.data();
    delete w.messageBox.data();
    delete w.dynamicDialog.data();
    delete w.posturoDialog.data();
    w.dynamic.reset();
    w.posturo.reset();
}

} // namespace karvel

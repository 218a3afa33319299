#pragma once

#include "engine/hardware/ParamModels.h"
#include "engine/hardware/RecordingThreads.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace karvel {

class RecordingTrace;
struct EngineSettings;

// The background of the engine's windows.
void engineBackground(QWidget *window);

// The dynamic acquisition's parameters: walk type, duration, frequency, image count, video.
class TfmParamDyn final : public QDialog
{
    Q_OBJECT
public:
    TfmParamDyn(DynamicParams &model, EngineSettings &settings);
    // Before each showing: the video box and, for the interface box, the walk type.
    void prepare(bool videoVisible, bool videoEnabled, bool walkTypeVisible);
    void accept() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();
    void nameWalkTypes();
    void frequencyEdited();

    DynamicParams &m_model;
    EngineSettings &m_settings;
    QComboBox *m_type;
    QLabel *m_typeLabel;
    QLineEdit *m_duration;
    QLineEdit *m_frequency;
    QLineEdit *m_count;
    QCheckBox *m_video;
    QLabel *m_message;
    QTimer *m_blink;
};

// The posturography acquisition's parameters: duration, averaging, raw frequency, image count.
class TfmParamPos final : public QDialog
{
    Q_OBJECT
public:
    TfmParamPos(PosturoParams &model, EngineSettings &settings);
    void prepare(bool videoVisible, bool videoEnabled);
    void accept() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();
    void followEdits(QLineEdit *edit, void (PosturoParams::*set)(int, EngineSettings &));

    PosturoParams &m_model;
    EngineSettings &m_settings;
    QLineEdit *m_duration;
    QLineEdit *m_scan;
    QLineEdit *m_frequency;
    QLineEdit *m_count;
    QCheckBox *m_video;
};

// "Progression": the image counter and bar of a recording, with "&Annuler" (and "&Terminer"
// for the posturography plate). Both buttons stop the loops; "&Terminer" keeps what was recorded.
// A recording of the posturography plate shows its centre of pressure as it comes.
class TfmProgress final : public QWidget
{
    Q_OBJECT
public:
    TfmProgress();
    void start(int total, bool withFinish);
    void startTrace(const PublishedSamples<PlateSample> *samples);
    RecordingTrace *trace() const { return m_trace; }
    void advance(int image);
    int shownImage() const { return m_image; }
    // What the device is doing, for recordings the device paces itself ("Acqui", "Arret").
    void setState(const QString &text);

protected:
    void changeEvent(QEvent *event) override;

private:
    QLabel *m_counter;
    QLabel *m_state;
    QProgressBar *m_bar;
    RecordingTrace *m_trace;
    QPushButton *m_finish;
    int m_total = 0;
    int m_image = 0;
};

// The engine's message box that stays up while a loop waits ("Attente pied gauche").
class EngineMessageBox final : public QWidget
{
    Q_OBJECT
public:
    EngineMessageBox();
    void showText(const QString &text);
    QString text() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    QLabel *m_text;
};

// The dialog models and windows KVInit creates; the windows exist only in a widget program.
struct AcquisitionWindows
{
    std::unique_ptr<DynamicParams> dynamic;
    std::unique_ptr<PosturoParams> posturo;
    QPointer<TfmParamDyn> dynamicDialog;
    QPointer<TfmParamPos> posturoDialog;
    QPointer<TfmProgress> progress;
    QPointer<EngineMessageBox> messageBox;
};
AcquisitionWindows &acquisitionWindows();
void createParamDialog(bool dynamic, EngineSettings &settings);

// Asks for the parameters of the next recording in their dialog, unless `noDialog` or in a
// program without windows: false when the user cancels. The models hold the parameters.
bool askDynamicParameters(bool noDialog, bool videoVisible, bool videoAllowed, bool walkTypes);
bool askPosturoParameters(bool noDialog, bool videoAllowed);
void createProgressAndMessageBox();
void releaseAcquisitionWindows();

} // namespace karvel

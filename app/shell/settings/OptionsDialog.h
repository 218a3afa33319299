#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QVBoxLayout;

namespace shell {

class TF_Data;

// "Options de configuration": Soleva.INI and the engine keys of KARVEL.INI, each value written
// as soon as it changes, and the display options pushed to the engine.
class TfmOptions : public QDialog
{
    Q_OBJECT
public:
    TfmOptions(TF_Data &data, bool stationMode, QWidget *parent = nullptr);

    int ShowModal(int tab);

    // Posturography station mode: the engine's plate is the VARELO load-cell plate.
    static bool posturographyStationMode();

    // The screen colours of the settings into the engine's colour slots, as at start-up.
    static void sendColoursToEngine();

    QTabWidget *tabs;
    QLineEdit *lineEdit(const QString &key) const;
    QCheckBox *checkBox(const QString &key) const;
    QLabel *lStatus;

    // A modal window needs the user's own login before it becomes the current user.
    std::function<bool(int userKey)> switchUser;

public slots:
    void done(int result) override;

signals:
    // The inactivity lock, in seconds; 0 when switched off.
    void inactivityChanged(int seconds);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Binding
    {
        QWidget *widget;
        QString file; // Soleva.INI or KARVEL.INI
        QString section;
        QString key;
        QVariant def;
    };

    QWidget *generalTab();
    QWidget *databaseTab();
    QWidget *plateTab();
    QWidget *coloursTab();
    QWidget *graphsTab();
    QWidget *posturoTab();

    QCheckBox *addCheck(QVBoxLayout *layout, const QString &caption, const QString &section,
                        const QString &key, bool def, const QString &file = {});
    QLineEdit *addEdit(QFormLayout *form, const QString &caption, const QString &section,
                       const QString &key, const QString &def, const QString &file = {});
    QPushButton *addColour(QGridLayout *grid, int row, int column, const QString &key);
    // The engine slot a screen colour key carries ("Shape12" → 12), -1 for the others.
    static int engineSlotOf(const QString &key);
    void resetColours();

    void load();
    bool canWrite(const QString &file) const;
    void write(const Binding &binding, const QVariant &value);
    void writeValue(const QString &file, const QString &section, const QString &key, const QVariant &value);
    const Binding *bindingOf(const QWidget *widget) const;
    void sendDisplayOptions();
    void applyResolution(int index, bool save);
    void restartNotice(bool *shown);
    void refreshCounts();
    void setStimulationEditing(bool on);
    // "&Scan Com": the listed ports asked in turn for the posturography plate.
    void scanPorts();

    TF_Data &m_data;
    bool m_stationMode;
    bool m_loading = false;
    bool m_linkNoticeShown = false;
    bool m_unitNoticeShown = false;
    bool m_versionsShown = false;
    int m_newStimulation = 0;
    QList<Binding> m_bindings;
    QButtonGroup *m_resolution = nullptr;
    QButtonGroup *m_orientation = nullptr;
    QComboBox *m_compression = nullptr;
    QComboBox *m_pressureUnit = nullptr;
    QLabel *m_currentUser = nullptr;
    QLabel *m_counts = nullptr;
    QSpinBox *m_threshold = nullptr;
    QLabel *m_versions = nullptr;
    QPlainTextEdit *m_ghostResult = nullptr;
    QComboBox *m_port = nullptr;
    QCheckBox *m_acqPossible = nullptr;
    QList<QLineEdit *> m_stimulationNames;
    QPushButton *m_stimModify = nullptr, *m_stimValidate = nullptr, *m_stimCancel = nullptr;
};

QString sizeText(qint64 kilobytes);

} // namespace shell

/*
 * Builds the options dialog and keeps its widgets, two INI files and the engine in step. The add
 * helpers create a widget, register a binding from it to a file, section and key, and connect its
 * edits to write(); load() follows the same bindings the other way. m_loading tells the two
 * directions apart, so that filling the widgets is not taken for a user's change. Edits are stored
 * as they are made, which leaves done() to refuse closing during a stimulation edit and to hand
 * the walking phases to the engine. Users, stimulations, serial ports and plate calls have
 * handlers of their own.
 */
#include "app/shell/settings/OptionsDialog.h"

#include "app/shell/SharedTexts.h"

#include "app/shell/data/DataModule.h"
#include "app/shell/data/Routines.h"
#include "app/shell/data/StartupSettings.h"
#include "app/shell/settings/ScreenColours.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/settings/Phases.h"
#include "app/shell/settings/PosturoPort.h"
#include "app/shell/users/Users.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "engine/include/karvel.h"
#include "platform/HomeFolder.h"
#include "platform/IniFile.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSerialPortInfo>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell {

namespace {

const QString kOptions = QStringLiteral("Options");
const QString kGraphes = QStringLiteral("Graphes");
const QString kCouleurs = QStringLiteral("Couleurs");
const QString kKarvel = QStringLiteral("KARVEL.INI");
const QString kRestart = QStringLiteral(
    "Les modifications ne seront prises en compte qu'au prochain démarrage de l'application.");
// The position in this list serves as the resolution's index throughout: it is the radio button's
// id, the row of the code table in applyResolution() and the place of its caption. Reordering one
// of them alone would pair a button with another resolution. The spelling is that of the stored
// keys and has to stay.
const QStringList kResolutionKeys{QStringLiteral("Normal"), QStringLiteral("Dubble"), QStringLiteral("DubbleSq"),
                                  QStringLiteral("QuadSq"), QStringLiteral("OctCircle")};

// An empty file name means the main settings file, which is why bindings made with {} need no
// path.
QString pathOf(const QString &file) { return file == kKarvel ? karvelIniPath() : settingsPath(); }

// Colours stay Windows colour integers (0x00BBGGRR) in the settings file.
QColor fromWindowsColour(int value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }
// Red goes in the low byte, then green, then blue: red 255, green 128, blue 0 gives 255 + 32768 =
// 33023. The alpha part is dropped.
int toWindowsColour(const QColor &c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

void paintSwatch(QPushButton *button, const QColor &colour)
{
    // A style sheet is used because native button styles may ignore a background set through the
    // palette.
    button->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(colour.name()));
}

// Limits the characters that can be typed to digits, the point, the minus sign and the locale's
// own decimal separator. With a comma locale both "0.4" and "0,4" can be entered. An empty field
// is accepted too.
QValidator *numberValidator(QObject *parent)
{
    // Escaped because the separator is placed inside a regular expression.
    const QString separator = QRegularExpression::escape(QLocale().decimalPoint());
    return new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9.\\-%1]*").arg(separator)), parent);
}

// Adds up file sizes and returns units of 1000 bytes, rounded down, so 1999 bytes count as 1. A
// folder that does not exist has no files to visit and gives 0.
qint64 folderKilobytes(const QString &folder, bool recursive)
{
    qint64 bytes = 0;
    QDirIterator it(folder, QDir::Files, recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext())
        bytes += it.nextFileInfo().size();
    return bytes / 1000;
}

} // namespace

// Takes kilobytes and picks the unit by decimal thresholds: 2500 gives "2.5" with Mo, 1500000
// gives "1.5" with Go, and anything under 1000 is only reported as less than one Mo. The number is
// padded to five characters.
QString sizeText(qint64 kilobytes)
{
    if (kilobytes >= 1000000)
        return QString::asprintf("%5.1f ", kilobytes / 1000000.0) + InterfaceLanguage::text(QStringLiteral("Go"));
    if (kilobytes >= 1000)
        return QString::asprintf("%5.1f ", kilobytes / 1000.0) + InterfaceLanguage::text(QStringLiteral("Mo"));
    return InterfaceLanguage::text(QStringLiteral("< 1 Mo"));
}

// The plate named in KARVEL.INI decides. Spaces around the name and its case do not count, so "
// varelo2 " matches; another name or a missing one gives false.
bool TfmOptions::posturographyStationMode()
{
    const platform::IniFile karvel(karvelIniPath());
    const QString plate = karvel.readString(QStringLiteral("Plate"), QStringLiteral("Name")).trimmed().toUpper();
    return plate == QLatin1String("VARELO") || plate == QLatin1String("VARELO2");
}

// The tabs are all built before load() runs, because load() looks up widgets from several of them
// by name and dereferences the result. Font setup comes last, when the child widgets exist.
TfmOptions::TfmOptions(TF_Data &data, bool stationMode, QWidget *parent)
    : QDialog(parent)
    , tabs(new QTabWidget(this))
    , lStatus(new QLabel(this))
    , m_data(data)
    , m_stationMode(stationMode)
{
    setWindowTitle(QStringLiteral("Options de configuration"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    tabs->addTab(generalTab(), QStringLiteral("Générales"));
    tabs->addTab(databaseTab(), QStringLiteral("Base de données"));
    tabs->addTab(plateTab(), QStringLiteral("Plate forme"));
    tabs->addTab(coloursTab(), QStringLiteral("Couleurs"));
    tabs->addTab(graphsTab(), QStringLiteral("Graphes"));
    tabs->addTab(posturoTab(), QStringLiteral("Posturo"));
    // The tab is hidden and not left out: load() fills its widgets whatever the mode, and the
    // handler below relies on its index being 5.
    tabs->setTabVisible(5, m_stationMode);
    connect(tabs, &QTabWidget::currentChanged, this, [this](int) {
        if (m_newStimulation != 0) { // no leaving the names half edited
            // The signal arrives after the tab has already changed, so the handler switches back.
            // Without the blocker, that switch would enter this handler again and show the message
            // twice.
            const QSignalBlocker block(tabs);
            tabs->setCurrentIndex(5);
            ShowMessage(this, kEditLock);
        }
    });
    load();
    SetFormFonts(this);
}

// ---- building blocks ------------------------------------------------------------------------

QCheckBox *TfmOptions::addCheck(QVBoxLayout *layout, const QString &caption, const QString &section,
                                const QString &key, bool def, const QString &file)
{
    auto *box = new QCheckBox(caption, this);
    // The settings key doubles as the object name, by which lineEdit(), checkBox() and
    // resetColours() find the widget later.
    box->setObjectName(key);
    layout->addWidget(box);
    // The binding is what makes load() fill this box; the default given here applies when the key
    // is absent from the file.
    m_bindings.append({box, file, section, key, def});
    connect(box, &QCheckBox::toggled, this, [this, box](bool on) {
        if (m_loading)
            return;
        // The binding is looked up at each change. A pointer kept from the time of creation could
        // dangle, since the list still grows while the other tabs are built.
        write(*bindingOf(box), on);
        // The engine's display switches live in the Options section, so a change in another
        // section does not resend them.
        if (bindingOf(box)->section == kOptions)
            sendDisplayOptions();
    });
    return box;
}

// Writes at each keystroke. textEdited is emitted for typing only, not for setText(), so code that
// sets the text itself must also call write() when the value has to be stored.
QLineEdit *TfmOptions::addEdit(QFormLayout *form, const QString &caption, const QString &section,
                               const QString &key, const QString &def, const QString &file)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(key);
    form->addRow(caption, edit);
    m_bindings.append({edit, file, section, key, def});
    connect(edit, &QLineEdit::textEdited, this, [this, edit](const QString &text) {
        write(*bindingOf(edit), text);
    });
    return edit;
}

// The default in this binding plays no part: the colour shown comes from settingsColour(), both
// here and in load(). A click opens the picker on the stored colour.
QPushButton *TfmOptions::addColour(QGridLayout *grid, int row, int column, const QString &key)
{
    auto *button = new QPushButton(this);
    button->setObjectName(key);
    button->setFixedSize(36, 18);
    grid->addWidget(button, row, column);
    m_bindings.append({button, {}, kCouleurs, key, 0});
    connect(button, &QPushButton::clicked, this, [this, button] {
        const Binding &b = *bindingOf(button);
        const QColor colour = QColorDialog::getColor(fromWindowsColour(int(settingsColour(settingsPath(), b.key))), this);
        // Cancelling the picker returns an invalid colour, and then nothing changes.
        if (!colour.isValid())
            return;
        paintSwatch(button, colour);
        write(b, toWindowsColour(colour));
        // Only screen colours named "Shape" and a number have an engine slot. The others, print
        // colours among them, are just stored.
        if (const int slot = engineSlotOf(b.key); slot >= 0)
            KVSetColor(uint8_t(slot), uint32_t(toWindowsColour(colour)));
    });
    return button;
}

// Returns null for a widget that was not registered. The callers dereference the result at once,
// so a widget must be in m_bindings before one of its handlers can run.
const TfmOptions::Binding *TfmOptions::bindingOf(const QWidget *widget) const
{
    for (const Binding &b : m_bindings)
        if (b.widget == widget)
            return &b;
    return nullptr;
}

// Searches the whole dialog by object name, which is the settings key. A misspelt key gives null,
// and load(), done() and sendDisplayOptions() use the result without testing it.
QLineEdit *TfmOptions::lineEdit(const QString &key) const { return findChild<QLineEdit *>(key); }
QCheckBox *TfmOptions::checkBox(const QString &key) const { return findChild<QCheckBox *>(key); }

// ---- tabs -----------------------------------------------------------------------------------

QWidget *TfmOptions::generalTab()
{
    auto *page = new QWidget(this);
    auto *layout = new QGridLayout(page);

    auto *software = new QGroupBox(QStringLiteral("Logiciel"), page);
    auto *sw = new QVBoxLayout(software);
    addCheck(sw, QStringLiteral("Avoir l'aperçu d'impression"), kOptions, QStringLiteral("Preview"), true);
    auto *inactivity = addCheck(sw, QStringLiteral("Délai d'inactivité du logiciel (min)"), kOptions,
                                QStringLiteral("DelaiActif"), false);
    auto *delayForm = new QFormLayout;
    sw->addLayout(delayForm);
    QLineEdit *verrou = addEdit(delayForm, QString(), kOptions, QStringLiteral("Verrou"), QStringLiteral("10"));
    verrou->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), verrou));
    // Shared by the check box and the delay field, as a change in either one alters the resulting
    // delay.
    const auto lockChanged = [this, inactivity, verrou] {
        if (m_loading)
            return;
        // A delay of zero minutes is turned into one. The helper's own handler has already stored
        // "0" by then and setText() does not trigger it again, hence the explicit write.
        if (verrou->text().trimmed() == QLatin1String("0")) {
            verrou->setText(QStringLiteral("1"));
            write(*bindingOf(verrou), verrou->text());
        }
        // The signal carries seconds, with 0 for no limit: "10" gives 600 when the box is ticked.
        // An empty field converts to 0 and is raised to one minute, giving 60.
        emit inactivityChanged(inactivity->isChecked() ? qMax(1, verrou->text().toInt()) * 60 : 0);
    };
    connect(verrou, &QLineEdit::textEdited, this, lockChanged);
    connect(inactivity, &QCheckBox::toggled, this, lockChanged);
    auto *link = addCheck(sw, QStringLiteral("Activer le couplage avec un logiciel externe"), kOptions,
                          QStringLiteral("Link"), true);
    connect(link, &QCheckBox::toggled, this, [this] {
        // Guarded because load() also toggles the box, and the notice should only answer a user's
        // change.
        if (!m_loading)
            restartNotice(&m_linkNoticeShown);
    });
    addCheck(sw, QStringLiteral("Acquisition dynamique redressée"), kOptions, QStringLiteral("AutoRotate"), true);
    addCheck(sw, QStringLiteral("Acquisition avec beep sonore"), kOptions, QStringLiteral("Beep"), false)->hide();
    auto *compressionRow = new QFormLayout;
    m_compression = new QComboBox(page);
    m_compression->addItems({QStringLiteral("Pas de compression"), QStringLiteral("Compression automatique"),
                             QStringLiteral("Sélection de la compression")});
    compressionRow->addRow(QStringLiteral("Compression vidéo"), m_compression);
    sw->addLayout(compressionRow);
    connect(m_compression, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The list order differs from the stored codes: positions 0, 1 and 2 are written as 0, 4
        // and 3. load() uses the same list in reverse, so both must change together.
        if (!m_loading)
            writeValue({}, QStringLiteral("Video"), QStringLiteral("Compress"), QList<int>{0, 4, 3}.value(index));
    });
    layout->addWidget(software, 0, 0, 2, 1);

    auto *resolution = new QGroupBox(QStringLiteral("Résolution"), page);
    auto *rl = new QVBoxLayout(resolution);
    m_resolution = new QButtonGroup(this);
    const QStringList captions{QStringLiteral("Normale cercles"), QStringLiteral("Double cercles"),
                               QStringLiteral("Double carrés pleins"), QStringLiteral("Quadruple carrés pleins"),
                               QStringLiteral("Octuple cercles pleins")};
    for (int i = 0; i < captions.size(); ++i) {
        auto *radio = new QRadioButton(captions[i], resolution);
        radio->setObjectName(kResolutionKeys[i]);
        m_resolution->addButton(radio, i);
        rl->addWidget(radio);
    }
    // idClicked comes from user clicks only. The setChecked() in load() therefore does not write
    // the settings back.
    connect(m_resolution, &QButtonGroup::idClicked, this, [this](int id) { applyResolution(id, true); });
    layout->addWidget(resolution, 0, 1);

    auto *system = new QGroupBox(QStringLiteral("Système de mesure"), page);
    auto *sl = new QFormLayout(system);
    m_pressureUnit = new QComboBox(system);
    m_pressureUnit->addItems({QStringLiteral("g/cm²"), QStringLiteral("KPa")});
    sl->addRow(QStringLiteral("Unité de pression"), m_pressureUnit);
    // The choice of unit is offered only when the engine reports measure system 0.
    system->setVisible(KVGetMesureSystem() == 0);
    connect(m_pressureUnit, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_loading)
            return;
        // The unit goes to the engine and not through a binding; load() reads it back from there
        // with KVGetUnitPressure().
        KVSetUnitPressure(index);
        restartNotice(&m_unitNoticeShown);
    });
    layout->addWidget(system, 1, 1);

    auto *phases = new QGroupBox(QStringLiteral("Phases de la marche"), page);
    auto *pl = new QFormLayout(phases);
    QLineEdit *p1 = addEdit(pl, QStringLiteral("Phase taligrade"), kOptions, QStringLiteral("Phase1"), QStringLiteral("20"));
    QLineEdit *p2 = addEdit(pl, QStringLiteral("Phase plantigrade"), kOptions, QStringLiteral("Phase2"), QStringLiteral("60"));
    QLineEdit *p3 = addEdit(pl, QStringLiteral("Phase digitigrade"), kOptions, QStringLiteral("Phase3"), QStringLiteral("20"));
    for (QLineEdit *edit : {p1, p2, p3})
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    // The third phase is computed from the other two, so it can be read but not typed.
    p3->setReadOnly(true);
    // The first two phases are written together once typed, and only when they leave room for
    // the third: otherwise they go back to what the settings hold.
    for (QLineEdit *edit : {p1, p2}) {
        // Removes the write at each keystroke that addEdit() connected. Left in place, it would
        // store one phase while the other two still held their former values.
        disconnect(edit, &QLineEdit::textEdited, this, nullptr);
        connect(edit, &QLineEdit::editingFinished, this, [this, p1, p2, p3] {
            const QString third = thirdPhaseText(p1->text(), p2->text());
            if (third.isEmpty()) {
                const platform::IniFile ini(settingsPath());
                // The settings still hold the last accepted values, because nothing is written
                // before the check passes. A phase absent from the file falls back to the default
                // kept in its binding.
                for (QLineEdit *phase : {p1, p2, p3})
                    phase->setText(ini.readString(kOptions, phase->objectName(), bindingOf(phase)->def.toString()));
                ShowMessage(this, QStringLiteral("La somme des phases de la marche doit rester inférieure à 100 %."));
                return;
            }
            p3->setText(third);
            // All three are stored together, so the file does not mix phases from two different
            // entries.
            for (QLineEdit *phase : {p1, p2, p3})
                write(*bindingOf(phase), phase->text());
        });
    }
    layout->addWidget(phases, 2, 1);

    auto *centring = new QGroupBox(QStringLiteral("Centrage"), page);
    auto *cl = new QVBoxLayout(centring);
    for (const char *key : {"CenterSta", "CenterDyn", "CenterPF", "CenterCG"})
        addCheck(cl, QLatin1String(key), kOptions, QLatin1String(key), false);
    // The group is hidden as a whole, yet its boxes are bound and load() still reads them.
    centring->hide();
    layout->addWidget(centring, 2, 0);
    return page;
}

QWidget *TfmOptions::databaseTab()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *users = new QGroupBox(QStringLiteral("Utilisateurs"), page);
    auto *ul = new QVBoxLayout(users);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Utilisateur courant :"), users));
    m_currentUser = new QLabel(users);
    row->addWidget(m_currentUser);
    auto *pick = new QToolButton(users);
    pick->setText(QStringLiteral("..."));
    pick->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(pick);
    pick->setMenu(menu);
    // The menu is refilled each time it opens, so users added or renamed since then appear.
    // clear() removes the former entries, which would otherwise pile up.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        menu->clear();
        for (const Row &user : m_data.table(QStringLiteral("users")).select({}, {}, QStringLiteral("NOM"))) {
            const int key = user.value(QStringLiteral("PK_USE")).toInt();
            menu->addAction(user.value(QStringLiteral("NOM")).toString(), this, [this, key] {
                // The key is captured by value since the row is gone by the time an entry is
                // chosen. The label changes only when switchUser is set and returns true, and then
                // shows the user held by the data object.
                if (switchUser && switchUser(key))
                    m_currentUser->setText(userName(m_data, m_data.current().user()));
            });
        }
    });
    row->addWidget(pick);
    row->addStretch();
    ul->addLayout(row);
    auto *filter = addCheck(ul, QStringLiteral("Filtrer les données par utilisateur"), kOptions,
                            QStringLiteral("UserFilter"), false);
    // Applies the filter to the current session at once, besides the write that addCheck() has
    // already connected.
    connect(filter, &QCheckBox::toggled, this, [this](bool on) { m_data.current().setUserFilter(on); });
    addCheck(ul, QStringLiteral("Expiration des comptes après 90 jours"), kOptions,
             QStringLiteral("ExpirationComptes"), false);
    layout->addWidget(users);

    auto *backup = new QGroupBox(QStringLiteral("Sauvegarde"), page);
    auto *bl = new QFormLayout(backup);
    QLineEdit *dir = addEdit(bl, QStringLiteral("Répertoire"), kOptions, QStringLiteral("SaveDir"),
                             platform::homePath(QStringLiteral("data.sav")));
    // The path is stored while it is typed; leaving the field only warns when it names no existing
    // folder. The text is kept in either case.
    connect(dir, &QLineEdit::editingFinished, this, [this, dir] {
        if (!QFileInfo(dir->text()).isDir())
            ShowMessage(this, QStringLiteral("Le répertoire n'existe pas."));
    });
    auto *choose = new QPushButton(QStringLiteral("..."), backup);
    bl->addRow(QString(), choose);
    connect(choose, &QPushButton::clicked, this, [this, dir] {
        const QString folder = QFileDialog::getExistingDirectory(this, QString(), dir->text());
        if (folder.isEmpty())
            return;
        dir->setText(folder);
        // Setting the text from code does not emit textEdited, so the chosen folder has to be
        // written here.
        write(*bindingOf(dir), folder);
    });
    auto *frequency = new QSpinBox(backup);
    // The range is set before load() runs, so a stored value outside 1 to 10 is clamped when it is
    // shown: 25 appears as 10.
    frequency->setRange(1, 10);
    frequency->setObjectName(QStringLiteral("SaveFreq"));
    bl->addRow(QStringLiteral("Fréquence"), frequency);
    m_bindings.append({frequency, {}, kOptions, QStringLiteral("SaveFreq"), 1});
    connect(frequency, &QSpinBox::valueChanged, this, [this, frequency](int value) {
        write(*bindingOf(frequency), value);
    });
    m_counts = new QLabel(backup);
    bl->addRow(m_counts);
    layout->addWidget(backup);
    layout->addStretch();
    return page;
}

QWidget *TfmOptions::plateTab()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *usb = new QGroupBox(QStringLiteral("Plate forme USB"), page);
    auto *ul = new QFormLayout(usb);
    m_threshold = new QSpinBox(usb);
    m_threshold->setRange(1, 255);
    ul->addRow(QStringLiteral("Seuil de filtrage"), m_threshold);
    connect(m_threshold, &QSpinBox::valueChanged, this, [this](int value) {
        // The threshold goes straight to the engine. While load() fills the box, the guard keeps
        // the value just read from being sent as if the user had changed it.
        if (!m_loading)
            KVSetConfiguration(KV_CONF_FILTER, value);
    });
    m_versions = new QLabel(usb);
    ul->addRow(m_versions);
    auto *ghost = new QVBoxLayout;
    ul->addRow(ghost);
    addCheck(ghost, QStringLiteral("Activer"), QStringLiteral("LXM4848S"), QStringLiteral("fGhost"), false, kKarvel);
    auto *adjust = new QPushButton(QStringLiteral("Réglage 1"), usb);
    ul->addRow(adjust);
    m_ghostResult = new QPlainTextEdit(usb);
    m_ghostResult->setReadOnly(true);
    m_ghostResult->setMaximumHeight(60);
    ul->addRow(m_ghostResult);
    connect(adjust, &QPushButton::clicked, this, [this] {
        // The capability bit is tested first, so the table is built only on a plate that reports
        // it and "n/a" is shown for the others.
        if (KVGetConfiguration(KV_CONF_PLATE_CAPABILITIES) & KV_CAP_GHOST_TABLE)
            m_ghostResult->setPlainText(QStringLiteral("Result : %1").arg(KVBuildGhostList()));
        else
            m_ghostResult->setPlainText(QStringLiteral("Result : n/a"));
    });
    layout->addWidget(usb);

    auto *posturo = new QGroupBox(QStringLiteral("Plate forme posturo"), page);
    auto *pl = new QFormLayout(posturo);
    // Serial ports by name (COM-style numbers stay numbers in KARVEL.INI) or by device path.
    m_port = new QComboBox(posturo);
    m_port->setObjectName(QStringLiteral("cbPort"));
    m_port->setEditable(true);
    pl->addRow(QStringLiteral("Port"), m_port);
    auto *scan = new QPushButton(QStringLiteral("&Scan Com"), posturo);
    pl->addRow(scan);
    pl->addRow(lStatus);
    lStatus->setWordWrap(true);
    const auto listPorts = [this] {
        // clear() would also empty the edit field, so the port on display is remembered and put
        // back. It is kept even when it is not among the ports now present, since the combo is
        // editable.
        const QString current = m_port->currentText();
        m_port->clear();
        for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
            m_port->addItem(info.systemLocation());
        m_port->setCurrentText(current);
    };
    connect(scan, &QPushButton::clicked, this, [this, listPorts] {
        listPorts();
        scanPorts();
    });
    // textActivated follows a user's choice only, so refilling the list or calling
    // setCurrentText() does not write the settings. An empty choice is ignored.
    connect(m_port, &QComboBox::textActivated, this, [this](const QString &port) {
        if (m_loading || port.trimmed().isEmpty() || !canWrite(kKarvel))
            return;
        PosturoPort::fromShown(port).writeSettings();
        ShowMessage(this, kRestart);
    });
    listPorts();
    // The label is captured by the handler below, which refreshes its text after a reading.
    auto *coefficients = new QLabel(coefficientsText(), posturo);
    pl->addRow(coefficients);
    auto *read = new QPushButton(QStringLiteral("&Lecture Coeff."), posturo);
    auto *empty = new QPushButton(QStringLiteral("&Test à vide"), posturo);
    pl->addRow(read);
    pl->addRow(empty);
    connect(read, &QPushButton::clicked, this, [this, coefficients] {
        float read[3] = {};
        const int result = KVReadCoefCalibration(read);
        // Refreshed whatever the result, before the message box opens. A successful reading is
        // followed by the restart notice, any other result by the plate's own answer.
        coefficients->setText(coefficientsText());
        ShowMessage(this, result == KV_POSTURO_PLATE_OK ? kRestart : plateAnswerText(result));
    });
    connect(empty, &QPushButton::clicked, this, [this] {
        const int result = KVTestPFVide();
        // A loaded plate is accepted only where the practice allows a modified calibration.
        const bool recalibrated = result == KV_POSTURO_PLATE_OK
                                  || (result == KV_POSTURO_PLATE_LOADED && m_acqPossible->isChecked());
        ShowMessage(this, recalibrated ? QStringLiteral("Plate-forme recalibrée.") : plateAnswerText(result));
    });
    auto *hidden = new QVBoxLayout;
    pl->addRow(hidden);
    m_acqPossible = addCheck(hidden, QStringLiteral("Acquisitions accessibles avec calibrage peson modifié"),
                             kOptions, QStringLiteral("AcqPossible"), false);
    // Starts hidden; keyPressEvent() shows it on request. Its state is loaded from the settings
    // all the same, and it counts in the empty-plate test above even while it cannot be seen.
    m_acqPossible->hide();
    posturo->setVisible(m_stationMode);
    layout->addWidget(posturo);
    layout->addStretch();
    return page;
}

QWidget *TfmOptions::coloursTab()
{
    auto *page = new QWidget(this);
    auto *layout = new QGridLayout(page);
    struct Slot { QString caption; QString screen; QString print; };
    // Makes one titled box with a row per colour: caption, screen swatch, then a print swatch when
    // a print key is given. The box is returned so that the caller can add check boxes below the
    // rows.
    const auto group = [&](const QString &title, const QList<Slot> &slots_, int row, int column) {
        auto *box = new QGroupBox(title, page);
        auto *grid = new QGridLayout(box);
        for (int i = 0; i < slots_.size(); ++i) {
            grid->addWidget(new QLabel(slots_[i].caption, box), i, 0);
            addColour(grid, i, 1, slots_[i].screen);
            if (!slots_[i].print.isEmpty())
                addColour(grid, i, 2, slots_[i].print);
        }
        layout->addWidget(box, row, column);
        return box;
    };
    // Expands a pattern into consecutive rows. "Shape%1" from 31 to 33 gives the keys Shape31,
    // Shape32 and Shape33, captioned 31 to 33. An empty print pattern stays empty, which leaves
    // the print column out.
    const auto numbered = [](const QString &caption, const QString &screen, const QString &print, int from, int to) {
        QList<Slot> list;
        for (int i = from; i <= to; ++i)
            list.append({caption.arg(i), screen.arg(i), print.isEmpty() ? QString() : print.arg(i)});
        return list;
    };
    group(QStringLiteral("CG / graphes"), numbered(QStringLiteral("Série %1"), QStringLiteral("shLigne%1"), QStringLiteral("siLigne%1"), 1, 4), 1, 0);
    group(QStringLiteral("Dessin"),
          {{QStringLiteral("Fond"), QStringLiteral("Shape0"), QStringLiteral("si0")},
           {QStringLiteral("Axes"), QStringLiteral("Shape21"), QStringLiteral("si21")},
           {QStringLiteral("Textes"), QStringLiteral("Shape22"), QStringLiteral("si22")},
           {QStringLiteral("Positionneur"), QStringLiteral("Shape36"), QStringLiteral("si36")}},
          1, 1);
    group(QStringLiteral("Ellipses / Pentes"), numbered(QStringLiteral("Outil %1"), QStringLiteral("shOutil%1"), QStringLiteral("siOutil%1"), 1, 4), 1, 2);
    QGroupBox *iso = group(QStringLiteral("Isopressions"),
                           {{QStringLiteral("Contour"), QStringLiteral("Shape23"), QStringLiteral("si23")},
                            {QStringLiteral("Zone 1"), QStringLiteral("Shape24"), QStringLiteral("si24")},
                            {QStringLiteral("Zone 2"), QStringLiteral("Shape25"), QStringLiteral("si25")},
                            {QStringLiteral("Zone 3"), QStringLiteral("Shape26"), QStringLiteral("si26")}},
                           2, 0);
    auto *isoChecks = new QVBoxLayout;
    // The four colours fill rows 0 to 3, so the check boxes go in row 4, across the three columns.
    // Adding a colour means moving this row down.
    static_cast<QGridLayout *>(iso->layout())->addLayout(isoChecks, 4, 0, 1, 3);
    addCheck(isoChecks, QStringLiteral("Afficher les chiffres"), kOptions, QStringLiteral("TextIso"), false);
    addCheck(isoChecks, QStringLiteral("Afficher les contours"), kOptions, QStringLiteral("BordIso"), true);
    QGroupBox *plantar = group(QStringLiteral("Pressions plantaires"),
                               numbered(QStringLiteral("Niveau %1"), QStringLiteral("Shape%1"), QString(), 1, 20), 2, 1);
    auto *plantarChecks = new QVBoxLayout;
    // Twenty levels take rows 0 to 19, so the first free row is 20.
    static_cast<QGridLayout *>(plantar->layout())->addLayout(plantarChecks, 20, 0, 1, 3);
    addCheck(plantarChecks, QStringLiteral("Légende des couleurs"), kOptions, QStringLiteral("Sample"), true);
    QGroupBox *dynamic = group(QStringLiteral("Dynamique"),
                               numbered(QStringLiteral("Ligne %1"), QStringLiteral("Shape%1"), QStringLiteral("si%1"), 31, 33), 2, 2);
    auto *dynamicChecks = new QVBoxLayout;
    // Three lines take rows 0 to 2, so the first free row is 3.
    static_cast<QGridLayout *>(dynamic->layout())->addLayout(dynamicChecks, 3, 0, 1, 3);
    addCheck(dynamicChecks, QStringLiteral("Image globale"), kOptions, QStringLiteral("DynGlo"), true);
    group(QStringLiteral("Analyse par zones"), numbered(QStringLiteral("Zone %1"), QStringLiteral("Zone%1"), QString(), 1, 7), 1, 3);
    auto *reset = new QPushButton(QStringLiteral("&Initialiser"), page);
    layout->addWidget(reset, 2, 3);
    connect(reset, &QPushButton::clicked, this, [this] {
        // The reset overwrites the stored colours at once, so it asks first.
        if (TF_Confirm::ask(this, QStringLiteral("Initialisation des couleurs par défaut ?")))
            resetColours();
    });
    return page;
}

QWidget *TfmOptions::graphsTab()
{
    auto *page = new QWidget(this);
    auto *layout = new QHBoxLayout(page);
    auto *stabilogram = new QGroupBox(QStringLiteral("Stabilogramme"), page);
    auto *sl = new QVBoxLayout(stabilogram);
    m_orientation = new QButtonGroup(this);
    for (const QString &caption : {QStringLiteral("Sens Horizontal"), QStringLiteral("Sens Vertical")}) {
        auto *radio = new QRadioButton(caption, stabilogram);
        // The group's size before the addition is the id: 0 for the horizontal button, 1 for the
        // vertical one. That id is the value stored under "sens" and used by load() to pick the
        // button.
        m_orientation->addButton(radio, m_orientation->buttons().size());
        sl->addWidget(radio);
    }
    connect(m_orientation, &QButtonGroup::idClicked, this,
            [this](int id) { writeValue({}, kGraphes, QStringLiteral("sens"), id); });
    auto *lines = new QGroupBox(QStringLiteral("Lignes statistiques"), stabilogram);
    auto *ll = new QVBoxLayout(lines);
    QCheckBox *none = addCheck(ll, QStringLiteral("Aucune ligne"), kGraphes, QStringLiteral("Noligne"), true);
    const QList<QCheckBox *> kinds{
        addCheck(ll, QStringLiteral("Ligne Moyenne --- --- ---"), kGraphes, QStringLiteral("ligneMoy"), false),
        addCheck(ll, QStringLiteral("Lignes Mini et Maxi --------"), kGraphes, QStringLiteral("ligneMinMax"), false),
        addCheck(ll, QStringLiteral("Lignes Ecart Type --- - ---"), kGraphes, QStringLiteral("ligneEType"), false)};
    // "No line" and the three kinds of line exclude each other, but several kinds may be ticked
    // together. The handlers use clicked, which setChecked() does not emit, so the two sides do
    // not trigger each other; toggled is still emitted and stores each box that changes.
    connect(none, &QCheckBox::clicked, this, [kinds](bool on) {
        if (on)
            for (QCheckBox *kind : kinds)
                kind->setChecked(false);
    });
    for (QCheckBox *kind : kinds)
        connect(kind, &QCheckBox::clicked, this, [none](bool on) {
            if (on)
                none->setChecked(false);
        });
    sl->addWidget(lines);
    layout->addWidget(stabilogram);

    // Axis limits with their automatic boxes; an automatic axis has no limits to type.
    const auto axes = [&](const QString &title, const QString &prefix, const QStringList &defaults) {
        auto *box = new QGroupBox(title, page);
        auto *form = new QFormLayout(box);
        QList<QCheckBox *> autos;
        // Keys are built from the prefix, the axis and the role: with "FFT_" the X axis uses
        // FFT_XMin, FFT_XMax and FFT_XAuto. The defaults are listed as X min, X max, Y min, Y max,
        // so the Y axis takes entries 2 and 3.
        for (int axis = 0; axis < 2; ++axis) {
            const QString a = axis == 0 ? QStringLiteral("X") : QStringLiteral("Y");
            QLineEdit *min = addEdit(form, a + QStringLiteral(" Min"), kGraphes, prefix + a + QStringLiteral("Min"), defaults[axis * 2]);
            QLineEdit *max = addEdit(form, a + QStringLiteral(" Max"), kGraphes, prefix + a + QStringLiteral("Max"), defaults[axis * 2 + 1]);
            auto *checks = new QVBoxLayout;
            form->addRow(checks);
            QCheckBox *automatic = addCheck(checks, QStringLiteral("Auto"), kGraphes, prefix + a + QStringLiteral("Auto"), false);
            for (QLineEdit *edit : {min, max}) {
                edit->setValidator(numberValidator(edit));
                // Listens to toggled so that load() also greys the limits when it ticks the box.
                // The limits keep their text and stored values while disabled.
                connect(automatic, &QCheckBox::toggled, edit, &QWidget::setDisabled);
            }
            autos << automatic;
        }
        // The form is returned so that callers can add rows of their own; its parent widget is the
        // box to place on the page.
        return std::make_pair(form, autos);
    };
    auto [fft, fftAutos] = axes(QStringLiteral("FFT (Varelo)"), QStringLiteral("FFT_"),
                                {QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("3")});
    for (int i = 1; i <= 4; ++i)
        addEdit(fft, QStringLiteral("Borne %1").arg(i), kGraphes, QStringLiteral("borne%1").arg(i), QStringLiteral("0"))
            ->setValidator(numberValidator(this));
    layout->addWidget(fft->parentWidget());
    auto [histo, histoAutos] = axes(QStringLiteral("Stabilogramme - Histogramme"), QStringLiteral("Histo_"),
                                    {QStringLiteral("-35"), QStringLiteral("35"), QStringLiteral("-75"), QStringLiteral("15")});
    QLineEdit *step = addEdit(histo, QStringLiteral("Pas"), kGraphes, QStringLiteral("Histo_Pas"), QStringLiteral("5"));
    step->setValidator(numberValidator(step));
    for (QCheckBox *automatic : histoAutos)
        connect(automatic, &QCheckBox::toggled, step, [step, histoAutos] {
            // The step stays editable while at least one axis is manual and is disabled only when
            // both are automatic.
            step->setDisabled(histoAutos[0]->isChecked() && histoAutos[1]->isChecked());
        });
    layout->addWidget(histo->parentWidget());
    return page;
}

QWidget *TfmOptions::posturoTab()
{
    auto *page = new QWidget(this);
    auto *layout = new QHBoxLayout(page);
    auto *names = new QGroupBox(QStringLiteral("Nom des stimulations"), page);
    auto *nl = new QVBoxLayout(names);
    for (int i = 0; i < 6; ++i) {
        auto *edit = new QLineEdit(names);
        edit->setMaxLength(30);
        // The names open for typing only through setStimulationEditing(), once a new row exists to
        // receive them.
        edit->setEnabled(false);
        m_stimulationNames << edit;
        nl->addWidget(edit);
    }
    m_stimModify = new QPushButton(QStringLiteral("Modifier"), names);
    m_stimValidate = new QPushButton(QStringLiteral("Valider"), names);
    m_stimCancel = new QPushButton(QStringLiteral("Annuler"), names);
    for (QPushButton *b : {m_stimModify, m_stimValidate, m_stimCancel})
        nl->addWidget(b);
    // Gathers the six fields into columns Nom1 to Nom6, for the insertion as well as the update.
    const auto stimulationRow = [this] {
        Row row;
        for (int i = 0; i < 6; ++i)
            row.insert(QStringLiteral("Nom%1").arg(i + 1), m_stimulationNames[i]->text());
        return row;
    };
    // A new row, so that earlier recordings keep the names they were made with.
    connect(m_stimModify, &QPushButton::clicked, this, [this, stimulationRow] {
        try {
            // The new row starts as a copy of the names on display. Its key, while not zero, marks
            // an edit in progress: it holds the user on this tab and makes done() refuse to close.
            m_newStimulation = m_data.table(QStringLiteral("stimulation")).insert(stimulationRow());
            setStimulationEditing(true);
        } catch (const DbError &e) {
            ShowMessage(this, e.message());
        }
    });
    connect(m_stimValidate, &QPushButton::clicked, this, [this, stimulationRow] {
        try {
            m_data.table(QStringLiteral("stimulation")).update(m_newStimulation, stimulationRow());
            // Reset only after the update has succeeded. If the database throws, the key is kept
            // and the edit stays open, so the user can try again or cancel.
            m_newStimulation = 0;
            setStimulationEditing(false);
        } catch (const DbError &e) {
            ShowMessage(this, e.message());
        }
    });
    connect(m_stimCancel, &QPushButton::clicked, this, [this] {
        try {
            // The row was inserted when the edit began, so cancelling has to delete it. load()
            // then shows the names of the last remaining row again.
            m_data.table(QStringLiteral("stimulation")).remove(m_newStimulation);
            m_newStimulation = 0;
            setStimulationEditing(false);
            load();
        } catch (const DbError &e) {
            ShowMessage(this, e.message());
        }
    });
    layout->addWidget(names);

    auto *posturo = new QGroupBox(QStringLiteral("Posturologie"), page);
    auto *pl = new QFormLayout(posturo);
    for (const auto &[caption, key, def] :
         {std::tuple{"CG en % de la Taille", "CG_Taille", "55"}, std::tuple{"Centre des Forces en % du Pied", "CF_Pied", "40"},
          std::tuple{"Axe InterMalléolaire en % du Pied", "Axe_Pied", "23"}}) {
        // The captions contain accented letters and are decoded as UTF-8; the keys and defaults
        // are plain ASCII, for which Latin-1 is enough.
        QLineEdit *edit = addEdit(pl, QString::fromUtf8(caption), QStringLiteral("Posturo"), QLatin1String(key),
                                  QLatin1String(def), kKarvel);
        edit->setValidator(numberValidator(edit));
        // Connected after the handler in addEdit(), and Qt runs handlers in order of connection,
        // so the new constant has been written to KARVEL.INI before the engine is called.
        connect(edit, &QLineEdit::textEdited, this, [] { KVConfigConstPost(); });
    }
    QLineEdit *cutOff = addEdit(pl, QStringLiteral("Fréquence de coupure des filtres (Hz)"), kOptions,
                                QStringLiteral("Freq_Coupure"), QStringLiteral("0.4"));
    // Shown for information: load() fills it, but it cannot be typed in.
    cutOff->setEnabled(false);
    auto *checks = new QVBoxLayout;
    pl->addRow(checks);
    QCheckBox *norms = addCheck(checks, QStringLiteral("Appliquer par défaut les normes 85 à 5 Hz"), kOptions,
                                QStringLiteral("Normes85"), true);
    // Runs on each change of the box, by the user or by load(). load() also makes the call itself,
    // for the case where the box already has the stored state and emits nothing.
    connect(norms, &QCheckBox::toggled, this, [this](bool on) { m_data.normes().setDefaultNorms85(on); });
    layout->addWidget(posturo);
    setStimulationEditing(false);
    return page;
}

// ---- behaviour ------------------------------------------------------------------------------

void TfmOptions::load()
{
    // Set before the first widget is touched and released at the end. In between, the guarded
    // handlers return early and canWrite() refuses, so reading the files cannot rewrite them.
    m_loading = true;
    const platform::IniFile soleva(settingsPath());
    const platform::IniFile karvel(karvelIniPath());
    for (const Binding &b : m_bindings) {
        // Both files are opened once and each binding picks its own; an empty file name falls to
        // the main settings.
        const platform::IniFile &ini = b.file == kKarvel ? karvel : soleva;
        if (auto *box = qobject_cast<QCheckBox *>(b.widget))
            box->setChecked(ini.readBool(b.section, b.key, b.def.toBool()));
        else if (auto *edit = qobject_cast<QLineEdit *>(b.widget))
            edit->setText(ini.readString(b.section, b.key, b.def.toString()));
        else if (auto *spin = qobject_cast<QSpinBox *>(b.widget))
            spin->setValue(ini.readInt(b.section, b.key, b.def.toInt()));
        else if (auto *button = qobject_cast<QPushButton *>(b.widget))
            paintSwatch(button, fromWindowsColour(int(settingsColour(settingsPath(), b.key))));
    }
    // Apply what the boxes stand for, once, as they were read.
    m_data.current().setUserFilter(checkBox(QStringLiteral("UserFilter"))->isChecked());
    m_data.normes().setDefaultNorms85(checkBox(QStringLiteral("Normes85"))->isChecked());
    // Index 3 is used when no resolution key is set, and its key also defaults to true. If several
    // keys are true, the last one in the list wins.
    int resolution = 3;
    for (int i = 0; i < kResolutionKeys.size(); ++i)
        if (soleva.readBool(kOptions, kResolutionKeys[i], i == 3))
            resolution = i;
    m_resolution->button(resolution)->setChecked(true);
    // Sent to the engine without saving, since the value has just come from the file.
    applyResolution(resolution, false);
    // Needed once here because the handlers that normally call it return early while loading.
    sendDisplayOptions();
    // The stored number is clamped to the two existing buttons, as button() would return null for
    // another id.
    m_orientation->button(qBound(0, soleva.readInt(kGraphes, QStringLiteral("sens"), 0), 1))->setChecked(true);
    // Turns the stored code into a list position: 4 gives 1, 3 gives 2. A code outside the list
    // gives -1, which leaves the combo without a selection.
    m_compression->setCurrentIndex(QList<int>{0, 4, 3}.indexOf(soleva.readInt(QStringLiteral("Video"), QStringLiteral("Compress"), 4)));
    const int unit = KVGetUnitPressure();
    // A unit above 1 or below 0 has no entry in the combo and is shown as the first one.
    m_pressureUnit->setCurrentIndex(unit > 1 ? 0 : qMax(0, unit));
    // Only displays the stored threshold, or 5 when there is none; the guard in plateTab() stops
    // it from reaching the engine here.
    m_threshold->setValue(karvel.readInt(QStringLiteral("PLATE"), QStringLiteral("UsbFilter"), 5));
    m_port->setCurrentText(PosturoPort::fromSettings().shown());
    const QList<Row> stimulations = m_data.table(QStringLiteral("stimulation")).select();
    // The last row selected supplies the names, as each edit adds a row. With no row at all the
    // fields are left empty.
    for (int i = 0; i < 6; ++i)
        m_stimulationNames[i]->setText(stimulations.isEmpty() ? QString()
                                                              : stimulations.last().value(QStringLiteral("Nom%1").arg(i + 1)).toString());
    const QString saveDir = soleva.readString(kOptions, QStringLiteral("SaveDir"), platform::homePath(QStringLiteral("data.sav")));
    lStatus->setText(QFileInfo(saveDir).isDir() ? QString() : InterfaceLanguage::text(QStringLiteral("Le répertoire de sauvegarde n'existe pas")));
    m_loading = false;
}

bool TfmOptions::canWrite(const QString &file) const
{
    // Loading the dialog must not write back, nor may a missing settings file be created.
    return !m_loading && isVisible() && QFileInfo::exists(platform::findIgnoringCase(
                                            platform::homeFolder(), file.isEmpty() ? QStringLiteral("Soleva.INI") : file));
}

void TfmOptions::write(const Binding &binding, const QVariant &value)
{
    writeValue(binding.file, binding.section, binding.key, value);
}

// Common path for storing a setting. The file is opened, changed and saved on each call, so a
// value is on disk as soon as the call returns without a message. When canWrite() refuses, the
// call does nothing and reports nothing.
void TfmOptions::writeValue(const QString &file, const QString &section, const QString &key, const QVariant &value)
{
    if (!canWrite(file))
        return;
    platform::IniFile ini(pathOf(file));
    // Booleans have their own form in the file, to match the readBool() in load(). Other values,
    // colours and indexes included, are stored as text.
    if (value.typeId() == QMetaType::Bool)
        ini.writeBool(section, key, value.toBool());
    else
        ini.writeString(section, key, value.toString());
    if (!ini.save())
        ShowMessage(this, InterfaceLanguage::text(QStringLiteral("Impossible d'écrire ")) + ini.path());
}

// Sends the three display switches from the boxes' current state and not from the file, so it
// works for load() and for a fresh click alike. The boxes are on the colours tab, which must exist
// by then.
void TfmOptions::sendDisplayOptions()
{
    KVConfig(KV_OPT_ISO_NUMBERS, checkBox(QStringLiteral("TextIso"))->isChecked());
    KVConfig(KV_OPT_ISO_CONTOUR, checkBox(QStringLiteral("BordIso"))->isChecked());
    KVConfig(KV_OPT_GLOBAL_UNDERLAY, checkBox(QStringLiteral("DynGlo"))->isChecked());
}

// Translates one resolution index into engine options and, when asked, stores it. The index must
// be within 0 to 4, as it selects a table row directly.
void TfmOptions::applyResolution(int index, bool save)
{
    enum { Doubling = KV_OPT_RESOLUTION_2, Filled = KV_OPT_FILLED, Squares = KV_OPT_SQUARES };
    // Each row holds three pairs of option and value, sent in that order. Row 2, for example,
    // turns doubling, filling and squares on; row 1 turns on doubling alone. The zeros matter:
    // they switch off what an earlier choice had turned on.
    static const int codes[5][3][2] = {{{Doubling, 0}, {Filled, 0}, {Squares, 0}},
                                       {{Doubling, 1}, {Filled, 0}, {Squares, 0}},
                                       {{Doubling, 1}, {Filled, 1}, {Squares, 1}},
                                       {{KV_OPT_RESOLUTION_4, 1}, {Filled, 1}, {Squares, 1}},
                                       {{KV_OPT_RESOLUTION_8, 1}, {Filled, 1}, {Squares, 0}}};
    for (const auto &code : codes[index])
        KVConfig(code[0], code[1]);
    // The choice is stored as one boolean per resolution, so all five are rewritten. Writing only
    // the new one would leave the former key true as well.
    if (save)
        for (int i = 0; i < kResolutionKeys.size(); ++i)
            writeValue({}, kOptions, kResolutionKeys[i], i == index);
}

void TfmOptions::restartNotice(bool *shown)
{
    // Each kind of change has its own flag, so the notice appears once for the link and once for
    // the unit, however often they are changed. The flag is set before the message opens.
    if (*shown)
        return;
    *shown = true;
    ShowMessage(this, kRestart);
}

int TfmOptions::engineSlotOf(const QString &key)
{
    // Anchored at both ends and sensitive to case: "Shape24" gives 24, while "si24" and "shLigne1"
    // give -1.
    static const QRegularExpression screenShape(QStringLiteral("^Shape(\\d+)$"));
    const QRegularExpressionMatch match = screenShape.match(key);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Passes the stored screen colours for slots 0 to 39 to the engine. It works from the settings
// file and not from the swatches on the colours tab.
void TfmOptions::sendColoursToEngine()
{
    QList<int> everySlot;
    for (int slot = 0; slot < 40; ++slot)
        everySlot << slot;
    for (const auto &[slot, colour] : screenColours(settingsPath(), everySlot))
        KVSetColor(slot, colour);
}

void TfmOptions::resetColours()
{
    // Must come first: the engine restores its own colours, and the steps below read them back as
    // the values to store and show. No default is written down in this code.
    KVInitColors();
    QList<int> screen;
    for (int slot = 0; slot <= 26; ++slot)
        screen << slot;
    const QList<int> shared{31, 32, 33, 36};
    // Print has no entries for slots 1 to 20, the pressure levels, which have no print swatch
    // either. The shared slots exist on both sides.
    QList<int> print{0, 21, 22, 23, 24, 25, 26};
    screen += shared;
    print += shared;
    // Screen and print keys of one number take the same engine colour, so Shape24 and si24 are
    // equal after a reset. Each is written, then its swatch is repainted if the dialog has a
    // button of that name.
    auto reset = [this](const QString &key, int slot) {
        const int colour = int(KVGetColor(uint8_t(slot)));
        writeValue({}, kCouleurs, key, colour);
        if (auto *button = findChild<QPushButton *>(key))
            paintSwatch(button, fromWindowsColour(colour));
    };
    for (int slot : screen)
        reset(QStringLiteral("Shape%1").arg(slot), slot);
    for (int slot : print)
        reset(QStringLiteral("si%1").arg(slot), slot);
}

void TfmOptions::scanPorts()
{
    // Each port listed (nine at most) is asked for the plate; the settings keep the port only when
    // the user says so.
    const PosturoPort previous = PosturoPort::fromSettings();
    for (int i = 0; i < std::min(9, m_port->count()); ++i) {
        const QString name = m_port->itemText(i);
        lStatus->setText(InterfaceLanguage::text(QStringLiteral("Ouvre le port ")) + name);
        // Lets the label repaint now; otherwise the loop would hold the event loop and the port's
        // name would not show.
        QCoreApplication::processEvents();
        // KVInitPlate() is not given a port, so the candidate is put in the settings before the
        // call.
        PosturoPort::fromShown(name).writeSettings();
        if (KVInitPlate(1) != KV_POSTURO_PLATE_OK)
            continue;
        lStatus->setText(InterfaceLanguage::text(QStringLiteral("Plate-forme détectée sur le port ")) + name);
        if (TF_Confirm::ask(this, QStringLiteral("Voulez-vous enregistrer cette configuration ?"))) {
            // The settings already hold this port from the trial above, so accepting needs no
            // further write. Returning here skips the restoration below.
            m_port->setCurrentText(name);
            ShowMessage(this, kRestart);
            close();
            return;
        }
        break;
    }
    // Reached when no port was accepted. The trials have overwritten the setting, so the earlier
    // port is written back, and only then is the plate initialised again.
    previous.writeSettings();
    KVInitPlate(1);
    lStatus->setText(InterfaceLanguage::text(QStringLiteral("Plate-forme posturo absente ou défectueuse !")));
}

// Keeps the fields and buttons in two states: either the names are editable with validate and
// cancel available, or only modify is. It does not touch m_newStimulation, which the callers set
// or clear themselves.
void TfmOptions::setStimulationEditing(bool on)
{
    for (QLineEdit *edit : m_stimulationNames)
        edit->setEnabled(on);
    m_stimModify->setEnabled(!on);
    m_stimValidate->setEnabled(on);
    m_stimCancel->setEnabled(on);
}

void TfmOptions::refreshCounts()
{
    const CurrentRecord &current = m_data.current();
    // Patients are counted under the current record's condition, while examinations and measures
    // are counted over their whole tables.
    const int patients = m_data.table(QStringLiteral("patient")).count(current.patientCondition(), current.patientValues());
    const int examinations = m_data.table(QStringLiteral("examen")).count();
    const int measures = m_data.table(QStringLiteral("mesure")).count();
    const platform::IniFile soleva(settingsPath());
    const QString videos = soleva.readString(QStringLiteral("Video"), QStringLiteral("DefaultFolder"), defaultVideoFolder());
    // The text is translated first and filled afterwards, so the translation has to keep %1 to %5.
    // The data folder is measured without its subfolders, the video folder with them.
    m_counts->setText(InterfaceLanguage::text(QStringLiteral("Nb de patients : %1\nNb d'examens : %2\nNb de mesures : %3\n"
                                                             "Taille DB : %4\nTaille des vidéos : %5"))
                          .arg(patients)
                          .arg(examinations)
                          .arg(measures)
                          .arg(sizeText(folderKilobytes(m_data.dataFolder(), false)),
                               sizeText(folderKilobytes(videos, true))));
}

// Selects the tab before the dialog opens, by position: 0 is the general tab, 5 the stimulation
// tab.
int TfmOptions::ShowModal(int tab)
{
    tabs->setCurrentIndex(tab);
    return exec();
}

void TfmOptions::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_currentUser->setText(userName(m_data, m_data.current().user()));
    // Done at each showing and not in the constructor, so a dialog that is reopened shows the
    // present user and current counts.
    refreshCounts();
    // The plate is asked for its version numbers only at the first showing.
    if (!m_versionsShown) {
        m_versionsShown = true;
        QStringList versions;
        // The number comes in hundredths: 245 is shown as V2.45. Zero or a negative value leaves
        // that part out of the line.
        if (const int firmware = KVGetConfiguration(KV_CONF_USB_VERSION_2); firmware > 0)
            versions << QString::asprintf("Firmware V%3.2f", firmware / 100.0);
        if (const int fpga = KVGetConfiguration(KV_CONF_USB_VERSION_1); fpga > 0)
            versions << QString::asprintf("FPGA V%3.2f", fpga / 100.0);
        m_versions->setText(versions.join(QLatin1String("   ")));
    }
}

void TfmOptions::keyPressEvent(QKeyEvent *event)
{
    // "y" on the plate tab shows or hides the box that allows acquisitions after a load-cell change.
    if (tabs->currentIndex() == 2 && m_stationMode && event->key() == Qt::Key_Y) {
        // The visible state is itself the switch, so pressing the key again reverses it. The event
        // stops here and does not reach QDialog.
        const bool show = !m_acqPossible->isVisible();
        m_acqPossible->setVisible(show);
        // Hiding also unticks the box, which stores false through its handler; otherwise the
        // permission would stay in force with nothing on screen to show it.
        if (!show)
            m_acqPossible->setChecked(false);
        return;
    }
    QDialog::keyPressEvent(event);
}

// Accepting, rejecting and closing the window all pass through here, so this one test holds the
// dialog open until the new stimulation row is validated or cancelled.
void TfmOptions::done(int result)
{
    if (m_newStimulation != 0) {
        ShowMessage(this, kEditLock);
        return;
    }
    // The phases are sent whatever the result code, since they have been stored already and
    // cancelling does not undo them. The text comes from the fields, not from the file.
    const auto phases = phasesForEngine(lineEdit(QStringLiteral("Phase1"))->text(), lineEdit(QStringLiteral("Phase2"))->text(),
                                        lineEdit(QStringLiteral("Phase3"))->text());
    KVSetPhasePas(phases[0], phases[1], phases[2]);
    QDialog::done(result);
}

} // namespace shell

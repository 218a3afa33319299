/*
 * Asks which kind of measure to record and whether the positioner is used. A kind button goes
 * through choose(), which may refuse and leave the dialog open, or else stores the kind and
 * accepts; accepting and cancelling both end in done(), which saves the positioner box and gives
 * the engine its final positioner value. The caller reads kind() after the dialog closes.
 */
#include "app/shell/main/MeasureType.h"

#include "app/shell/data/Routines.h"
#include "app/shell/data/StartupSettings.h"
#include "engine/include/karvel.h"
#include "platform/IniFile.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace shell {

TfmType::TfmType(bool stationMode, bool walkway, QWidget *parent)
    : SmallDialog(parent)
    , m_stationMode(stationMode)
{
    setObjectName(QStringLiteral("fmType"));
    setWindowTitle(QStringLiteral("Type de mesure"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    auto button = [&](const QString &text, QStyle::StandardPixmap icon, int kind, int row, int column) {
        auto *b = new QPushButton(style()->standardIcon(icon), text, this);
        b->setMinimumSize(180, 56);
        grid->addWidget(b, row, column);
        // The kind is captured by value because the click comes long after the constructor's
        // locals are gone.
        connect(b, &QPushButton::clicked, this, [this, kind] { choose(kind); });
        return b;
    };
    btStatique = button(QStringLiteral("Statique"), QStyle::SP_MediaStop, 0, 0, 0);
    btDynamique = button(QStringLiteral("Dynamique vidéo"), QStyle::SP_MediaPlay, 1, 0, 1);
    btMultiple = button(QStringLiteral("Dynamique multiple"), QStyle::SP_MediaSeekForward, kMultipleDynamic, 1, 0);
    btPosturo = button(stationMode ? QStringLiteral("Couplage") : QStringLiteral("Posturologique"),
                       QStyle::SP_BrowserReload, stationMode ? KV_KIND_COUPLED : KV_KIND_POSTURO_PLATE, 1, 1);
    layout->addLayout(grid);

    cbPositionneur = new QCheckBox(QStringLiteral("Avec positionneur"), this);
    cbPositionneur->setVisible(!walkway);
    platform::IniFile ini(karvelIniPath());
    cbPositionneur->setChecked(ini.readInt(QStringLiteral("Config"), QStringLiteral("Positioneur"), 0) != 0);
    // The box got its stored state before toggled was connected, so the engine has to be told once
    // by hand.
    KVSetPositioneur(positioner());
    connect(cbPositionneur, &QCheckBox::toggled, this, [this] { KVSetPositioneur(positioner()); });
    layout->addWidget(cbPositionneur);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Annuler"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    SetFormFonts(this);
}

// Gives 0 when unchecked, otherwise 2 in station mode and 1 elsewhere; cbPositionneur must exist
// before the first call.
int TfmType::positioner() const
{
    if (!cbPositionneur->isChecked())
        return 0;
    return m_stationMode ? 2 : 1;
}

// The tests run left to right: the plate is queried only for a coupled measure in station mode,
// and the setting is read only if the plate reports a load.
void TfmType::choose(int kind)
{
    // The posturography plate measures its offsets empty: the patient steps down first, unless
    // the practice accepts a modified calibration.
    if (m_stationMode && kind == KV_KIND_COUPLED && KVTestPFVide() == KV_POSTURO_PLATE_LOADED
        && !platform::IniFile(settingsPath()).readBool(QStringLiteral("Options"), QStringLiteral("AcqPossible"), false)) {
        ShowMessage(this, QStringLiteral("Faire descendre le patient de la plate-forme AVANT de cliquer sur Ok !"));
        return;
    }
    m_kind = kind;
    accept();
}

void TfmType::done(int result)
{
    // Cancelling after an earlier accept must not leave the old kind behind.
    if (result != QDialog::Accepted)
        m_kind = -1;
    platform::IniFile ini(karvelIniPath());
    ini.writeInt(QStringLiteral("Config"), QStringLiteral("Positioneur"), cbPositionneur->isChecked() ? 1 : 0);
    ini.save();
    // A coupled measure in station mode uses positioner 2 even with the box unchecked; the saved
    // setting still records the box itself.
    KVSetPositioneur(m_stationMode && m_kind == KV_KIND_COUPLED ? 2 : positioner());
    QDialog::done(result);
}

} // namespace shell

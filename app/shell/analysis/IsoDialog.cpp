/*
 * Edits three percentage levels and hands them to whoever listens to valuesChanged. A typed number
 * goes through edited(), which reorders the levels, writes them back with apply() and emits them;
 * forSlots() connects that signal to the slots and a redraw. Changes made by the user are written
 * to the engine's file only when the dialog hides.
 */
#include "app/shell/analysis/IsoDialog.h"

#include "app/shell/analysis/IsoOrder.h"
#include "app/shell/data/StartupSettings.h"
#include "app/shell/main/SlotDisplay.h"
#include "engine/include/karvel.h"
#include "platform/IniFile.h"

#include <QFormLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

namespace shell {

TF_Iso::TF_Iso(const QString &engineIni, QWidget *parent)
    : SmallDialog(parent, Qt::Tool)
    , m_engineIni(engineIni)
{
    setObjectName(QStringLiteral("F_Iso"));
    setWindowTitle(QStringLiteral("Isopressions"));
    auto *f = new QFormLayout(this);
    QSpinBox **boxes[] = {&eIso1, &eIso2, &eIso3};
    for (int i = 0; i < 3; ++i) {
        auto *box = new QSpinBox(this);
        box->setObjectName(QStringLiteral("eIso%1").arg(i + 1));
        box->setRange(0, 100);
        box->setSuffix(QStringLiteral(" %"));
        // Ordered once a number is typed in full, not at each digit: typing 80 over 75 would
        // otherwise push the next level down to 8 on the way.
        box->setKeyboardTracking(false);
        connect(box, &QSpinBox::valueChanged, this, [this, i] { edited(i); });
        f->addRow(QStringLiteral("Niveau %1").arg(i + 1), box);
        *boxes[i] = box;
    }
    B_Defaut = new QPushButton(QStringLiteral("Défaut"), this);
    connect(B_Defaut, &QPushButton::clicked, this, [this] {
        // apply() silences the boxes, so the change has to be flagged and announced here.
        apply(kDefaultIsoValues);
        m_changed = true;
        emit valuesChanged(values());
    });
    f->addRow(B_Defaut);
    setValues(kDefaultIsoValues);
}

TF_Iso *TF_Iso::forSlots(SlotDisplay &display, QWidget *parent, const std::function<void()> &redraw)
{
    auto *iso = new TF_Iso(karvelIniPath(), parent);
    // `display` is captured by reference and must outlive this connection, which ends with
    // `parent` or the dialog. The boxes' 0 to 100 range fits the uint8_t levels.
    connect(iso, &TF_Iso::valuesChanged, parent, [&display, redraw](const std::array<int, 3> &values) {
        TMesures &mesures = display.mesures();
        for (int n = 1; n <= TMesures::kSlots; ++n)
            for (size_t i = 0; i < 3; ++i)
                mesures.slot(n).iso[i] = uint8_t(values[i]);
        redraw();
    });
    return iso;
}

void TF_Iso::showFor(const MeasureSlot &slot)
{
    const platform::IniFile ini(settingsPath());
    KVConfig(KV_OPT_ISO_CONTOUR, ini.readBool(QStringLiteral("Options"), QStringLiteral("BordIso"), true));
    setValues({slot.iso[0], slot.iso[1], slot.iso[2]});
    show();
}

void TF_Iso::follow(int mode, const MeasureSlot &slot)
{
    // Hiding a visible dialog also saves pending changes, through hideEvent().
    if (mode == KV_DRAW_ISOPRESSURE)
        showFor(slot);
    else
        hide();
}

std::array<int, 3> TF_Iso::values() const { return {eIso1->value(), eIso2->value(), eIso3->value()}; }

void TF_Iso::setValues(const std::array<int, 3> &v) { apply(v); }

void TF_Iso::apply(const std::array<int, 3> &v)
{
    // Each setValue() that alters a box calls edited() at once. Without the flag, loading 30/20/10
    // over 75/50/25 would reorder half-loaded levels and count as a user's change.
    m_updating = true;
    eIso1->setValue(v[0]);
    eIso2->setValue(v[1]);
    eIso3->setValue(v[2]);
    m_updating = false;
}

void TF_Iso::edited(int box)
{
    if (m_updating)
        return;
    // The edited box keeps its number and the others give way: 40 typed in the first of 75/50/25
    // gives 40/40/25.
    apply(orderIsoValues(values(), box));
    m_changed = true;
    emit valuesChanged(values());
}

void TF_Iso::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    platform::IniFile ini(m_engineIni); // whatever the case of the file's name
    // With no file to write to, m_changed stays set, so a later hide tries again.
    if (!m_changed || !ini.exists())
        return;
    m_changed = false;
    const auto v = values();
    for (int i = 0; i < 3; ++i)
        ini.writeInt(QStringLiteral("IsoPression"), QStringLiteral("PC%1").arg(i + 1), v[size_t(i)]);
    ini.save();
}

} // namespace shell

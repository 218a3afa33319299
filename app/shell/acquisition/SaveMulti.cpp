/*
 * Lays out six numbered check boxes above two buttons and closes with a result that tells which
 * button was pressed. After a No answer the caller reads checked(), which gives one flag per
 * place; the same function keeps the selection button disabled while nothing is checked.
 */
#include "app/shell/acquisition/SaveMulti.h"

#include "app/shell/data/Routines.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell::acquisition {

TfmSaveMulti::TfmSaveMulti(const QList<bool> &held, int proposed, QWidget *parent)
    : SmallDialog(parent)
{
    setObjectName(QStringLiteral("fmSaveMulti"));
    setWindowTitle(QStringLiteral("Sélection "));
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    btnSaveAll = new QPushButton(QStringLiteral("Tout Enregistrer"), this);
    btnSaveAll->setObjectName(QStringLiteral("btnSaveAll"));
    btnSaveSel = new QPushButton(QStringLiteral("Enregistrer la sélection"), this);
    btnSaveSel->setObjectName(QStringLiteral("btnSaveSel"));
    for (int i = 0; i < kPlaces; ++i) {
        auto *box = new QCheckBox(QString::number(i + 1), this);
        box->setObjectName(QStringLiteral("CheckBox") + QString::number(i));
        // The list may be shorter than six: with held = {true, true}, boxes 3 to 6 stay disabled
        // and unchecked.
        box->setEnabled(i < held.size() && held[i]);
        box->setChecked(box->isEnabled() && i == proposed);
        // Connected after setChecked, because checked() walks the whole array and the later boxes
        // do not exist yet during this loop.
        connect(box, &QCheckBox::toggled, this, [this] { btnSaveSel->setEnabled(checked().contains(true)); });
        boxes[size_t(i)] = box;
        row->addWidget(box);
    }
    layout->addLayout(row);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnSaveAll);
    buttons->addWidget(btnSaveSel);
    layout->addLayout(buttons);
    btnSaveSel->setEnabled(checked().contains(true));
    // Yes and No are both non-zero, so neither is mistaken for QDialog::Rejected.
    connect(btnSaveAll, &QPushButton::clicked, this, [this] { done(QMessageBox::Yes); });
    connect(btnSaveSel, &QPushButton::clicked, this, [this] { done(QMessageBox::No); });
    SetFormFonts(this);
}

QList<bool> TfmSaveMulti::checked() const
{
    QList<bool> on;
    for (const QCheckBox *box : boxes)
        on << (box->isEnabled() && box->isChecked());
    return on;
}

} // namespace shell::acquisition

// Small windows open on the window they belong to, wide enough for their title and content.

#include "app/shell/analysis/IsoDialog.h"
#include "app/shell/dialogs/Dialogs.h"
#include "app/shell/main/MeasureType.h"
#include "tests/support/TestHome.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

TEST(SmallDialog, CentredOnItsOwnerAndAsWideAsItsTitle)
{
    QMainWindow owner;
    const QRect screen = owner.screen()->availableGeometry();
    owner.setGeometry(screen.adjusted(screen.width() / 8, screen.height() / 8, -screen.width() / 10, -screen.height() / 10));
    owner.show();
    const std::function<std::unique_ptr<QDialog>()> dialogs[] = {
        [&] {
            auto d = std::make_unique<shell::TF_Confirm>(&owner);
            d->setMessage(QStringLiteral("Voulez-vous supprimer ce patient, les examens et les mesures associés ?"));
            return d;
        },
        [&] {
            auto d = std::make_unique<shell::TfmInputBox>(&owner);
            d->setWindowTitle(QStringLiteral("Ajout d'un commentaire de mesure"));
            return d;
        },
        [&] { return std::make_unique<shell::TF_Iso>(TestHome::instance().file(QStringLiteral("KARVEL.INI")), &owner); },
        [&] { return std::make_unique<shell::TfmType>(false, false, &owner); },
        // Content wider than the two thirds of the screen a window is first given: the title's
        // minimum used to stand in for the layout's, and the window opened narrower than it.
        [&] {
            auto d = std::make_unique<shell::SmallDialog>(&owner);
            d->setWindowTitle(QStringLiteral("Liste"));
            auto *wide = new QLabel(QStringLiteral("Liste des patients par correspondant"), d.get());
            wide->setMinimumWidth(screen.width() * 3 / 4);
            (new QVBoxLayout(d.get()))->addWidget(wide);
            return d;
        },
    };
    for (const auto &make : dialogs) {
        const std::unique_ptr<QDialog> dialog = make();
        dialog->show();
        const QString title = dialog->windowTitle();
        EXPECT_LE((dialog->geometry().center() - owner.geometry().center()).manhattanLength(), 2) << title.toStdString();
        EXPECT_GE(dialog->width(), dialog->fontMetrics().horizontalAdvance(title)) << title.toStdString();
        EXPECT_GE(dialog->width(), dialog->sizeHint().width()) << title.toStdString();
        EXPECT_GE(dialog->width(), dialog->layout()->minimumSize().width()) << title.toStdString();
        dialog->hide();
    }

    // Near the screen's edge, the window stays on the screen.
    owner.move(screen.right() - 100, screen.bottom() - 100);
    shell::TF_Confirm edge(&owner);
    edge.show();
    EXPECT_TRUE(screen.contains(edge.geometry())) << "clamped to the screen";
}

} // namespace

// The interface catalogue applied to windows as they show.

#include "app/shell/i18n/InterfaceLanguage.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A window with one text of each kind the catalogue reaches, and one it does not know.
struct SampleWindow
{
    // The widgets get the window or one of its children as parent, directly or through the layout
    // and tabs, so they live as long as `window` and the raw pointers below never need deleting.
    SampleWindow()
    {
        window.setWindowTitle(QStringLiteral("Options de configuration"));
        menu = window.menuBar()->addMenu(QStringLiteral("&Fichiers"));
        quit = menu->addAction(QStringLiteral("&Quitter"));
        auto *tabs = new QTabWidget(&window);
        auto *page = new QWidget(tabs);
        tabs->addTab(page, QStringLiteral("Analyse détaillée"));
        auto *layout = new QVBoxLayout(page);
        group = new QGroupBox(QStringLiteral("Examen clinique"), page);
        layout->addWidget(group);
        button = new QPushButton(QStringLiteral("Annuler"), page);
        button->setToolTip(QStringLiteral("Pas encore disponible dans cette version"));
        layout->addWidget(button);
        // A text followed by a shortcut key: the words are translated and "(F2)" must stay. The
        // tooltip after it joins two catalogue texts with " : ", and "Niveau 12" ends with a
        // number to keep.
        keyed = new QPushButton(QStringLiteral("Nouveau (F2)"), page);
        keyed->setToolTip(QStringLiteral("Imprimer : Pas encore disponible dans cette version"));
        layout->addWidget(keyed);
        level = new QLabel(QStringLiteral("Niveau 12"), page);
        layout->addWidget(level);
        name = new QLabel(QStringLiteral("MARTIN Anne"), page);
        layout->addWidget(name);
        window.setCentralWidget(tabs);
        // The local variable hides the member of the same name.
        this->tabs = tabs;
    }
    QMainWindow window;
    QMenu *menu;
    QAction *quit;
    QTabWidget *tabs;
    QGroupBox *group;
    QPushButton *button;
    QPushButton *keyed;
    QLabel *level;
    QLabel *name;
};

// Goes through French, English and then no language object at all. Each object acts on the whole
// application, so one must be gone before the next stage is checked.
TEST(InterfaceLanguage, EnglishWindowsShowTheCatalogueAndFrenchNeedsNone)
{
    {
        // The block ends this object's life, and with it Qt's French texts, before English is
        // installed.
        const shell::InterfaceLanguage french(12);
        EXPECT_FALSE(french.installed()) << "the texts are French already";
        EXPECT_TRUE(french.qtInstalled()) << "Qt's own windows and buttons speak French too";
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Annuler");
    }
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel") << "and no more once left";
    // Held by pointer so that it can be destroyed in the middle of the test.
    auto english = std::make_unique<shell::InterfaceLanguage>(9);
    ASSERT_TRUE(english->installed());
    {
        SampleWindow w;
        // The window is built in French and translated as it shows, so the texts can only be
        // checked after this call.
        w.window.show();
        EXPECT_EQ(w.window.windowTitle(), "Settings");
        EXPECT_EQ(w.menu->title(), "&Files");
        EXPECT_EQ(w.quit->text(), "&Quit");
        EXPECT_EQ(w.tabs->tabText(0), "Detailed analysis");
        EXPECT_EQ(w.group->title(), "Clinical examination");
        EXPECT_EQ(w.button->text(), "Cancel");
        EXPECT_EQ(w.button->toolTip(), "Not available in this version yet");
        EXPECT_EQ(w.keyed->text(), "New (F2)");
        EXPECT_EQ(w.keyed->toolTip(), "Print : Not available in this version yet");
        EXPECT_EQ(w.level->text(), "Level 12");
        EXPECT_EQ(w.name->text(), "MARTIN Anne") << "names are not in the catalogue";
        // A second show event reaches texts that are already English; they must come through
        // unchanged.
        w.window.hide();
        w.window.show();
        EXPECT_EQ(w.button->text(), "Cancel") << "showing again translates nothing twice";
    }
    english.reset();
    // A fresh window is needed, as the one above was translated and is gone with its block.
    SampleWindow w;
    w.window.show();
    EXPECT_EQ(w.button->text(), "Annuler") << "the catalogue goes with its object";
}

} // namespace

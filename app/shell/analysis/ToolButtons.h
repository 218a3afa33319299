#pragma once

#include <QList>
#include <QString>

#include <functional>

class QAction;
class QToolBar;

namespace shell {

struct TaggedAction
{
    int tag;
    const char *name;
    QString text;
};

// Checkable actions of a tool bar of which one is down, each carrying its tag; `chosen` is told
// the tag of the one pressed.
QList<QAction *> addExclusive(QToolBar *bar, const QList<TaggedAction> &list, const std::function<void(int)> &chosen);

// The display modes of the analysis tool bars ("Normal", "Isopression", "Centres de pression",
// "Durée x Pression", "Durée de contact"), their object names the page's.
QList<TaggedAction> displayModes(const char *normal, const char *iso, const char *centres, const char *pressureTime,
                                 const char *contactTime);

// "Pied gauche" (tag 1) and "Pied droit" (tag 2), one of them down, named as the window names them.
QList<QAction *> addFeet(QToolBar *bar, const char *left, const char *right, const std::function<void(int)> &chosen);

// "Imprimer" with the print key.
QAction *addPrint(QToolBar *bar, const char *name, const std::function<void()> &print);

// The spreadsheet export `btExcel`, greyed: spreadsheets are written by a later version.
QAction *addSpreadsheetExport(QToolBar *bar, const QString &caption);

// The image commands "Première image" (tag 1), "Image précédente" (2), "Image suivante" (3) and
// "Image globale" (4), each with its keys; `navigate` is told the tag.
QList<QAction *> addImageCommands(QToolBar *bar, const std::function<void(int)> &navigate);

} // namespace shell

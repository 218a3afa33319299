/*
 * Fills the analysis tool bars with their shared buttons. addExclusive does the work for checkable
 * groups, and addFeet feeds it a fixed list, as a caller can with the list from displayModes; the
 * other functions add plain commands. Buttons report an integer tag through a callback, so the
 * windows need not know the actions themselves. The actions and the groups belong to the bar
 * passed in and go with it.
 */
#include "app/shell/analysis/ToolButtons.h"

#include "app/shell/SharedTexts.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "engine/include/karvel.h"

#include <QActionGroup>
#include <QStyle>
#include <QToolBar>

namespace shell {

QList<QAction *> addExclusive(QToolBar *bar, const QList<TaggedAction> &list, const std::function<void(int)> &chosen)
{
    // An action group is exclusive by default, which releases the previous button when another is
    // pressed.
    auto *group = new QActionGroup(bar);
    QList<QAction *> actions;
    for (const TaggedAction &t : list) {
        // The callback and the tag are captured by copy, since the list may be gone when the
        // button is pressed. The connection is to the triggered signal, so a caller can mark the
        // starting button with setChecked without calling `chosen`.
        QAction *a = bar->addAction(t.text, bar, [chosen, tag = t.tag] { chosen(tag); });
        a->setObjectName(QLatin1String(t.name));
        a->setToolTip(t.text);
        a->setCheckable(true);
        a->setData(t.tag);
        group->addAction(a);
        actions << a;
    }
    return actions;
}

QList<TaggedAction> displayModes(const char *normal, const char *iso, const char *centres, const char *pressureTime,
                                 const char *contactTime)
{
    // The order is part of the contract: a caller may cut the list by position, for example keep
    // the first three modes.
    return {{KV_DRAW_NORMAL, normal, QStringLiteral("Normal")},
            {KV_DRAW_ISOPRESSURE, iso, QStringLiteral("Isopression")},
            {KV_DRAW_PRESSURE_CENTRES, centres, QStringLiteral("Centres de pression")},
            {KV_DRAW_PRESSURE_TIME, pressureTime, QStringLiteral("Durée x Pression")},
            {KV_DRAW_CONTACT_TIME, contactTime, QStringLiteral("Durée de contact")}};
}

QList<QAction *> addFeet(QToolBar *bar, const char *left, const char *right, const std::function<void(int)> &chosen)
{
    return addExclusive(bar, {{1, left, QStringLiteral("Pied gauche")}, {2, right, QStringLiteral("Pied droit")}}, chosen);
}

QAction *addPrint(QToolBar *bar, const char *name, const std::function<void()> &print)
{
    QAction *a = bar->addAction(QStringLiteral("Imprimer"), bar, print);
    a->setObjectName(QLatin1String(name));
    a->setShortcut(QKeySequence::Print);
    return a;
}

QAction *addSpreadsheetExport(QToolBar *bar, const QString &caption)
{
    QAction *a = bar->addAction(caption);
    a->setObjectName(QStringLiteral("btExcel"));
    a->setEnabled(false);
    // The tool tip joins the translated caption and the notice that the command is not available
    // yet.
    a->setToolTip(InterfaceLanguage::text(caption) + QStringLiteral(" : ") + kNotYet);
    return a;
}

QList<QAction *> addImageCommands(QToolBar *bar, const std::function<void(int)> &navigate)
{
    // Images are stepped from the keyboard as well: the caption's key, the arrows and the page keys.
    const QList<std::tuple<int, QStyle::StandardPixmap, QString, QString, QList<QKeySequence>>> commands{
        {1, QStyle::SP_MediaSkipBackward, QStringLiteral("1"), QStringLiteral("Première image"), {Qt::Key_1, Qt::Key_Home}},
        {2, QStyle::SP_MediaSeekBackward, QStringLiteral("<"), QStringLiteral("Image précédente"),
         {Qt::Key_Less, Qt::Key_Left, Qt::Key_PageUp}},
        {3, QStyle::SP_MediaSeekForward, QStringLiteral(">"), QStringLiteral("Image suivante"),
         {Qt::Key_Greater, Qt::Key_Right, Qt::Key_PageDown}},
        {4, QStyle::SP_MediaSkipForward, QStringLiteral("G"), QStringLiteral("Image globale"), {Qt::Key_G, Qt::Key_End}}};
    QList<QAction *> actions;
    for (const auto &[tag, icon, text, tip, keys] : commands) {
        QAction *a = bar->addAction(bar->style()->standardIcon(icon), text, bar, [navigate, t = tag] { navigate(t); });
        // The first key of the list is the one shown, as in "Image précédente (<)", so a command
        // needs at least one key and its caption's key must come first.
        a->setToolTip(tip + QStringLiteral(" (") + keys.front().toString(QKeySequence::NativeText) + QLatin1Char(')'));
        a->setShortcuts(keys);
        actions << a;
    }
    return actions;
}

} // namespace shell

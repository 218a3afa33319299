/*
 * Replaces the French texts of widgets and actions, in place, with those of a compiled Qt
 * catalogue. The constructor picks translators from the language code and, when the catalogue
 * loads, filters the whole application's events; a window being shown is then handed to
 * translate(), which walks its widgets and actions. The helpers read a text, pass it through
 * text() and write it back when it differs. text() tries the whole string first, then its
 * recognisable pieces. Lookups go through QCoreApplication, so the static methods need no instance
 * and depend on the translators installed at that moment.
 */
#include "app/shell/i18n/InterfaceLanguage.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTranslator>

#include <memory>

namespace shell {

namespace {

QString catalogueFor(int languageCode)
{
    // 9 is the one code with a catalogue; another code gives an empty path, which the constructor
    // takes as nothing to install.
    switch (languageCode) {
    case 9: return QStringLiteral(":/soleva/i18n/soleva_en.qm");
    default: return {};
    }
}

// Replaces a text by its translation only where the catalogue has one, so that setters with
// side effects (tool tips that follow the text) are left alone otherwise.
template <typename Get, typename Set>
void retext(Get get, Set set)
{
    const QString source = get();
    if (source.isEmpty())
        return;
    const QString translated = InterfaceLanguage::text(source);
    if (translated != source)
        set(translated);
}

void translateAction(QAction *a)
{
    // The text goes before the tool tip: a tool tip that was never set is derived by Qt from the
    // text, so by the second call it already follows the translated one.
    retext([a] { return a->text(); }, [a](const QString &t) { a->setText(t); });
    retext([a] { return a->toolTip(); }, [a](const QString &t) { a->setToolTip(t); });
    if (QMenu *menu = a->menu())
        retext([menu] { return menu->title(); }, [menu](const QString &t) { menu->setTitle(t); });
}

void translateWidget(QWidget *w)
{
    // Title and tool tip exist on every widget. The chain below then picks one kind of caption,
    // while the separate tests after it deal with widgets that hold several texts.
    retext([w] { return w->windowTitle(); }, [w](const QString &t) { w->setWindowTitle(t); });
    retext([w] { return w->toolTip(); }, [w](const QString &t) { w->setToolTip(t); });
    if (auto *label = qobject_cast<QLabel *>(w))
        retext([label] { return label->text(); }, [label](const QString &t) { label->setText(t); });
    else if (auto *button = qobject_cast<QAbstractButton *>(w))
        retext([button] { return button->text(); }, [button](const QString &t) { button->setText(t); });
    else if (auto *group = qobject_cast<QGroupBox *>(w))
        retext([group] { return group->title(); }, [group](const QString &t) { group->setTitle(t); });
    else if (auto *line = qobject_cast<QLineEdit *>(w))
        retext([line] { return line->placeholderText(); }, [line](const QString &t) { line->setPlaceholderText(t); });
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
        retext([memo] { return memo->placeholderText(); }, [memo](const QString &t) { memo->setPlaceholderText(t); });
    else if (auto *menu = qobject_cast<QMenu *>(w))
        retext([menu] { return menu->title(); }, [menu](const QString &t) { menu->setTitle(t); });
    if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
        for (int i = 0; i < tabs->count(); ++i) {
            retext([=] { return tabs->tabText(i); }, [=](const QString &t) { tabs->setTabText(i, t); });
            retext([=] { return tabs->tabToolTip(i); }, [=](const QString &t) { tabs->setTabToolTip(i, t); });
        }
    }
    if (auto *table = qobject_cast<QTableWidget *>(w)) {
        // A column without a header item shows Qt's default number and is skipped.
        for (int i = 0; i < table->columnCount(); ++i)
            if (QTableWidgetItem *item = table->horizontalHeaderItem(i))
                retext([item] { return item->text(); }, [item](const QString &t) { item->setText(t); });
    }
    if (auto *box = qobject_cast<QMessageBox *>(w))
        retext([box] { return box->informativeText(); }, [box](const QString &t) { box->setInformativeText(t); });
    // Fixed choices; an editable box holds the user's own list.
    if (auto *combo = qobject_cast<QComboBox *>(w); combo && !combo->isEditable())
        for (int i = 0; i < combo->count(); ++i)
            retext([=] { return combo->itemText(i); }, [=](const QString &t) { combo->setItemText(i, t); });
    // Covers actions attached to the widget but owned elsewhere, which the findChildren pass of
    // translate() would miss. An action met by both passes is looked up twice, and the second
    // lookup changes nothing unless its translation is itself a key.
    for (QAction *a : w->actions())
        translateAction(a);
}

} // namespace

InterfaceLanguage::InterfaceLanguage(int languageCode, QObject *parent)
    : QObject(parent)
{
    // Qt's own windows (file and colour choosers, standard buttons) speak the language too; its
    // source language is English.
    if (const QString locale = languageCode == 12 ? QStringLiteral("fr") : QString(); !locale.isEmpty()) {
        // The unique_ptr deletes the translator if loading fails; after release() the parent, this
        // object, owns it. installTranslator() takes no ownership.
        auto qt = std::make_unique<QTranslator>(this);
        // For code 12 this loads qtbase_fr from Qt's own translations folder. When the file is
        // absent, m_qt stays null and Qt's windows stay in English.
        if (qt->load(QStringLiteral("qtbase_") + locale, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            m_qt = qt.release();
            QCoreApplication::installTranslator(m_qt);
        }
    }
    const QString file = catalogueFor(languageCode);
    if (file.isEmpty())
        return;
    auto catalogue = std::make_unique<QTranslator>(this);
    if (!catalogue->load(file))
        return;
    m_catalogue = catalogue.release();
    QCoreApplication::installTranslator(m_catalogue);
    // Reached only with a loaded catalogue, so in French no event passes through the filter.
    qApp->installEventFilter(this);
}

InterfaceLanguage::~InterfaceLanguage()
{
    // Unhooks the translators while they still exist; as children of this object they are deleted
    // later, by the QObject destructor.
    for (QTranslator *t : {m_catalogue, m_qt})
        if (t)
            QCoreApplication::removeTranslator(t);
}

QString InterfaceLanguage::text(const QString &french)
{
    // translate() gives back its source when it finds no entry, so a difference means a hit. An
    // entry whose translation equals the French counts as missing and goes on to the piecewise
    // attempts.
    const QString whole = QCoreApplication::translate("Soleva", french.toUtf8().constData());
    if (whole != french)
        return whole;
    // Spaces around a caption (column headers keep their width so) stay around its translation.
    const QString trimmed = french.trimmed();
    // "Nom " has no entry of its own: "Nom" is translated and the trailing space put back. The
    // recursion ends because each call receives a strictly shorter string.
    if (trimmed.size() != french.size() && !trimmed.isEmpty()) {
        const qsizetype lead = french.indexOf(trimmed);
        return french.left(lead) + text(trimmed) + french.mid(lead + trimmed.size());
    }
    // Texts put together from catalogue pieces: "caption : hint", "caption (F2)", "Niveau 3".
    static const QRegularExpression hinted(QStringLiteral("^(.+?) : (.+)$"));
    // The group in brackets is copied untranslated: "Imprimer (F2)" looks up "Imprimer" and keeps
    // "(F2)". The lazy first group of the pattern above splits at the first " : ", leaving later
    // ones to the recursive call.
    static const QRegularExpression keyed(QStringLiteral("^(.*\\S) (\\([^()]*\\))$"));
    static const QRegularExpression numbered(QStringLiteral("^(.*\\D) (\\d+)$"));
    if (const auto m = hinted.match(french); m.hasMatch())
        return text(m.captured(1)) + QStringLiteral(" : ") + text(m.captured(2));
    if (const auto m = keyed.match(french); m.hasMatch())
        return text(m.captured(1)) + QLatin1Char(' ') + m.captured(2);
    if (const auto m = numbered.match(french); m.hasMatch()) {
        // "Niveau 3" is looked up as "Niveau %1" and the 3 is put into the translation, which may
        // place it anywhere. Without such an entry the French text is returned whole.
        const QString pattern = m.captured(1) + QStringLiteral(" %1");
        const QString translated = QCoreApplication::translate("Soleva", pattern.toUtf8().constData());
        if (translated != pattern)
            return translated.arg(m.captured(2));
    }
    return french;
}

void InterfaceLanguage::translate(QWidget *root)
{
    // findChildren() leaves out the root itself, so it is done separately. The search is recursive
    // and includes hidden children, such as the pages of unselected tabs.
    translateWidget(root);
    for (QWidget *w : root->findChildren<QWidget *>())
        translateWidget(w);
    for (QAction *a : root->findChildren<QAction *>())
        translateAction(a);
}

bool InterfaceLanguage::eventFilter(QObject *watched, QEvent *event)
{
    // A window's texts are complete by the time it shows; dialogs built on demand, menus and
    // message boxes are caught here like the main window.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        // Child widgets are skipped because translate() on their window already reaches them. This
        // runs at every show of a window, so texts set while it is open wait for its next show or
        // must be translated by the code that sets them.
        auto *w = static_cast<QWidget *>(watched);
        if (w->isWindow())
            translate(w);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace shell

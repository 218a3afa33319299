/*
 * Keeps the captions of engine windows translatable after they are built. Each object carries its
 * French source in a dynamic property, and that source is looked up again when the language
 * changes. Switching the language swaps the one installed translator, and Qt then sends the
 * LanguageChange event on which windows set their texts again.
 */
#include "engine/frame/Translation.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTranslator>

#include <memory>

namespace karvel {

QString kt(const char *text, const char *disambiguation)
{
    return QCoreApplication::translate("Karvel", text, disambiguation);
}

namespace {

constexpr const char *kSourceText = "karvelSourceText";

void applyEngineText(QObject *item)
{
    // An object that never received an engine text has no such property and is left alone, which
    // lets retranslateEngineTexts walk over every child.
    const QByteArray french = item->property(kSourceText).toByteArray();
    if (french.isEmpty())
        return;
    const QString text = kt(french.constData());
    // Labels, buttons and group boxes are widgets too, so the QWidget test must come last or they
    // would get a window title instead of their text.
    if (auto *label = qobject_cast<QLabel *>(item))
        label->setText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(item))
        button->setText(text);
    else if (auto *group = qobject_cast<QGroupBox *>(item))
        group->setTitle(text);
    else if (auto *window = qobject_cast<QWidget *>(item))
        window->setWindowTitle(text);
}

} // namespace

void setEngineText(QObject *item, const char *french)
{
    item->setProperty(kSourceText, QByteArray(french));
    applyEngineText(item);
}

void retranslateEngineTexts(QWidget *window)
{
    // findChildren returns descendants at all depths but not the window itself, whose title is
    // therefore set here.
    applyEngineText(window);
    for (QObject *child : window->findChildren<QObject *>())
        applyEngineText(child);
}

int dictionaryLanguageFor(int windowsLanguageId)
{
    switch (windowsLanguageId) {
    case 7: return 6;
    case 8: return 9;
    case 10: return 4;
    case 12: return 3;
    case 16: return 2;
    case 17: return 7;
    case 19: return 5;
    case 21: return 8;
    default: return 1;
    }
}

QString localeForDictionaryLanguage(int dictionaryLanguage)
{
    switch (dictionaryLanguage) {
    case 2: return QStringLiteral("it");
    case 3: return QStringLiteral("fr");
    case 4: return QStringLiteral("es");
    case 5: return QStringLiteral("nl");
    case 6: return QStringLiteral("de");
    case 7: return QStringLiteral("ja");
    case 8: return QStringLiteral("pl");
    case 9: return QStringLiteral("el");
    default: return QStringLiteral("en");
    }
}

void switchEngineLanguage(int dictionaryLanguage)
{
    // Qt does not take ownership of an installed translator, so it is kept here and removed before
    // it is destroyed.
    static std::unique_ptr<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    const QString locale = localeForDictionaryLanguage(dictionaryLanguage);
    // Comes after the removal: going from 6 ("de") to 3 ("fr") leaves no translator, and kt
    // returns the French source.
    if (locale == QLatin1String("fr") || !QCoreApplication::instance())
        return;
    auto translator = std::make_unique<QTranslator>();
    // If the catalogue does not load, the new translator is dropped and the texts appear in
    // French.
    if (translator->load(QStringLiteral(":/karvel/i18n/karvel_") + locale)) {
        QCoreApplication::installTranslator(translator.get());
        installed = std::move(translator);
    }
}

} // namespace karvel

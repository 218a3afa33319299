#include "engine/frame/Translation.h"

#include <QCoreApplication>
#include <QTranslator>

#include <memory>

namespace karvel {

QString kt(const char *text, const char *disambiguation)
{
    return QCoreApplication::translate("Karvel", text, disambiguation);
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
    static std::unique_ptr<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    const QString locale = localeForDictionaryLanguage(dictionaryLanguage);
    if (locale == QLatin1String("fr") || !QCoreApplication::instance())
        return;
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(QStringLiteral(":/karvel/i18n/karvel_") + locale)) {
        QCoreApplication::installTranslator(translator.get());
        installed = std::move(translator);
    }
}

} // namespace karvel

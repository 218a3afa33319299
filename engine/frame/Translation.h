#pragma once

#include <QString>

class QObject;
class QWidget;

namespace karvel {

// Windows primary language id → the engine dictionary's language number:
// German 7→6, Greek 8→9, Spanish 10→4, French 12→3, Italian 16→2, Japanese 17→7, Dutch 19→5,
// Polish 21→8, anything else → 1 (English).
int dictionaryLanguageFor(int windowsLanguageId);

// The locale suffix of a dictionary language number ("fr" for 3); French is the source language.
QString localeForDictionaryLanguage(int dictionaryLanguage);

// An engine text in the current language (catalogue context "Karvel").
QString kt(const char *text, const char *disambiguation = nullptr);

// The engine's windows keep the French source of their captions, so that a language chosen
// after they were built reaches them: `setEngineText` gives a label, button, check box or group
// box its text (a window its title), `retranslateEngineTexts` sets them all again in the current
// language (on QEvent::LanguageChange).
void setEngineText(QObject *item, const char *french);
void retranslateEngineTexts(QWidget *window);

// Switches the engine's texts to a dictionary language (Qt Linguist catalogues built into the
// library); the source language French needs none.
void switchEngineLanguage(int dictionaryLanguage);

} // namespace karvel

#pragma once

#include <QObject>

class QTranslator;
class QWidget;

namespace shell {

// The program's texts are written in French, its source language. Another language is a Qt
// Linguist catalogue keyed by those French texts (context "Soleva"), applied to every window
// when it is first shown: captions, labels, buttons, menus, tabs, group titles, hints and
// message-box texts. Texts composed at run time (with numbers or names in them) stay French
// unless their pieces are in the catalogue.
class InterfaceLanguage : public QObject
{
    Q_OBJECT
public:
    // Installs the catalogue of a Windows language code (12 French, 9 English...) on the
    // application for the lifetime of this object. French, or a language without a catalogue,
    // installs nothing.
    explicit InterfaceLanguage(int languageCode, QObject *parent = nullptr);
    ~InterfaceLanguage() override;

    bool installed() const { return m_catalogue != nullptr; }
    // Qt's own translations of the language are installed (French; English is Qt's own).
    bool qtInstalled() const { return m_qt != nullptr; }

    // The catalogue's text for a French text, or the text itself.
    static QString text(const QString &french);

    // Translates the texts of a widget, its children and their actions now.
    static void translate(QWidget *root);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTranslator *m_catalogue = nullptr;
    QTranslator *m_qt = nullptr;
};

} // namespace shell

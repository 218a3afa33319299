/*
 * Holds the engine's single message box in a replaceable slot, filled at first use with one that
 * shows Qt boxes. Where nobody can answer, that one writes to standard error and declines
 * questions. Callers should fetch it through userPrompt() each time, since a replaced prompt lives
 * only as long as the caller of setUserPrompt keeps it.
 */
#include "engine/frame/UserPrompt.h"

#include "engine/frame/Engine.h"
#include "engine/frame/WindowPlacement.h"
#include "engine/include/karvel.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace karvel {

namespace {

class WidgetPrompt final : public UserPrompt
{
public:
    void warn(const QString &title, const QString &text) override
    {
        if (!hasWidgets()) {
            std::fprintf(stderr, "Karvel: %s\n", qPrintable(text));
            return;
        }
        QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, owner());
        box.exec();
    }

    bool askOkCancel(const QString &title, const QString &text) override
    {
        if (!hasWidgets()) {
            std::fprintf(stderr, "Karvel: %s [%s]\n", qPrintable(text), "Cancel");
            // A refusal also ends loops that ask again, such as waitForIniFile, which would
            // otherwise never return in a batch run.
            return false;
        }
        QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok | QMessageBox::Cancel, owner());
        // Closing the box with Escape counts as Cancel, so it gives false too.
        return box.exec() == QMessageBox::Ok;
    }

private:
    // A box opens over the dialog that asked, else over the window in front.
    static QWidget *owner()
    {
        if (QWidget *modal = QApplication::activeModalWidget())
            return modal;
        // May be null when no window is active and the program gave none; the box then opens
        // without a parent.
        return QApplication::activeWindow() ? QApplication::activeWindow() : programWindow();
    }

    // Boxes only where someone can answer them: a widget application that is not a batch run.
    static bool hasWidgets()
    {
        // The cast fails both without an application object and for a plain QCoreApplication.
        // initialiseEngine stores initFlags before its first message, so the batch flag already
        // holds there.
        return qobject_cast<QApplication *>(QCoreApplication::instance()) && !(engine().initFlags & KV_INIT_BATCH);
    }
};

std::unique_ptr<UserPrompt> &current()
{
    static std::unique_ptr<UserPrompt> prompt = std::make_unique<WidgetPrompt>();
    return prompt;
}

} // namespace

UserPrompt &userPrompt() { return *current(); }

std::unique_ptr<UserPrompt> setUserPrompt(std::unique_ptr<UserPrompt> prompt)
{
    // After the swap the parameter holds the former prompt, which passes to the caller. The new
    // one must not be null, because userPrompt() dereferences it.
    std::swap(current(), prompt);
    return prompt;
}

} // namespace karvel

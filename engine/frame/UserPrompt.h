#pragma once

#include <QString>

#include <memory>

namespace karvel {

// The engine's own message box. Without a widget application, or for a program that started
// the engine as a batch run (KV_INIT_BATCH), the texts go to standard error and questions take
// their default answer, "cancel".
class UserPrompt
{
public:
    virtual ~UserPrompt() = default;
    virtual void warn(const QString &title, const QString &text) = 0;
    // True for OK, false for Cancel.
    virtual bool askOkCancel(const QString &title, const QString &text) = 0;

    // The engine's own title.
    void warn(const QString &text) { warn(defaultTitle(), text); }
    bool askOkCancel(const QString &text) { return askOkCancel(defaultTitle(), text); }
    static QString defaultTitle() { return QStringLiteral("Karvel"); }
};

UserPrompt &userPrompt();
// Replaces the message box (tests answer from a script); returns the previous one.
std::unique_ptr<UserPrompt> setUserPrompt(std::unique_ptr<UserPrompt> prompt);

} // namespace karvel

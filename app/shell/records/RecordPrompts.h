#pragma once

#include <QString>

class QWidget;

namespace shell {

// How the record levels speak to whoever drives them: the program's message boxes, or a test's
// script of answers.
class RecordPrompts
{
public:
    virtual ~RecordPrompts() = default;
    virtual void message(const QString &text) = 0;
    // "&Ok" or "&Annuler".
    virtual bool confirm(const QString &question) = 0;
    // A line of text typed in answer; empty when cancelled.
    virtual QString input(const QString &question) = 0;
};

// The program's own message box and confirmation dialog, over a parent window.
class DialogPrompts : public RecordPrompts
{
public:
    explicit DialogPrompts(QWidget *parent) : m_parent(parent) {}
    void message(const QString &text) override;
    bool confirm(const QString &question) override;
    QString input(const QString &question) override;

private:
    QWidget *m_parent;
};

} // namespace shell

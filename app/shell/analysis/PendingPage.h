#pragma once

#include "app/shell/main/MainPage.h"

namespace shell {

// A tab whose page this version does not have yet: greyed, saying so.
class PendingPage : public MainPage
{
    Q_OBJECT
public:
    PendingPage(const QString &caption, PageContext &context, QWidget *parent);

    QString caption() const override { return m_caption; }
    bool available() const override { return false; }
    QString hint() const override;

private:
    QString m_caption;
};

} // namespace shell

#pragma once

#include "app/shell/main/MainPage.h"
#include "app/shell/records/PatientLevel.h"

class QAction;
class QToolBar;

namespace shell {

// A page of one record level (0 patient, 1 examination, 2 measure) with the tool bar of the
// level's shared commands. The window runs the commands, so that F2..F7 and the buttons act
// alike and one level can go on to the next.
class RecordPage : public MainPage
{
    Q_OBJECT
public:
    enum Command { New, Search, Modify, Validate, Cancel, Delete };

    RecordPage(PageContext &context, int level, QWidget *parent);

    int level() const { return m_level; }
    QAction *action(Command command) const { return m_actions[command]; }

    virtual void newRecord() = 0;
    virtual void modifyRecord() = 0;
    virtual Validation validateRecord() = 0;
    virtual void cancelRecord() = 0;
    virtual bool deleteRecord() = 0;

    // The level's buttons; pages with buttons of their own call it first.
    void updateButtons() override;
    bool namesSlot() const override { return m_level == 2; }

signals:
    void commanded(shell::RecordPage::Command command);

protected:
    // The level's tool bar; pages add their own buttons after the shared ones.
    QToolBar *recordBar() const { return m_bar; }

private:
    int m_level;
    QToolBar *m_bar;
    QAction *m_actions[6];
};

} // namespace shell

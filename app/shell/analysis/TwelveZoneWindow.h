#pragma once

#include <QDialog>

class QAction;

namespace shell {

class TfmAnaSeq;
struct PageContext;

// "Analyse 12 zones": the twelve-zone view of the current dynamic measure in a window of its own,
// without the rotation, with the display modes, the feet and the printout.
class TfrmAnal12Zone : public QDialog
{
    Q_OBJECT
public:
    TfrmAnal12Zone(PageContext &context, QWidget *parent);
    // The engine takes the whole measure back.
    ~TfrmAnal12Zone() override;

    TfmAnaSeq *view() const { return m_view; }
    QAction *B_Left, *B_Right, *B_Print, *btExcel;

private:
    PageContext &m_context;
    TfmAnaSeq *m_view;
};

} // namespace shell

#pragma once

#include "app/shell/analysis/TraceWindow.h"
#include "app/shell/main/MainPage.h"

#include <QPointer>

class QAction;

namespace shell {

class TfmAnaSeq;

// "Analyse séquentielle": one foot of the current measure at a time with its twelve zones, the
// images stepped on a track bar, and the straightening of the feet; the trace analysis opens
// from its tool bar.
class SequentialPage : public MainPage
{
    Q_OBJECT
public:
    SequentialPage(PageContext &context, QWidget *parent);

    QString caption() const override { return QStringLiteral("Analyse séquentielle"); }
    void left() override;
    void showSlots() override;
    void repaintMeasure() override;
    void updateButtons() override;
    bool printable() const override;
    void print() override;
    bool foreRearShares() const override { return false; }

    TfmAnaSeq *view() const { return m_view; }
    // The foot shown: 1 while the left button is down, else 2.
    int foot() const;
    // Foot buttons: 1 left, 2 right.
    void chooseFoot(int foot);
    // "Analyse de la trace", beside the page: the page gives it the whole measure meanwhile.
    void openTrace();
    TfmAnaTrace *trace() const { return m_trace; }

    QAction *B_Seq_Load, *B_Seq_Print, *B_SeqLeft, *B_SeqRight, *B_AnaTrace;
    QList<QAction *> modeButtons;

private:
    void closeTrace();

    TfmAnaSeq *m_view;
    QPointer<TfmAnaTrace> m_trace;
};

} // namespace shell

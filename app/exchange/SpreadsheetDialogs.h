#pragma once

#include "app/exchange/Workbook.h"
#include "app/shell/dialogs/Dialogs.h"

#include <QList>

class QCheckBox;
class QGridLayout;
class QLabel;

namespace shell {
class GraphPage;
struct PageContext;
} // namespace shell

namespace exchange {

// The frame of the spreadsheet exports: the boxes of what goes out, "Exporter dans un fichier
// existant", select all and clear all, and the workbook written on "&Ok" (a new one, or the
// chosen one with the new columns after those already there), then opened with the desktop's
// program for it.
class SpreadsheetDialog : public shell::SmallDialog
{
    Q_OBJECT
public:
    // Writes the checked items into `file`, or adds them to the workbook there with cbExist.
    // False, with the reason shown, when nothing is checked or the file cannot be read or written.
    bool exportTo(const QString &file);

    QCheckBox *cbExist;

protected:
    SpreadsheetDialog(const QString &objectName, const QString &title, QWidget *parent);
    // A check box of the list in column `column` of the grid.
    QCheckBox *addBox(const char *name, const QString &caption, int column = 0, QLabel *heading = nullptr);
    // The sheets of the checked items, in order.
    virtual QList<Sheet> sheets() = 0;
    void accept() override;
    // Shows the window laid out for what it offers now.
    void finish();

    QList<QCheckBox *> m_boxes;
    QGridLayout *m_grid;
};

// "Exporter dans Excel": the patient, the calculations, the spectra, the centres of pressure, the
// sensor logs and the graphs of the graph page, of the current measure (of every coupled one).
class TfmXLExp : public SpreadsheetDialog
{
    Q_OBJECT
public:
    TfmXLExp(shell::PageContext &context, shell::GraphPage &graphs, QWidget *parent);

    QCheckBox *cbPat, *cbAcq, *cbParam, *cbFFT, *cbCoord, *cbSensor;
    QList<QCheckBox *> cbGraph;

protected:
    QList<Sheet> sheets() override;

private:
    shell::PageContext &m_context;
    shell::GraphPage &m_graphs;
};

} // namespace exchange

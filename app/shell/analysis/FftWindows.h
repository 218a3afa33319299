#pragma once

#include "app/shell/analysis/PosturoGraphs.h"

#include "app/reports/LayoutParts.h"
#include "app/shell/dialogs/Dialogs.h"

#include <array>

class QComboBox;
class QLabel;
class QTableWidget;
class QToolButton;

namespace shell {

class FilterButtons;
class GraphPage;
struct PageContext;
struct Units;

// The spectra's types and windows, in the engine's order.
QStringList fftTypeNames();
QStringList fftWindowNames();

// A grid as large as what it holds, so that its window shows every cell.
void fitGrid(QTableWidget *grid);

// The unit of a spectrum of that KV_FFT_ type: the length's, squared for a power spectrum.
QString spectrumUnit(int type, const Units &units);

// A band table as the windows show it and paper prints it: its four rows of energy (in the
// spectrum's unit), share, RMS and mean power frequency under the six columns, a band without
// energy empty; the first column holds the rows' captions under `title`.
reports::Table energyTable(const graphs::BandTable &table, const QString &unit, const QString &title);
// The five main peaks of a spectrum: "Pic 1".. with their frequency and value.
reports::Table peakTable(const QList<graphs::Peak> &peaks, const QString &unit, const QString &title);
// A band table in a grid.
void fillBandGrid(QTableWidget *grid, const graphs::BandTable &table, const QString &unit);

// "Calculs FFT" (the band energies of each measure's spectra) and "Pics FFT" (their five main
// peaks): one group per slot with its caption, an X and a Y table; the spectra's type and window
// in step with the graph page, the low- and high-pass filters, a print button, and Ctrl+C
// copying every table as text.
class TfmFftTables : public TableWindow
{
    Q_OBJECT
public:
    enum Kind { Energies, Peaks };
    TfmFftTables(Kind kind, PageContext &context, GraphPage &graphs, QWidget *parent);

    QTableWidget *table(int slot, int axis) const { return m_tables[size_t(slot - 1)][size_t(axis)]; }
    // Every table as tab-separated text, as Ctrl+C puts it on the clipboard.
    QString text() const override;
    void refresh();


private:
    void print();
    void setFilter(int filter);

    Kind m_kind;
    PageContext &m_context;
    GraphPage &m_graphs;
    QComboBox *cbType, *cbFenetre;
    FilterButtons *m_filters;
    std::array<QWidget *, 4> m_groups{};
    std::array<QLabel *, 4> m_captions{};
    std::array<std::array<QTableWidget *, 2>, 4> m_tables{};
};

} // namespace shell

#pragma once

#include "app/shell/analysis/MosaicPaging.h"
#include "app/shell/analysis/PhaseTimes.h"

#include <QDialog>

#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace views {
class EngineView;
}

namespace shell {

class TMesures;

// All images of the current measure as a grid, page by page; for a dynamic measure, a click
// sets the step's phases and a double click shows that image on the page.
class TfmMosaiq : public QDialog
{
    Q_OBJECT
public:
    TfmMosaiq(TMesures &mesures, const QString &title, QWidget *parent = nullptr);
    ~TfmMosaiq() override;

    const MosaicPaging &paging() const { return m_paging; }
    // The foot shown: 1 left, 2 right; 0 for other measures.
    int foot() const;

    // Buttons by tag: 1 zoom in, 2 zoom out, 5 previous page, 6 next page.
    void step(int tag);
    // A click and a double click on the cell at (row, column).
    void cellClicked(int row, int column);
    void cellDoubleClicked(int row, int column);

    // The foot the main window is to show after a double click (1 or 2).
    std::function<void(int foot)> footChosen;

    views::EngineView *pbMosaic;
    QPushButton *B_ZoomIn, *B_ZoomOut, *B_GoPrev, *B_GoNext, *B_Print, *B_RAZ;
    QRadioButton *rbLeft, *rbRight;
    QGroupBox *gbPhases;
    QLabel *lPages, *lError;
    QLabel *lTimes[4], *lPhases[3];

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void draw(views::EngineView *view);
    void refresh();
    void showPhases();
    PhaseTimes phases() const;
    void storePhases(const PhaseTimes &times);
    // Images of the right foot follow the left foot's in the acquisition.
    int shift() const;

    TMesures &m_mesures;
    int m_slot;
    MosaicPaging m_paging;
};

} // namespace shell

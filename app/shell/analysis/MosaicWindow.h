#pragma once

#include "app/shell/analysis/IntermediateSequence.h"
#include "app/shell/analysis/MosaicPaging.h"
#include "app/shell/analysis/PhaseTimes.h"

#include <QDialog>
#include <QPoint>
#include <QTimer>
#include <QPointF>
#include <QRect>

#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace views {
class EngineView;
}

namespace shell {

class TF_Data;
class TMesures;

// All images of the current measure as a grid, page by page; for a dynamic measure, a click
// sets the step's phases, a double click shows that image on the page, and images chosen with
// Ctrl + drag become a new measure of the examination.
class TfmMosaiq : public QDialog
{
    Q_OBJECT
public:
    // Without `data` no sequence can be stored and the box "Séquences" stays hidden.
    TfmMosaiq(TMesures &mesures, const QString &title, QWidget *parent = nullptr, TF_Data *data = nullptr);
    ~TfmMosaiq() override;

    const MosaicPaging &paging() const { return m_paging; }
    // The foot shown: 1 left, 2 right; 0 for other measures.
    int foot() const;

    // Buttons by tag: 1 zoom in, 2 zoom out, 5 previous page, 6 next page.
    void step(int tag);
    // A click and a double click on the cell at (row, column).
    void cellClicked(int row, int column);
    void cellDoubleClicked(int row, int column);
    // Images chosen by Ctrl + drag from one cell to another, for the foot shown.
    const SequenceSelection &selection() const { return m_selection; }
    // "Séquence intermédiaire": after confirmation, the chosen images as a new measure.
    void createSequence();

    // The images on the page as the engine numbers them: the right foot's follow the left foot's.
    int firstShown() const { return m_paging.first + shift(); }
    int lastShown() const { return m_paging.last + shift(); }
    // "T1" .. "T4" and "Ph1" .. "Ph3" with their times, those that are set.
    QList<std::pair<QString, QString>> phaseTexts() const;
    // Prints the page of images.
    std::function<void()> print;

    // The foot the main window is to show after a double click (1 or 2).
    std::function<void(int foot)> footChosen;
    // A new measure (Mesure.PK_Mes) was cut from the images chosen.
    std::function<void(int measureKey)> sequenceCreated;

    views::EngineView *pbMosaic;
    QPushButton *B_ZoomIn, *B_ZoomOut, *B_GoPrev, *B_GoNext, *B_Print, *B_RAZ;
    QRadioButton *rbLeft, *rbRight;
    QGroupBox *gbPhases, *gbSequences;
    QLabel *lSpans[2]; // images chosen for the left and the right foot
    QPushButton *B_Sequence;
    QLabel *lPages, *lError;
    QLabel *lTimes[4], *lPhases[3];

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void draw(views::EngineView *view);
    void paintFrames(QWidget *frames);
    void showSpans();
    // The cell rectangles as the engine lays out the grid.
    QRect cellRect(int row, int column) const;
    // The cell under a point of the grid: x the column, y the row.
    QPoint cellAt(QPointF position) const;
    void refresh();
    void showPhases();
    PhaseTimes phases() const;
    void storePhases(const PhaseTimes &times);
    // Images of the right foot follow the left foot's in the acquisition.
    int shift() const;

    TMesures &m_mesures;
    int m_slot;
    MosaicPaging m_paging;
    TF_Data *m_data;
    SequenceSelection m_selection;
    QWidget *m_frames = nullptr; // yellow and silver cell outlines over the engine's grid
    int m_dragFrom = 0;          // image where a Ctrl + drag started
    QTimer m_pendingClick;       // a press not yet known to be a single click
    QPoint m_pendingCell;
};

} // namespace shell

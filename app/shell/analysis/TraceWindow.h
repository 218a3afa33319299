#pragma once

#include "app/shell/analysis/PathZoom.h"

#include <QDialog>
#include <QList>
#include <QPointF>

#include <memory>

class QAction;
class QTableWidget;
class QTimer;

namespace views {
class EngineView;
class Overlay;
}

namespace shell {

struct PageContext;
class TF_Iso;

// "Analyse de la trace": up to ten points picked on the centre-of-pressure trace of the current
// measure, each with its time, its phase from the point before, the distance between them and
// its coordinates. On the centres of pressure the drawing zooms and pans as the posturography
// view's does.
class TfmAnaTrace : public QDialog
{
    Q_OBJECT
public:
    // `foot`: the foot of a dynamic measure to start with (1 left, 2 right).
    TfmAnaTrace(PageContext &context, int foot, QWidget *parent);
    ~TfmAnaTrace() override;

    // The measure the window analyses (its measure key).
    int measureKey() const { return m_measureKey; }
    // The zoom and pan of the drawing (the main window's framing of the centres of pressure).
    pathzoom::View view() const;
    void setView(const pathzoom::View &view);
    // "Animer": the images follow one another at the main window's pace.
    void setAnimated(bool on);
    bool animated() const;
    // A press on the drawing at a pixel: the image whose centre lies within 10 mm, among those up
    // to the one shown, joins the points; false when none does or ten are picked.
    bool pickAt(QPoint pixel);
    // "&Effacer" the last point, "Effacer &tout".
    void eraseLast();
    void eraseAll();
    void chooseFoot(int foot);
    const QList<int> &picked() const { return m_picked; }
    // A centre of pressure (mm) as a pixel of the drawing, and back.
    QPointF pixelOf(QPointF mm) const;
    QPointF mmAt(QPointF pixel) const;

    views::EngineView *pbDessin = nullptr;
    QTableWidget *sgTrace = nullptr;
    QAction *B_Effacer = nullptr, *B_EffacerTout = nullptr, *btExcel = nullptr, *B_Print = nullptr, *B_TraceLeft = nullptr,
            *B_TraceRight = nullptr, *B_Trace_Zoom = nullptr, *B_Trace_Anime = nullptr;
    TF_Iso *isoDialog() const { return m_iso; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void readCentres();
    void setDisplayMode(int mode);
    void navigate(int tag);
    void redraw();
    void fillTable();
    void paintPoints(QWidget *on);
    void print();

    PageContext &m_context;
    views::Overlay *m_points = nullptr;
    TF_Iso *m_iso = nullptr;
    QTimer *m_animation = nullptr;
    std::unique_ptr<pathzoom::Gesture> m_gesture;
    int m_measureKey = 0;
    int m_foot;
    QSizeF m_plateMm;
    QList<QPointF> m_centres;
    QList<int> m_picked;
};

} // namespace shell

#pragma once

#include <QDialog>
#include <QList>
#include <QPointF>

class QAction;
class QTableWidget;

namespace views {
class EngineView;
class Overlay;
}

namespace shell {

struct PageContext;

// "Analyse de la trace": up to ten points picked on the centre-of-pressure trace of the current
// measure, each with its time, its phase from the point before, the distance between them and
// its coordinates.
class TfmAnaTrace : public QDialog
{
    Q_OBJECT
public:
    // `foot`: the foot of a dynamic measure to start with (1 left, 2 right).
    TfmAnaTrace(PageContext &context, int foot, QWidget *parent);
    ~TfmAnaTrace() override;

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
            *B_TraceRight = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void readCentres();
    void fillTable();
    void paintPoints(QWidget *on);
    void print();

    PageContext &m_context;
    views::Overlay *m_points = nullptr;
    int m_foot;
    QSizeF m_plateMm;
    QList<QPointF> m_centres;
    QList<int> m_picked;
};

} // namespace shell

#pragma once

#include <QObject>

class QLabel;
class QWidget;

namespace shell {

// The movable horizontal line over a drawing that splits the feet into fore and rear parts,
// with its height in percent of the drawing's; a double click on the label puts it back in the
// middle.
class SplitLine : public QObject
{
    Q_OBJECT
public:
    // `area` holds `drawing`; the line and its label are children of `area`.
    SplitLine(QWidget *area, QWidget *drawing);

    double fraction() const { return m_fraction; }
    void setFraction(double fraction);
    // Over the drawing as it lies now, or hidden.
    void place(bool visible);

    QWidget *line;
    QLabel *label;

signals:
    // While the line is dragged.
    void moved();
    // The drag ended, or the line went back to the middle.
    void settled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_area, *m_drawing;
    double m_fraction = 0.5;
    bool m_dragging = false;
};

} // namespace shell

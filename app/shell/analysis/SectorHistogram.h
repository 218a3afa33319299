#pragma once

#include <QColor>
#include <QWidget>

#include <vector>

namespace shell {

// The sector histogram: for each measure, the 36 sectors of 10 degrees around its mean point as
// one closed outline, on rings of 10 or 50 samples, with the four directions.
class SectorHistogram : public QWidget
{
    Q_OBJECT
public:
    explicit SectorHistogram(QWidget *parent = nullptr);

    struct Outline
    {
        std::vector<float> x, y; // the engine's 37 sector vectors
        QColor colour;
    };
    void setOutlines(const QList<Outline> &outlines, const QString &title);
    const QList<Outline> &outlines() const { return m_outlines; }
    void setPenWidth(int width);

    // The drawing at that size, on white, as the popup menu and paper take it.
    QImage picture(const QSize &size) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void draw(QPainter &painter, const QRectF &area) const;

    QList<Outline> m_outlines;
    QString m_title;
    int m_penWidth = 2;
};

} // namespace shell

#pragma once

#include "engine/hardware/RecordingThreads.h"

#include <QImage>
#include <QPointF>
#include <QWidget>

namespace karvel {

// The posturography plate's centre of pressure while a recording runs, y to the front. Each
// refresh draws the samples that came since the last one, and only those; a point outside the
// view widens it, the path then drawn once again at the new scale.
class RecordingTrace final : public QWidget
{
    Q_OBJECT
public:
    explicit RecordingTrace(QWidget *parent = nullptr);
    // A new recording's samples (nullptr: none); the trace starts empty.
    void follow(const PublishedSamples<PlateSample> *samples);
    void refresh();
    int drawnCount() const { return m_drawn; }
    QSize sizeHint() const override { return {320, 320}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointF map(const PlateSample &sample) const;
    void redraw();
    void drawFrom(int first, int end);

    const PublishedSamples<PlateSample> *m_samples = nullptr;
    QImage m_image;
    int m_drawn = 0;
    QPointF m_centre;       // mm, the first sample's point
    double m_halfSpan = 20; // mm from the centre to the view's edges
};

} // namespace karvel

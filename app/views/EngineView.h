#pragma once

#include <QPixmap>
#include <QWidget>

#include <functional>

namespace views {

// A black area the engine draws into. The engine keeps the picture and paints it from the
// widget's own paint events; this widget only says when a drawing is due and where it goes.
class EngineView : public QWidget
{
    Q_OBJECT
public:
    explicit EngineView(QWidget *parent = nullptr);

    // Issues the engine calls of one drawing; runs on redraw() and after every resize.
    std::function<void(EngineView *)> drawer;

    void redraw();
    // KVInitDraw on a rectangle of this widget.
    void target(const QRect &rect);
    void targetWhole() { target(rect()); }

    // A picture painted over the engine's, for frames drawn once and shown again from a cache.
    void showCached(const QPixmap &frame);
    void clearCached();
    bool hasCached() const { return !m_cached.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPixmap m_cached;
};

// Paints over the engine's picture of its parent (the engine presents it after the parent's own
// paint) and lets the mouse through to it.
class Overlay : public QWidget
{
public:
    Overlay(QWidget *parent, std::function<void(QWidget *)> paint);

protected:
    void paintEvent(QPaintEvent *) override { m_paint(this); }

private:
    std::function<void(QWidget *)> m_paint;
};

} // namespace views

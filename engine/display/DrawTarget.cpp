/*
 * Delivers finished images either to an active painter, at once, or to a window, by way of its
 * next paint event. For windows a single presenter stores one image and rectangle per widget and
 * repaints them from an event filter, so the drawing survives later repaints. Clearing takes the
 * same delivery path with a blank image.
 */
#include "engine/display/DrawTarget.h"

#include "engine/display/Palette.h"

#include <QEvent>
#include <QPainter>

#include <map>

namespace karvel {

namespace {

class WindowPresenter final : public QObject
{
public:
    struct Presented
    {
        QRect rect;
        QImage image;
    };

    void present(QWidget *window, const QRect &rect, const QImage &image)
    {
        auto [it, inserted] = m_windows.try_emplace(window);
        it->second = {rect, image};
        // A window is hooked only the first time; later images just replace the stored one. The
        // entry goes when the window is destroyed, so no stale pointer stays in the map.
        if (inserted) {
            window->installEventFilter(this);
            connect(window, &QObject::destroyed, this, [this, window] { m_windows.erase(window); });
        }
        window->update(rect);
    }

    QImage image(const QWidget *window) const
    {
        const auto it = m_windows.find(window);
        return it == m_windows.end() ? QImage() : it->second.image;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            const auto it = m_windows.find(static_cast<QWidget *>(watched));
            // Calling event() directly does not pass through this filter again, so there is no
            // recursion. Returning true stops Qt from delivering the same paint event a second
            // time, which would paint over the drawing.
            if (it != m_windows.end()) {
                // The window paints itself first; the drawing goes on top.
                static_cast<QObject *>(watched)->event(event);
                QPainter painter(static_cast<QWidget *>(watched));
                painter.drawImage(it->second.rect.topLeft(), it->second.image);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::map<const QWidget *, Presented> m_windows;
};

WindowPresenter &presenter()
{
    static WindowPresenter *instance = new WindowPresenter; // lives as long as the process
    return *instance;
}

} // namespace

DrawTarget &drawTarget()
{
    static DrawTarget target;
    return target;
}

void presentOnWindow(QWidget *window, const QRect &rect, const QImage &image)
{
    if (window)
        presenter().present(window, rect, image);
}

QImage presentedImage(const QWidget *window) { return presenter().image(window); }

void clearDrawTarget(const DrawTarget &target)
{
    if (!target.isSet())
        return;
    QImage blank(target.rect.size(), QImage::Format_RGB32);
    blank.fill(palette().colour(kBackground));
    deliverToTarget(target, blank);
}

void deliverToTarget(const DrawTarget &target, const QImage &image)
{
    // An active direct painter wins over the window; an inactive one falls through to it. The
    // image is not scaled to the rectangle.
    if (target.directPainter && target.directPainter->isActive())
        target.directPainter->drawImage(target.rect.topLeft(), image);
    else if (target.window)
        presentOnWindow(target.window, target.rect, image);
}

} // namespace karvel

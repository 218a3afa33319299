/*
 * Fetches a drawing from the engine through a temporary file and shows such pictures in a small
 * clickable widget. The widget paints from its own QImage and turns mouse events into signals,
 * leaving selection and menus to its owner.
 */
#include "app/shell/acquisition/Thumbnail.h"

#include "engine/include/karvel.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>

namespace shell::acquisition {

std::optional<QImage> engineFilePicture(QWidget *window, QSize size, const std::function<bool()> &draw)
{
    // The height is passed before the width, and both are cut to 16 bits.
    KVInitDraw(window, 0, 0, uint16_t(size.height()), uint16_t(size.width()));
    if (!draw())
        return std::nullopt;
    char path[1024] = {};
    if (KVGetPictureFile(path, sizeof path) <= 0)
        return std::nullopt;
    const QString file = QString::fromUtf8(path);
    QImage picture(file);
    // Removed before the null check, so an unreadable picture leaves no file behind either.
    QFile::remove(file);
    if (picture.isNull())
        return std::nullopt;
    return picture;
}

Thumbnail::Thumbnail(const QString &number, QWidget *parent)
    : QWidget(parent)
    , m_number(number)
{
    setCursor(Qt::CrossCursor);
    setMinimumSize(60, 60);
}

void Thumbnail::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void Thumbnail::setSelected(bool on)
{
    m_selected = on;
    update();
}

void Thumbnail::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int caption = fontMetrics().height() + 4;
    // The caption takes the bottom strip. In a 110 x 130 widget with a caption of 20, the frame is
    // 110 x 110 and the grey panel 100 x 100; a 300 x 100 picture is then drawn 100 x 33, centred
    // in it.
    const QRect frame = rect().adjusted(0, 0, 0, -caption);
    const QRect panel = frame.adjusted(5, 5, -5, -5);
    p.fillRect(panel, Qt::gray);
    if (!m_picture.isNull()) {
        const QSize fitted = m_picture.size().scaled(panel.size(), Qt::KeepAspectRatio);
        QRect target(QPoint(), fitted);
        target.moveCenter(panel.center());
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, m_picture);
    }
    if (m_selected) {
        p.setPen(QPen(Qt::yellow, 2));
        p.drawRect(frame.adjusted(1, 1, -1, -1));
    }
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRect(0, frame.bottom(), width(), caption), Qt::AlignCenter, m_number);
}

void Thumbnail::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

void Thumbnail::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

void Thumbnail::contextMenuEvent(QContextMenuEvent *event) { emit menuRequested(event->globalPos()); }

} // namespace shell::acquisition

#pragma once

#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>

namespace shell::acquisition {

// The picture the engine wrote into its private folder by the drawing `draw` issues on `window`
// in a `size` rectangle, read back and the file removed; nothing when the engine drew nothing.
std::optional<QImage> engineFilePicture(QWidget *window, QSize size, const std::function<bool()> &draw);

// A recorded step or pass as a picture kept in memory: painted without the engine, so it shows
// while the engine records the next one and follows its step or pass when the rows shift.
// Framed in yellow when selected; its number below it.
class Thumbnail : public QWidget
{
    Q_OBJECT
public:
    Thumbnail(const QString &number, QWidget *parent = nullptr);

    void setPicture(const QImage &picture);
    const QImage &picture() const { return m_picture; }
    bool holds() const { return !m_picture.isNull(); }
    void setSelected(bool on);
    bool selected() const { return m_selected; }

signals:
    void clicked();
    void doubleClicked();
    void menuRequested(const QPoint &globalPosition);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QString m_number;
    QImage m_picture;
    bool m_selected = false;
};

} // namespace shell::acquisition

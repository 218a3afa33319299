#pragma once

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QWidget>

class QPainter;

namespace karvel {

// Where the engine draws: a rectangle of a program window, or, in direct mode, a painter the
// program keeps active on an image, a printer or a PDF writer.
struct DrawTarget
{
    QPointer<QWidget> window;
    QPainter *directPainter = nullptr;
    QRect rect; // left, top, W x H

    bool isSet() const { return !rect.isEmpty() && (window || directPainter); }
};

DrawTarget &drawTarget();

// Qt paints a widget only from its paint event: the engine keeps the last image drawn for each
// window rectangle and paints it there from an event filter on the window.
void presentOnWindow(QWidget *window, const QRect &rect, const QImage &image);
// The image last presented on a window (tests and the program's screenshots).
QImage presentedImage(const QWidget *window);

// Clears the target to the background colour of the palette.
void clearDrawTarget(const DrawTarget &target);

// Hands a finished drawing to the target: onto the direct painter, or onto the window.
void deliverToTarget(const DrawTarget &target, const QImage &image);


} // namespace karvel

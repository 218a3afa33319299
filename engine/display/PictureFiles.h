#pragma once

#include <QImage>
#include <QString>

namespace karvel {

// Pictures the engine writes for the program to read back ("_system.bmp", "_bGraph.bmp") go to
// a new file in a folder private to this process (mode 0700, removed when the process ends):
// two programs, or two drawings in a row, never read each other's picture. The path of the last
// one written is kept for KVGetPictureFile.
// Writes `image` as BMP under a unique name made from `stem`; the path, or empty on failure.
QString savePrivatePicture(const QImage &image, const QString &stem);
QString lastPicturePath();

} // namespace karvel

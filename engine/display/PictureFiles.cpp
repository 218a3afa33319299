/*
 * Writes images as uniquely named BMP files in a temporary folder and remembers the last path
 * written.
 */
#include "engine/display/PictureFiles.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>

namespace karvel {

namespace {

QString &lastPath()
{
    static QString path;
    return path;
}

} // namespace

QString savePrivatePicture(const QImage &image, const QString &stem)
{
    static QTemporaryDir folder; // created 0700
    if (!folder.isValid() || image.isNull())
        return {};
    QTemporaryFile file(folder.filePath(QFileInfo(stem).completeBaseName() + QStringLiteral("-XXXXXX.bmp")));
    // Without this the file would vanish when the local object is destroyed, before anyone could
    // read it.
    file.setAutoRemove(false);
    if (!file.open() || !image.save(&file, "BMP")) {
        file.remove();
        return {};
    }
    // Reached only on success, so a failure keeps the earlier path.
    lastPath() = file.fileName();
    return lastPath();
}

QString lastPicturePath() { return lastPath(); }

} // namespace karvel

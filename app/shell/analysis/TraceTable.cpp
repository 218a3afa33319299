/*
 * Does the calculations of the trace analysis without any widget: nearestImage finds the image
 * under a position, pickImage keeps the sorted selection, and traceRows formats that selection as
 * table text. Image numbers start at 1 while the list of centres starts at 0, so each function
 * converts between the two.
 */
#include "app/shell/analysis/TraceTable.h"

#include <QLineF>

#include <algorithm>

namespace shell {

std::optional<int> nearestImage(const QList<QPointF> &centres, QPointF at, int lastImage, double within)
{
    std::optional<int> found;
    double nearest = within;
    for (int i = 0; i < std::min<qsizetype>(lastImage, centres.size()); ++i) {
        const double d = QLineF(centres[i], at).length();
        // The strict comparison leaves out a centre exactly `within` away and, between equal
        // distances, keeps the earlier image.
        if (d < nearest) {
            nearest = d;
            found = i + 1;
        }
    }
    return found;
}

bool pickImage(QList<int> &picked, int image)
{
    if (picked.size() >= kTracePoints || picked.contains(image))
        return false;
    // Inserting at the sorted place keeps the phases in traceRows from going negative: 5 added to
    // 3 and 9 gives 3, 5, 9.
    picked.insert(std::upper_bound(picked.begin(), picked.end(), image), image);
    return true;
}

QList<QStringList> traceRows(const QList<int> &picked, const QList<QPointF> &centres, int frequency, int lastImage)
{
    // An image without a centre counts as lying at the origin.
    const auto centre = [&centres](int image) { return image >= 1 && image <= centres.size() ? centres[image - 1] : QPointF(); };
    // Milliseconds, share of the images and image count of a span of images.
    const auto span = [&](int images) {
        // Widened before the multiplication so that a long span cannot overflow; 30 images at 100
        // per second give 300 ms.
        return QStringList{frequency > 0 ? QString::number(qint64(images) * 1000 / frequency) : QString(),
                           lastImage > 0 ? QString::asprintf("%.0f", images * 100.0 / lastImage) : QString(),
                           QString::number(images)};
    };
    const auto mm = [](double v) { return QString::asprintf("%.02f", v); };
    const QPointF origin = centre(1);
    QList<QStringList> rows;
    for (int r = 0; r < picked.size(); ++r) {
        const QPointF at = centre(picked[r]);
        QStringList row = span(picked[r]);
        // The first point has no predecessor; four dashes stand for its three phase cells and its
        // distance, keeping the row at 11 cells.
        if (r == 0)
            row << QStringLiteral("-") << QStringLiteral("-") << QStringLiteral("-") << QStringLiteral("-");
        else
            row << span(picked[r] - picked[r - 1]) << mm(QLineF(centre(picked[r - 1]), at).length());
        row << mm(at.x()) << mm(at.y()) << mm(at.x() - origin.x()) << mm(at.y() - origin.y());
        rows << row;
    }
    return rows;
}

} // namespace shell

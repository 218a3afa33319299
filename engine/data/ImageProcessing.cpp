/*
 * Reworks the cell bytes of an acquisition in place, image by image, in a stream where the maximum
 * images follow the recorded ones. Moves, turns and clearing act on the range they are given,
 * which imageRange limits to recorded images, so the maximum images are outdated until
 * rebuildMaximumImages runs. Centring measures a reference image and then repeats single-cell
 * moves, each of which moves the whole range or nothing. Trimming, extracting a window and
 * orienting a step combine these pieces and depend on their order. None of them recomputes the
 * results.
 */
#include "engine/data/ImageProcessing.h"

#include "engine/include/karvel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace karvel {

namespace {

struct Grid
{
    int columns;
    int rows;
};

// Rows are derived from the cell count. Without columns both sizes are 0, so loops over the grid
// do nothing and no division by zero takes place.
Grid gridOf(const Acquisition &acq)
{
    const int columns = acq.plate.columns;
    const int rows = columns > 0 ? acq.cellsPerImage / columns : 0;
    return {columns, rows};
}

// Occupied means strictly above the threshold: with a threshold of 5, a cell of 5 counts as empty.
bool occupied(std::span<const uint8_t> image, int index, uint8_t threshold)
{
    return image[size_t(index)] > threshold;
}

// Looks only at the outermost line on the side of the move, since those are the cells a one-cell
// shift drops.
bool edgeOccupied(std::span<const uint8_t> image, Grid g, Direction d, uint8_t threshold)
{
    switch (d) {
    case Direction::Left:
    case Direction::Right: {
        const int column = d == Direction::Left ? 0 : g.columns - 1;
        for (int r = 0; r < g.rows; ++r) {
            if (occupied(image, r * g.columns + column, threshold))
                return true;
        }
        return false;
    }
    case Direction::Up:
    case Direction::Down: {
        const int row = d == Direction::Up ? 0 : g.rows - 1;
        for (int c = 0; c < g.columns; ++c) {
            if (occupied(image, row * g.columns + c, threshold))
                return true;
        }
        return false;
    }
    }
    return false;
}

void shift(std::span<uint8_t> image, Grid g, Direction d)
{
    const size_t width = size_t(g.columns);
    switch (d) {
    case Direction::Left:
        for (int r = 0; r < g.rows; ++r) {
            // Each row is shifted by itself; shifting the whole image by one cell would carry the
            // first cell of a row into the end of the row above.
            auto row = image.subspan(size_t(r) * width, width);
            std::shift_left(row.begin(), row.end(), 1);
            // The shift leaves the vacated cell with a leftover value, so 1 2 3 would become 2 3
            // 3; clearing it gives 2 3 0.
            row.back() = 0;
        }
        break;
    case Direction::Right:
        for (int r = 0; r < g.rows; ++r) {
            auto row = image.subspan(size_t(r) * width, width);
            std::shift_right(row.begin(), row.end(), 1);
            row.front() = 0;
        }
        break;
    case Direction::Up:
        // Rows lie one after another, so moving the block by one width moves every row up at once.
        // The last row then still holds leftovers and is cleared.
        std::shift_left(image.begin(), image.begin() + ptrdiff_t(width * size_t(g.rows)), ptrdiff_t(width));
        std::fill_n(image.begin() + ptrdiff_t(width * size_t(g.rows - 1)), width, uint8_t(0));
        break;
    case Direction::Down:
        std::shift_right(image.begin(), image.begin() + ptrdiff_t(width * size_t(g.rows)), ptrdiff_t(width));
        std::fill_n(image.begin(), width, uint8_t(0));
        break;
    }
}

// Rewrites every image of the range through a cell mapping new (r, c) <- old source(r, c).
template <typename Source>
void remap(Acquisition &acq, ImageRange range, Grid g, Source source)
{
    // Source and destination are the same image, so its old content is kept aside; otherwise a
    // cell already rewritten would be read as a source. One buffer serves the whole range.
    std::vector<uint8_t> copy(acq.cellsPerImage);
    for (int i = range.first; i < range.first + range.count; ++i) {
        auto image = acq.image(i);
        if (image.empty())
            continue;
        std::copy(image.begin(), image.end(), copy.begin());
        for (int r = 0; r < g.rows; ++r) {
            for (int c = 0; c < g.columns; ++c) {
                const auto [sr, sc] = source(r, c);
                image[size_t(r * g.columns + c)] = copy[size_t(sr * g.columns + sc)];
            }
        }
    }
}

// First and last occupied row (or column) of an image; false when it is empty.
bool occupiedExtent(std::span<const uint8_t> image, Grid g, bool rows, uint8_t threshold, int &first, int &last)
{
    // -1 stands for no occupied line yet, and is what both ends keep for an empty image.
    first = -1;
    last = -1;
    const int lines = rows ? g.rows : g.columns;
    const int along = rows ? g.columns : g.rows;
    for (int line = 0; line < lines; ++line) {
        for (int k = 0; k < along; ++k) {
            const int index = rows ? line * g.columns + k : k * g.columns + line;
            if (occupied(image, index, threshold)) {
                if (first < 0)
                    first = line;
                last = line;
                // One occupied cell settles the line, so the rest of it need not be read.
                break;
            }
        }
    }
    return first >= 0;
}

void centre(Acquisition &acq, int selector, uint8_t threshold, bool vertical)
{
    const Grid g = gridOf(acq);
    const int reference = referenceImage(acq, selector);
    // The extent is measured on one image, but the shift it gives is applied to the whole range,
    // so the images keep their positions relative to each other.
    const auto image = std::as_const(acq).image(reference);
    int first = 0;
    int last = 0;
    if (image.empty() || !occupiedExtent(image, g, vertical, threshold, first, last))
        return;
    const int size = vertical ? g.rows : g.columns;
    // Splits the empty lines evenly. With 64 lines and load on 10 to 29 the target is (64 + 10 -
    // 29 - 1) / 2 = 22, a shift of 12 that leaves 22 empty lines on both sides. When the number is
    // odd, the extra line ends up after the load.
    const int target = (size + first - last - 1) / 2;
    const int shiftBy = target - first;
    if (shiftBy == 0)
        return;
    (vertical ? acq.centreShiftY : acq.centreShiftX) = shiftBy;
    const Direction d = vertical ? (shiftBy < 0 ? Direction::Up : Direction::Down)
                                 : (shiftBy < 0 ? Direction::Left : Direction::Right);
    const ImageRange range = imageRange(acq, selector);
    // A refused step changes nothing, so the steps after it are refused as well and the range
    // stays where the last accepted step put it.
    for (int step = 0; step < std::abs(shiftBy); ++step)
        moveImages(acq, range, d, threshold);
}

// The search starts at the second cell, so the image must not be empty; lastValidImage checks that
// before calling.
bool hasLoadOutsideCellZero(std::span<const uint8_t> image, uint8_t threshold)
{
    return std::any_of(image.begin() + 1, image.end(), [&](uint8_t v) { return v > threshold; });
}

} // namespace

ImageRange imageRange(const Acquisition &acq, int selector)
{
    // Integer halving: 7 images give 0 to 2 for the first half and 3 to 5 for the second, and
    // image 6 belongs to neither.
    const int half = acq.imageCount / 2;
    switch (selector) {
    case 1: return {0, half};
    case 2: return {half, half};
    default: return {0, acq.imageCount};
    }
}

bool moveImages(Acquisition &acq, ImageRange range, Direction direction, uint8_t threshold)
{
    const Grid g = gridOf(acq);
    if (g.columns <= 0 || g.rows <= 0)
        return false;
    // The whole range is checked before any image moves. Checking and moving in one pass could
    // stop halfway and leave the images out of step with each other.
    for (int i = range.first; i < range.first + range.count; ++i) {
        const auto image = std::as_const(acq).image(i);
        if (!image.empty() && edgeOccupied(image, g, direction, threshold))
            return false;
    }
    for (int i = range.first; i < range.first + range.count; ++i) {
        auto image = acq.image(i);
        if (!image.empty())
            shift(image, g, direction);
    }
    return true;
}

bool turnQuarter(Acquisition &acq, ImageRange range, bool clockwise)
{
    const Grid g = gridOf(acq);
    // A quarter turn swaps rows and columns, so on a grid that is not square the mapping would
    // read cells outside the image.
    if (g.columns != g.rows || g.columns <= 0)
        return false;
    const int n = g.columns;
    // On a 4 x 4 grid the new cell (0, 3) is read from the old (0, 0): the top left corner goes to
    // the top right. The other mapping sends that corner to the bottom left.
    if (clockwise)
        remap(acq, range, g, [n](int r, int c) { return std::pair{n - 1 - c, r}; });
    else
        remap(acq, range, g, [n](int r, int c) { return std::pair{c, n - 1 - r}; });
    return true;
}

void turnHalf(Acquisition &acq, ImageRange range)
{
    const Grid g = gridOf(acq);
    remap(acq, range, g, [g](int r, int c) { return std::pair{g.rows - 1 - r, g.columns - 1 - c}; });
}

void mirrorLeftRight(Acquisition &acq, ImageRange range)
{
    const Grid g = gridOf(acq);
    remap(acq, range, g, [g](int r, int c) { return std::pair{r, g.columns - 1 - c}; });
}

int referenceImage(const Acquisition &acq, int selector)
{
    // The answers are 0-based stream positions: with 20 dynamic images the two feet use 20 and 21,
    // right behind the recorded ones. A dynamic acquisition taken as a whole has no single
    // reference because each foot has its own maximum.
    switch (acq.kind) {
    case KV_KIND_DYNAMIC:
        if (selector == 1)
            return acq.imageCount;
        if (selector == 2)
            return acq.imageCount + 1;
        return -1;
    case KV_KIND_POSTURO_PLATE:
    case KV_KIND_COUPLED:
        return acq.imageCount;
    case KV_KIND_STATIC:
    case KV_KIND_SINGLE_IMAGE:
        return 0;
    default:
        return -1;
    }
}

void centreVertically(Acquisition &acq, int selector, uint8_t threshold) { centre(acq, selector, threshold, true); }

void centreHorizontally(Acquisition &acq, int selector, uint8_t threshold) { centre(acq, selector, threshold, false); }

void centreBoth(Acquisition &acq, int selector, uint8_t threshold)
{
    // The first centring does not move the maximum image. The second can still measure on it,
    // because moving rows does not change which columns are occupied.
    centreVertically(acq, selector, threshold);
    centreHorizontally(acq, selector, threshold);
}

void rebuildMaximumImages(Acquisition &acq)
{
    auto summarise = [&](ImageRange range, int target) {
        auto maximum = acq.image(target);
        if (maximum.empty())
            return;
        // The maximum starts from zero; peaks left from images since changed or moved would
        // otherwise survive.
        std::fill(maximum.begin(), maximum.end(), uint8_t(0));
        for (int i = range.first; i < range.first + range.count; ++i) {
            const auto image = std::as_const(acq).image(i);
            if (image.empty())
                continue;
            std::transform(image.begin(), image.end(), maximum.begin(), maximum.begin(),
                           [](uint8_t a, uint8_t b) { return std::max(a, b); });
        }
    };
    if (acq.kind == KV_KIND_DYNAMIC) {
        // Each foot is summarised separately, the first half into the image just behind the
        // recorded ones and the second half into the one after that.
        summarise(imageRange(acq, 1), acq.imageCount);
        summarise(imageRange(acq, 2), acq.imageCount + 1);
    } else if (maximumImageCount(acq.kind) == 1) {
        summarise(imageRange(acq, 0), acq.imageCount);
    }
}

void clearOtherHalf(Acquisition &acq, ImageRange range, int keptFoot)
{
    const Grid g = gridOf(acq);
    // With an odd number of columns the middle one belongs to the right half: of 5 columns, 0 and
    // 1 are left and 2 to 4 are right. halfPlateLoadShare divides the plate in the same way.
    const int half = g.columns / 2;
    const int from = keptFoot == 1 ? half : 0;
    const int to = keptFoot == 1 ? g.columns : half;
    for (int i = range.first; i < range.first + range.count; ++i) {
        auto image = acq.image(i);
        if (image.empty())
            continue;
        for (int r = 0; r < g.rows; ++r)
            std::fill(image.begin() + r * g.columns + from, image.begin() + r * g.columns + to, uint8_t(0));
    }
}

double halfPlateLoadShare(const Acquisition &acq, int imageIndex, int foot, uint8_t threshold)
{
    const Grid g = gridOf(acq);
    const auto image = acq.image(imageIndex);
    if (image.empty())
        return 0.0;
    int64_t total = 0;
    int64_t half = 0;
    for (int r = 0; r < g.rows; ++r) {
        for (int c = 0; c < g.columns; ++c) {
            const uint8_t v = image[size_t(r * g.columns + c)];
            if (v <= threshold)
                continue;
            total += v;
            // The two comparisons agree for a left cell with foot 1 and for a right cell with any
            // other foot. A load of 30 on the left and 90 on the right gives foot 1 a share of 25.
            if ((foot == 1) == (c < g.columns / 2))
                half += v;
        }
    }
    return total < 1 ? 0.0 : double(half) * 100.0 / double(total);
}

int lastValidImage(const Acquisition &acq, int foot, uint8_t threshold)
{
    const ImageRange range = imageRange(acq, foot);
    // k counts from 1 within the half, so for a half that starts at 10, k = 10 reads image 19. The
    // first image is not examined; it is the answer when no later one qualifies.
    for (int k = range.count; k >= 2; --k) {
        const auto image = acq.image(range.first + k - 1);
        if (!image.empty() && hasLoadOutsideCellZero(image, threshold))
            return k;
    }
    return 1;
}

void trimDynamic(Acquisition &acq, uint8_t threshold)
{
    const int half = acq.imageCount / 2;
    if (half == 0)
        return;
    // Both feet keep the same number of images, since the layout relies on two equal halves. With
    // 10 images per foot, last valid images of 6 and 8 keep 8 of each.
    const int kept = std::max(lastValidImage(acq, 1, threshold), lastValidImage(acq, 2, threshold));
    const qsizetype cells = acq.cellsPerImage;
    // The right foot's first images move right behind the left foot's first ones.
    std::memmove(acq.images.data() + kept * cells, acq.images.constData() + half * cells, size_t(kept * cells));
    // The count changes only after the second foot has moved, as the move depends on the old half:
    // with 8 kept of 10, images 10 to 17 go to 8 to 15, an overlap that memmove allows.
    acq.imageCount = uint16_t(2 * kept);
    acq.resizeImages(acq.imageCount);
    // The maximum images now belong at positions that held recorded images before, so they have to
    // be computed anew.
    rebuildMaximumImages(acq);
}

std::optional<Acquisition> intermediateSequence(const Acquisition &acq, int leftFrom, int leftTo,
                                                int rightFrom, int rightTo)
{
    const bool dynamic = acq.kind == KV_KIND_DYNAMIC;
    const int half = acq.imageCount / 2;
    if ((dynamic && leftTo > half) || rightTo > half)
        return std::nullopt;
    // One span covers both feet, which keeps them aligned in time. Left 2 to 5 and right 4 to 8
    // give first 2, last 8 and a span of 7, hence 14 images for a dynamic acquisition.
    const int first = std::min(leftFrom, rightFrom);
    const int last = std::max(leftTo, rightTo);
    if (first < 0 || last < first || leftTo >= (dynamic ? half : acq.imageCount))
        return std::nullopt;
    const int span = last - first + 1;

    Acquisition out;
    out.kind = acq.kind;
    out.cellsPerImage = acq.cellsPerImage;
    out.frequency = acq.frequency;
    out.msPerImage = acq.msPerImage;
    out.weight = acq.weight;
    out.plate = acq.plate;
    out.posturoKey = 0;
    out.imageCount = uint16_t(dynamic ? 2 * span : span);
    out.resizeImages(out.imageCount);
    out.hasData = true;
    auto copyImage = [&](int from, int to) {
        const auto source = acq.image(from);
        auto target = out.image(to);
        if (!source.empty() && !target.empty())
            std::copy(source.begin(), source.end(), target.begin());
    };
    for (int j = first; j <= last; ++j) {
        if (j >= leftFrom && j <= leftTo)
            copyImage(j, j - first);
    }
    if (dynamic) {
        for (int j = first; j <= last; ++j) {
            // The right foot starts at half in the source and at span in the copy: with 20 images
            // and the window above, image 4 of the foot goes from 14 to 9. The test on half stops
            // a window ending at half from reading past the foot's last image.
            if (j >= rightFrom && j <= rightTo && j < half)
                copyImage(half + j, span + j - first);
        }
    }
    // Scaling touches only the recorded images, so the maximum images are built after it and take
    // the scaled values.
    normaliseTo255(out);
    rebuildMaximumImages(out);
    return out;
}

void rotateImage(std::span<uint8_t> image, int columns, int rows, int degrees, uint8_t threshold)
{
    // A zero angle returns before anything is written, so the threshold and the cleared last row
    // and column do not apply to it either.
    if (columns <= 0 || rows <= 0 || image.size() < size_t(columns * rows) || degrees == 0)
        return;
    constexpr int kCell = 8;
    const int side = std::max(columns, rows) * kCell;
    const double centre = side / 2.0;
    const double radians = degrees * M_PI / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    // The image is overwritten while it is sampled, so the samples are taken from a copy.
    const std::vector<uint8_t> source(image.begin(), image.end());
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            uint8_t value = 0;
            if (row < rows - 1 && column < columns - 1) {
                // The picture pixel that lands on this sensor's sample point.
                const double x = column * kCell + kCell / 2 + 0.5 - centre;
                const double y = row * kCell + kCell / 2 + 0.5 - centre;
                // The turn is applied backwards, from each target cell to the pixel it comes from,
                // so every cell gets one value and no holes appear. On a 4 x 4 grid at 90 degrees,
                // cell (0, 2) samples pixel x = 4, y = 11, which is source row 1, column 0.
                const int sx = int(std::floor(c * x + s * y + centre));
                const int sy = int(std::floor(-s * x + c * y + centre));
                if (sx >= 0 && sy >= 0 && sx < columns * kCell && sy < rows * kCell) {
                    // Read from the values, not the greys: a full-scale sensor is not paper white.
                    const uint8_t v = source[size_t((sy / kCell) * columns + sx / kCell)];
                    value = v >= threshold ? v : 0;
                }
            }
            image[size_t(row * columns + column)] = value;
        }
    }
}

int orientStep(Acquisition &acq, uint8_t threshold)
{
    const auto &records = acq.results.records;
    // Without a record for every recorded image and both maximum images nothing is turned, and the
    // answer is foot 1.
    if (records.size() < size_t(acq.imageCount) + 2 || acq.imageCount == 0)
        return 1;
    const ResultPoint p = records[0].centre;
    // A sixth of all images is a third of the first half: 60 images start the search at 10. It
    // goes back to the nearest valid centre and may end at 0, where both points coincide and the
    // last branch gives foot 2.
    int later = acq.imageCount / 6;
    while (later > 0 && !records[size_t(later)].centre.valid)
        --later;
    const ResultPoint q = records[size_t(later)].centre;
    int foot = 0;
    // The horizontal travel picks the turn and the vertical travel the foot. From (40, 30) to (20,
    // 25) x falls, so the step is turned clockwise to point up, and y falls too, which gives foot
    // 2.
    if (p.x > q.x) {
        foot = p.y > q.y ? 2 : 1;
        turnQuarter(acq, imageRange(acq, 1), true);
    } else {
        foot = p.y > q.y ? 1 : 2;
        turnQuarter(acq, imageRange(acq, 1), false);
    }
    // Centring measures the maximum image, which still shows the step before the turn until it is
    // rebuilt here.
    rebuildMaximumImages(acq);
    centreVertically(acq, 1, threshold);
    centreHorizontally(acq, 1, threshold);
    return foot;
}

void normaliseTo255(Acquisition &acq)
{
    const qsizetype recorded = qsizetype(acq.imageCount) * acq.cellsPerImage;
    auto *begin = reinterpret_cast<uint8_t *>(acq.images.data());
    // Still images take their scale from the first image, sequences from all of them.
    const bool still = oneImageKind(acq.kind);
    const qsizetype searched = still ? std::min<qsizetype>(acq.cellsPerImage, recorded) : recorded;
    const uint8_t largest = searched > 0 ? *std::max_element(begin, begin + searched) : 0;
    // Images without load stay as they are, which also avoids dividing by zero.
    if (largest == 0)
        return;
    const float factor = 255.f / float(largest);
    // A largest value of 51 gives a factor of 5, so 20 becomes 100. For still kinds a later image
    // may exceed the first: 60 would become 300, and the limit holds it at 255 so that it does not
    // overflow the byte.
    for (qsizetype i = 0; i < recorded; ++i)
        begin[i] = uint8_t(std::min(255.f, std::nearbyint(float(begin[i]) * factor)));
}

} // namespace karvel

/*
 * Analyses a walk recorded on a long plate. analyseWalkway finds the footprints in the global
 * image, dates their contact in the recorded images, sums each image per footprint, calibrates
 * those sums, and then settles the feet, axes and gait values. Each stage reads what the earlier
 * ones stored in WalkResults, so their order matters. walkList and walkCellPressure later read the
 * finished results, while footWindow cuts one footprint out of an image for separate use.
 */
#include "engine/compute/WalkwayAnalysis.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace karvel {

namespace {

// Rounds to the nearest integer; in the default rounding mode halves go to the even neighbour, so
// 2.5 gives 2 and 3.5 gives 4.
int nearest(double x) { return int(std::nearbyint(x)); }

bool contact(const ImageGrid &g, int row, int column, int threshold) { return g.at(row, column) > threshold; }

bool rowHasContact(const ImageGrid &g, int row, int firstColumn, int endColumn, int threshold)
{
    for (int c = firstColumn; c < endColumn; ++c)
        if (contact(g, row, c, threshold))
            return true;
    return false;
}

bool columnHasContact(const ImageGrid &g, int column, int firstRow, int endRow, int threshold)
{
    for (int r = firstRow; r < endRow; ++r)
        if (contact(g, r, column, threshold))
            return true;
    return false;
}

// Rows of a band of the track, end excluded.
struct Band
{
    int first = 0;
    int end = 0;
    uint8_t foot = WalkFootLeft;
};

// The first column at or after `from` with contact in the band, -1 when none.
int firstContactColumn(const ImageGrid &g, const Band &band, int from, int threshold)
{
    for (int c = std::max(from, 0); c < g.columns; ++c)
        if (columnHasContact(g, c, band.first, band.end, threshold))
            return c;
    return -1;
}

// Needs the footprint's start and end already set, because only those columns are tested. The
// first row with contact fills a still negative top, and each later one moves bottom, which is
// therefore included in the print. Empty rows in between do not end it.
void setRows(const ImageGrid &g, Footprint &f, int firstRow, int endRow, int threshold)
{
    for (int r = firstRow; r < endRow; ++r) {
        if (!rowHasContact(g, r, f.start, f.end, threshold))
            continue;
        if (f.top < 0)
            f.top = r;
        f.bottom = r;
    }
}

// Method 1: an empty row near the middle splits the track into the left and right bands, and
// the footprints alternate between them from the band whose contact starts first.
std::optional<FootprintSearch> byRowSplit(const ImageGrid &g, int threshold, WalkNotes &log)
{
    // Returning this empty result differs from returning nullopt: only nullopt makes
    // findFootprints turn to the column runs.
    FootprintSearch found;
    int firstRow = -1;
    int lastRow = -1;
    for (int r = 0; r < g.rows; ++r) {
        if (rowHasContact(g, r, 0, g.columns, threshold)) {
            if (firstRow < 0)
                firstRow = r;
            lastRow = r;
        }
    }
    if (firstRow < 0)
        return found; // an empty track has no footprint
    // The middle of the rows with contact, not of the track: contact on rows 10 to 37 gives row
    // 23. If that row is loaded, rows 19 to 26 are tried from the top and the first empty one is
    // taken.
    int split = (firstRow + lastRow) / 2;
    if (rowHasContact(g, split, 0, g.columns, threshold)) {
        const int middle = split;
        split = -1;
        for (int r = std::max(middle - 4, 0); r <= std::min(middle + 3, g.rows - 1) && split < 0; ++r)
            if (!rowHasContact(g, r, 0, g.columns, threshold))
                split = r;
        if (split < 0) {
            log.push_back({"lig median pas vide ", QString::number(middle)});
            return std::nullopt;
        }
    }
    // The split row belongs to neither band; it is empty, so no contact is lost.
    const std::array<Band, 2> bands{Band{0, split, WalkFootLeft}, Band{split + 1, g.rows, WalkFootRight}};
    const int upper = firstContactColumn(g, bands[0], 0, threshold);
    const int lower = firstContactColumn(g, bands[1], 0, threshold);
    // The band with the earlier contact leads, the upper one on a tie. A band without contact has
    // -1 and must not win by being smaller.
    int band = (upper >= 0 && (lower < 0 || upper <= lower)) ? 0 : 1;
    if (upper < 0 && lower < 0)
        return found;
    found.firstFoot = bands[band].foot;
    // One start past the last footprint kept bounds its end, so that it does not run into a
    // later footprint of the same foot.
    std::array<int, kMaxFootprints + 1> starts{};
    std::array<int, kMaxFootprints + 1> bandOf{};
    int startCount = 0;
    int from = 0;
    // Each start is sought in the other band, from the column after the previous start. With left
    // contact on columns 10 to 35 and 70 to 95 and right contact from 40, the starts are 10, 40
    // and 70. The search stops as soon as the band whose turn it is has nothing left.
    while (startCount < kMaxFootprints + 1) {
        const int start = firstContactColumn(g, bands[band], from, threshold);
        if (start < 0)
            break;
        starts[startCount] = start;
        bandOf[startCount] = band;
        ++startCount;
        from = start + 1;
        band = 1 - band;
    }
    found.count = std::min(startCount, kMaxFootprints);
    // Every start found is a footprint, whatever its column: one step back makes room for the
    // heel column the contact times read.
    for (int k = 0; k < found.count; ++k) {
        Footprint &f = found.footprints[k];
        const Band &b = bands[bandOf[k]];
        // A start at column 20 becomes 19. Column 0 has nothing before it, and a start on the last
        // column stays so that the column after it, read for the contact times, still exists.
        f.start = starts[k] < g.columns - 1 ? std::max(starts[k] - 1, 0) : starts[k];
        f.foot = b.foot;
        // The end is sought backwards from the column before the next start: with starts at 20 and
        // 60 the scan goes down from 59 to the last loaded column of this band. It stops at the
        // print's own start, so a print has at least one column.
        const int scanFrom = k + 1 < startCount ? starts[k + 1] - 1 : g.columns - 1;
        int last = scanFrom;
        while (last > starts[k] && !columnHasContact(g, last, b.first, b.end, threshold))
            --last;
        f.end = last + 1;
        setRows(g, f, b.first, b.end, threshold);
    }
    return found;
}

// Method 2: runs of columns with contact, a run merged with one starting less than 12 columns
// after its end, and kept when longer than 8 columns.
FootprintSearch byColumnRuns(const ImageGrid &g, int threshold)
{
    struct Run { int first; int end; };
    std::vector<Run> runs;
    for (int c = 0; c < g.columns; ++c) {
        if (!columnHasContact(g, c, 0, g.rows, threshold))
            continue;
        // The end is excluded, so an adjoining column is at distance 0. For a run ending at 30,
        // contact at column 41 still extends it and contact at column 42 opens a new run.
        if (!runs.empty() && c - runs.back().end < 12)
            runs.back().end = c + 1;
        else
            runs.push_back({c, c + 1});
    }
    FootprintSearch found;
    found.byColumnRuns = true;
    for (const Run &run : runs) {
        // A run of 9 columns is the shortest one kept. Once the footprint array is full, later
        // runs are dropped.
        if (run.end - run.first <= 8 || found.count == kMaxFootprints)
            continue;
        Footprint &f = found.footprints[found.count++];
        f.start = run.first;
        f.end = run.end;
        setRows(g, f, 0, g.rows, threshold);
    }
    return found;
}

// The first recorded image where the given column is loaded within the footprint's rows, or -1.
// Limiting the rows keeps out the other foot when it shares the column. The rows must have been
// set before.
int firstImageWithColumn(const WalkwayInput &in, const Footprint &f, int column)
{
    for (int i = 0; i < in.recordedImages; ++i)
        if (columnHasContact(in.image(i), column, f.top, f.bottom + 1, in.threshold))
            return i;
    return -1;
}

// Searches backwards and returns the image after the last one with contact, so that end minus
// first is a number of images; -1 when the column is never loaded.
int endImageWithColumn(const WalkwayInput &in, const Footprint &f, int column)
{
    for (int i = in.recordedImages - 1; i >= 0; --i)
        if (columnHasContact(in.image(i), column, f.top, f.bottom + 1, in.threshold))
            return i + 1;
    return -1;
}

// Sums of one image or zone before calibration.
struct Sums
{
    int32_t count = 0;
    int64_t total = 0;
    uint8_t maxValue = 0;
    int maxColumn = 0;
    int maxRow = 0;
    double sumX = 0.0;
    double sumY = 0.0;

    void add(int row, int column, uint8_t v)
    {
        ++count;
        total += v;
        sumX += double(v) * column;
        sumY += double(v) * row;
        // The strict comparison keeps the first of several equal maxima in the order the cells are
        // added.
        if (v > maxValue) {
            maxValue = v;
            maxColumn = column;
            maxRow = row;
        }
    }
    ResultPoint centre() const
    {
        if (total < 2)
            return {};
        // The half moves the result from cell indexes to cell middles: 10 at column 4 and 30 at
        // column 6 average to 5.5, returned as 6.0. Loads below 2 have already returned no point,
        // which also avoids dividing by zero.
        return {true, float(sumX / total + 0.5), float(sumY / total + 0.5)};
    }
};

// Per-image sums: the whole image and its footprint zones; pressures in g/cm² before the load
// reference divides them.
WalkImage imageSums(const WalkwayInput &in, const WalkResults &r, int index)
{
    const ImageGrid g = in.image(index);
    Sums all;
    std::array<Sums, kMaxFootprints> zones{};
    for (int row = 0; row < g.rows; ++row) {
        const uint8_t *line = g.cells + row * g.columns;
        for (int column = 0; column < g.columns; ++column) {
            if (line[column] == 0)
                continue;
            all.add(row, column, line[column]);
            // zoneOf reads the footprint count and ends, so these must be final before any image
            // is summed. Without footprints everything falls in zone 0.
            zones[r.zoneOf(column)].add(row, column, line[column]);
        }
    }
    // Square millimetres to square centimetres.
    const double cellCm2 = in.pitchX * in.pitchY * 0.01;
    WalkImage out;
    out.valid = all.total > 0;
    out.centre = all.centre();
    out.total = all.total;
    out.maxValue = all.maxValue;
    if (all.count > 0)
        out.maximum = {true, float(all.maxColumn), float(all.maxRow)};
    out.surface = nearest(all.count * cellCm2);
    if (all.count > 0 && cellCm2 > 0.0) {
        out.meanPressure = in.weight * double(all.total) * 1000.0 / (all.count * cellCm2);
        // Count and total cancel out, leaving weight x 1000 x largest value / cell surface: the
        // pressure of the most loaded cell alone.
        out.maxPressure = out.meanPressure * all.maxValue * all.count / double(all.total);
    }
    for (int k = 0; k < kMaxFootprints; ++k) {
        WalkZone &z = out.zones[k];
        z.count = zones[k].count;
        z.total = zones[k].total;
        z.maxValue = zones[k].maxValue;
        z.centre = zones[k].centre();
        z.surface = nearest(zones[k].count * cellCm2);
        // a few sensors can round to no surface at all
        if (z.surface > 0)
            z.meanPressure = in.weight * double(z.total) * 1000.0 / z.surface;
    }
    return out;
}

// Scales the sums in place, so it must run exactly once, after all images are summed.
void calibrate(WalkResults &r, const WalkwayInput &in)
{
    // Only recorded images set the reference. The global image gathers the maxima of the whole
    // pass and would make it far too large.
    int64_t largest = 0;
    for (int i = 0; i < in.recordedImages; ++i)
        largest = std::max(largest, r.images[i].total);
    // A largest load of 1000 gives a reference of 910. The minimum of 1 keeps the divisions here
    // and in walkCellPressure away from zero.
    r.loadReference = std::max(1, nearest(0.91 * double(largest)));
    const double reference = r.loadReference;
    const double kP = in.pressureFactor;
    double peak = 0.0;
    for (int i = 0; i < int(r.images.size()); ++i) {
        WalkImage &image = r.images[i];
        image.meanPressure = image.surface > 0 ? image.meanPressure * kP / reference : 0.0;
        image.maxPressure = image.maxPressure * kP / reference;
        for (WalkZone &z : image.zones) {
            // The force is taken from the pressure before the pressure factor, so changing that
            // factor leaves the forces as they are.
            const double gcm2 = z.meanPressure / reference;
            z.meanPressure = gcm2 * kP;
            z.maxPressure = r.unitPressure * z.maxValue / reference * kP;
            z.force = forceNewtons(gcm2, z.surface);
            if (i < in.recordedImages)
                peak = std::max(peak, z.force);
        }
    }
    // walkList divides by this value, so a pass without force gets 1.
    r.peakForce = peak > 0.0 ? peak : 1.0;
}

// Which foot landed first, from the rows of the first two footprints' centres.
uint8_t firstFootFromCentres(WalkResults &r)
{
    const Footprint &f1 = r.footprints[0];
    const Footprint &f2 = r.footprints[1];
    // Needs a second footprint that lands after the first recorded image; otherwise the order of
    // the feet stays undecided.
    if (r.count < 2 || f1.firstImage < 0 || f2.firstImage < 1)
        return WalkFootUndecided;
    const ResultPoint &c1 = r.images[f1.firstImage].zones[0].centre;
    const ResultPoint &c2 = r.images[f2.firstImage].zones[1].centre;
    if (!c1.valid) {
        r.log.push_back({"detect 1st foot err 1", {}});
        return WalkFootUndecided;
    }
    if (!c2.valid) {
        r.log.push_back({"detect 1st foot err 2", {}});
        return WalkFootUndecided;
    }
    // Rows grow downwards, so a first centre lower on the track means the right foot, in line with
    // the lower band of byRowSplit. Equal rows also count as right.
    if (c1.y >= c2.y) {
        r.log.push_back({" right ", QStringLiteral("%1 %2").arg(c1.y).arg(c2.y)});
        return WalkFootRight;
    }
    r.log.push_back({" left ", QStringLiteral("%1 %2").arg(c1.y).arg(c2.y)});
    return WalkFootLeft;
}

// Fills the value table from the footprints. Slots 0 to 23 hold their limits and contact images,
// and later slots are filled only when enough footprints exist. The helpers s, e and b take
// footprint numbers from 1, and their times are image indexes until ms converts them.
void gaitValues(WalkResults &r, const WalkwayInput &in)
{
    auto &v = r.values;
    const int n = r.count;
    const double T = in.periodMs;
    auto s = [&](int k) { return double(r.footprints[k - 1].firstImage); };
    auto e = [&](int k) { return double(r.footprints[k - 1].endImage); };
    auto b = [&](int k) { return double(r.footprints[k - 1].start); };
    auto ms = [&](double images) { return double(nearest(images * T)); };
    auto mm = [&](double columns) { return double(nearest(columns * in.pitchX)); };
    for (int k = 0; k < kMaxFootprints; ++k) {
        const Footprint &f = r.footprints[k];
        v[k] = f.start;
        v[4 + k] = f.end;
        v[8 + k] = f.top;
        v[12 + k] = f.bottom;
        v[16 + k] = f.firstImage;
        v[20 + k] = f.endImage;
    }
    if (n >= 1) {
        const double time = (e(n) - s(1)) * T;
        // Millimetres per millisecond are metres per second: 1800 mm in 1500 ms gives 1.2.
        v[24] = time != 0.0 ? (r.footprints[n - 1].end - b(1)) * in.pitchX / time : 0.0;
    }
    if (n >= 2) {
        const double stepTime = (s(2) - s(1)) * T;
        // Steps per minute: 500 ms between the first two heel contacts gives 120.
        v[25] = stepTime != 0.0 ? 60000.0 / stepTime : 0.0; // two heels in one image
        v[26] = ms(s(2) - s(1));
        v[38] = ms(e(2) - s(1));
        v[44] = mm(b(2) - b(1));
    }
    if (n >= 3) {
        v[27] = ms(s(3) - s(2));
        v[29] = ms(s(3) - s(1));
        v[32] = ms(s(3) - e(1));
        // The two overlaps around the second contact, (e1 - s2) + (e2 - s3). With s2 = 10, e1 =
        // 14, s3 = 22 and e2 = 25 that is 4 + 3 = 7 images.
        v[35] = ms(e(1) + e(2) - s(2) - s(3));
        v[39] = ms(e(3) - s(2));
        v[41] = ms(e(3) - s(1));
        v[45] = mm(b(3) - b(2));
        v[47] = mm(b(3) - b(1));
    }
    if (n >= 4) {
        v[30] = ms(s(4) - s(2));
        v[33] = ms(s(4) - e(2));
        v[36] = ms(e(2) + e(3) - s(3) - s(4));
        v[42] = ms(e(4) - s(2));
        v[48] = mm(b(4) - b(2));
    }
    // Keeps each slot tied to one foot whichever leads. Slot 26 is the step from print 1 to 2 when
    // the left foot leads; when the right one does, the left-to-right step is from print 2 to 3,
    // which was stored in slot 27.
    if (r.firstFoot == WalkFootRight)
        for (int first : {26, 29, 32, 35, 38, 41, 44, 47})
            std::swap(v[first], v[first + 1]);
    for (int k = 0; k < std::min(n, 3); ++k)
        v[50 + k] = r.footprints[k].axis.valid ? r.footprints[k].axis.angle : 0.0;
}

// The middle of the first contact run of a row within [first, end), -1 when none.
double runMiddle(const ImageGrid &g, int row, int first, int end, int threshold)
{
    int c = first;
    while (c < end && !contact(g, row, c, threshold))
        ++c;
    if (c == end)
        return -1.0;
    const int runStart = c;
    while (c < end && contact(g, row, c, threshold))
        ++c;
    // c is one past the run: columns 5 to 7 give 6, columns 5 and 6 give 5.5.
    return (runStart + c - 1) / 2.0;
}

} // namespace

// Assigns each column to one footprint by the ends alone. With two prints ending at 40 and 80,
// column 39 is in zone 0, column 40 in zone 1 even if it lies in the gap, and column 95 also in
// zone 1, as the last print takes the rest.
int WalkResults::zoneOf(int column) const
{
    int zone = 0;
    while (zone + 1 < count && column >= footprints[zone].end)
        ++zone;
    return zone;
}

// The notes are copied last so that the reason for giving up the row split is kept with the column
// runs.
FootprintSearch findFootprints(const ImageGrid &global, int threshold)
{
    WalkNotes log;
    std::optional<FootprintSearch> split = byRowSplit(global, threshold, log);
    FootprintSearch found = split ? *split : byColumnRuns(global, threshold);
    found.log = log;
    return found;
}

FootAxis footAxis(const ImageGrid &g, const Footprint &f, int threshold)
{
    FootAxis axis;
    if (f.start < 0 || f.end <= f.start || g.rows == 0)
        return axis;
    // The rear and front halves share the column start + h, so even a print one column wide has
    // both.
    const int h = (f.end - f.start) / 2;
    const int rearEnd = std::min(f.start + h + 1, g.columns);
    const int frontFirst = f.start + h;
    const int frontEnd = std::min(f.end, g.columns);
    const bool upwards = f.foot == WalkFootLeft;
    // The left print is scanned from the bottom row up and the right one from the top row down, so
    // the first contact met is on the side facing the other foot's band.
    const int step = upwards ? -1 : 1;
    int row = upwards ? g.rows - 1 : 0;
    auto inside = [&](int r) { return r >= 0 && r < g.rows; };
    while (inside(row) && !rowHasContact(g, row, f.start, rearEnd, threshold))
        row += step;
    if (!inside(row))
        return axis;
    const int r1 = row;
    // Continues from the rear row instead of starting again, so r2 is never behind r1 in the scan
    // direction.
    while (inside(row) && !rowHasContact(g, row, frontFirst, frontEnd, threshold))
        row += step;
    if (!inside(row))
        return axis;
    const int r2 = row;
    const double fMid = runMiddle(g, r1, f.start, rearEnd, threshold);
    const double oMid = runMiddle(g, r2, frontFirst, frontEnd, threshold);
    // Slope in rows per column. When both middles share a column the line is upright, and a factor
    // of 1000 stands in for an infinite slope.
    const double p = oMid != fMid ? (r2 - r1) / (oMid - fMid) : (r2 - r1) * 1000.0;
    const double offset = r1 - p * fMid;
    const double m = g.rows / 2;
    const int v = p != 0.0 ? nearest((m - offset) / p) : 1;
    const double rowAtV = p * v + offset;
    // The vertex of the angle is where the axis crosses the track's middle row, at the rounded
    // column v. One arm runs along the axis to the print's start column, the other to the middle
    // row at its end column.
    const double ax = f.start - v;
    const double ay = p * f.start + offset - rowAtV;
    const double bx = f.end - v;
    const double by = m - rowAtV;
    // Nearly parallel lines cross far away; beyond these distances the axis is left unset and
    // gaitValues reports 0.
    for (double d : {ax, bx})
        if (std::abs(d) > 192.0)
            return axis;
    for (double d : {ay, by})
        if (std::abs(d) > 64.0)
            return axis;
    const double norms = std::hypot(ax, ay) * std::hypot(bx, by);
    if (norms == 0.0)
        return axis;
    const double c = (ax * bx + ay * by) / norms;
    // The arc cosine written with an arc tangent: c = 0.5 gives 60 degrees, while c = -0.5 gives
    // -60, not 120. A cosine near zero is handled apart to avoid the division.
    double angle = std::abs(c) <= 0.00001 ? 90.0 : std::atan(std::sqrt(std::max(0.0, 1.0 - c * c)) / c) * 180.0 / std::numbers::pi;
    if (rowAtV < 0.0)
        angle = -angle;
    axis = {true, p, offset, angle};
    return axis;
}

WalkResults analyseWalkway(const WalkwayInput &in)
{
    WalkResults r;
    r.threshold = in.threshold;
    r.pressureFactor = in.pressureFactor;
    r.unitPressure = in.pitchX * in.pitchY > 0.0 ? in.weight * 1000.0 * 100.0 / (in.pitchX * in.pitchY) : 0.0;
    // Without images the result keeps no footprint, and walkList then answers -1.
    if (!in.images || in.cells() == 0 || in.recordedImages <= 0)
        return r;
    // The global image follows the recorded ones, so the stream must hold recordedImages + 1
    // images.
    const ImageGrid global = in.image(in.recordedImages);
    FootprintSearch found = findFootprints(global, in.threshold);
    r.log = found.log;
    r.count = found.count;
    r.footprints = found.footprints;
    r.firstFoot = found.firstFoot;
    for (int k = 0; k < r.count; ++k) {
        Footprint &f = r.footprints[k];
        // The start was moved one column back by the row split, so the heel is read one column
        // further on, within the plate.
        f.firstImage = firstImageWithColumn(in, f, std::min(f.start + 1, in.columns - 1));
        f.endImage = endImageWithColumn(in, f, std::max(f.end - 1, 0));
    }
    r.images.reserve(in.recordedImages + 1);
    // Runs one past the recorded images, so the last entry of r.images is the global image;
    // contactImages and walkList rely on that.
    for (int i = 0; i <= in.recordedImages; ++i)
        r.images.push_back(imageSums(in, r, i));
    calibrate(r, in);
    if (r.firstFoot == WalkFootUndecided) {
        // Needs the zone centres from imageSums, so it cannot move before that loop.
        r.firstFoot = firstFootFromCentres(r);
        if (r.firstFoot == WalkFootUndecided) {
            r.log.push_back({" ne peut detecter le 1er pied d'appuie avec methode 1", {}});
            r.firstFoot = WalkFootLeft;
        }
        // The feet alternate from the first: when the right foot leads, prints 0 and 2 are right
        // and print 1 is left.
        for (int k = 0; k < r.count; ++k)
            r.footprints[k].foot = (k % 2 == 0) == (r.firstFoot == WalkFootLeft) ? WalkFootLeft : WalkFootRight;
    }
    // Must follow the choice of feet, since footAxis picks its scan direction from the foot.
    for (int k = 0; k < std::min(r.count, 3); ++k)
        r.footprints[k].axis = footAxis(global, r.footprints[k], in.threshold);
    gaitValues(r, in);
    return r;
}

// Same formula as a zone's maximum in calibrate, so the zone's largest value with the same factor
// gives that zone's maxPressure.
double walkCellPressure(const WalkResults &results, int value, double pressureFactor)
{
    return results.unitPressure * value / results.loadReference * pressureFactor;
}

namespace {

// Flattens a record into six floats; this order is the layout of the lists that walkList returns.
void append(std::vector<float> &out, const WalkRecord &record)
{
    out.insert(out.end(), {record.surface, record.maxPressure, record.meanPressure, record.total, record.reserved,
                           record.last});
}

// The total is that of the whole image, not of the zone. Callers may pass the image's maximum
// pressure, so it is cleared when the zone has no loaded cell.
WalkRecord zoneRecord(const WalkImage &image, const WalkZone &zone, double maxPressure, float last)
{
    return {float(zone.surface), float(zone.count > 0 ? maxPressure : 0.0), float(zone.meanPressure),
            float(image.total), 0.f, last};
}

// Footprint k's images from its heel contact to its toe-off.
std::pair<int, int> contactImages(const WalkResults &r, int k)
{
    // An image index of -1 becomes 0, and the end never precedes the first, so a print without
    // contact times gives an empty range. The global image is left out.
    const Footprint &f = r.footprints[k];
    const int recorded = int(r.images.size()) - 1;
    const int first = std::clamp(f.firstImage, 0, recorded);
    const int end = std::clamp(f.endImage, first, recorded);
    return {first, end};
}

} // namespace

WalkList walkList(const WalkResults &r, int selector, int k)
{
    // The selector picks the list: -4 and -3 give gait values, -1 one print's contact, -2 and -5 a
    // comparison of two prints, 1 and up a single image, and anything else the whole pass. A
    // negative result explains an empty list.
    WalkList list;
    if (r.count < 2) {
        list.result = -1;
        return list;
    }
    if (k < 0 || k >= r.count) {
        list.result = -2;
        return list;
    }
    const auto &v = r.values;
    const int recorded = int(r.images.size()) - 1;
    switch (selector) {
    case -4:
        // Rounded hundredths: 1.234 is returned as 123.
        list.values = {float(nearest(v[24] * 100.0)), float(nearest(v[25] * 100.0))};
        return list;
    case -3:
        for (int index : {26, 27, 29, 30, 32, 33, 35, 36, 38, 39, 41, 42, 44, 45, 47, 48})
            list.values.push_back(float(v[index]));
        list.values.push_back(float(nearest(v[50] * 100.0)));
        list.values.push_back(float(nearest(v[51] * 100.0)));
        return list;
    case -1: {
        const auto [first, end] = contactImages(r, k);
        for (int i = first; i < end; ++i) {
            const WalkImage &image = r.images[i];
            append(list.values, zoneRecord(image, image.zones[k], image.maxPressure, float(image.zones[k].force)));
        }
        return list;
    }
    case -2:
    case -5: {
        if (k + 1 >= r.count) {
            list.result = -2;
            return list;
        }
        // The comparison is left against right whichever foot landed first, over the contact
        // images of footprint k only.
        const bool kLeft = r.footprints[k].foot == WalkFootLeft;
        const int left = kLeft ? k : k + 1;
        const int right = kLeft ? k + 1 : k;
        const auto [first, end] = contactImages(r, k);
        std::array<double, 6> sums{};
        for (int i = first; i < end; ++i) {
            const WalkImage &image = r.images[i];
            const WalkZone &l = image.zones[left];
            const WalkZone &rt = image.zones[right];
            const std::array<double, 6> a{double(l.surface), l.maxPressure, l.meanPressure, double(image.total), 0.0, l.force};
            const std::array<double, 6> b{double(rt.surface), rt.maxPressure, rt.meanPressure, double(image.total), 0.0, rt.force};
            for (int f = 0; f < 6; ++f) {
                // Selector -2 takes the difference, -5 the ratio; a ratio to zero counts as 0.
                const double value = selector == -2 ? a[f] - b[f] : (b[f] != 0.0 ? a[f] / b[f] : 0.0);
                list.values.push_back(float(value));
                sums[f] += value;
            }
        }
        const int count = end - first;
        if (selector == -5 && count >= 2)
            for (double sum : sums)
                list.values.push_back(float(sum / (count - 1)));
        return list;
    }
    default:
        break;
    }
    // Image N + 1 is the global image: each footprint's whole print.
    if (selector >= 1 && selector <= recorded + 1) {
        const WalkImage &image = r.images[selector - 1];
        const WalkZone &z = image.zones[k];
        append(list.values, zoneRecord(image, z, z.maxPressure, 850.f));
        return list;
    }
    // The footprint with the next one of the same foot, over the whole pass and then the global
    // image (the last record, which curves over time leave out), force in percent of the peak
    // force.
    const int next = k + 2 < r.count ? k + 2 : -1;
    for (int i = 0; i <= recorded; ++i) {
        const WalkImage &image = r.images[i];
        // A copy, because the sums below must not change the stored results.
        WalkZone z = image.zones[k];
        if (next >= 0) {
            const WalkZone &o = image.zones[next];
            z.count += o.count;
            z.surface += o.surface;
            z.meanPressure += o.meanPressure;
            z.force += o.force;
        }
        WalkRecord record = zoneRecord(image, z, image.maxPressure, float(z.force / r.peakForce * 100.0));
        record.total = float(2 * image.total);
        append(list.values, record);
    }
    return list;
}

int footWindowFirstColumn(const Footprint &f)
{
    const int length = f.end - f.start;
    // Centres a short print: one 10 columns shorter than the window gets 5 columns before it. A
    // longer one begins at its own start and loses its far end.
    const int d = length <= kFootWindow ? (kFootWindow - length) / 2 : 0;
    return std::max(f.start - d, 0);
}

std::vector<uint8_t> footWindow(const ImageGrid &g, const Footprint &f)
{
    std::vector<uint8_t> out(kFootWindow * kFootWindow, 0);
    const int first = footWindowFirstColumn(f);
    const int rows = std::min(g.rows, kFootWindow);
    // the window may reach past the far end of the track: those columns stay 0
    const int columns = std::clamp(g.columns - first, 0, kFootWindow);
    // Turns the track a quarter turn: the first column becomes the window's bottom row and track
    // rows become window columns, so the walking direction points up.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            out[(kFootWindow - 1 - c) * kFootWindow + r] = uint8_t(g.at(r, first + c));
    return out;
}

} // namespace karvel

/*
 * Turns the images chosen for each foot into the bounds, the note and the table row of a new
 * measure. SequenceSelection gathers one span per foot, and completed() fills a missing foot so
 * that the free functions get two set spans. engineBounds() shifts them to the engine's numbering,
 * and appendIntermediateMeasure() mixes values of the source row with those of the engine's
 * answer.
 */
#include "app/shell/analysis/IntermediateSequence.h"

#include "app/shell/data/DataModule.h"

#include <QTime>

#include <algorithm>

namespace shell {

void SequenceSelection::select(int foot, int from, int to)
{
    // A drag from 9 back to 4 is stored as 4..9, since contains() relies on first <= last. A new
    // drag replaces the foot's earlier span.
    m_spans[foot == 2 ? 1 : 0] = {std::min(from, to), std::max(from, to)};
}

std::optional<FeetSpans> SequenceSelection::completed() const
{
    if (!any())
        return std::nullopt;
    FeetSpans feet = m_spans;
    if (!feet[0].isSet())
        feet[0] = feet[1];
    if (!feet[1].isSet())
        feet[1] = feet[0];
    return feet;
}

std::array<int, 4> engineBounds(const FeetSpans &feet)
{
    // Spans 3..10 and 5..12 give {2, 9, 4, 11}; an unset span would give -1, hence completed()
    // first.
    return {feet[0].first - 1, feet[0].last - 1, feet[1].first - 1, feet[1].last - 1};
}

QString extractNote(const QString &sourceNote, const QString &sourceTime, const FeetSpans &feet)
{
    // One range covers both feet: 3..10 and 5..12 read "Img 3 à 12".
    const QString extract = QString::asprintf("Extrait de %s : Img %d à %d", qUtf8Printable(sourceTime),
                                              std::min(feet[0].first, feet[1].first), std::max(feet[0].last, feet[1].last));
    // On a line of its own, so that it does not run into the last word of the note.
    return sourceNote.trimmed().isEmpty() ? extract : sourceNote + QLatin1Char('\n') + extract;
}

int appendIntermediateMeasure(TF_Data &data, const Row &source, const FeetSpans &feet, const SequenceAnswer &answer)
{
    const QString type = source.value(QStringLiteral("Type")).toString();
    // The engine counts both feet of a dynamic record; measure rows count the images of a foot.
    const int halves = type == QLatin1String("D") ? 2 : 1;
    // For type D, an answer of 40 images over 800 ms is stored as 20 and 400.
    const Row row{{QStringLiteral("FK_Dat"), answer.key},
                  {QStringLiteral("FK_Exa"), data.current().examination()},
                  {QStringLiteral("Heure"), QTime::currentTime()},
                  {QStringLiteral("Note"),
                   extractNote(source.value(QStringLiteral("Note")).toString(),
                               source.value(QStringLiteral("Heure")).toTime().toString(QStringLiteral("HH:mm:ss")), feet)},
                  {QStringLiteral("FK_USE"), data.current().user()},
                  {QStringLiteral("DIAGONALE"), source.value(QStringLiteral("DIAGONALE")).toBool()},
                  {QStringLiteral("Type"), type},
                  {QStringLiteral("NbImage"), answer.count / halves},
                  {QStringLiteral("Duree"), answer.durationMs / halves},
                  {QStringLiteral("Frequence"), source.value(QStringLiteral("Frequence"))},
                  {QStringLiteral("FLAG1"), 0},
                  {QStringLiteral("FLAG2"), 0},
                  {QStringLiteral("POST_SEQ"), true}};
    return data.table(QStringLiteral("mesure")).insert(row);
}

} // namespace shell

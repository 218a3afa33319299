#pragma once

#include "engine/data/Acquisition.h"
#include "engine/include/karvel.h"

#include <QDialog>
#include <QString>

#include <array>

namespace karvel {

// One recording's part of the comparison: its stabilometry and how long it lasted.
struct ComparedRecording
{
    TPostResults results{};
    int imageCount = 0;
    double frequency = 0.0; // images per second
};

// The texts of the comparison's fields: for each recording (closed eyes first) the seventeen
// rows from the path length down, and the eight Romberg quotients (closed over open, percent) of
// rows 1 to 6, 11 and 12. "#" where a divisor is 0.
struct ComparisonTexts
{
    std::array<std::array<QString, 17>, 2> rows;
    std::array<QString, 8> romberg;
};
ComparisonTexts comparisonTexts(const ComparedRecording &closed, const ComparedRecording &open);

// The engine's window setting two posturographies on the pressure plate side by side: their
// global images, their values with the engine's unit labels and the Romberg quotients; its print
// button asks the program for its printout. It owns both acquisitions.
class TfmPostComp final : public QDialog
{
    Q_OBJECT
public:
    TfmPostComp(const QString &closedCaption, const QString &openCaption, Acquisition closed, Acquisition open,
                QWidget *parent = nullptr);

private:
    void requestPrint();

    std::array<Acquisition, 2> m_acquisitions;
};

} // namespace karvel

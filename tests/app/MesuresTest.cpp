/*
 * Checks on plain values, with no window, engine or database, how TMesures keeps its slots and how
 * the record state decides the buttons. The TMesures tests build slots with measure(), place them
 * in a fresh object, then step, empty or time them and read the slots back. The last test changes
 * a flag or two of a RecordState at a time and compares the buttons, the edit lock and the
 * acquisition panel that follow. No state passes from one test to another.
 */
#include "app/shell/records/ButtonRules.h"
#include "app/shell/main/Mesures.h"

#include <gtest/gtest.h>

using shell::MeasureSlot;
using shell::TMesures;

namespace {

// The image starts at count + 1, the place after the last image (31 for 30 images), and measureKey
// is ten times the key, so key 7 gives 70 and key 8 gives 80 and a test can tell which measure a
// slot holds.
MeasureSlot measure(const char *type, int count, int frequency = 0, int key = 7)
{
    MeasureSlot s;
    s.key = key;
    s.type = QLatin1String(type);
    s.count = count;
    s.frequency = frequency;
    s.image = count + 1;
    s.measureNotes = QStringLiteral("note");
    s.measureKey = key * 10;
    return s;
}

} // namespace

TEST(TMesuresTest, DynamicMeasureFillsItsPairAndTheCountFollowsTheSlots)
{
    TMesures m;
    // Slots 1 and 2 are a pair: placing a dynamic measure in either one fills both. The foot role
    // comes from the slot, not from the slot number passed in, so slot 1 still gets role 1 here.
    m.place(2, measure("D", 30));
    EXPECT_EQ(m.occupied(), 2);
    EXPECT_EQ(m.slot(1).footRole, 1);
    EXPECT_EQ(m.slot(2).footRole, 2);
    EXPECT_TRUE(m.slot(1).measureNotes.isEmpty()) << "the copy carries no notes";
    EXPECT_EQ(m.slot(2).measureNotes, QStringLiteral("note"));

    // A static measure over one foot of the pair empties the whole pair first.
    m.place(3, measure("S", 1, 0, 8));
    // Emptying one foot takes the other with it, so the count drops from three to one and only the
    // static measure in slot 3 is left.
    m.EmptySlot(1);
    EXPECT_EQ(m.occupied(), 1);
    EXPECT_FALSE(m.slot(2).occupied());
    EXPECT_EQ(m.firstEmpty(1, 4), 1);
    // Slot 2 is empty by now, so the 80 found is the one in slot 3, while 70 went away with the
    // pair.
    EXPECT_TRUE(m.holds(2, 80));
    EXPECT_FALSE(m.holds(2, 70));

    // Reloading a dynamic measure into a pair twice never counts more than the slots hold.
    m.place(1, measure("D", 30));
    // The second load replaces the first in both slots: two for the pair and one for the static
    // measure make 3.
    m.place(1, measure("D", 40));
    EXPECT_EQ(m.occupied(), 3);
    // Emptying slot 1 also empties slot 2, so the second call meets an empty slot and must not
    // lower the count again.
    for (int n = 1; n <= 4; ++n)
        m.EmptySlot(n);
    EXPECT_EQ(m.occupied(), 0);
}

TEST(TMesuresTest, NavigationWrapsThroughTheGlobalImage)
{
    struct Case
    {
        const char *type;
        int start;
        void (TMesures::*step)(int);
        int expected;
    };
    // With 30 images the places run from 1 to 31, where 31 is the global image: back from 1 gives
    // 31, and on from 31 gives 1. A static measure stays on 1 whichever way it is stepped.
    const Case cases[] = {
        {"D", 1, &TMesures::PreviousImage, 31}, {"D", 31, &TMesures::NextImage, 1},
        {"D", 5, &TMesures::NextImage, 6},      {"D", 5, &TMesures::FirstImage, 1},
        {"P", 2, &TMesures::GlobalImage, 31},   {"S", 1, &TMesures::NextImage, 1},
        {"S", 1, &TMesures::PreviousImage, 1},
    };
    for (const Case &c : cases) {
        TMesures m;
        m.place(1, measure(c.type, 30));
        // Only slot 1 is moved to the start; slot 2 still stands on 31 from measure(). Where the
        // expected image is not 31, the check on slot 2 therefore shows that the step carried
        // over.
        m.slot(1).image = c.start;
        (m.*c.step)(1);
        EXPECT_EQ(m.slot(1).image, c.expected) << c.type << " from " << c.start;
        if (QLatin1String(c.type) == QLatin1String("D")) {
            EXPECT_EQ(m.slot(2).image, c.expected) << "the other foot follows";
        }
    }
}

TEST(TMesuresTest, CoupledSamplesMapToImages)
{
    struct Case
    {
        int frequency, count, sample, image;
    };
    // The 40 Hz rows agree with eight samples to an image: 17 / 8 + 1 = 3, 8 / 8 + 1 = 2, and 80 /
    // 8 + 1 = 11 is held to the last image, 10. At 5 Hz, or with no frequency, the image is the
    // sample itself.
    const Case cases[] = {{5, 256, 17, 17}, {40, 80, 17, 3}, {40, 80, 80, 10}, {40, 80, 8, 2}, {0, 10, 4, 4}};
    for (const Case &c : cases) {
        TMesures m;
        m.place(1, measure("C", c.count, c.frequency));
        m.slot(1).sample = c.sample;
        EXPECT_EQ(m.SampleToImage(1), c.image) << c.frequency << " Hz, sample " << c.sample;
    }
    TMesures m;
    m.place(1, measure("C", 80, 40));
    // 81 is the place after the last of the 80 samples, so the next step wraps the sample and its
    // image back to 1.
    m.slot(1).sample = 81;
    m.NextImage(1);
    EXPECT_EQ(m.slot(1).sample, 1);
    EXPECT_EQ(m.slot(1).image, 1);
}

TEST(TMesuresTest, AnimationIntervalFollowsFrequencyAndSpeed)
{
    TMesures m;
    EXPECT_EQ(m.animationInterval(1, 0), 0) << "an empty slot does not animate";
    m.place(1, measure("D", 30, 50));
    // At speed 0 the interval is the real time between images: 1000 / 50 = 20 ms.
    EXPECT_EQ(m.animationInterval(1, 0), 20);
    EXPECT_EQ(m.animationInterval(1, 5), 1) << "never below one millisecond";
    m.place(1, measure("D", 30, 5));
    EXPECT_EQ(m.animationInterval(1, 2), 70);
}

TEST(ButtonRulesTest, LevelsFollowTheRecordState)
{
    using shell::LevelButtons;
    using shell::RecordState;
    // The usual state, from which the others are copied with one flag changed, so that a
    // difference in buttons comes from that flag alone.
    RecordState browsing;
    browsing.patientCurrent = browsing.examCurrent = browsing.examToday = browsing.acquisitionsAllowed = browsing.hasMeasures = true;
    RecordState yesterday = browsing;
    yesterday.examToday = false;
    RecordState noPlate = browsing;
    noPlate.acquisitionsAllowed = false;
    RecordState empty;
    RecordState editingPatient = browsing;
    editingPatient.editing[0] = true;
    RecordState acquiring = browsing;
    acquiring.acquiring = true;

    struct Case
    {
        const char *name;
        RecordState state;
        int level;
        LevelButtons expected; // new, search, modify, validate, cancel, delete, extra
    };
    // Compare the measure rows with "browsing, measure": an examination of another day loses only
    // the new button, a missing plate loses new and extra, and a running acquisition turns
    // everything off.
    const Case cases[] = {
        {"empty file, patient", empty, 0, {true, true, false, false, false, false, false}},
        {"empty file, examination", empty, 1, {false, true, false, false, false, false, false}},
        {"empty file, measure", empty, 2, {false, true, false, false, false, false, false}},
        {"browsing, patient", browsing, 0, {true, true, true, false, false, true, true}},
        {"browsing, measure", browsing, 2, {true, true, true, false, false, true, true}},
        {"examination of yesterday", yesterday, 2, {false, true, true, false, false, true, true}},
        {"no plate", noPlate, 2, {false, true, true, false, false, true, false}},
        {"editing the patient", editingPatient, 0, {false, false, false, true, true, false, false}},
        {"acquiring", acquiring, 2, {false, false, false, false, false, false, false}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(shell::levelButtons(c.level, c.state), c.expected) << c.name;

    EXPECT_FALSE(shell::editLocked(browsing));
    EXPECT_TRUE(shell::editLocked(editingPatient));
    EXPECT_TRUE(shell::editLocked(acquiring));
    EXPECT_EQ(shell::acquisitionPanel(acquiring), (shell::AcquisitionPanel{true, true, true}));
    // A test run differs from a real acquisition only in the first flag of the panel.
    RecordState testing = acquiring;
    testing.testing = true;
    EXPECT_EQ(shell::acquisitionPanel(testing), (shell::AcquisitionPanel{false, true, true}));
    EXPECT_EQ(shell::acquisitionPanel(browsing), (shell::AcquisitionPanel{}));
}

// The rules of the parameter dialogs, without their widgets.

#include "engine/frame/EngineSettings.h"
#include "engine/hardware/ParamModels.h"

#include <gtest/gtest.h>

using namespace karvel;

namespace {

// Acceptance is read from the result of accept(): empty when the parameters pass, otherwise a
// refusal carrying its text. The image count is duration times frequency, so 3 s at 60 Hz makes
// 180 and passes, while 4 s makes 240 and exceeds 200. When both values are negative, the
// frequency message wins.
TEST(ParamRulesTest, DynamicRefusals)
{
    struct Case
    {
        int duration, frequency;
        const char *refusal; // nullptr: accepted
    } cases[] = {{1, 60, nullptr},
                 {3, 60, nullptr},
                 {4, 60, "Paramètre hors limite : Nombre d'images (de 1 à 200)"},
                 {0, 60, "La durée doit être supérieure à zéro !"},
                 {2, 0, "La fréquence doit être supérieure à zéro !"},
                 // From KVSetParamAcq: signs that cancel out, and a count that an int would wrap to 100.
                 {-2, -60, "La fréquence doit être supérieure à zéro !"},
                 {-2, 60, "La durée doit être supérieure à zéro !"},
                 {4, 1073741849, "Paramètre hors limite : Nombre d'images (de 1 à 200)"}};
    // In the last case 4 × 1073741849 is 4294967396, or 2^32 + 100. A 32-bit product would keep
    // only the 100 and let it through as a valid count.
    for (const Case &c : cases) {
        // Fresh settings for each case, because an accepted duration is written into them and
        // would otherwise carry over to the next one.
        EngineSettings settings;
        DynamicParams params(settings);
        params.setDirect(c.duration, c.frequency);
        const auto refusal = params.accept(settings);
        // Acceptance maps to an empty string on both sides, so one comparison catches a wrong
        // verdict as well as a wrong message.
        EXPECT_EQ(refusal ? refusal->text : QString(), c.refusal ? QString::fromUtf8(c.refusal) : QString())
            << c.duration << " s at " << c.frequency << " Hz";
        if (!refusal)
            EXPECT_EQ(settings.dynDuration, c.duration) << "the duration becomes the setting";
    }
}

TEST(ParamRulesTest, WalkTypesAndTheCustomFrequency)
{
    EngineSettings settings;
    // Set before the model is built, so that 45 is the custom rate it starts from. Item 0 is the
    // custom one and the only one checked as editable; the default is item 2, at 60.
    settings.dynFreq = 45;
    DynamicParams params(settings);
    EXPECT_EQ(params.items(), QStringList({"Personnalisée - 45 img/s", "Lente - 30 img/s", "Normale - 60 img/s",
                                           "Rapide - 80 img/s", "Course - 100 img/s"}));
    EXPECT_EQ(params.selected(), 2);
    EXPECT_EQ(params.frequency(), 60);
    EXPECT_FALSE(params.frequencyEditable());
    params.select(0);
    EXPECT_TRUE(params.frequencyEditable());
    // A refused rate returns its message and changes nothing: 150 is over 100, so the rate stays
    // at 45. An accepted one returns nothing, and goes into both the settings and the label of
    // item 0.
    EXPECT_EQ(params.setCustomFrequency(150, settings), QStringLiteral("La fréquence maximale est limitée à 100 !"));
    EXPECT_EQ(params.frequency(), 45) << "back to the last custom frequency";
    EXPECT_FALSE(params.setCustomFrequency(90, settings));
    EXPECT_EQ(settings.dynFreq, 90);
    EXPECT_EQ(params.items().value(0), QStringLiteral("Personnalisée - 90 img/s"));
    params.setCustomFrequency(60, settings);
    EXPECT_EQ(params.items().mid(0, 3), QStringList({"Personnalisée - 60 img/s", "Lente - 30 img/s", "Normale - 60 img/s"}))
        << "a custom rate equal to a walk type's still reads as its own item";
}

TEST(ParamRulesTest, PosturographyCountsAndLimits)
{
    EngineSettings settings;
    PosturoParams params(settings);
    // The plate's raw rate is divided by the averaging: 100 / 5 gives 20 images a second, and 10 s
    // of them make 200.
    params.setDuration(10);
    params.setRawFrequency(100, settings);
    params.setAveraging(5, settings);
    EXPECT_EQ(params.imageCount(), 200);
    EXPECT_EQ(params.effectiveFrequency(), 20);
    EXPECT_FALSE(params.accept());
    // An averaging of zero can be typed in before accept() is asked, so the count must cope with
    // it: it reads 0 instead of dividing by zero, and the refusal comes from accept().
    params.setAveraging(0, settings);
    EXPECT_EQ(params.imageCount(), 0);
    EXPECT_EQ(params.accept()->text, QStringLiteral("Paramètre hors limite : Moyennage (de 1 à 100)"));
    // One past the upper bound of 100; here a true result means refused.
    params.setAveraging(101, settings);
    EXPECT_TRUE(params.accept());
    // The rate given to setDirect is the effective one, after averaging: 30 s at 20 make 600
    // images. The averaging then reads 10, whatever was set before.
    params.setDirect(30, 20);
    EXPECT_EQ(params.imageCount(), 600);
    EXPECT_EQ(params.effectiveFrequency(), 20);
    EXPECT_EQ(params.averaging(), 10);
}

// The walkway's rates are the device's: four of them, none typed in.
TEST(ParamRulesTest, WalkwayRates)
{
    EngineSettings settings;
    DynamicParams params(settings);
    params.useWalkwayRates();
    EXPECT_EQ(params.items(), QStringList({"40 img/s", "50 img/s", "100 img/s", "200 img/s"}));
    EXPECT_EQ(params.frequency(), 100);
    params.select(0);
    EXPECT_EQ(params.frequency(), 40);
    EXPECT_FALSE(params.frequencyEditable());
    // Valid indexes run from 0 to 3, and an index outside them leaves the selection where it was.
    params.select(4);
    EXPECT_EQ(params.frequency(), 40) << "no fifth item";
    struct Case
    {
        int duration, frequency;
        bool accepted;
    } cases[] = {{2, 100, true}, {1, 200, true}, {5, 40, true}, {2, 200, false}, {2, 60, false}};
    // The accepted cases all land exactly on 200 images. Of the refused ones, 2 s at 200 makes
    // 400, too many, while 2 s at 60 makes only 120 and fails because 60 is not a rate of the
    // device.
    for (const Case &c : cases) {
        params.setDirect(c.duration, c.frequency);
        EXPECT_EQ(!params.accept(settings), c.accepted) << c.duration << " s at " << c.frequency << " Hz";
    }
    // Pins down which rule refuses this pair: the message names the rate, not the count.
    params.setDirect(2, 60);
    EXPECT_EQ(params.accept(settings)->text, QStringLiteral("Paramètre hors limite : Fréquence (40, 50, 100, 200 img/s)"));
}

TEST(ParamRulesTest, PosturographyOnTheWalkway)
{
    struct Case
    {
        int duration, frequency;
        const char *refusal; // nullptr: accepted
    } cases[] = {{2, 40, nullptr},
                 {10, 50, nullptr},
                 {2, 39, "La fréquence minimale est limitée à 40 !"},
                 {2, 0, "La fréquence minimale est limitée à 40 !"},
                 {0, 40, "La durée doit être supérieure à zéro !"},
                 {20, 40, "Paramètre hors limite : Nombre d'images (de 1 à 512)"}};
    // Each accepted count stays within 512: 10 s at 50 make 500, whereas 20 s at 40 make 800. A
    // rate of zero gets the message about the minimum, not one about being above zero.
    for (const Case &c : cases) {
        EngineSettings settings;
        PosturoParams params(settings);
        params.useWalkway(settings.freqMin);
        params.setDuration(c.duration);
        params.setRawFrequency(c.frequency, settings);
        EXPECT_EQ(params.averaging(), 1);
        const auto refusal = params.accept();
        EXPECT_EQ(refusal ? refusal->text : QString(), c.refusal ? QString::fromUtf8(c.refusal) : QString())
            << c.duration << " s at " << c.frequency << " Hz";
        if (!refusal) {
            EXPECT_EQ(params.effectiveFrequency(), c.frequency);
            EXPECT_EQ(params.imageCount(), c.duration * c.frequency);
        }
    }
    EngineSettings settings;
    PosturoParams direct(settings);
    direct.useWalkway(40);
    // Off the walkway setDirect leaves an averaging of 10; here the raw rate must equal the
    // requested one, so 3 s at 50 give 150 images.
    direct.setDirect(3, 50);
    EXPECT_EQ(direct.rawFrequency(), 50) << "nothing averaged on the walkway";
    EXPECT_EQ(direct.imageCount(), 150);
}

} // namespace

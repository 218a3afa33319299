// The printouts as pure functions of what was gathered for them: texts, pages, the PDF file and
// what poppler reads back from it.

#include "app/reports/LayoutParts.h"
#include "app/reports/MeasureLayouts.h"
#include "app/reports/RecordLayouts.h"
#include "app/reports/ReportRenderer.h"
#include "app/reports/ReportTexts.h"
#include "app/shell/print/PreviewWindow.h"
#include "app/shell/print/RealSizeDialog.h"
#include "app/shell/i18n/InterfaceLanguage.h"
#include "tests/app/PdfText.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace reports;

TEST(ReportTextsTest, AgesCountFullYearsAndFlagMistypedDates)
{
    // Besides the birthdays, the table covers the limits: ages of 3 and 106 and a birth in the
    // future print "#", while a missing birth date prints nothing.
    const struct
    {
        QDate birth, today;
        const char *expected;
    } cases[] = {
        {{1970, 5, 4}, {2026, 5, 3}, "55 ans"},
        {{1970, 5, 4}, {2026, 5, 4}, "56 ans"},
        // Born on 29 February: a year younger until 1 March in a common year.
        {{2000, 2, 29}, {2021, 2, 28}, "20 ans"},
        {{2000, 2, 29}, {2021, 3, 1}, "21 ans"},
        {{2023, 1, 1}, {2026, 12, 14}, "# ans"},
        {{1920, 1, 1}, {2026, 12, 14}, "# ans"},
        {{2030, 1, 1}, {2026, 12, 14}, "# ans"},
        {{}, {2026, 12, 14}, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ageText(c.birth, c.today), QString::fromUtf8(c.expected)) << qPrintable(c.birth.toString());
    // The list only subtracts the years, 2026 - 1970 = 56, although this patient turned 55 the day
    // before. ageText() counts full years, so the two functions are not interchangeable.
    EXPECT_EQ(listAgeText({1970, 12, 31}, {2026, 1, 1}), QStringLiteral("56 ans"));
    EXPECT_EQ(sexText(QStringLiteral("M")), QStringLiteral("Masculin"));
    EXPECT_EQ(sexText(QStringLiteral("F")), QStringLiteral("Féminin"));
    EXPECT_EQ(sexText(QString()), QString());
    // A Windows line break becomes one space, not two, and the break at the end leaves no trailing
    // space.
    EXPECT_EQ(oneLine(QStringLiteral("12 rue des Lilas\r\n75011 Paris\n")), QStringLiteral("12 rue des Lilas 75011 Paris"));
    // The value is trimmed before the unit is added, and an empty value stays empty rather than
    // printing a lone unit.
    EXPECT_EQ(withUnit(QStringLiteral(" 72 "), QStringLiteral("kg")), QStringLiteral("72 kg"));
    EXPECT_EQ(withUnit(QString(), QStringLiteral("kg")), QString());
}

TEST(ReportPagesTest, BandsThatDoNotFitGoWholeToTheNextPage)
{
    Report r;
    r.header.height = 30;
    r.footer.height = 10;
    // 297 - 2 x 10 margin - 40 = 237 mm of body a page.
    for (double h : {100.0, 100.0, 50.0, 300.0, 10.0})
        r.body << gap(h);
    // Each page is a list of indexes into body. 100 + 100 = 200 mm fit in 237, and 50 more would
    // make 250, so the third band starts page two. The 300 mm band cannot join it and fills page
    // three alone, which sends the last 10 mm to page four.
    const QList<QList<int>> pages = r.paginate();
    ASSERT_EQ(pages.size(), 4);
    EXPECT_EQ(pages[0], (QList<int>{0, 1}));
    EXPECT_EQ(pages[1], (QList<int>{2}));
    EXPECT_EQ(pages[2], (QList<int>{3})); // taller than a page: a page of its own rather than none
    EXPECT_EQ(pages[3], (QList<int>{4}));

    r.orientation = QPageLayout::Landscape;
    // In landscape the long side of the sheet is the width, and only the two 10 mm margins come
    // off it.
    EXPECT_DOUBLE_EQ(r.contentWidthMm(), 297 - 20);
}

TEST(ReportPagesTest, PathValuesThatCannotBeFormedPrintHash)
{
    ValueStyle style;
    style.units = shell::Units::forSystem(0);
    // The braces set every result to zero. With a path of 300 and a duration of 0, each of the
    // three quotients below would divide by zero, and "#" must be printed instead.
    TPostResults p{};
    p.pathLength = 300;
    const auto lines = stabilometry(p, 0, true, style);
    QMap<QString, QString> byCaption;
    // The key is the caption up to its unit, so "Long./Durée (mm/s)" is found as "Long./Durée" and
    // the checks do not depend on the units.
    for (const ValueLine &l : lines)
        byCaption[l.caption.section(QLatin1String(" ("), 0, 0)] = l.value;
    EXPECT_EQ(byCaption.value(QStringLiteral("Longueur/Surface")), QStringLiteral("#"));
    EXPECT_EQ(byCaption.value(QStringLiteral("Long./Surf. env.")), QStringLiteral("#"));
    EXPECT_EQ(byCaption.value(QStringLiteral("Long./Durée")), QStringLiteral("#"));
    p.ellipseArea = 150;
    p.envelopeArea = 200;
    // Now the divisors exist: 300 / 150 gives 2.0 and 300 / 30 s gives 10.00. The first value is
    // padded on the left to five characters, and the padding is part of the expected text.
    const auto formed = stabilometry(p, 30, true, style);
    // Read by position: the order of the lines returned by stabilometry() matters to this check
    // and the next.
    EXPECT_EQ(formed[2].value, QStringLiteral("  2.0"));
    EXPECT_EQ(formed.last().value, QStringLiteral("10.00"));
    EXPECT_EQ(formed.last().caption, QStringLiteral("Long./Durée (mm/s)"));
    // The five complete results only when asked.
    EXPECT_EQ(stabilometry(p, 30, false, style).size(), formed.size() - 5);
}

// Each test gets a fixture of its own, so its PDF files lie in a fresh temporary folder that is
// deleted with it.
class ReportPdfTest : public ::testing::Test
{
protected:
    QString file(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

    // A complete measure on which the PDF tests build. They change their own copy, so one test
    // cannot affect another.
    static FootMeasure staticMeasure()
    {
        FootMeasure m;
        m.practice = {QStringLiteral("Cabinet du Parc"), QStringLiteral("3 place du Marché\n69002 Lyon"), QStringLiteral("04 78 00 00 00"),
                      QString(), QString(), QImage(), QDate(2026, 12, 14)};
        m.patient.name = QStringLiteral("DURAND Marie");
        m.patient.age = QStringLiteral("56 ans");
        m.patient.weight = QStringLiteral("61 kg");
        m.style.units = shell::Units::forSystem(0);
        // The side of 400 pixels is what the check on the embedded picture looks for.
        m.picture = QImage(400, 400, QImage::Format_RGB32);
        m.picture.fill(Qt::red);
        // Both feet come first, then left, then right: 139 + 138 = 277. The printout uses another
        // order, left, right, both, so the expected texts do not follow this line.
        m.results = {FootResult{277, 436, 220}, FootResult{139, 436, 232}, FootResult{138, 391, 209}};
        m.splits = {FootSplit{76, 29, 55, 63, 24, 45}, FootSplit{75, 26, 55, 63, 22, 45}};
        // The number from which the weight on each foot is worked out. patient.weight is only text
        // for the patient block.
        m.examinationWeight = 61;
        return m;
    }

    QTemporaryDir m_dir;
};

// The expected shares are 53 % and 48 %, and the total is their sum, 101 %, not forced to 100. The
// weights agree with them: 61 kg x 0.53 = 32.3, x 0.48 = 29.3 and x 1.01 = 61.6, printed as 32, 29
// and 62.
TEST_F(ReportPdfTest, StaticPrintoutReadsPatientValuesAndUnitsInOrder)
{
    ASSERT_TRUE(writePdf(staticReport(staticMeasure()), file("static.pdf")));
    const QString text = pdfText(file("static.pdf"));
    EXPECT_TRUE(inOrder(text, {QStringLiteral("Cabinet du Parc"), QStringLiteral("14/12/2026"), QStringLiteral("3 place du Marché 69002 Lyon"),
                               QStringLiteral("Analyse statique"), QStringLiteral("DURAND Marie"), QStringLiteral("56 ans"), QStringLiteral("61 kg")}))
        << qPrintable(text);
    // Left, right, both feet; the weight each foot bears out of the examination's 61 kg.
    EXPECT_TRUE(inOrder(text, {QStringLiteral("Surface (cm²)"), QStringLiteral("139.0"), QStringLiteral("138.0"), QStringLiteral("277.0"),
                               QStringLiteral("P.Moy. (g/cm²)"), QStringLiteral("232"), QStringLiteral("209"), QStringLiteral("220"),
                               QStringLiteral("Poussée (%)"), QStringLiteral("53 %"), QStringLiteral("48 %"), QStringLiteral("101 %"),
                               QStringLiteral("Poids (kg)"), QStringLiteral("32"), QStringLiteral("29"), QStringLiteral("62")}))
        << qPrintable(text);
    // The picture goes in once, at the size the page gives it.
    const auto images = pdfImages(file("static.pdf"));
    ASSERT_EQ(images.size(), 1);
    // Column 3 of poppler's picture list is the width in pixels: the picture is embedded unscaled.
    EXPECT_EQ(images[0][3], QStringLiteral("400"));
}

TEST_F(ReportPdfTest, EnglishCaptionsKeepToOneLine)
{
    // The patient block's captions were 30 mm whatever their language: "Referring doctor:" broke
    // after its first word and lost the second under the next line.
    const shell::InterfaceLanguage english(9);
    // Checked first, because without the translation the captions would stay French and the texts
    // below would fail for another reason.
    ASSERT_TRUE(english.installed());
    ASSERT_TRUE(writePdf(staticReport(staticMeasure()), file("static-en.pdf")));
    const QString text = pdfText(file("static-en.pdf"));
    EXPECT_TRUE(inOrder(text, {QStringLiteral("Static analysis"), QStringLiteral("Name:"), QStringLiteral("DURAND Marie"),
                               QStringLiteral("Referring doctor:")}))
        << qPrintable(text);
}

TEST_F(ReportPdfTest, AFailedPictureIsSaidAndAFileThatCannotBeWrittenIsKept)
{
    FootMeasure m = staticMeasure();
    // The red picture is still in the measure. The flag must win over it, so the PDF holds the
    // message and no picture at all.
    m.pictureFailed = true;
    const QString target = file("kept.pdf");
    {
        // The inner block closes the file, and so writes it out, before the report goes to the
        // same path. The report must then replace the earlier content.
        QFile previous(target);
        ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
        previous.write("earlier report");
    }
    ASSERT_TRUE(writePdf(staticReport(m), target));
    EXPECT_TRUE(pdfText(target).contains(QStringLiteral("Image non disponible")));
    EXPECT_TRUE(pdfImages(target).isEmpty());
    // The folders do not exist: the failure comes back as false.
    EXPECT_FALSE(writePdf(staticReport(m), file("missing/folder/x.pdf")));
}

TEST_F(ReportPdfTest, PatientListRunsOverPagesWithItsCount)
{
    QList<PatientRecord> patients;
    // The number is padded to two digits, giving NOM00 to NOM69, so the first and last names can
    // be searched for exactly.
    for (int i = 0; i < 70; ++i)
        patients << PatientRecord{QStringLiteral("NOM%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Jean"), QString(), QString(),
                                  QString(), QString(), QString(), QDate(1980, 1, 1), QString(), QStringLiteral("M"), QStringLiteral("180"),
                                  QStringLiteral("75"), QStringLiteral("43"), QString(), QString()};
    ASSERT_TRUE(writePdf(patientList({}, patients, shell::Units::forSystem(0)), file("list.pdf")));
    const QString text = pdfText(file("list.pdf"));
    // NOM69 must come after the foot of page one, which proves that the list runs on. The total of
    // three pages is already known on the first, and the count follows the last patient.
    EXPECT_TRUE(inOrder(text, {QStringLiteral("NOM00"), QStringLiteral("Page 1/3"), QStringLiteral("NOM69"), QStringLiteral("Nombre de patients : 70"),
                               QStringLiteral("Page 3/3")}))
        << qPrintable(text);
}

// A true-scale printout: the framed part of a 408 mm plate drawn 8 pixels a millimetre is
// 8 x 25.4 pixels an inch on paper, whatever the paper.
TEST_F(ReportPdfTest, TrueScaleKeepsTheMillimetresOfThePlate)
{
    constexpr double kPixelsPerMm = 8;
    const QSizeF plateMm(408, 408);
    // 408 mm x 8 = 3264 pixels a side.
    QImage plate((plateMm * kPixelsPerMm).toSize(), QImage::Format_RGB32);
    plate.fill(Qt::blue);
    for (auto paper : {RealSizePaper::A4Portrait, RealSizePaper::A4Landscape, RealSizePaper::A3Portrait, RealSizePaper::Custom}) {
        // The frame starts at the plate's top left corner and is as large as the printable area of
        // the paper.
        shell::Framing framing{plateMm, QRectF(QPointF(), realSizeFormat(paper).printableMm)};
        framing.moveBy({500, 500}); // dragged past the corner: stays on the plate
        // The frame keeps its size and stops at the edge. QRectF gives the true corner, without
        // the one less that QRect has in whole pixels.
        EXPECT_EQ(framing.mm.bottomRight(), QPointF(408, 408));
        const QRect part = shell::framedPixels(framing, plate.size());
        const QString pdf = file("real.pdf");
        // The size in millimetres is taken from the pixels actually cut out, not from the frame,
        // so rounding to whole pixels cannot change the scale: 800 pixels always go on 100 mm.
        ASSERT_TRUE(writePdf(realSizeReport(plate.copy(part), QSizeF(part.size()) / kPixelsPerMm, paper), pdf));
        const auto images = pdfImages(pdf);
        ASSERT_EQ(images.size(), 1);
        // Columns 12 and 13 are the horizontal and vertical resolution in pixels an inch. Both
        // must be 8 x 25.4 = 203.2 within one per cent; a page fitted to the paper would give a
        // different figure for each format.
        EXPECT_NEAR(images[0][12].toDouble(), kPixelsPerMm * 25.4, kPixelsPerMm * 25.4 * 0.01) << int(paper);
        EXPECT_NEAR(images[0][13].toDouble(), kPixelsPerMm * 25.4, kPixelsPerMm * 25.4 * 0.01) << int(paper);
    }
}

TEST(ReportFileNameTest, NamesThePatientTheReportAndTheDay)
{
    EXPECT_EQ(shell::pdfFileName(QStringLiteral("DURAND Marie"), QStringLiteral("Analyse statique"), {2026, 12, 14}),
              QStringLiteral("DURAND Marie - Analyse statique - 2026-12-14.pdf"));
    // A slash would be read as a folder separator, so it becomes an underscore, while the
    // apostrophe stays. Month and day keep two digits.
    EXPECT_EQ(shell::pdfFileName(QStringLiteral("O'NEIL/SMITH"), QStringLiteral("Liste"), {2026, 1, 2}),
              QStringLiteral("O'NEIL_SMITH - Liste - 2026-01-02.pdf"));
}

} // namespace

/*
 * Checks that acquisitions survive saving, loading, changing and deleting, and that spoilt rows
 * are refused with the right code. The tests save an acquisition through the store to get its key,
 * may alter single columns by SQL, and then call the exported functions with that key. A load
 * fills the one shared current acquisition, which KVSaveModif writes back, so the order of calls
 * matters. Posturo recordings are records of their own, which a coupled acquisition names by key.
 */
#include "tests/engine/EngineDatabase.h"

#include "engine/data/AcquisitionStore.h"
#include "engine/data/BlobCodec.h"
#include "engine/data/CurrentAcquisition.h"
#include "engine/data/PosturoSamples.h"
#include "platform/Database.h"

#include <QSqlQuery>
#include <QVariant>
#include <QtEndian>

#include <gmock/gmock.h>

namespace {

using karvel::Acquisition;

// An acquisition of `images` recorded images on a plate, every cell a value of its own.
Acquisition makeAcquisition(int kind, int platform, int columns, int rows, int images, int frequency = 100)
{
    Acquisition acq;
    acq.kind = uint8_t(kind);
    acq.plate.platform = uint32_t(platform);
    acq.plate.columns = uint16_t(columns);
    acq.plate.rows = uint16_t(rows);
    acq.plate.cellsPerImage = uint16_t(columns * rows);
    acq.cellsPerImage = acq.plate.cellsPerImage;
    acq.imageCount = uint16_t(images);
    acq.frequency = float(frequency);
    acq.weight = 70.0;
    acq.resizeImages(images);
    // The term i / 97 keeps the pattern from simply repeating every 251 bytes, so shifted or
    // swapped images show up in a byte comparison.
    for (qsizetype i = 0; i < acq.images.size(); ++i)
        acq.images[i] = char((i * 7 + i / 97) % 251);
    acq.hasData = true;
    return acq;
}

// Builds a recording's samples as little-endian 32-bit floats, whatever the byte order of the
// machine running the test.
QByteArray floats(std::initializer_list<float> values)
{
    QByteArray out(qsizetype(values.size()) * 4, '\0');
    qsizetype offset = 0;
    for (float v : values) {
        qToLittleEndian(v, out.data() + offset);
        offset += 4;
    }
    return out;
}

class StorageTest : public EngineDatabaseTest
{
protected:
    // Takes a copy, so the test's own acquisition stays as it was and can be saved again under
    // another key.
    int32_t save(Acquisition acq) { return karvel::AcquisitionStore::savePressure(db(), acq); }

    QVariant column(int32_t key, const char *name)
    {
        QSqlQuery q(db());
        // SQL binds values but not column names, so the name goes into the text and only the key
        // is bound.
        q.prepare(QStringLiteral("SELECT %1 FROM data WHERE ID_Acq = ?").arg(QLatin1String(name)));
        q.addBindValue(key);
        // A failed query and a missing row both give an invalid QVariant, which reads as 0 or as
        // an empty array.
        return q.exec() && q.next() ? q.value(0) : QVariant();
    }

    // Writes past the store, so Crc goes on describing the old contents. A test that alters Data
    // either clears Crc first, to reach the checks behind it, or leaves it in place to set it off.
    void setColumn(int32_t key, const char *name, const QVariant &value)
    {
        QSqlQuery q(db());
        q.prepare(QStringLiteral("UPDATE data SET %1 = ? WHERE ID_Acq = ?").arg(QLatin1String(name)));
        q.addBindValue(value);
        q.addBindValue(key);
        ASSERT_TRUE(q.exec());
    }

    static QString lastError()
    {
        char text[512] = {};
        KVGetLastError(text, sizeof text);
        return QString::fromUtf8(text);
    }

    int32_t savePosturo(int kind, const QByteArray &samples)
    {
        Acquisition posturo;
        posturo.kind = uint8_t(kind);
        posturo.samples = samples;
        // The leading 1 is the digit that a loaded coupled record shows as subject.situationDigit.
        posturo.situation = QStringLiteral("1000000");
        return karvel::AcquisitionStore::savePosturo(db(), posturo, {40, 1000}, false);
    }
};

TEST_P(StorageTest, ImagesComeBackByteForByteCompressedExactlyAboveTheLimit)
{
    struct Case { int kind, columns, rows, images; bool zipped; };
    // The limit itself is still stored raw: 40 * 40 * 125 = 200000 bytes stay as they are, and one
    // image more, 201600 bytes, is compressed.
    for (const Case c : {Case{KV_KIND_STATIC, 64, 64, 1, false},
                         Case{KV_KIND_DYNAMIC, 64, 64, 60, true},        // 245760 bytes
                         Case{KV_KIND_POSTURO_PLATE, 40, 40, 125, false}, // exactly 200000
                         Case{KV_KIND_POSTURO_PLATE, 40, 40, 126, true},
                         Case{KV_KIND_SINGLE_IMAGE, 48, 48, 1, false},
                         Case{KV_KIND_WALKWAY, 192, 64, 30, true}}) {
        // The plate of each grid: ORVANE (three modules), ZEL40, ZGT48LXM, ZGT64PCB.
        const int platform = c.columns == 192 ? 12 : c.columns == 40 ? 8 : c.columns == 48 ? 9 : 14;
        const Acquisition original = makeAcquisition(c.kind, platform, c.columns, c.rows, c.images);
        const int32_t key = save(original);
        ASSERT_GT(key, 0);
        EXPECT_EQ(column(key, "zipped").toInt(), c.zipped ? 1 : 0) << c.images;
        // KVLoadData gets a bare pointer and no size, so the buffer has to hold all recorded
        // images before the call.
        std::vector<uint8_t> buffer(size_t(c.images * c.columns * c.rows));
        EXPECT_EQ(KVLoadData(key, buffer.data()), c.images);
        // Only the recorded images are compared, since a dynamic acquisition can carry its maximum
        // images behind them.
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(buffer.data()), qsizetype(buffer.size())),
                  original.images.left(qsizetype(buffer.size())))
            << c.kind;
        EXPECT_EQ(KVSize(key), c.columns * c.rows);
        if (c.kind == KV_KIND_WALKWAY) {
            // The width follows from the record's image size: 12288 cells over modules of 64 x 64
            // make three, side by side.
            EXPECT_EQ(karvel::currentAcquisition().plate.columns, 192) << "three modules";
        }
    }
}

TEST_P(StorageTest, DamagedRecordsLoadAsTheirErrorAndNeverAsImages)
{
    const Acquisition dynamic = makeAcquisition(KV_KIND_DYNAMIC, 14, 64, 64, 60);
    const int32_t key = save(dynamic);
    const QByteArray stored = column(key, "Data").toByteArray();
    setColumn(key, "Crc", QVariant()); // as written before stored images carried a check

    // With Crc empty the spoilt bytes get as far as unpacking, so the errors below come from there
    // and not from the check.
    setColumn(key, "Data", stored.left(stored.size() / 2));
    EXPECT_EQ(KVLoadData(key, nullptr), KV_LOAD_NO_IMAGE_DATA) << "truncated stream";

    // A stream that inflates to more than the record announces, or carries bytes after its end,
    // is refused whole as a reading error.
    QByteArray bigger = dynamic.images;
    bigger.append(QByteArray(4096 * 3, '\x7f'));
    // The stream itself is sound; only its unpacked length, at least three images of 4096 cells
    // too many, disagrees with the record.
    setColumn(key, "Data", karvel::compressImages(bigger));
    EXPECT_EQ(KVLoadData(key, nullptr), KV_LOAD_READ_ERROR);
    setColumn(key, "Data", stored + QByteArray("trailing"));
    EXPECT_EQ(KVLoadData(key, nullptr), KV_LOAD_READ_ERROR);
    setColumn(key, "Data", stored);
    EXPECT_EQ(KVLoadData(key, nullptr), 60) << "the unchecked row loads as before";

    setColumn(key, "Data", QByteArray("not a zlib stream"));
    EXPECT_EQ(KVLoadData(key, nullptr), KV_LOAD_NO_IMAGE_DATA);
    EXPECT_EQ(karvel::currentAcquisition().key, -1);

    setColumn(key, "Data", QByteArray());
    // The flag is cleared too, so that the empty blob is judged as raw images and not as a stream
    // that fails to unpack.
    setColumn(key, "zipped", 0);
    EXPECT_EQ(KVLoadData(key, nullptr), KV_LOAD_NO_IMAGE_DATA) << "empty blob";

    const int32_t other = save(makeAcquisition(KV_KIND_STATIC, 14, 64, 64, 1));
    // No plate has the number 0, so the grid is unknown, which has a code of its own.
    setColumn(other, "ID_Pla", 0);
    EXPECT_EQ(KVLoadData(other, nullptr), KV_LOAD_PLATE_UNKNOWN);
    EXPECT_EQ(KVLoadData(other + 1000, nullptr), KV_LOAD_NO_RECORD);
}

TEST_P(StorageTest, StoredImagesAreCheckedAndAFlippedByteIsAReadingError)
{
    for (const int images : {1, 60}) { // raw, compressed
        const int32_t key = save(makeAcquisition(images == 1 ? KV_KIND_STATIC : KV_KIND_DYNAMIC, 14, 64, 64, images));
        const QByteArray stored = column(key, "Data").toByteArray();
        // The check is taken over the bytes as stored, compressed or not, so it must match the
        // column's contents and not the unpacked images.
        ASSERT_EQ(column(key, "Crc").toLongLong(), qint64(karvel::storedImagesCrc(stored)));
        QByteArray flipped = stored;
        // Inverting the bits makes sure that each of these 64 bytes differs, while the length
        // stays the same.
        for (qsizetype i = 100; i < 164; ++i)
            flipped[i] = char(~flipped[i]);
        setColumn(key, "Data", flipped);
        EXPECT_EQ(KVLoadData(key, nullptr), KV_LOAD_READ_ERROR) << images;
        EXPECT_EQ(karvel::currentAcquisition().key, -1);
        EXPECT_THAT(lastError().toStdString(), ::testing::HasSubstr("check"));
        setColumn(key, "Data", stored);
        EXPECT_EQ(KVLoadData(key, nullptr), images);
    }
    // KVSaveModif writes the check of what it writes.
    const int32_t key = save(makeAcquisition(KV_KIND_STATIC, 14, 64, 64, 1));
    ASSERT_EQ(KVLoadData(key, nullptr), 1);
    // The new value changes the stored bytes: if KVSaveModif left the old check in place, the load
    // after it would be a reading error.
    karvel::currentAcquisition().images[0] = char(200);
    ASSERT_EQ(KVSaveModif(), KV_DONE);
    EXPECT_EQ(KVLoadData(key, nullptr), 1);
}

TEST_P(StorageTest, HeadersThatDisagreeWithTheirPlateLoadAsReadingErrorsWithTheirReason)
{
    // A 48 x 48 plate (2304 cells) and a walkway of 64 x 64 modules.
    struct Case
    {
        const char *column;
        QVariant value;
        const char *reason;
    };
    const Case cases[] = {
        {"DimImage", 2000, "DimImage 2000"},
        {"DimImage", 67840, "DimImage 67840"}, // 2304 once cut to 16 bits
        {"NbImages", 0, "NbImages 0"},
        {"NbImages", 3, "NbImages 3"}, // a dynamic acquisition holds two feet
        {"TypeAcq", 9, "TypeAcq 9"},
        {"zipped", 2, "zipped is 2"},
    };
    for (const Case &c : cases) {
        // A fresh record for each case, so that exactly one column is wrong and the reason has to
        // name it.
        const int32_t key = save(makeAcquisition(KV_KIND_DYNAMIC, 9, 48, 48, 4));
        setColumn(key, c.column, c.value);
        EXPECT_EQ(KVLoadData(key, nullptr), KV_LOAD_READ_ERROR) << c.column << " " << c.value.toString().toStdString();
        EXPECT_THAT(lastError().toStdString(), ::testing::HasSubstr(c.reason));
    }
    const int32_t walk = save(makeAcquisition(KV_KIND_WALKWAY, 12, 128, 64, 3));
    setColumn(walk, "DimImage", 64 * 96); // a module and a half
    EXPECT_EQ(KVLoadData(walk, nullptr), KV_LOAD_READ_ERROR);
    // A plate row that holds no grid, or one that would wrap its cell count around.
    const int32_t key = save(makeAcquisition(KV_KIND_STATIC, 9, 48, 48, 1));
    // 10000 columns by 48 rows are 480000 cells, which 16 bits would cut to 21248. The record
    // itself stays sound; only its plate row is spoilt.
    for (const int columns : {0, 10000}) {
        QSqlQuery q(db());
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE plates SET NbX = %1 WHERE ID_Pla = 9").arg(columns)));
        EXPECT_EQ(KVLoadData(key, nullptr), KV_LOAD_READ_ERROR) << columns;
        EXPECT_THAT(lastError().toStdString(), ::testing::HasSubstr("plate 9"));
    }
}

TEST_P(StorageTest, MarkersAreWrittenAsAWhole)
{
    const int32_t key = save(makeAcquisition(KV_KIND_DYNAMIC, 9, 48, 48, 40));
    // The columns run on over both feet, four markers each: foot 2, marker 3 is 4 + 3, column I7,
    // and foot 1, marker 1 is I1.
    ASSERT_TRUE(KVSetTimeDyn(key, 2, 3, 17));
    ASSERT_TRUE(KVSetTimeDyn(key, 1, 1, 4));
    EXPECT_EQ(column(key, "I7").toInt(), 17);
    EXPECT_EQ(column(key, "I1").toInt(), 4);
    int32_t m[4] = {};
    ASSERT_TRUE(KVGetTimeDyn(key, 2, &m[0], &m[1], &m[2], &m[3]));
    EXPECT_EQ(m[2], 17);
    EXPECT_FALSE(KVSetTimeDyn(key + 1000, 1, 1, 1));
}

TEST_P(StorageTest, ImageNumbersOfADynamicRecord)
{
    const int32_t key = save(makeAcquisition(KV_KIND_DYNAMIC, 9, 48, 48, 40, 100));
    struct Case { int image, foot, translated; };
    // Numbers count from 1 within a foot of 20 images, so image 5 of the right foot is 25. Number
    // 21, one past the end, stands for the foot's maximum image: 41 on the left, 42 on the right.
    for (const Case c : {Case{5, 2, 25}, Case{21, 1, 41}, Case{21, 2, 42}, Case{5, 1, 5}}) {
        const uint8_t *address = nullptr;
        EXPECT_EQ(KVGetMatrix(key, int16_t(c.image), uint8_t(c.foot), &address), c.translated);
        EXPECT_EQ(address, reinterpret_cast<const uint8_t *>(karvel::currentAcquisition().images.constData())
                               + (c.translated - 1) * 2304);
    }
    EXPECT_EQ(KVGetTime(key, 1000), 200) << "clamped to 20 images at 100 Hz";
    EXPECT_DOUBLE_EQ(KVGetDelaiImage(key), 10.0);

    const int32_t walk = save(makeAcquisition(KV_KIND_DYNAMIC, 9, 48, 48, 100, 100));
    // 100 images are 50 a foot, and at 10 ms each the clamp comes out at 500.
    EXPECT_EQ(KVGetTime(walk, 1000), 500);

    // A static record has one image, so number 7 is answered with 1. Its frequency of 0 must give
    // the time 0 and not a division by zero.
    const int32_t still = save(makeAcquisition(KV_KIND_STATIC, 9, 48, 48, 1, 0));
    EXPECT_EQ(KVGetMatrix(still, 7, 1, nullptr), 1);
    EXPECT_EQ(KVGetTime(still, 3), 0);
    EXPECT_EQ(KVGetMatrix(still + 1000, 1, 1, nullptr), -1);
}

TEST_P(StorageTest, SaveModifKeepsTheStoredForm)
{
    const int32_t key = save(makeAcquisition(KV_KIND_STATIC, 14, 64, 64, 1));
    ASSERT_EQ(KVLoadData(key, nullptr), 1);
    karvel::currentAcquisition().images[100] = char(200);
    EXPECT_EQ(KVSaveModif(), 1);
    EXPECT_EQ(column(key, "zipped").toInt(), 0);
    EXPECT_EQ(column(key, "Data").toByteArray().at(100), char(200));
    EXPECT_EQ(KVDelete(key), 1);
    // The images are still in memory after the delete, but there is no row left to write them to.
    EXPECT_EQ(KVSaveModif(), -1) << "the record is gone";
    EXPECT_EQ(KVDelete(key), -1);
}

TEST_P(StorageTest, CoupledRecordsNeedTheirRecording)
{
    const int32_t posturo = savePosturo(KV_KIND_COUPLED, floats({1, 2, 3, 4, 5, 6, 250.f, -10.f}));
    Acquisition coupled = makeAcquisition(KV_KIND_COUPLED, 14, 64, 64, 5);
    // The pressure record only names its recording by key, so the recording has to be saved first.
    coupled.posturoKey = posturo;
    const int32_t key = save(coupled);
    ASSERT_EQ(KVLoadData(key, nullptr), 5);
    const Acquisition &acq = karvel::currentAcquisition();
    EXPECT_EQ(acq.subject.situationDigit, 1);
    // Only the value out of range is cut to 0; the -10 next to it in the same sample is kept.
    EXPECT_EQ(karvel::sampleValue(acq.samples, KV_KIND_COUPLED, 0, 6), 0.f) << "250 mm is out of range";
    EXPECT_EQ(karvel::sampleValue(acq.samples, KV_KIND_COUPLED, 0, 7), -10.f);

    // Deleting the acquisition deletes its recording; a video flag of 1 names no recording.
    Acquisition filmed = makeAcquisition(KV_KIND_DYNAMIC, 14, 64, 64, 2);
    filmed.video = true;
    const int32_t filmedKey = save(filmed);
    const int32_t unrelated = savePosturo(KV_KIND_POSTURO_ONLY, floats({1, 1}));
    // VP now equals the key of a real recording, so a delete that took the flag for a key would
    // remove a record that is not its own.
    setColumn(filmedKey, "VP", unrelated);
    EXPECT_EQ(KVDelete(filmedKey), 1);
    EXPECT_GT(KVLoadMultiPost(std::array<int32_t, 4>{unrelated, 0, 0, 0}.data()), 0) << "still there";
    EXPECT_EQ(KVDelete(key), 1);
    EXPECT_EQ(KVLoadMultiPost(std::array<int32_t, 4>{posturo, 0, 0, 0}.data()), -1);

    // The acquisition still names the recording just deleted: it can be saved, but loading it
    // fails with its own code.
    const int32_t orphan = save(coupled);
    EXPECT_EQ(KVLoadData(orphan, nullptr), KV_LOAD_POSTURO_MISSING);
}

TEST_P(StorageTest, ChannelRecordingsAndTheirCheck)
{
    // Eight floats make a sample, so both recordings hold two. In wild only the second sample goes
    // out of range, with 1500 as its seventh value.
    const int32_t calm = savePosturo(KV_KIND_COUPLED, floats({0, 0, 0, 0, 0, 0, 10, 20, 0, 0, 0, 0, 0, 0, 11, 21}));
    const int32_t wild = savePosturo(KV_KIND_COUPLED, floats({0, 0, 0, 0, 0, 0, 10, 20, 0, 0, 0, 0, 0, 0, 1500, 3}));
    int32_t keys[4] = {calm, wild, 0, 0};
    ASSERT_EQ(KVLoadMultiPost(keys), 1);
    // A reference to the shared record, so the checks after the second KVLoadMultiPost see what
    // that call left.
    const Acquisition &acq = karvel::currentAcquisition();
    EXPECT_EQ(acq.channelKeys[0], calm);
    EXPECT_EQ(acq.channelKeys[1], wild);
    EXPECT_EQ(acq.channelKeys[2], 0);

    std::vector<float> buffer(16);
    EXPECT_EQ(KVLoadDataPost(calm, reinterpret_cast<uint8_t *>(buffer.data())), 0);
    EXPECT_EQ(buffer[15], 21.f);
    EXPECT_EQ(KVLoadDataPost(wild, nullptr), -2);
    // The line names the sample, counted from 0, and then its last two values.
    EXPECT_TRUE(home().engineLogLines().contains(QStringLiteral("Erreur KVLoadDataPost : 1 1500 3")));

    // A key of 0 means no recording for that channel. Channel 1 still holds wild from the first
    // call, so loading again has to empty it.
    keys[1] = 0;
    ASSERT_EQ(KVLoadMultiPost(keys), 1);
    EXPECT_EQ(acq.channelKeys[1], 0);
    EXPECT_TRUE(acq.channels[1].isEmpty());
}

// The TEST_P bodies above run only through this instantiation, once for each backend.
ON_EVERY_BACKEND(StorageTest);

} // namespace

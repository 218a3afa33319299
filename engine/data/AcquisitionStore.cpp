/*
 * Moves acquisitions between an Acquisition in memory and the tables data (pressure images) and
 * posturo (centre-of-pressure samples). Loading reads the row, finds its plate and has the images
 * checked and unpacked before kind, sizes and images reach the object; a coupled record then loads
 * its recording too. Saving and rewriting go through storedForm, which keeps the bytes and their
 * check together. Placeholders are positional, so column order and bind order have to change
 * together.
 */
#include "engine/data/AcquisitionStore.h"

#include "engine/data/BlobCodec.h"
#include "engine/data/PosturoSamples.h"
#include "engine/include/karvel.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <climits>

namespace karvel::AcquisitionStore {

namespace {

// The stored form of an image stream: compressed when the recorded images exceed the limit,
// with the check of the bytes as stored.
struct StoredForm
{
    QByteArray bytes;
    bool zipped = false;
    // 64 bits keep a large unsigned check non-negative: 3000000000 would turn negative in an int.
    qint64 crc = 0;
};

// The caller decides on compression: savePressure by size, rewrite by the flag already in the row.
// The check is taken after compression, so decodeStoredImages can compare it before inflating
// anything.
StoredForm storedForm(const Acquisition &acq, bool zipped)
{
    StoredForm form{zipped ? compressImages(acq.images) : acq.images, zipped, 0};
    form.crc = qint64(storedImagesCrc(form.bytes));
    return form;
}

bool exceedsRawLimit(const Acquisition &acq)
{
    // Counts the recorded images only, without the maximum images stored after them; a stream
    // exactly at the limit stays raw.
    return qsizetype(acq.imageCount) * acq.cellsPerImage > kCompressAbove;
}

// Integer part of a stored shoe size: "42,5" and "42.5" are 42.
uint16_t integerPart(const QString &text)
{
    // Without a separator, field 0 is the whole text. Empty or non-numeric text gives 0, which
    // toUInt returns when it fails.
    const QString head = text.trimmed().section(QRegularExpression(QStringLiteral("[,.]")), 0, 0);
    return uint16_t(head.toUInt());
}

} // namespace

int32_t loadPressure(const QSqlDatabase &db, int32_t key, Acquisition &acq, PosturoTiming &timing,
                     bool posturoPlateMode, QString *reason)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT TypeAcq, DimImage, NbImages, Poids, Frequence, ID_Pla, Data, zipped, VP, "
                                 "I1, I2, I3, I4, I5, I6, I7, I8, Crc FROM data WHERE ID_Acq = ?"));
    query.addBindValue(key);
    if (!query.exec()) {
        *reason = query.lastError().text();
        return KV_LOAD_READ_ERROR;
    }
    // Up to here acq is untouched, so a failed query or a missing record leaves the previous
    // acquisition in place.
    if (!query.next())
        return KV_LOAD_NO_RECORD;

    acq.resetForLoad();
    // The header stays in 64-bit fields until it has been checked; narrowing it earlier could make
    // an absurd count look plausible.
    StoredImages row;
    row.kind = query.value(0).toLongLong();
    row.cellsPerImage = query.value(1).toLongLong();
    row.imageCount = query.value(2).toLongLong();
    row.zipped = query.value(7).toLongLong();
    if (!query.value(17).isNull())
        row.crc = uint32_t(query.value(17).toLongLong());
    acq.weight = query.value(3).toDouble();
    acq.frequency = float(query.value(4).toInt());
    // 50 Hz gives 20 ms per image; 0 stands for an unknown frequency.
    acq.msPerImage = acq.frequency > 0.f ? 1000.f / acq.frequency : 0.f;

    // The plate comes first because the header is checked against its grid. DimImage is clamped,
    // not cast: 4294967300 would wrap to 4 as an int.
    if (!loadPlateByNumber(db, query.value(5).toInt(), int(std::clamp<int64_t>(row.cellsPerImage, 0, INT_MAX)), acq.plate))
        return KV_LOAD_PLATE_UNKNOWN;
    const QVariant blob = query.value(6);
    if (!blob.isValid()) {
        *reason = QStringLiteral("the images cannot be read");
        return KV_LOAD_READ_ERROR;
    }
    row.data = blob.toByteArray();
    // Nothing of the header is believed, nor any memory taken for it, before it fits the plate.
    DecodedImages decoded = decodeStoredImages(row, acq.plate);
    if (decoded.result < 0) {
        acq.hasData = false;
        acq.images.clear();
        *reason = decoded.reason;
        return decoded.result;
    }
    // headerFault has bounded these values, so the casts lose nothing: the kind is a known one and
    // both counts are at most 65535.
    acq.kind = uint8_t(row.kind);
    acq.cellsPerImage = uint16_t(row.cellsPerImage);
    acq.imageCount = uint16_t(row.imageCount);
    // savePressure writes the plate's cell count and rewrite the acquisition's, so the two must
    // agree.
    acq.plate.cellsPerImage = acq.cellsPerImage;
    acq.images = std::move(decoded.images);
    acq.hasData = true;
    acq.key = key;
    acq.currentFoot = 0;
    acq.currentImage = 0;

    const int vp = query.value(8).toInt();
    // With VP 1, a coupled record takes recording 1 and has no video, while another kind has video
    // and posturoKey 0.
    acq.posturoKey = acq.kind == KV_KIND_COUPLED ? vp : 0;
    acq.video = acq.kind != KV_KIND_COUPLED && vp == 1;
    for (size_t i = 0; i < 8; ++i)
        acq.markers[i] = query.value(int(9 + i)).toInt();
    acq.countMarkers();

    // Slot -1 makes this the main recording. Each negative code of loadPosturo ends as the same
    // result, and hasData goes back to false although the images were read.
    if (acq.kind == KV_KIND_COUPLED
        && loadPosturo(db, acq.posturoKey, acq, -1, timing, posturoPlateMode) < 0) {
        acq.hasData = false;
        return KV_LOAD_POSTURO_MISSING;
    }
    return acq.imageCount;
}

int32_t loadPosturo(const QSqlDatabase &db, int32_t key, Acquisition &acq, int slot,
                    PosturoTiming &timing, bool posturoPlateMode)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT TypeAcq, Duree, Frequence, TypePatient, CodeType, Situation, Pointure, "
                                 "Taille, Data FROM posturo WHERE ID_Acq = ?"));
    query.addBindValue(key);
    if (!query.exec())
        return -3;
    if (!query.next())
        return -2;

    timing.durationMs = query.value(1).toInt();
    timing.frequency = query.value(2).toInt();
    // In plate mode the recording itself is the acquisition. Otherwise key, kind, frequency and
    // image count come from the pressure row and must not be overwritten.
    if (posturoPlateMode) {
        acq.key = key;
        acq.kind = uint8_t(query.value(0).toInt());
        acq.frequency = float(timing.frequency);
        // 100 Hz over 30000 ms gives 3000; the product is formed in 64 bits because it could
        // overflow an int before the division.
        acq.imageCount = uint16_t(int64_t(timing.frequency) * timing.durationMs / 1000);
    }
    const QString situation = query.value(5).toString();
    PosturoSubject subject;
    subject.patientKind = query.value(3).toInt();
    // digitValue gives -1 when the first character is not a digit; 0 means an empty text or a
    // leading 0.
    subject.situationDigit = situation.isEmpty() ? 0 : situation.at(0).digitValue();
    subject.shoeSize = integerPart(query.value(6).toString());
    subject.heightCm = int(query.value(7).toString().trimmed().toUInt());

    const QVariant blob = query.value(8);
    if (!blob.isValid())
        return -3;
    const QByteArray samples = blob.toByteArray();
    if (samples.isEmpty())
        return -4;
    // The main slot also fills the descriptive fields and sets hasData. A channel is stored at
    // index slot - 1, so slot 8 lands at 7; other slots store nothing.
    if (slot < 0) {
        acq.codeType = query.value(4).toString();
        acq.situation = situation;
        acq.subject = subject;
        acq.samples = samples;
        zeroOutOfRangeSamples(acq.samples, posturoPlateMode ? KV_KIND_POSTURO_ONLY : KV_KIND_COUPLED);
        acq.hasData = true;
    } else if (slot >= 1 && slot <= 8) {
        acq.channels[size_t(slot - 1)] = samples;
        acq.channelKeys[size_t(slot - 1)] = key;
        acq.channelFrequencies[size_t(slot - 1)] = timing.frequency;
        acq.channelSubjects[size_t(slot - 1)] = subject;
    }
    return int32_t(samples.size());
}

int32_t savePressure(const QSqlDatabase &db, Acquisition &acq)
{
    const StoredForm stored = storedForm(acq, exceedsRawLimit(acq));
    QSqlQuery query(db);
    // New records start with all markers at 0, which countMarkers reads as none set. RETURNING
    // hands back the generated key as a result row, hence the next() after exec().
    query.prepare(QStringLiteral("INSERT INTO data (TypeAcq, NbImages, DimImage, Poids, ID_Pla, Data, Frequence, VP, "
                                 "I1, I2, I3, I4, I5, I6, I7, I8, zipped, Crc) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, ?, ?) RETURNING ID_Acq"));
    query.addBindValue(int(acq.kind));
    query.addBindValue(int(acq.imageCount));
    query.addBindValue(int(acq.plate.cellsPerImage));
    query.addBindValue(acq.weight);
    query.addBindValue(int(acq.plate.platform));
    query.addBindValue(stored.bytes);
    query.addBindValue(int(std::lround(acq.frequency)));
    // Mirrors the reading of VP in loadPressure: a recording's key for a coupled acquisition, the
    // video flag for other kinds.
    query.addBindValue(acq.kind == KV_KIND_COUPLED ? acq.posturoKey : (acq.video ? 1 : 0));
    query.addBindValue(stored.zipped ? 1 : 0);
    query.addBindValue(stored.crc);
    if (!query.exec() || !query.next())
        return -1;
    acq.key = query.value(0).toInt();
    return acq.key;
}

int32_t savePosturo(const QSqlDatabase &db, Acquisition &acq, const PosturoTiming &timing,
                    bool posturoPlateMode)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("INSERT INTO posturo (TypeAcq, ID_Pla, CodeType, Duree, Frequence, TypePatient, "
                                 "Situation, Data, Pointure, Taille) VALUES (?, 0, ?, ?, ?, ?, ?, ?, ?, ?) "
                                 "RETURNING ID_Acq"));
    query.addBindValue(int(acq.kind));
    query.addBindValue(acq.codeType.left(30));
    query.addBindValue(timing.durationMs);
    query.addBindValue(timing.frequency);
    query.addBindValue(int(acq.subject.patientKind));
    query.addBindValue(acq.situation.left(10));
    query.addBindValue(acq.samples);
    query.addBindValue(QString::number(acq.subject.shoeSize));
    query.addBindValue(QString::number(acq.subject.heightCm));
    if (!query.exec() || !query.next())
        return -1;
    const int32_t key = query.value(0).toInt();
    // Outside plate mode acq.key belongs to the pressure record, so the recording's key is only
    // returned. savePressure writes acq.posturoKey as VP, so a coupled pair needs the key there
    // first.
    if (posturoPlateMode)
        acq.key = key;
    return key;
}

bool rewrite(const QSqlDatabase &db, const Acquisition &acq)
{
    QSqlQuery zipped(db);
    // The UPDATE below leaves the zipped column alone, so the new bytes must take the form it
    // already announces; applying the size limit here could store raw bytes under a flag of 1.
    zipped.prepare(QStringLiteral("SELECT zipped FROM data WHERE ID_Acq = ?"));
    zipped.addBindValue(acq.key);
    if (!zipped.exec() || !zipped.next())
        return false;
    const StoredForm stored = storedForm(acq, zipped.value(0).toInt() == 1);
    QSqlQuery query(db);
    query.prepare(QStringLiteral("UPDATE data SET TypeAcq = ?, NbImages = ?, DimImage = ?, Poids = ?, ID_Pla = ?, "
                                 "Frequence = ?, Data = ?, Crc = ? WHERE ID_Acq = ?"));
    query.addBindValue(int(acq.kind));
    query.addBindValue(int(acq.imageCount));
    query.addBindValue(int(acq.cellsPerImage));
    query.addBindValue(acq.weight);
    query.addBindValue(int(acq.plate.platform));
    query.addBindValue(int(std::lround(acq.frequency)));
    query.addBindValue(stored.bytes);
    query.addBindValue(stored.crc);
    query.addBindValue(acq.key);
    return query.exec() && query.numRowsAffected() == 1;
}

bool writeMarkers(const QSqlDatabase &db, int32_t key, const std::array<int32_t, 8> &markers)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("UPDATE data SET I1 = ?, I2 = ?, I3 = ?, I4 = ?, I5 = ?, I6 = ?, I7 = ?, I8 = ? "
                                 "WHERE ID_Acq = ?"));
    // Array order is column order, I1 to I8; the key comes last, for the WHERE clause.
    for (int32_t marker : markers)
        query.addBindValue(marker);
    query.addBindValue(key);
    return query.exec() && query.numRowsAffected() == 1;
}

int32_t remove(const QSqlDatabase &db, int32_t key, bool posturoPlateMode)
{
    QSqlQuery find(db);
    find.prepare(QStringLiteral("SELECT TypeAcq, VP FROM data WHERE ID_Acq = ?"));
    find.addBindValue(key);
    if (!find.exec() || !find.next())
        return KV_FAILED;
    const int kind = find.value(0).toInt();
    const int vp = find.value(1).toInt();
    // transaction() is not const, hence the copy, which refers to the same connection as db.
    QSqlDatabase connection = db;
    connection.transaction();
    // VP names a recording only for a coupled acquisition; elsewhere it is the video flag.
    if (!posturoPlateMode && kind == KV_KIND_COUPLED && vp > 0) {
        QSqlQuery posturo(db);
        posturo.prepare(QStringLiteral("DELETE FROM posturo WHERE ID_Acq = ?"));
        posturo.addBindValue(vp);
        posturo.exec();
    }
    QSqlQuery data(db);
    data.prepare(QStringLiteral("DELETE FROM data WHERE ID_Acq = ?"));
    data.addBindValue(key);
    // The rollback also covers the recording's deletion, so that the pressure record is not left
    // with a VP that names nothing.
    if (!data.exec()) {
        connection.rollback();
        return KV_FAILED;
    }
    connection.commit();
    return KV_DONE;
}

} // namespace karvel::AcquisitionStore

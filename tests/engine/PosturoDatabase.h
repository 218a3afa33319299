#pragma once

#include "tests/engine/EngineDatabase.h"

#include "engine/compute/PosturoIndices.h"
#include "engine/data/AcquisitionStore.h"
#include "engine/data/PosturoSlots.h"

#include <QSqlQuery>
#include <QVariant>
#include <QtEndian>


// Samples as the posturography table stores them: little-endian 32-bit reals, x then y of the
// platform (2 a sample), or for a coupled recording three pressure-plate points first (8).
inline QByteArray sampleBytes(const karvel::SwayTrace &trace, bool coupled = false)
{
    const int perSample = coupled ? 8 : 2;
    QByteArray out(qsizetype(trace.size()) * perSample * 4, '\0');
    for (size_t i = 0; i < trace.size(); ++i) {
        char *at = out.data() + qsizetype(i) * perSample * 4;
        if (coupled) {
            // The plate's centre and the two feet's, in sensor units, somewhere on a 48 x 48 plate.
            const float plate[6] = {24.f, 30.f, 14.f, 31.f, 34.f, 29.f};
            for (int v = 0; v < 6; ++v)
                qToLittleEndian(plate[v], at + v * 4);
            at += 24;
        }
        qToLittleEndian(float(trace.x[i]), at);
        qToLittleEndian(float(trace.y[i]), at + 4);
    }
    return out;
}

struct PosturoRow
{
    int kind = KV_KIND_POSTURO_ONLY;
    int frequency = 10;
    QByteArray samples;
    QString situation = QStringLiteral("0");
    QString shoeSize = QStringLiteral("42");
    QString height = QStringLiteral("170");
    int patientKind = 0;
};

// Posturography rows and pressure acquisitions written straight into the scratch database.
class PosturoDatabaseTest : public EngineDatabaseTest
{
protected:
    void SetUp() override
    {
        karvel::posturoAnalysis() = {};
        EngineDatabaseTest::SetUp();
    }

    int32_t insertPosturo(const PosturoRow &row)
    {
        QSqlQuery q(db());
        q.prepare(QStringLiteral("INSERT INTO posturo (TypeAcq, ID_Pla, CodeType, Duree, Frequence, TypePatient, "
                                 "Situation, Data, Pointure, Taille) VALUES (?, 0, 'TEST', ?, ?, ?, ?, ?, ?, ?) "
                                 "RETURNING ID_Acq"));
        const int count = int(row.samples.size() / (row.kind == KV_KIND_COUPLED ? 32 : 8));
        q.addBindValue(row.kind);
        q.addBindValue(row.frequency > 0 ? count * 1000 / row.frequency : 0);
        q.addBindValue(row.frequency);
        q.addBindValue(row.patientKind);
        q.addBindValue(row.situation);
        q.addBindValue(row.samples);
        q.addBindValue(row.shoeSize);
        q.addBindValue(row.height);
        if (!q.exec() || !q.next())
            return -1;
        return q.value(0).toInt();
    }

    // A pressure acquisition of a kind on the 48 x 48 plate (8.5 mm sensors): image i holds one
    // loaded sensor at `cell(i)` (column, row).
    int32_t insertPressure(int kind, int images, int frequency, const std::function<QPoint(int)> &cell,
                           int32_t posturoKey = 0)
    {
        karvel::Acquisition acq;
        acq.kind = uint8_t(kind);
        acq.plate.platform = KV_PLATFORM_ZGT48LXM;
        acq.plate.columns = acq.plate.rows = 48;
        acq.plate.cellsPerImage = acq.cellsPerImage = 48 * 48;
        acq.imageCount = uint16_t(images);
        acq.frequency = float(frequency);
        acq.weight = 70.0;
        acq.posturoKey = posturoKey;
        acq.resizeImages(images);
        for (int i = 0; i < images; ++i) {
            const QPoint c = cell(i);
            if (c.x() >= 0)
                acq.image(i)[size_t(c.y() * 48 + c.x())] = 120;
        }
        return karvel::AcquisitionStore::savePressure(db(), acq);
    }
};

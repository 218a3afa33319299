// karvel-cli: the engine from a terminal. `results` prints the per-image results of a stored
// acquisition as CSV, in the units the engine is set to.

#include "engine/include/karvel.h"
#include "platform/CommandLine.h"
#include "platform/HomeFolder.h"
#include "platform/IniFile.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

const char *pressureLabel(int unit)
{
    switch (unit) {
    case 1: return "KPa";
    case 2: return "psi";
    default: return "g/cm2";
    }
}

const char *surfaceLabel(int system) { return system == 1 ? "in2" : "cm2"; }
const char *lengthLabel(int system) { return system == 1 ? "in" : "mm"; }

int printResults(int32_t id)
{
    const int32_t count = KVNbImg(id);
    if (count < 0) {
        std::fprintf(stderr, "no acquisition %d\n", id);
        return 1;
    }
    const int kind = KVType(id);
    const int system = KVGetMesureSystem();
    std::printf("image,foot,time_ms,surface_%s,max_pressure_%s,mean_pressure_%s,cop_x_%s,cop_y_%s,"
                "front_pct,rear_pct\n",
                surfaceLabel(system), pressureLabel(KVGetUnitPressure()), pressureLabel(KVGetUnitPressure()),
                lengthLabel(system), lengthLabel(system));
    const int feet = kind == KV_KIND_DYNAMIC ? 2 : 1;
    const int images = kind == KV_KIND_STATIC ? 1 : count;
    for (int foot = 1; foot <= feet; ++foot) {
        for (int image = 1; image <= images; ++image) {
            TResultValues values{};
            const int32_t result = KVResult(id, int16_t(image), uint8_t(kind == KV_KIND_DYNAMIC ? foot : 0), &values);
            if (result == -1 || result == -5) {
                std::fprintf(stderr, "image %d: cannot read (%d)\n", image, result);
                return 1;
            }
            float x = 0.f;
            float y = 0.f;
            const bool centred = KVGetCgCoord(id, int16_t(image), uint8_t(kind == KV_KIND_DYNAMIC ? foot : 0), &x, &y) == 1;
            TLoadShare front{};
            TLoadShare rear{};
            KVResultDet(id, int16_t(image), uint8_t(kind == KV_KIND_DYNAMIC ? foot : 0), &front, &rear);
            std::printf("%d,%d,%d,%.2f,%.2f,%.2f,%s,%s,%.1f,%.1f\n", image, kind == KV_KIND_DYNAMIC ? foot : 0,
                        KVGetTime(id, image), values.surface, values.maxPressure, values.meanPressure,
                        centred ? qPrintable(QString::number(x, 'f', 1)) : "",
                        centred ? qPrintable(QString::number(y, 'f', 1)) : "", front.shareOfTotal, rear.shareOfTotal);
        }
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCommandLineParser parser;
    const QCommandLineOption id(QStringLiteral("id"), QStringLiteral("The acquisition's key."), QStringLiteral("N"));
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("results: per-image results as CSV."));
    int exitCode = 0;
    if (!platform::parseCommandLine(parser, QStringLiteral("karvel-cli"),
                                    QStringLiteral("The Karvel measurement engine from a terminal."), {id}, argc, argv,
                                    &exitCode))
        return exitCode;
    const QStringList arguments = parser.positionalArguments();
    if (arguments.value(0) != QLatin1String("results") || !parser.isSet(id)) {
        std::fprintf(stderr, "usage: karvel-cli results --id N [--home DIR]\n");
        return 2;
    }
    bool ok = false;
    const int32_t key = parser.value(id).toInt(&ok);
    if (!ok) {
        std::fprintf(stderr, "--id takes a whole number\n");
        return 2;
    }

    QCoreApplication app(argc, argv);
    const platform::IniFile settings(platform::homeFolder() + QStringLiteral("/Soleva.INI"));
    const bool createAlias = settings.readBool(QStringLiteral("Main"), QStringLiteral("CreateAlias"), true);
    if (KVCheckDBVersion("KVBASE", createAlias, 26) < 0) {
        std::fprintf(stderr, "the database of %s cannot be used\n", qPrintable(platform::homeFolder()));
        return 1;
    }
    // No dialogs, no posturography plate: only the tables and the settings are needed here.
    if (KVInit(0, nullptr, "KVBASE", 0) == KV_INIT_EXCEPTION) {
        std::fprintf(stderr, "the engine could not start; see _karvel.log\n");
        return 1;
    }
    const int result = printResults(key);
    KVExit();
    return result;
}

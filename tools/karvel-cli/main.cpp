// karvel-cli: the engine from a terminal. `results` prints the per-image results of a stored
// acquisition as CSV, in the units the engine is set to; `render` draws one of its images into a
// picture file exactly as the program's window shows it.

#include "engine/include/karvel.h"
#include "platform/CommandLine.h"
#include "platform/HomeFolder.h"
#include "platform/IniFile.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>

namespace {

// Units other than 1 and 2 are labelled g/cm2. The text becomes part of the CSV column names, so a
// change here renames columns for whoever reads them.
const char *pressureLabel(int unit)
{
    switch (unit) {
    case 1: return "KPa";
    case 2: return "psi";
    default: return "g/cm2";
    }
}

// System 1 is labelled in inches, any other value in metric units; both labels must agree on this,
// as they share one header.
const char *surfaceLabel(int system) { return system == 1 ? "in2" : "cm2"; }
const char *lengthLabel(int system) { return system == 1 ? "in" : "mm"; }

// The engine's reason for its last failure, or what the result code says.
int refused(const char *what, int32_t code)
{
    // Zeroed, so that an engine without a reason leaves an empty text and the message ends after
    // the code, without a colon.
    char reason[1024] = {};
    KVGetLastError(reason, sizeof reason);
    std::fprintf(stderr, "%s (%d)%s%s\n", what, code, reason[0] ? ": " : "", reason);
    // The value is the program's exit status, so callers can report and leave in a single return.
    return 1;
}

// Puts the negative codes of KVLoadData, KVNbImg and KVType into words; the number itself is still
// printed by refused().
const char *loadFailure(int32_t code)
{
    switch (code) {
    case KV_LOAD_NO_RECORD: return "no such acquisition";
    case KV_LOAD_PLATE_UNKNOWN: return "unknown plate";
    case KV_LOAD_READ_ERROR: return "the acquisition cannot be read";
    case KV_LOAD_NO_IMAGE_DATA: return "the acquisition holds no images";
    case KV_LOAD_POSTURO_MISSING: return "the posturography recording is missing";
    default: return "the engine refused";
    }
}

// Prints the header, then a row per foot and image. A refusal in the middle of the loop returns 1
// with the earlier rows already printed, so the exit status is what tells a complete table from a
// partial one.
int printResults(int32_t id)
{
    // The whole record is loaded and checked before anything is printed.
    const int32_t loaded = KVLoadData(id, nullptr);
    if (loaded < 0)
        return refused(loadFailure(loaded), loaded);
    const int32_t count = KVNbImg(id);
    const int32_t kind = KVType(id);
    // Either call can fail by itself. The smaller value is then a negative one: a count of 3 with
    // a kind of -2 reports -2.
    if (count < 0 || kind < 0)
        return refused(loadFailure(std::min(count, kind)), std::min(count, kind));
    const int system = KVGetMesureSystem();
    std::printf("image,foot,time_ms,surface_%s,max_pressure_%s,mean_pressure_%s,cop_x_%s,cop_y_%s,"
                "front_pct,rear_pct\n",
                surfaceLabel(system), pressureLabel(KVGetUnitPressure()), pressureLabel(KVGetUnitPressure()),
                lengthLabel(system), lengthLabel(system));
    // A dynamic measure is listed for foot 1 and then for foot 2, so 5 images give 10 rows. Other
    // kinds have one pass, with 0 as the foot in both the engine calls and the CSV.
    const int feet = kind == KV_KIND_DYNAMIC ? 2 : 1;
    // A static measure gets a single row however many images it holds.
    const int images = kind == KV_KIND_STATIC ? 1 : count;
    for (int foot = 1; foot <= feet; ++foot) {
        for (int image = 1; image <= images; ++image) {
            TResultValues values{};
            const int32_t result = KVResult(id, int16_t(image), uint8_t(kind == KV_KIND_DYNAMIC ? foot : 0), &values);
            if (result < 0)
                return refused(qPrintable(QStringLiteral("image %1: no results").arg(image)), result);
            float x = 0.f;
            float y = 0.f;
            // Without a centre of pressure both cells stay blank, since 0.0 would read as a real
            // position.
            const bool centred = KVGetCgCoord(id, int16_t(image), uint8_t(kind == KV_KIND_DYNAMIC ? foot : 0), &x, &y) == 1;
            // The result of KVResultDet is not looked at; starting from zero makes shares it does
            // not fill print as 0.0.
            TLoadShare front{};
            TLoadShare rear{};
            KVResultDet(id, int16_t(image), uint8_t(kind == KV_KIND_DYNAMIC ? foot : 0), &front, &rear);
            // The texts made by qPrintable live until the end of this whole statement, long enough
            // for printf. Moving one into a pointer beforehand would leave that pointer dangling.
            std::printf("%d,%d,%d,%.2f,%.2f,%.2f,%s,%s,%.1f,%.1f\n", image, kind == KV_KIND_DYNAMIC ? foot : 0,
                        KVGetTime(id, image), values.surface, values.maxPressure, values.meanPressure,
                        centred ? qPrintable(QString::number(x, 'f', 1)) : "",
                        centred ? qPrintable(QString::number(y, 'f', 1)) : "", front.shareOfTotal, rear.shareOfTotal);
        }
    }
    return 0;
}

// The values here are the command's defaults: parseInt leaves a field alone when its option is
// absent. They have to agree with the defaults named in the option descriptions in main.
struct RenderRequest
{
    int image = 1;
    int foot = 1;
    int kind = 1;
    int factor = 0;
    QSize size{400, 400};
    QString out;
};

// Draws on a window of the requested size, as the program does, and saves what it shows.
int renderImage(int32_t id, const RenderRequest &r)
{
    // After main's check the factor is 0, 2, 4 or 8. 2 gives code 1, 4 gives code 2, and 8 and 0
    // both give 25; the second argument of KVConfig tells those two apart, being 0 for factor 0
    // alone.
    const int32_t codeOfFactor = r.factor == 2 ? 1 : r.factor == 4 ? 2 : 25;
    KVConfig(codeOfFactor, r.factor == 0 ? 0 : 1);
    QWidget window;
    window.resize(r.size);
    // Height goes before width here, the reverse of QSize. Both fit uint16_t because main limits
    // them to 8000.
    KVInitDraw(&window, 0, 0, uint16_t(r.size.height()), uint16_t(r.size.width()));
    const int32_t result = KVDraw(id, int16_t(r.image), uint8_t(r.foot), r.kind);
    // Success is exactly 1 here, so a result of 0 also counts as a failure.
    if (result != 1)
        return refused("nothing drawn", result);
    // grab() draws the window without showing it. save() picks the format from the file name's
    // extension and returns false for an unknown one as well as for a path it cannot write.
    if (!window.grab().save(r.out)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(r.out));
        return 1;
    }
    return 0;
}

// An absent option counts as success and keeps the default in `value`. Text such as "2.5" or "x"
// prints a message and returns false, with `value` set to 0, so the caller must stop then.
bool parseInt(const QCommandLineParser &parser, const QCommandLineOption &option, int &value)
{
    if (!parser.isSet(option))
        return true;
    bool ok = false;
    value = parser.value(option).toInt(&ok);
    if (!ok)
        std::fprintf(stderr, "--%s takes a whole number\n", qPrintable(option.names().constFirst()));
    return ok;
}

} // namespace

// Exit status 0 means done, 1 that the engine or the picture file failed, and 2 that the arguments
// were wrong. The arguments are checked before the database is touched, so a mistyped call does
// not create one.
int main(int argc, char **argv)
{
    QCommandLineParser parser;
    const QCommandLineOption id(QStringLiteral("id"), QStringLiteral("The acquisition's key."), QStringLiteral("N"));
    const QCommandLineOption image(QStringLiteral("image"), QStringLiteral("render: image number (1)."), QStringLiteral("I"));
    const QCommandLineOption foot(QStringLiteral("foot"), QStringLiteral("render: foot of a dynamic measure (1)."), QStringLiteral("F"));
    const QCommandLineOption kind(QStringLiteral("kind"), QStringLiteral("render: draw kind 0-7 (1)."), QStringLiteral("K"));
    const QCommandLineOption factor(QStringLiteral("factor"), QStringLiteral("render: resolution 0, 2, 4 or 8 (0)."), QStringLiteral("0|2|4|8"));
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("render: picture size (400x400)."), QStringLiteral("WxH"));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("render: picture file (.png, .bmp, .jpg)."), QStringLiteral("FILE"));
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("results: per-image results as CSV; render: one image into a file."));
    int exitCode = 0;
    if (!platform::parseCommandLine(parser, QStringLiteral("karvel-cli"),
                                    QStringLiteral("The Karvel measurement engine from a terminal."),
                                    {id, image, foot, kind, factor, size, out}, argc, argv, &exitCode))
        return exitCode;
    ::umask(077); // a first start creates the patient database: this account's only
    // value(0) is an empty text when no command was given, which then falls into the usage
    // message.
    const QString command = parser.positionalArguments().value(0);
    const bool render = command == QLatin1String("render");
    if ((command != QLatin1String("results") && !render) || !parser.isSet(id) || (render && !parser.isSet(out))) {
        std::fprintf(stderr, "usage: karvel-cli results --id N [--home DIR]\n"
                             "       karvel-cli render --id N --out FILE [--image I --foot F --kind K --factor 0|2|4|8 "
                             "--size WxH] [--home DIR]\n");
        return 2;
    }
    int key = 0;
    RenderRequest request;
    // The chain stops at the first bad number, so one message is printed for it.
    if (!parseInt(parser, id, key) || !parseInt(parser, image, request.image)
        || !parseInt(parser, foot, request.foot) || !parseInt(parser, kind, request.kind)
        || !parseInt(parser, factor, request.factor))
        return 2;
    if (request.factor != 0 && request.factor != 2 && request.factor != 4 && request.factor != 8) {
        std::fprintf(stderr, "--factor takes 0, 2, 4 or 8\n");
        return 2;
    }
    if (parser.isSet(size)) {
        // "256x192" gives two parts. "400" lacks a height, which reads as 0 and is refused, and
        // "1x2x3" is caught by the count of parts.
        const QStringList wh = parser.value(size).split(u'x');
        request.size = QSize(wh.value(0).toInt(), wh.value(1).toInt());
        if (wh.size() != 2 || request.size.width() <= 0 || request.size.height() <= 0
            || request.size.width() > 8000 || request.size.height() > 8000) {
            std::fprintf(stderr, "--size takes WxH, e.g. 400x400\n");
            return 2;
        }
    }
    request.out = parser.value(out);

    // Drawing needs a widget application, never a display: nothing is shown, pictures are
    // drawn off screen as on a window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Has to exist before renderImage creates its QWidget, and after the platform variable is set,
    // since Qt reads that while constructing the application.
    QApplication app(argc, argv);
    const platform::IniFile settings(platform::homeFolder() + QStringLiteral("/Soleva.INI"));
    // Without the setting the alias may be created, so a home without a Soleva.INI still gets its
    // database.
    const bool createAlias = settings.readBool(QStringLiteral("Main"), QStringLiteral("CreateAlias"), true);
    if (const int8_t check = KVCheckDBVersion("KVBASE", createAlias, 26); check < 0)
        return refused(qPrintable(QStringLiteral("the database of %1 cannot be used").arg(platform::homeFolder())), check);
    // No dialogs, no plate of either kind: only the tables and the settings are needed here, and
    // nobody is there to answer a message.
    if (const int32_t init = KVInit(0, nullptr, "KVBASE", KV_INIT_BATCH | KV_INIT_NO_PLATE); init == KV_INIT_EXCEPTION)
        return refused("the engine could not start", init);
    // Both commands return a status instead of exiting, so KVExit also runs after a failure. The
    // window of renderImage is gone by then.
    const int result = render ? renderImage(key, request) : printResults(key);
    KVExit();
    return result;
}

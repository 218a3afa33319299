// The shared library as the program sees it: its dynamic symbol table and a call through it.

#include "engine/include/karvel.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

extern "C" int32_t squaresFromC(void);

namespace {

TEST(Library, ExportsOnlyTheKVFunctions)
{
    QProcess nm;
    // -D reads the dynamic symbol table and --defined-only drops the symbols the library imports,
    // so the prefix check meets its own exports alone.
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"),
                                    QStringLiteral(KARVEL_LIBRARY)});
    ASSERT_TRUE(nm.waitForFinished());
    const QStringList lines = QString::fromUtf8(nm.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    int exported = 0;
    for (const QString &line : lines) {
        // nm ends a line with the symbol's name, after its address and type; section -1 takes that
        // last field.
        const QString symbol = line.section(u' ', -1);
        EXPECT_TRUE(symbol.startsWith(QLatin1String("KV"))) << qPrintable(line);
        ++exported;
    }
    EXPECT_GE(exported, 30);
}

TEST(Library, AnswersThroughTheExportTable)
{
    EXPECT_EQ(KVGetConfiguration(KV_CONF_VERSION), KV_VERSION_NUMBER);
    // One past the last option code must come back as unknown.
    EXPECT_EQ(KVConfig(KV_OPT_LAST + 1, 0), KV_CONFIG_UNKNOWN_CODE);
    EXPECT_GT(KVGetVersion(nullptr, 0), 0);
    EXPECT_EQ(squaresFromC(), KV_CONFIG_OK);
}

} // namespace

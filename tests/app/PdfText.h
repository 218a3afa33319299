#pragma once

// What poppler's tools read in a PDF file: the text as laid out, and the list of its images.

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

inline QString runPoppler(const QString &tool, const QStringList &arguments)
{
    QProcess p;
    p.start(tool, arguments);
    EXPECT_TRUE(p.waitForFinished(30000)) << qPrintable(tool);
    EXPECT_EQ(p.exitCode(), 0) << qPrintable(tool) << ": " << p.readAllStandardError().constData();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The typographic ligatures the fonts draw ("ﬀ" in "Différence") read as their letters.
inline QString pdfText(const QString &file)
{
    QString text = runPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    const std::pair<QChar, const char *> ligatures[] = {{QChar(0xFB00), "ff"}, {QChar(0xFB01), "fi"}, {QChar(0xFB02), "fl"},
                                                        {QChar(0xFB03), "ffi"}, {QChar(0xFB04), "ffl"}};
    for (const auto &[ligature, letters] : ligatures)
        text.replace(ligature, QLatin1String(letters));
    return text;
}

// One line of `pdfimages -list` per image: page, number, type, width, height, ..., x-ppi, y-ppi.
inline QList<QStringList> pdfImages(const QString &file)
{
    QList<QStringList> rows;
    const QStringList lines = runPoppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file}).split(QLatin1Char('\n'));
    for (const QString &line : lines.mid(2))
        if (!line.trimmed().isEmpty())
            rows << line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return rows;
}

// True when the texts come in this order in `text`.
inline bool inOrder(const QString &text, const QStringList &texts)
{
    qsizetype at = 0;
    for (const QString &t : texts) {
        at = text.indexOf(t, at);
        if (at < 0)
            return false;
        at += t.size();
    }
    return true;
}

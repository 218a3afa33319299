/*
 * Keeps one temporary folder for the whole test process, makes it the platform's home folder on
 * first use, and reads and writes small files in it by name. The first call of instance() has to
 * come before code that looks up the home folder.
 */
#include "tests/support/TestHome.h"

#include "platform/HomeFolder.h"

#include <QFile>

TestHome &TestHome::instance()
{
    static TestHome home;
    return home;
}

TestHome::TestHome()
{
    platform::setHomeFolder(m_dir.path());
}

void TestHome::write(const QString &name, const QByteArray &content) const
{
    QFile file(m_dir.filePath(name));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
}

QByteArray TestHome::read(const QString &name) const
{
    // A file that cannot be opened reads the same as an empty one.
    QFile file(m_dir.filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestHome::remove(const QString &name) const { QFile::remove(m_dir.filePath(name)); }

void TestHome::writeDefaultSettings(const QString &plate) const
{
    write(QStringLiteral("KARVEL.INI"),
          QStringLiteral("[PLATE]\nInterface=USB\nNAME=%1\n").arg(plate).toUtf8());
    write(QStringLiteral("Soleva.INI"), "[Main]\nCreateAlias=1\n");
}

QStringList TestHome::engineLogLines() const
{
    return QString::fromUtf8(read(QStringLiteral("_karvel.log"))).split(u'\n', Qt::SkipEmptyParts);
}

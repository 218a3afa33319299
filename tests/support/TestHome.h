#pragma once

#include <QString>
#include <QTemporaryDir>

// The home folder of one test program: a fresh temporary folder, made the home folder before
// the engine's first call. Files written here are removed with the folder at exit.
class TestHome
{
public:
    static TestHome &instance();

    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

    // Replaces a file of the home folder with `content`.
    void write(const QString &name, const QByteArray &content) const;
    QByteArray read(const QString &name) const;
    void remove(const QString &name) const;

    // A KARVEL.INI naming `plate` (and nothing else), and a Soleva.INI with the default alias.
    void writeDefaultSettings(const QString &plate = QStringLiteral("ZGT48LXM")) const;

    // The lines of _karvel.log.
    QStringList engineLogLines() const;

private:
    TestHome();
    QTemporaryDir m_dir;
};

// The program's start on homes whose database or folder cannot serve: it says why and where,
// exits cleanly, and never makes a new database in place of one it cannot find.

#include "app/shell/main/SingleInstance.h"
#include "platform/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// What a finished run leaves to check. The exit code has a meaning only if `crashed` is false, so
// the tests look at both; -1 stands until a run has filled it in.
struct Outcome
{
    int exitCode = -1;
    bool crashed = false;
    QString errors;
};

// `soleva --admin-password` on `home`, as an administrator types it in a terminal.
Outcome setAdminPassword(const QString &home)
{
    QProcess soleva;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Lets the program start on a machine without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A home inherited from the tester's own environment would compete with the one given by
    // --home, so it is taken out and only the argument counts.
    environment.remove(QStringLiteral("SOLEVA_HOME"));
    soleva.setProcessEnvironment(environment);
    soleva.start(QStringLiteral(SOLEVA_PROGRAM), {QStringLiteral("--home"), home, QStringLiteral("--admin-password")});
    soleva.write("s3cret\n");
    // The channel closes once the line above has been sent. A program that went on reading would
    // then meet the end of its input instead of waiting until the time limit.
    soleva.closeWriteChannel();
    EXPECT_TRUE(soleva.waitForFinished(60000));
    return {soleva.exitCode(), soleva.exitStatus() != QProcess::NormalExit, QString::fromLocal8Bit(soleva.readAllStandardError())};
}

// Creates the folders on the way to the file and replaces what was there. Empty `bytes` still
// leave a file, of 0 bytes, which is what the "empty" case needs. The data is on disk when the
// function returns, because the QFile closes as it goes out of scope.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A home whose alias is kept as written: an SQLite database in `folder`.
void keepAlias(const QString &home, const QString &folder)
{
    // Writes the settings only and does not create `folder`, so a caller can configure a database
    // folder that is absent.
    writeFile(home + QStringLiteral("/Soleva.INI"),
              QStringLiteral("[Main]\nCreateAlias=0\n[Alias KVBASE]\nDriver=SQLite\nPath=%1\n").arg(folder).toUtf8());
}

// Each case prepares a home, starts the program once, and then checks three things: a normal exit
// with code 1, a message with cause and folder, and a disk left as it was.
TEST(Startup, DatabaseFaultsEndTheStartWithTheirCauseAndPath)
{
    struct Case
    {
        const char *name;
        QByteArray file; // of DATA/kvbase.sqlite; none for "share"
        const char *cause;
    };
    const Case cases[] = {
        {"damaged", QByteArray(8192, 'x'), "file is not a database"},
        {"empty", QByteArray(), "empty database file (0 bytes)"},
        {"share", {}, "no database folder"}, // a configured folder that is not mounted
    };
    for (const Case &c : cases) {
        QTemporaryDir home;
        // The names are compared through string_view because == on two char pointers would compare
        // addresses, not text.
        const QString data = home.filePath(std::string_view(c.name) == "share" ? QStringLiteral("share/DATA") : QStringLiteral("DATA"));
        const QString file = data + QStringLiteral("/kvbase.sqlite");
        if (std::string_view(c.name) == "share")
            keepAlias(home.path(), data);
        else
            writeFile(file, c.file);
        const Outcome run = setAdminPassword(home.path());
        EXPECT_FALSE(run.crashed) << c.name;
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_TRUE(run.errors.contains(QLatin1String(c.cause))) << c.name << ": " << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(data)) << c.name << ": " << run.errors.toStdString();
        // A damaged file must keep its 8192 bytes and an empty one its 0. A file that does not
        // exist also has size 0, so for "share" this line cannot tell a missing database from a
        // new empty one; the next check does, by requiring that the folder itself is still absent.
        EXPECT_EQ(QFileInfo(file).size(), c.file.size()) << c.name << ": nothing new in its place";
        EXPECT_EQ(QFileInfo::exists(data), std::string_view(c.name) != "share") << c.name;
    }
}

TEST(Startup, ALockedDatabaseUnderTheAdminPasswordIsAMessageNotACrash)
{
    QTemporaryDir home;
    ASSERT_EQ(setAdminPassword(home.path()).exitCode, 0) << "a first start makes the database";
    // A connection name of its own keeps this one apart from Qt's default connection, and lets it
    // be removed by name at the end.
    QSqlDatabase writer = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("t.writer"));
    writer.setDatabaseName(home.filePath(QStringLiteral("DATA/kvbase.sqlite")));
    ASSERT_TRUE(writer.open());
    {
        // The query lives in an inner block so that it is gone before its connection is closed and
        // removed.
        QSqlQuery hold(writer);
        // IMMEDIATE takes SQLite's write lock at once. A plain BEGIN would take it only at the
        // first write, and the program started below would find the database free.
        ASSERT_TRUE(hold.exec(QStringLiteral("BEGIN IMMEDIATE")));
        const Outcome run = setAdminPassword(home.path());
        EXPECT_FALSE(run.crashed);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.errors.contains(QLatin1String("locked"))) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(home.filePath(QStringLiteral("DATA")))) << run.errors.toStdString();
        hold.exec(QStringLiteral("ROLLBACK"));
    }
    writer.close();
    // Qt wants no handle left on a connection when it is removed, so this one is emptied first.
    writer = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("t.writer"));
}

TEST(Startup, PatientDataIsForItsOwnAccountOnly)
{
    QTemporaryDir home;
    ASSERT_EQ(setAdminPassword(home.path()).exitCode, 0);
    const QString data = home.filePath(QStringLiteral("DATA"));
    // Qt reports a fourth group of flags, the rights of the user running the test, in the digit
    // the mask sets to 0. Left in, they would make the comparisons with `owner` fail.
    const auto mode = [](const QString &path) { return QFileInfo(path).permissions() & QFile::Permissions(0x7077); }; // owner, group, others
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner;
    // The folder needs the execute right besides reading and writing, since without it its owner
    // could not reach the files inside. The files get no execute right.
    EXPECT_EQ(mode(data), owner | QFile::ExeOwner);
    for (const QString &name : QDir(data).entryList(QDir::Files))
        EXPECT_EQ(mode(data + u'/' + name), owner) << name.toStdString();

    // A home made by an earlier version is narrowed at the next start, and the log says so.
    QFile::setPermissions(data, owner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    // Opened to group and others, 0644 for the database and 0755 for the folder, so that the next
    // start has something to narrow.
    QFile::setPermissions(data + QStringLiteral("/kvbase.sqlite"), owner | QFile::ReadGroup | QFile::ReadOther);
    ASSERT_EQ(setAdminPassword(home.path()).exitCode, 0);
    EXPECT_EQ(mode(data), owner | QFile::ExeOwner);
    EXPECT_EQ(mode(data + QStringLiteral("/kvbase.sqlite")), owner);
    QFile log(home.filePath(QStringLiteral("_soleva.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log is read as raw bytes, so the path is turned into the bytes the file system uses
    // before it is looked for.
    EXPECT_TRUE(log.readAll().contains(QFile::encodeName(data + QStringLiteral("/kvbase.sqlite"))));
}

TEST(Startup, AHomeThatCannotBeWrittenIsNotTakenForARunningProgram)
{
    QTemporaryDir home;
    // `first` has to stay alive while `second` tries: it is the running program that the second
    // one must notice.
    shell::SingleInstance first(home.path());
    EXPECT_EQ(first.acquire(), shell::SingleInstance::Start::First);
    shell::SingleInstance second(home.path());
    EXPECT_EQ(second.acquire(), shell::SingleInstance::Start::AlreadyRunning);
    // sysfs refuses new files even to root.
    shell::SingleInstance readOnly(QStringLiteral("/sys"));
    // A lock that cannot be written must give its own result. Taken for AlreadyRunning, it would
    // tell the user about a program that is not there.
    EXPECT_EQ(readOnly.acquire(), shell::SingleInstance::Start::LockUnwritable);
    EXPECT_TRUE(readOnly.unwritableText().contains(QLatin1String("/sys")));
}

} // namespace

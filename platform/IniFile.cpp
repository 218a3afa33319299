/*
 * Reads and edits an INI file held in memory as a SimpleIni document. The constructor finds and
 * loads the file, the read and write methods work on that document, and only save() writes to the
 * disk, so edits not followed by save() are lost. Typed values are text underneath: readInt() and
 * readBool() parse what readString() returns, and writeInt() and writeBool() go through
 * writeString().
 */
#include "platform/IniFile.h"

#include "platform/HomeFolder.h"

#include <QFileInfo>

#include <SimpleIni.h>

namespace platform {

struct IniFile::Document
{
    CSimpleIniA ini{/*isUtf8=*/true, /*multiKey=*/false, /*multiLine=*/false};
};

namespace {

QByteArray utf8(const QString &text) { return text.toUtf8(); }

} // namespace

IniFile::IniFile(const QString &path)
    : m_doc(std::make_unique<Document>())
{
    const QFileInfo info(path);
    m_path = findIgnoringCase(info.absolutePath(), info.fileName());
    m_doc->ini.SetSpaces(false);
    m_exists = QFileInfo::exists(m_path);
    if (m_exists)
        m_doc->ini.LoadFile(QFile::encodeName(m_path).constData());
}

// Defined here because std::unique_ptr can delete Document only where that type is complete.
IniFile::~IniFile() = default;

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    const char *value = m_doc->ini.GetValue(utf8(section).constData(), utf8(key).constData(), nullptr);
    return value ? QString::fromUtf8(value) : def;
}

int IniFile::readInt(const QString &section, const QString &key, int def) const
{
    bool ok = false;
    const int value = readString(section, key).trimmed().toInt(&ok);
    // An empty or missing value, or text such as "12.5", fails the conversion and gives def.
    return ok ? value : def;
}

bool IniFile::readBool(const QString &section, const QString &key, bool def) const
{
    const QString text = readString(section, key).trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const int value = text.toInt(&ok);
    // A number counts as true when it is not zero, so "2" is true, while "yes" gives def.
    return ok ? value != 0 : def;
}

bool IniFile::hasKey(const QString &section, const QString &key) const
{
    return m_doc->ini.GetValue(utf8(section).constData(), utf8(key).constData(), nullptr) != nullptr;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    m_doc->ini.SetValue(utf8(section).constData(), utf8(key).constData(), utf8(value).constData());
}

void IniFile::writeInt(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::removeSection(const QString &section)
{
    // A null key removes the whole section with its keys.
    m_doc->ini.Delete(utf8(section).constData(), nullptr);
}

bool IniFile::save()
{
    const bool ok = m_doc->ini.SaveFile(QFile::encodeName(m_path).constData(), /*addSignature=*/false) >= 0;
    m_exists = m_exists || ok;
    return ok;
}

} // namespace platform

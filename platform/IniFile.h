#pragma once

#include <QString>

#include <memory>

namespace platform {

// An INI file as the practice's programs write it: sections and keys ignore case, key order and
// comments survive a rewrite, values are written as key=value. Reading a missing key gives the
// default; a file that does not exist reads as empty.
class IniFile
{
public:
    // `path` is looked up ignoring the case of its file name.
    explicit IniFile(const QString &path);
    ~IniFile();
    IniFile(const IniFile &) = delete;
    IniFile &operator=(const IniFile &) = delete;

    bool exists() const { return m_exists; }
    QString path() const { return m_path; }

    QString readString(const QString &section, const QString &key, const QString &def = {}) const;
    // Whole numbers; text that is not one gives the default.
    int readInt(const QString &section, const QString &key, int def) const;
    // "1"/"0" as written here, "true"/"false" in any case as a person types it.
    bool readBool(const QString &section, const QString &key, bool def) const;
    bool hasKey(const QString &section, const QString &key) const;

    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInt(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);
    void removeSection(const QString &section);

    // Writes the file back; false when it cannot be written.
    bool save();

private:
    QString m_path;
    bool m_exists = false;
    struct Document;
    std::unique_ptr<Document> m_doc;
};

} // namespace platform

#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>
#include <stdexcept>

namespace shell {

enum class FieldType { Int, Float, Bool, Text, Memo, Date, Time };

struct FieldDef
{
    QString name;
    FieldType type = FieldType::Int;
    int width = 0;         // characters kept of a text
    bool blankKey = false; // part of a unique index: blank is stored as '' so it still collides
};

// The program's view of one table: what each field holds and how wide its text may be. The
// data layer cuts text to these widths, since PostgreSQL refuses what Paradox truncated.
struct TableDef
{
    QString name; // lower case, as in SQL
    QString key;
    QList<FieldDef> fields;

    const FieldDef *field(const QString &fieldName) const;
};

const TableDef &tableDef(const QString &table);
QStringList programTables();

// A row by the documented field names.
using Row = QVariantMap;

// A database failure; a duplicate on a unique index is told apart for the key-violation messages.
class DbError : public std::runtime_error
{
public:
    DbError(const QString &table, const QString &text, bool keyViolation);
    QString table() const { return m_table; }
    QString text() const { return m_text; }
    bool keyViolation() const { return m_keyViolation; }
    // What the windows show: the key-violation message of the table, or the database's text.
    QString message() const;

private:
    QString m_table;
    QString m_text;
    bool m_keyViolation;
};

// Both engines' duplicate-key errors: SQLite's constraint codes and PostgreSQL's SQLSTATE 23505.
bool isKeyViolation(const class QSqlError &error);
QString keyViolationMessage(const QString &table);

// Every statement runs bound; values are normalised to the field definition on the way in.
class Repository
{
public:
    Repository(const QSqlDatabase &db, const TableDef &def);

    // The name of the table's key field.
    const QString &key() const { return m_def.key; }
    std::optional<Row> find(int key) const;
    // `condition` is SQL written by the program with "?" for every value.
    QList<Row> select(const QString &condition = {}, const QVariantList &values = {},
                      const QString &orderBy = {}) const;
    int count(const QString &condition = {}, const QVariantList &values = {}) const;
    int insert(const Row &row) const; // the new key
    void update(int key, const Row &row) const;
    void remove(int key) const;
    void removeWhere(const QString &condition, const QVariantList &values) const;

    QVariant normalised(const FieldDef &field, const QVariant &value) const;

private:
    QString columns() const;
    [[noreturn]] void fail(const class QSqlQuery &query) const;
    class QSqlQuery run(const QString &sql, const QVariantList &values) const;

    QSqlDatabase m_db;
    const TableDef &m_def;
};

} // namespace shell

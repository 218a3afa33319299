/*
 * Holds the rules for user accounts: login, creation, change and deletion in the users table.
 * Names are trimmed and put in upper case both when stored and when looked up, which is what lets
 * byName use a plain equality. DbErrors raised by the writes in addUser and modifyUser come back
 * as message text.
 */
#include "app/shell/users/Users.h"

#include "app/shell/data/DataModule.h"
#include "app/shell/users/Password.h"

namespace shell {

namespace {

const QString kNom = QStringLiteral("NOM");
const QString kPass = QStringLiteral("PASS_WD");
const QString kExpire = QStringLiteral("EXPIRE_DATE");

Repository users(TF_Data &data) { return data.table(QStringLiteral("users")); }

std::optional<Row> byName(TF_Data &data, const QString &name)
{
    const QList<Row> rows = users(data).select(QStringLiteral("NOM = ?"), {name.trimmed().toUpper()});
    if (rows.isEmpty())
        return std::nullopt;
    return rows.front();
}

// ADMIN, and each account while expiry is off, gets a fixed far date in place of today plus 90
// days.
QDate expiryFor(const QString &name, bool accountExpiry, const QDate &today)
{
    return accountExpiry && name != kAdmin ? today.addDays(90) : QDate(2050, 1, 1);
}

} // namespace

QString loginRefusedText() { return QStringLiteral("Utilisateur ou mot de passe incorrect !"); }
QString accountExpiredText() { return QStringLiteral("Votre compte a expiré"); }

LoginResult checkLogin(TF_Data &data, const QString &name, const QString &password,
                       bool accountExpiry, const QDate &today)
{
    const auto row = byName(data, name);
    // An unknown name and a wrong password give the same answer, so the message doesn't reveal
    // which names exist.
    if (!row || !verifyPassword(password, row->value(kPass).toString()))
        return LoginResult::Refused;
    const QDate expire = row->value(kExpire).toDate();
    // The expiry day itself still counts as valid, and a row without a valid date doesn't expire.
    // Coming after the password check, this result is given only to someone who knows the
    // password.
    if (accountExpiry && expire.isValid() && expire < today)
        return LoginResult::Expired;
    return LoginResult::Accepted;
}

// 0 stands for an unknown name; setAdminPassword relies on it to choose between update and insert.
int userKey(TF_Data &data, const QString &name)
{
    const auto row = byName(data, name);
    return row ? row->value(QStringLiteral("PK_USE")).toInt() : 0;
}

QString userName(TF_Data &data, int key)
{
    const auto row = users(data).find(key);
    return row ? row->value(kNom).toString() : QString();
}

// False both when the ADMIN row is missing and when its password is empty; setAdminPassword deals
// with either case.
bool adminHasPassword(TF_Data &data)
{
    const auto row = byName(data, kAdmin);
    return row && !row->value(kPass).toString().isEmpty();
}

void setAdminPassword(TF_Data &data, const QString &password)
{
    const Row values{{kPass, hashPassword(password)}};
    if (const int key = userKey(data, kAdmin))
        users(data).update(key, values);
    else
        users(data).insert(Row{{kNom, kAdmin}, {kPass, values[kPass]}, {kExpire, QDate(2050, 1, 1)}});
}

QString addUser(TF_Data &data, const QString &name, const QString &password, bool accountExpiry,
                const QDate &today)
{
    const QString upper = name.trimmed().toUpper();
    // A name already taken returns the same empty text as success, and the existing row is left
    // untouched.
    if (upper.isEmpty() || byName(data, upper))
        return {};
    try {
        users(data).insert({{kNom, upper}, {kPass, hashPassword(password)},
                            {kExpire, expiryFor(upper, accountExpiry, today)}});
    } catch (const DbError &e) {
        return e.message();
    }
    return {};
}

QString modifyUser(TF_Data &data, int key, const QString &name, const QString &password,
                   bool accountExpiry, const QDate &today)
{
    const auto current = users(data).find(key);
    if (!current)
        return {};
    const QString oldName = current->value(kNom).toString();
    // ADMIN keeps its name whatever the box held.
    const QString upper = oldName == kAdmin ? kAdmin : name.trimmed().toUpper();
    // With the same name and no new password nothing is written, so the expiry date isn't moved
    // either.
    if (upper.isEmpty() || (upper == oldName && password.isEmpty()))
        return {};
    // The user's own row may come back here, as when only the password changes; only another key
    // means a clash.
    if (const auto other = byName(data, upper); other && other->value(QStringLiteral("PK_USE")).toInt() != key)
        return keyViolationMessage(QStringLiteral("users"));
    // A new name or password also restarts the 90 days when expiry is on.
    Row values{{kNom, upper}, {kExpire, expiryFor(upper, accountExpiry, today)}};
    if (!password.isEmpty())
        values.insert(kPass, hashPassword(password));
    try {
        users(data).update(key, values);
    } catch (const DbError &e) {
        return e.message();
    }
    return {};
}

QString deletionRefusal(TF_Data &data, int key)
{
    if (userName(data, key) == kAdmin)
        return QStringLiteral("Suppression impossible de ADMIN !");
    // Patients point to their user through FK_USE, so a single one is enough to keep the account.
    if (data.table(QStringLiteral("patient")).count(QStringLiteral("FK_USE = ?"), {key}) != 0)
        return QStringLiteral("Cette référence est en cours d'utilisation ... Suppression impossible !");
    return {};
}

// Deletes without checking, so callers must ask deletionRefusal first, as TfmUser::deleteUser
// does.
void deleteUser(TF_Data &data, int key) { users(data).remove(key); }

} // namespace shell

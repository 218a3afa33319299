#pragma once

#include <QDate>
#include <QString>

namespace shell {

class TF_Data;

inline const QString kAdmin = QStringLiteral("ADMIN");

enum class LoginResult { Accepted, Refused, Expired };

// Names are compared in upper case. With `accountExpiry` an account past its EXPIRE_DATE is
// refused.
LoginResult checkLogin(TF_Data &data, const QString &name, const QString &password,
                       bool accountExpiry, const QDate &today = QDate::currentDate());

int userKey(TF_Data &data, const QString &name);
QString userName(TF_Data &data, int key);

// A new database has an ADMIN without password until the first start sets one.
bool adminHasPassword(TF_Data &data);
void setAdminPassword(TF_Data &data, const QString &password);

// The user list's operations; each returns the message to show, empty when done or when there
// is nothing to do. An empty password on modification keeps the stored one.
QString addUser(TF_Data &data, const QString &name, const QString &password, bool accountExpiry,
                const QDate &today = QDate::currentDate());
QString modifyUser(TF_Data &data, int key, const QString &name, const QString &password,
                   bool accountExpiry, const QDate &today = QDate::currentDate());
// The refusal of a deletion, empty when the user may go.
QString deletionRefusal(TF_Data &data, int key);
void deleteUser(TF_Data &data, int key);

QString loginRefusedText();
QString accountExpiredText();

} // namespace shell

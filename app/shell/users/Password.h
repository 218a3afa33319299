#pragma once

#include <QByteArray>
#include <QString>

namespace shell {

// Passwords are kept as "pbkdf2-sha256$<iterations>$<salt>$<key>" (salt and key in base 64):
// PBKDF2-HMAC-SHA256 with a random salt per password.
QString hashPassword(const QString &password);
// Compares in constant time; false for anything that is not a stored hash.
bool verifyPassword(const QString &password, const QString &stored);

QByteArray pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations, int length);

constexpr int kPasswordIterations = 120000;

} // namespace shell

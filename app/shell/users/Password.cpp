/*
 * Derives keys from passwords with PBKDF2 and packs them into one text with all that a later check
 * needs. verifyPassword takes the iteration count, salt and key length from that text, so changing
 * kPasswordIterations affects new hashes and leaves stored ones verifiable.
 */
#include "app/shell/users/Password.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringList>

namespace shell {

namespace {

constexpr int kBlock = 64; // SHA-256 block size
// Must stay a multiple of 4, because hashPassword fills the salt in 32-bit words: 16 bytes are 4
// words.
constexpr int kSaltBytes = 16;

// HMAC-SHA256 with the key's pads prepared once, since PBKDF2 runs it many times.
class Hmac
{
public:
    explicit Hmac(QByteArray key)
    {
        // HMAC needs a key of exactly one block: a longer one is replaced by its 32-byte digest,
        // then padded with zeros like a short one.
        if (key.size() > kBlock)
            key = QCryptographicHash::hash(key, QCryptographicHash::Sha256);
        key.resize(kBlock, '\0');
        m_inner = m_outer = key;
        for (int i = 0; i < kBlock; ++i) {
            m_inner[i] = char(m_inner[i] ^ 0x36);
            m_outer[i] = char(m_outer[i] ^ 0x5c);
        }
    }

    // Both passes share one hash object, so each starts with a reset, and one Hmac can't serve two
    // threads at once.
    QByteArray operator()(const QByteArray &message)
    {
        m_hash.reset();
        m_hash.addData(m_inner);
        m_hash.addData(message);
        const QByteArray inner = m_hash.result();
        m_hash.reset();
        m_hash.addData(m_outer);
        m_hash.addData(inner);
        return m_hash.result();
    }

private:
    QByteArray m_inner, m_outer;
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
};

bool equalInConstantTime(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // Differences are gathered over the full length instead of stopping at the first, so the time
    // taken doesn't tell how many leading bytes match.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

QByteArray pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations, int length)
{
    Hmac hmac(password);
    QByteArray key;
    // Each block adds 32 bytes: a length of 40 takes two blocks, and the surplus 24 bytes are cut
    // at the end.
    for (quint32 block = 1; key.size() < length; ++block) {
        QByteArray index(4, '\0');
        // The standard numbers blocks from 1 and appends the number to the salt with the high byte
        // first.
        index[0] = char(block >> 24);
        index[1] = char(block >> 16);
        index[2] = char(block >> 8);
        index[3] = char(block);
        QByteArray u = hmac(salt + index);
        QByteArray t = u;
        // Starts at 1 because the first HMAC is already in u and t.
        for (int i = 1; i < iterations; ++i) {
            u = hmac(u);
            for (qsizetype j = 0; j < t.size(); ++j)
                t[j] = char(t[j] ^ u[j]);
        }
        key += t;
    }
    return key.left(length);
}

QString hashPassword(const QString &password)
{
    QByteArray salt(kSaltBytes, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), kSaltBytes / 4);
    const QByteArray key = pbkdf2Sha256(password.toUtf8(), salt, kPasswordIterations, 32);
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(kPasswordIterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(key.toBase64()));
}

bool verifyPassword(const QString &password, const QString &stored)
{
    // An empty stored value splits into a single part and is refused, so an account without a
    // password can't log in.
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 4 || parts[0] != QLatin1String("pbkdf2-sha256"))
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < 1)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    // An empty expected key would ask for zero bytes and then match whatever password was given.
    if (salt.isEmpty() || expected.isEmpty())
        return false;
    return equalInConstantTime(pbkdf2Sha256(password.toUtf8(), salt, iterations, int(expected.size())),
                               expected);
}

} // namespace shell

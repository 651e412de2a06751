/*
 * Reads and creates the token file, reporting failures as text through error. The creator writes
 * 32 random bytes as 64 hex digits, and the reader returns that text as it stands, without
 * decoding it.
 */
#include "DLXServerToken.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>

namespace {

// Gives the free functions below a tr() with the DLXServerToken translation context.
struct TokenTexts
{
    Q_DECLARE_TR_FUNCTIONS(DLXServerToken)
};

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

QByteArray readServerToken(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = TokenTexts::tr("The token file %1 does not open").arg(path);
        return QByteArray();
    }
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    // One group or other bit is enough to refuse the file, before its content is read: mode 0640
    // fails, 0600 passes.
    if (file.permissions() & others) {
        *error = TokenTexts::tr("The token file %1 may be read by others than its owner").arg(path);
        return QByteArray();
    }
    // Trimmed before it is measured, so a trailing newline neither counts towards the minimum nor
    // becomes part of the token.
    const QByteArray token = file.readAll().trimmed();
    if (token.size() < MinimumServerTokenSize) {
        *error = TokenTexts::tr("The token file %1 holds fewer than %2 bytes")
                     .arg(path)
                     .arg(MinimumServerTokenSize);
        return QByteArray();
    }
    return token;
}

bool createServerToken(const QString &path, QString *error)
{
    QByteArray random(MinimumServerTokenSize, Qt::Uninitialized);
    // fillRange counts 32-bit words: 32 / 4 = 8 words fill the array. The size must stay a
    // multiple of 4, or the last bytes would remain uninitialized.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(random.data()),
                                          MinimumServerTokenSize / 4);
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed write
    // leaves an existing token file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(kOwnerOnly) ||
        file.write(random.toHex()) < 0 || !file.commit()) {
        *error =
            TokenTexts::tr("The token file %1 cannot be written: %2").arg(path, file.errorString());
        return false;
    }
    // A new file may have been made with the default permissions.
    if (!QFile::setPermissions(path, kOwnerOnly)) {
        *error = TokenTexts::tr("The token file %1 cannot be made owner-only").arg(path);
        return false;
    }
    return true;
}

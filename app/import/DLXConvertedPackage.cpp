#include "DLXConvertedPackage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

// Whether a new file can be made in the folder. Asked by making one: permissions alone do not
// tell (root, access lists, read-only mounts and immutable folders).
bool takesNewFiles(const QString &folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".loftwise-probe-XXXXXX")));
    return probe.open();
}

} // namespace

DLXConvertedPackage::DLXConvertedPackage() = default;

DLXConvertedPackage::~DLXConvertedPackage()
{
    // A temporary folder goes with its package.
    if (!m_temporaryFolder && !m_path.isEmpty() && !m_kept)
        QFile::remove(m_path);
}

QString DLXConvertedPackage::placeFor(const QString &ifcPath)
{
    const QFileInfo ifc(ifcPath);
    const QString name = ifc.fileName() + QStringLiteral(".ikat");
    if (takesNewFiles(ifc.absolutePath())) {
        m_path = ifcPath + QStringLiteral(".ikat");
        return m_path;
    }
    m_temporaryFolder = std::make_unique<QTemporaryDir>(
        QDir(QDir::tempPath()).filePath(QStringLiteral("loftwise-import-XXXXXX")));
    m_path = m_temporaryFolder->isValid() ? m_temporaryFolder->filePath(name) : QString();
    return m_path;
}

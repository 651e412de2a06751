/*
 * Runs the model import's operations on a fresh project and keeps what they report. An operation
 * gets its arguments as 64-bit numbers, often addresses of local variables, and writes results
 * back through them. Its notifications reach the receiver while it runs, so a test can look at
 * them as soon as the call returns. Dialogs that open meanwhile are answered by one handler
 * installed in SetUp. The other methods read back the tables, geometry folder and message boxes.
 */
#include "ModelImportFixture.h"

#include "DLXAppPaths.h"
#include "DLXAutoMatchBuildingDlg.h"
#include "DLXCentralProcessingEvent.h"
#include "DLXIfcSystemSetting.h"
#include "DLXModelImport.h"

#include "TVQRecordList.h"

#include <QDir>
#include <QDirIterator>

namespace importtest {

// Events of other types are ignored. A code other than ModelImported is read as a removal, so a
// newly registered code must carry two vector addresses as its first arguments or be handled
// before that point.
void ImportReceiver::customEvent(QEvent *event)
{
    if (event->type() != DLXCentralProcessingEvent::kType)
        return;
    const auto *notification = static_cast<DLXCentralProcessingEvent *>(event);
    if (notification->code() == dlxop::ModelImported) {
        imported.push_back(notification->arguments());
        return;
    }
    Removal removal;
    removal.code = notification->code();
    // The argument is the address of a vector owned by the sender, so its contents are copied at
    // once; keeping the address would leave it dangling.
    removal.edoIds = *reinterpret_cast<const std::vector<quint64> *>(notification->arguments()[0]);
    removal.axisIds = *reinterpret_cast<const std::vector<quint64> *>(notification->arguments()[1]);
    removals.push_back(removal);
}

void ModelImportFixture::SetUp()
{
    ProjectFixture::SetUp();
    // The operations must be registered before a test executes one.
    registerModelImportOperations();
    hearNotifications();
    m_dialogs.onExec([this](QDialog &dialog) {
        if (auto *systems = qobject_cast<DLXIfcSystemSetting *>(&dialog)) {
            // A Tekla file continues; the others skip the matching of their systems.
            systems->slotContinue();
            if (systems->result() != QDialog::Accepted)
                systems->slotSkip();
            return systems->result();
        }
        auto *matching = qobject_cast<DLXAutoMatchBuildingDlg *>(&dialog);
        if (!matching)
            return int(QDialog::Rejected);
        // The count and the row number are stored before the answer runs, so they describe the
        // dialog as it was shown. m_rowsShown keeps the latest dialog only.
        ++m_matchingShown;
        m_rowsShown = matching->rows().size();
        if (m_answer)
            return m_answer(*matching);
        matching->slotUpload();
        return matching->result();
    });
}

void ModelImportFixture::hearNotifications()
{
    for (const int code : {int(dlxop::ModelImported), int(dlxop::RevisionSwitched),
                           int(dlxop::ModelFileGeometryRemoved),
                           int(dlxop::RevisionGeometryRemoved)})
        m_project->registerObserver(code, &m_receiver);
}

void ModelImportFixture::reopen()
{
    businesstest::reopenProject(m_project);
    // Observers are registered with the project object, and reopening replaces it. The receiver
    // itself keeps what it heard before.
    hearNotifications();
}

// The path and name are taken by value because the operation gets their addresses and may change
// them; m_path and m_name keep what they hold afterwards.
quint64 ModelImportFixture::importModel(QString path, QString name)
{
    const size_t before = m_receiver.imported.size();
    m_project->executeOperation(dlxop::ImportModel, {quint64(&path), quint64(&name), 0});
    m_path = path;
    m_name = name;
    // Comparing the sizes tells a new notification from an older one, so a failed import after a
    // good one gives 0 and not the earlier id. The model file id is the fourth argument.
    return m_receiver.imported.size() > before ? m_receiver.imported.back().at(3) : 0;
}

// The error text stays empty unless the operation writes to it, so an empty answer means no
// failure was reported.
QString ModelImportFixture::updateModel(quint64 modelFileId, QString path,
                                        QStringList changeItems, QString remark)
{
    QString error;
    m_project->executeOperation(dlxop::UpdateModelFile,
                                {modelFileId, quint64(&changeItems), quint64(&remark),
                                 quint64(&path), quint64(&error)});
    m_path = path;
    return error;
}

int ModelImportFixture::count(const char *table, const QString &filter) const
{
    const TVQTable records = table_(table);
    return filter.isEmpty() ? records.recordCount() : records.selectRecords(filter).count();
}

// Subfolders get entries of their own: a folder a holding b.bin gives "a" and "a/b.bin". The list
// is sorted because QDirIterator promises no order, and tests compare whole lists.
QStringList ModelImportFixture::geometryFolder() const
{
    const QString root = projectGeoFolderPath(m_project->projectId());
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}

QStringList ModelImportFixture::warnings() const
{
    QStringList texts;
    for (const XKQMessageBoxRequest &request : m_boxes.requests())
        texts << request.text;
    return texts;
}

std::vector<quint64> ModelImportFixture::revisionsOf(quint64 modelFileId) const
{
    const TVQRecordList rows = table_("ModelFileRevision")
                                   .selectRecords(QStringLiteral("ModelFileID = %1").arg(modelFileId));
    std::vector<std::pair<int, quint64>> numbered;
    for (int i = 0; i < rows.count(); ++i)
        numbered.emplace_back(rows.record(i).asInteger(QStringLiteral("Revision")),
                              rows.record(i).asUInt64(QStringLiteral("ModelFileRevisionID")));
    // Pairs compare by revision number first and id second, so (2, 40) and (1, 55) give 55, then
    // 40.
    std::sort(numbered.begin(), numbered.end());
    std::vector<quint64> ids;
    for (const auto &entry : numbered)
        ids.push_back(entry.second);
    return ids;
}

} // namespace importtest

/*
 * Copies the project list into plain entries and serves them to views by role. load and
 * slotlDeleteHistory both fetch the list from the data proxy and hand it to loadFrom, which
 * rebuilds the entries within one model reset, so indexes held by a view do not survive either
 * call. Projects are therefore addressed by id, not by row.
 */
#include "DLXRecentFileModel.h"

#include "DLXAppPaths.h"
#include "DLXMessages.h"
#include "IDLXDataProxy.h"
#include "TVQRecord.h"
#include "TVQTable.h"
#include "TVQView.h"
#include "XKQException.h"

#include <QFile>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcRecentFiles, "loftwise.shell.recent")

namespace {

TVQTable projectsTable(const TVQModel &projectList)
{
    return projectList.tableByName(QStringLiteral("DB"), QStringLiteral("Projects"));
}

} // namespace

DLXRecentFileModel::DLXRecentFileModel() = default;

// A data server that does not answer leaves the list empty: the start page must still show.
void DLXRecentFileModel::load()
{
    TVQModel projectList;
    try {
        projectList = IDLXDataProxy::instance()->getProjectList();
    } catch (const XKQException &error) {
        qCWarning(lcRecentFiles) << "no project list:" << error.message();
    }
    // After a failed fetch the model is still the empty one, so entries from an earlier load are
    // cleared too.
    loadFrom(projectList);
}

void DLXRecentFileModel::loadFrom(const TVQModel &projectList)
{
    beginResetModel();
    m_entries.clear();
    // An empty model or a missing table skips the filling, but the reset still completes.
    const TVQTable table = projectList.isEmpty() ? TVQTable() : projectsTable(projectList);
    if (!table.isNull()) {
        const TVQView view = table.createView(QString());
        // The view is sorted by date and walked from its end to put the newest first: three
        // records are read as 2, 1, 0.
        view.sort(QStringLiteral("RecentlyOpenDate"));
        for (int i = view.recordCount() - 1; i >= 0; --i) {
            const TVQRecord record = view.record(i);
            m_entries.append({record.asUInt64(QStringLiteral("ProjectID")),
                              record.asString(QStringLiteral("ProjectName")),
                              record.asString(QStringLiteral("CreateDate")),
                              record.asString(QStringLiteral("RecentlyOpenDate"))});
        }
    }
    endResetModel();
}

int DLXRecentFileModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_entries.size();
}

QVariant DLXRecentFileModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return QVariant();
    const Entry &entry = m_entries[index.row()];
    switch (role) {
    case IdRole:
        // The id travels as text; the delegate turns it back with toULongLong.
        return QString::number(entry.id);
    case ThumbnailRole: {
        // Looked up at each request, so a thumbnail written after the load is found without a
        // reload.
        const QString thumbnail = projectThumbnailPath(entry.id);
        return QFile::exists(thumbnail) ? thumbnail : defaultThumbnailPath();
    }
    case PathRole:
        return entry.path;
    case CreatedRole:
        return entry.created;
    case LastOpenedRole:
        return entry.lastOpened;
    default:
        return QVariant();
    }
}

void DLXRecentFileModel::slotlDeleteHistory(quint64 projectId)
{
    IDLXDataProxy *proxy = IDLXDataProxy::instance();
    // A data server that does not answer keeps the tile: nothing was removed.
    TVQModel projectList;
    try {
        projectList = proxy->getProjectList();
    } catch (const XKQException &error) {
        showErrorMessage(error.message());
        return;
    }
    const TVQTable table = projectList.isEmpty() ? TVQTable() : projectsTable(projectList);
    if (!table.isNull()) {
        const TVQRecord record = table.locate(QStringLiteral("ProjectID"), QVariant(projectId));
        if (!record.isEmpty())
            table.deleteRecord(record);
        // Saved whether or not the entry was listed: the file then holds what the page shows.
        try {
            proxy->saveProjectList();
        } catch (const XKQException &error) {
            showErrorMessage(error.message());
        }
    }
    // Rebuilt from the list the record was deleted from, also when saving failed and the message
    // was shown.
    loadFrom(projectList);
}

/*
 * Reads and changes a project's accessory records and looks after the file copies they name. One
 * table holds the accessories and a second links them to EDOs; nothing is cached here, so lookups
 * go back to the tables. Attaching settles the stored file first, shared or freshly copied, and
 * only then appends records; removing works the other way round, records first and files last.
 * Both use the same comparison of resolved paths to find out whether an accessory names a file.
 */
#include "DLXEdoAccessories.h"

#include "DLXAppPaths.h"
#include "DLXObjectId.h"
#include "DLXProject.h"
#include "TVQRecordList.h"
#include "TVQTable.h"
#include "XKQDateTime.h"
#include "XKQException.h"
#include "XKQFile.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>

namespace {

// One record per accessory, with the stored file's path in Name.
const QString kAccessories = QStringLiteral("EDOAccessory");
// One record per pair of accessory and EDO: a file attached to three EDOs has three records here.
const QString kAccessoryEdos = QStringLiteral("EDOAccessoryFilter");

// The file's path with links and ".." resolved, or, for a missing file, its cleaned absolute path.
QString resolvedPath(const QString &path)
{
    // The fallback lets a record whose file is missing still match its path, so freeStoredPath
    // does not give that name to another file.
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(file.absoluteFilePath()) : canonical;
}

void appendOnce(QStringList &names, const QString &name)
{
    // A list, not a set, because the callers rely on the order in which names were first met.
    if (!names.contains(name))
        names.append(name);
}

// Supplies tr() in the DLXEdoAccessories context for the exception texts, as that class is not a
// QObject.
struct AccessoryTexts
{
    Q_DECLARE_TR_FUNCTIONS(DLXEdoAccessories)
};

} // namespace

DLXEdoAccessories::DLXEdoAccessories(DLXProject *project)
    : m_project(project)
{}

QString DLXEdoAccessories::extensionOf(const QString &storedName)
{
    // Without a separator both searches give -1, and the added 1 makes the name start at 0.
    const int nameStart = std::max(storedName.lastIndexOf(QLatin1Char('/')),
                                   storedName.lastIndexOf(QLatin1Char('\\')))
                          + 1;
    const int dot = storedName.lastIndexOf(QLatin1Char('.'));
    // A dot in a folder name lies before nameStart and does not count: "a.b/plan" comes back
    // whole, while "a.b/plan.tar.gz" gives ".gz".
    return dot >= nameStart ? storedName.mid(dot) : storedName;
}

QString DLXEdoAccessories::fileTypeLabel(const QString &extension)
{
    // The lookup goes by name alone, with a made-up name such as "file.pdf"; no file has to exist.
    const QList<QMimeType> types =
        QMimeDatabase().mimeTypesForFileName(QStringLiteral("file") + extension);
    if (!extension.startsWith(QLatin1Char('.')))
        return extension; // a name without an extension stands for itself
    if (!types.isEmpty()) {
        const QMimeType &type = types.first();
        return type.comment().isEmpty() ? type.name() : type.comment();
    }
    return extension.mid(1);
}

QString DLXEdoAccessories::storageFolder() const
{
    return m_project ? projectFolderPath(m_project->projectId()) : QString();
}

QStringList DLXEdoAccessories::extensions() const
{
    QStringList found;
    // Without a project a default table stands in; it counts as empty, which ends the loop before
    // recordCount is called.
    const TVQTable table = m_project ? m_project->table(kAccessories) : TVQTable();
    for (int i = 0; !table.isEmpty() && i < table.recordCount(); ++i)
        appendOnce(found, extensionOf(table.record(i).asString(QStringLiteral("Name"))));
    return found;
}

std::vector<TVQRecord> DLXEdoAccessories::accessoriesWithExtension(const QString &extension) const
{
    std::vector<TVQRecord> found;
    const TVQTable table = m_project ? m_project->table(kAccessories) : TVQTable();
    for (int i = 0; !table.isEmpty() && i < table.recordCount(); ++i) {
        const TVQRecord record = table.record(i);
        // The comparison is case-sensitive, like the one in extensions(), so ".PDF" and ".pdf" are
        // two groups and a record falls into just one of them.
        if (extensionOf(record.asString(QStringLiteral("Name"))) == extension)
            found.push_back(record);
    }
    return found;
}

bool DLXEdoAccessories::row(const TVQRecord &accessory, Row &out) const
{
    // The row is reset first, so a caller can reuse one object for many accessories. A project
    // must be set, since the tables below are read straight from m_project.
    out = Row();
    out.accessId = accessory.asUInt64(QStringLiteral("AccessID"));
    const TVQTable edos = m_project->table(QStringLiteral("EDO"));
    const TVQTable floors = m_project->table(QStringLiteral("Floor"));
    const TVQTable types = m_project->table(QStringLiteral("ElementType"));
    for (quint64 edoId : edoIdsOf(out.accessId)) {
        const TVQRecord edo = edos.isEmpty() ? TVQRecord() : edos.recordByUniqueId(edoId);
        // A link can name an EDO that no longer exists; it adds nothing to the row.
        if (edo.isEmpty())
            continue;
        const TVQRecord type = types.isEmpty() ? TVQRecord()
                                               : types.findFirst(QStringLiteral("ElementTypeID = %1")
                                                                     .arg(edo.asInteger("ElementTypeID")));
        if (!type.isEmpty())
            appendOnce(out.elementTypes, type.asString(QStringLiteral("Name")));
        const TVQRecord floor = floors.isEmpty()
                                    ? TVQRecord()
                                    : floors.recordByUniqueId(edo.asUInt64(QStringLiteral("FloorID")));
        if (!floor.isEmpty())
            appendOnce(out.floors, floor.asString(QStringLiteral("Name")));
    }
    // baseName stops at the first dot, whereas extensionOf starts at the last one: "plan.v2.pdf"
    // is shown as "plan" in the ".pdf" group.
    out.baseName = QFileInfo(accessory.asString(QStringLiteral("Name"))).baseName();
    out.date = accessory.asString(QStringLiteral("Date"));
    // Both lists must hold a name. An EDO whose floor record is gone adds only its element type,
    // which is not enough by itself.
    return !out.floors.isEmpty() && !out.elementTypes.isEmpty();
}

TVQRecord DLXEdoAccessories::accessory(quint64 accessId) const
{
    const TVQTable table = m_project ? m_project->table(kAccessories) : TVQTable();
    return table.isEmpty() ? TVQRecord() : table.recordByUniqueId(accessId);
}

QString DLXEdoAccessories::storedPath(quint64 accessId) const
{
    const TVQRecord record = accessory(accessId);
    return record.isEmpty() ? QString() : record.asString(QStringLiteral("Name"));
}

quint64 DLXEdoAccessories::attach(const QString &sourcePath, const std::vector<quint64> &edoIds)
{
    const TVQTable accessories = m_project ? m_project->table(kAccessories) : TVQTable();
    const TVQTable links = m_project ? m_project->table(kAccessoryEdos) : TVQTable();
    // Checked before any file is touched, so a project without these tables gets no copy that no
    // record names.
    if (accessories.isEmpty() || links.isEmpty())
        raiseXKQException(AccessoryTexts::tr("The project holds no accessory tables."));
    // A picked file that is already an accessory's stored copy is reused under its recorded name,
    // and the two accessories then share one file.
    QString stored = sharedStoredCopy(sourcePath);
    if (stored.isEmpty()) {
        makePath(storageFolder());
        stored = freeStoredPath(sourcePath);
        if (!copyFile(sourcePath, stored, true))
            raiseXKQException(AccessoryTexts::tr("The file cannot be copied into the project: %1")
                                  .arg(QDir::toNativeSeparators(sourcePath)));
    }

    // The links below refer to the accessory by this id, so it is made once and used for both
    // tables.
    const quint64 accessId = newObjectId();
    TVQRecord record = accessories.newRecord();
    record.setAsUInt64(QStringLiteral("AccessID"), accessId);
    record.setAsString(QStringLiteral("Name"), stored);
    record.setAsInteger(QStringLiteral("Date"), int(dateToDays(QDate::currentDate())));
    accessories.appendRecord(record);
    // An empty list would leave an accessory without links, for which row() returns false; the
    // panel asks for a selection before it calls attach.
    for (quint64 edoId : edoIds) {
        TVQRecord link = links.newRecord();
        link.setAsUInt64(QStringLiteral("EDOAccessoryFilterID"), newObjectId());
        link.setAsUInt64(QStringLiteral("EDOID"), edoId);
        link.setAsUInt64(QStringLiteral("AccessID"), accessId);
        links.appendRecord(link);
    }
    return accessId;
}

// A stored copy is never overwritten: a taken name gets a number.
QString DLXEdoAccessories::freeStoredPath(const QString &sourcePath) const
{
    const QFileInfo source(sourcePath);
    const QDir folder(storageFolder());
    // The suffix starts at the last dot, so the number goes just before it: "plan.tar.gz" becomes
    // "plan.tar (2).gz".
    const QString suffix = source.fileName().contains(QLatin1Char('.'))
                               ? source.fileName().mid(source.fileName().lastIndexOf('.'))
                               : QString();
    const QString stem = source.fileName().left(source.fileName().size() - suffix.size());
    QString candidate = folder.filePath(source.fileName());
    // A name is taken when a file has it or a record names it, even if that record's file is
    // missing; otherwise the old accessory would suddenly point to the new file. With "plan.pdf"
    // and "plan (2).pdf" taken, the result is "plan (3).pdf".
    for (int number = 2; QFileInfo::exists(candidate) || !accessoryNaming(candidate).isEmpty();
         ++number)
        candidate = folder.filePath(QStringLiteral("%1 (%2)%3").arg(stem).arg(number).arg(suffix));
    return candidate;
}

// Attaching puts its copies directly in the project's folder. A file below it (geo/, UserMaterial/)
// that an accessory names was recorded in place by an older version: the project's, never ours.
bool DLXEdoAccessories::isStoredCopy(const QString &path) const
{
    const QString folder = QFileInfo(storageFolder()).canonicalFilePath();
    const QFileInfo file(QFileInfo(path).canonicalFilePath());
    // Both paths are canonical, so a folder reached through a link still matches. file.path() is
    // the direct parent, which rules out files in subfolders, and a missing folder or file gives
    // false.
    return !folder.isEmpty() && file.isFile() && file.path() == folder;
}

QString DLXEdoAccessories::sharedStoredCopy(const QString &path) const
{
    // A file in the folder that no accessory names gives an empty result, so attaching it makes a
    // numbered copy beside it.
    return isStoredCopy(path) ? accessoryNaming(path) : QString();
}

QString DLXEdoAccessories::accessoryNaming(const QString &path) const
{
    const QString wanted = resolvedPath(path);
    const TVQTable table = m_project ? m_project->table(kAccessories) : TVQTable();
    for (int i = 0; !table.isEmpty() && i < table.recordCount(); ++i) {
        const QString name = table.record(i).asString(QStringLiteral("Name"));
        // The record's own text is returned, not the path asked for. Resolving asks the file
        // system once per record, so the cost grows with the table.
        if (resolvedPath(name) == wanted)
            return name;
    }
    return QString();
}

void DLXEdoAccessories::remove(const QList<quint64> &accessIds)
{
    const TVQTable accessories = m_project ? m_project->table(kAccessories) : TVQTable();
    const TVQTable links = m_project ? m_project->table(kAccessoryEdos) : TVQTable();
    // Only the accessory table is required; without a link table the accessory records are still
    // deleted.
    if (accessories.isEmpty())
        return;
    QStringList storedFiles;
    for (quint64 accessId : accessIds) {
        const TVQRecord record = accessories.recordByUniqueId(accessId);
        // An unknown id, or one listed twice and already deleted, is passed over.
        if (record.isEmpty())
            continue;
        if (!links.isEmpty()) {
            const TVQRecordList linked =
                links.selectRecords(QStringLiteral("AccessID = %1").arg(accessId));
            // Runs backwards so that a deletion cannot shift the entries still to be visited.
            for (int i = linked.count() - 1; i >= 0; --i)
                links.deleteRecord(linked.recordAt(i));
        }
        // The name has to be read while the record still exists.
        storedFiles.append(record.asString(QStringLiteral("Name")));
        accessories.deleteRecord(record);
    }
    // Files are judged only after all the records are gone. If two accessories share a file,
    // removing one keeps it because the other still names it. Removing both lists the name twice:
    // the first pass deletes the file, and the second finds no file and does nothing.
    for (const QString &stored : storedFiles) {
        if (isStoredCopy(stored) && accessoryNaming(stored).isEmpty())
            deleteFile(stored);
    }
}

QString DLXEdoAccessories::exportTarget(const QString &chosenPath, const QString &extension)
{
    // "plan" with ".pdf" becomes "plan.pdf", and "plan.pdf" stays as it is. The test is
    // case-sensitive, so "plan.PDF" becomes "plan.PDF.pdf".
    return chosenPath.endsWith(extension) ? chosenPath : chosenPath + extension;
}

std::vector<quint64> DLXEdoAccessories::edoIdsOf(quint64 accessId) const
{
    std::vector<quint64> edoIds;
    const TVQTable links = m_project ? m_project->table(kAccessoryEdos) : TVQTable();
    if (links.isEmpty())
        return edoIds;
    const TVQRecordList linked = links.selectRecords(QStringLiteral("AccessID = %1").arg(accessId));
    for (int i = 0; i < linked.count(); ++i)
        edoIds.push_back(linked.recordAt(i).asUInt64(QStringLiteral("EDOID")));
    return edoIds;
}

DLXEdoAccessories::RestoredView DLXEdoAccessories::restoredView(quint64 accessId) const
{
    RestoredView view;
    const TVQRecord record = accessory(accessId);
    // Filled whatever the loader is, because the panel selects these EDOs even when no view was
    // stored.
    view.edoIds = edoIdsOf(accessId);
    if (record.isEmpty())
        return view;
    // The stored number is compared with the enum's values, 1 and 2, so reordering the enumerators
    // would change how existing records are read. Other values leave the loader at Nothing and the
    // maps empty.
    const int loader = record.asInteger(QStringLiteral("LoaderType"));
    if (loader == RestoredView::FloorsAndElementTypes) {
        view.loader = RestoredView::FloorsAndElementTypes;
        const TVQRecordList rows = record.detailRecords(QStringLiteral("AccessoryFloorElementType"));
        // The index operator creates a floor's list at its first row, and later rows add to it:
        // floor 7 with element types 3 and 5 becomes 7 -> [3, 5].
        for (int i = 0; i < rows.count(); ++i)
            view.elementTypesByFloor[rows.recordAt(i).asUInt64(QStringLiteral("FloorID"))].append(
                quint64(qint64(rows.recordAt(i).asInteger(QStringLiteral("ElementTypeID")))));
    } else if (loader == RestoredView::ModelFilesAndElements) {
        view.loader = RestoredView::ModelFilesAndElements;
        const TVQRecordList rows = record.detailRecords(QStringLiteral("AccessoryModelFileElement"));
        for (int i = 0; i < rows.count(); ++i)
            view.elementsByModelFile[rows.recordAt(i).asUInt64(QStringLiteral("ModelFileID"))]
                .append(rows.recordAt(i).asUInt64(QStringLiteral("ElementID")));
        // The detail rows hold no floors, so these are derived from the model file through its
        // buildings: file 4 with building 9, which has floors 21 and 22, gives 21 -> 4 and 22 ->
        // 4. If either table is missing, only this map stays empty.
        const TVQTable buildings = m_project->table(QStringLiteral("ModelFileBuilding"));
        const TVQTable floors = m_project->table(QStringLiteral("Floor"));
        for (auto file = view.elementsByModelFile.cbegin(); file != view.elementsByModelFile.cend()
                                                            && !buildings.isEmpty() && !floors.isEmpty();
             ++file) {
            const TVQRecordList ofFile =
                buildings.selectRecords(QStringLiteral("ModelFileID = %1").arg(file.key()));
            for (int b = 0; b < ofFile.count(); ++b) {
                const TVQRecordList floorsOf = floors.selectRecords(
                    QStringLiteral("BuildingID = %1")
                        .arg(ofFile.recordAt(b).asUInt64(QStringLiteral("BuildingID"))));
                // A floor has room for one model file; if two files lead to it, the one visited
                // last stays.
                for (int f = 0; f < floorsOf.count(); ++f)
                    view.modelFileByFloor[floorsOf.recordAt(f).asUInt64(QStringLiteral("FloorID"))] =
                        file.key();
            }
        }
    }
    return view;
}

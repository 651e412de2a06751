/*
 * Keeps a project's slices and their group tree in two project tables, and the pictures as project
 * files under the slice's id. Callers pass plain ids; each operation looks its record up again,
 * and an id without a record changes nothing. A parent or group field holding null or an id that
 * no group has means the top level, and tree() and the move functions follow that rule. Parent
 * chains may be broken or run in a loop, so walks upwards go through isWithin(), which stops at
 * the first repeat.
 */
#include "DLXSliceStore.h"

#include "DLXAppPaths.h"
#include "DLXObjectId.h"
#include "DLXProject.h"
#include "IDLXDataProxy.h"
#include "XKQException.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <functional>

namespace {

const QString kSliceNameField = QStringLiteral("Name");
const QString kSliceImageField = QStringLiteral("ImageFilePath");
const QString kSliceGroupField = QStringLiteral("TriDSliceGroupID");
const QString kGroupParentField = QStringLiteral("TriDSliceGroupPID");

struct SliceStoreTexts
{
    Q_DECLARE_TR_FUNCTIONS(DLXSliceStore)
};

// A null field reads as 0, the id that stands for no group throughout the store.
quint64 sliceIdField(const TVQRecord &record, const QString &field)
{
    return record.isNull(field) ? 0 : record.asUInt64(field);
}

// Counterpart of sliceIdField(): 0 is written as null, so "no group" has one stored form. The
// record's setters are const, hence the const reference.
void setSliceIdField(const TVQRecord &record, const QString &field, quint64 id)
{
    if (id)
        record.setAsUInt64(field, id);
    else
        record.setValue(field, QVariant());
}

QVector<TVQRecord> allSliceRecords(const TVQTable &table)
{
    QVector<TVQRecord> records;
    for (int i = 0; i < table.recordCount(); ++i)
        records.append(table.recordAt(i));
    return records;
}

} // namespace

const QString DLXSliceStore::GroupTable = QStringLiteral("TriDSliceGroup");
const QString DLXSliceStore::SliceTable = QStringLiteral("TriDSlice");

// Takes the project's id and its two tables but not the project pointer. The group table is
// checked first, so it is the one named when both are absent.
DLXSliceStore::DLXSliceStore(DLXProject *project, const QString &earlierImageFolder)
    : m_imageFolder(earlierImageFolder)
{
    if (!project)
        throw DLXSliceError(SliceStoreTexts::tr("No project is open."));
    m_projectId = project->projectId();
    for (const QString &name : {GroupTable, SliceTable}) {
        const TVQTable table = project->table(name);
        if (table.isEmpty())
            throw DLXSliceError(
                SliceStoreTexts::tr("The project has no table \"%1\" for slices.").arg(name));
        (name == GroupTable ? m_groups : m_slices) = table;
    }
}

QString DLXSliceStore::defaultImageFolder()
{
    const QString folder = QDir(dataFolderPath()).filePath(QStringLiteral("ScreenShot/3DSlice"));
    QDir().mkpath(folder);
    return folder;
}

quint64 DLXSliceStore::parentOf(const TVQRecord &group) const
{
    return sliceIdField(group, kGroupParentField);
}

// Climbs from groupId through the parents until it meets ancestorId. With 3 under 2 under 1,
// isWithin(3, 1) visits 3, 2, 1 and answers true, while isWithin(1, 3) ends at the missing parent
// with false. The set of visited ids ends the walk on a loop that does not contain ancestorId.
bool DLXSliceStore::isWithin(quint64 groupId, quint64 ancestorId) const
{
    QSet<quint64> seen;
    for (quint64 id = groupId; id && !seen.contains(id);) {
        if (id == ancestorId)
            return true;
        seen.insert(id);
        const TVQRecord record = group(id);
        id = record.isEmpty() ? 0 : parentOf(record);
    }
    return false;
}

bool DLXSliceStore::isTopLevel(const TVQRecord &record) const
{
    const quint64 parent = parentOf(record);
    // A parent id whose record is gone counts as no parent, so the group stays visible.
    if (!parent || group(parent).isEmpty())
        return true;
    // On a loop of parents: walking up comes back to the group.
    return isWithin(parent, record.uniqueId());
}

DLXSliceStore::GroupNode DLXSliceStore::tree() const
{
    // Members of a loop go to topGroups and never into childGroups, which is what lets the
    // recursion below end.
    QHash<quint64, QVector<TVQRecord>> childGroups;
    QVector<TVQRecord> topGroups;
    for (const TVQRecord &record : allSliceRecords(m_groups)) {
        if (isTopLevel(record))
            topGroups.append(record);
        else
            childGroups[parentOf(record)].append(record);
    }
    QHash<quint64, QVector<quint64>> slicesOf;
    for (const TVQRecord &record : allSliceRecords(m_slices)) {
        const quint64 owner = sliceIdField(record, kSliceGroupField);
        // Slices of a missing group are collected under 0 together with those of no group, and
        // become the root's own slices.
        slicesOf[owner && !group(owner).isEmpty() ? owner : 0].append(record.uniqueId());
    }
    // A std::function because the lambda calls itself by name for the child groups.
    const std::function<GroupNode(const TVQRecord &)> build = [&](const TVQRecord &record) {
        GroupNode node;
        node.id = record.uniqueId();
        node.name = record.asString(kSliceNameField);
        for (const TVQRecord &child : childGroups.value(node.id))
            node.groups.append(build(child));
        node.slices = slicesOf.value(node.id);
        return node;
    };
    GroupNode root;
    for (const TVQRecord &record : topGroups)
        root.groups.append(build(record));
    root.slices = slicesOf.value(0);
    return root;
}

// The parent is stored as given; if no such group exists, tree() lists the new one at the top
// level.
quint64 DLXSliceStore::createGroup(const QString &name, quint64 parentId)
{
    const TVQRecord record = m_groups.newRecord();
    record.setAsString(kSliceNameField, name);
    setSliceIdField(record, kGroupParentField, parentId);
    m_groups.appendRecord(record);
    return record.uniqueId();
}

quint64 DLXSliceStore::addSlice(const QString &name, quint64 groupId, const QImage &image)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        throw DLXSliceError(SliceStoreTexts::tr("Name can't be empty."));
    // The id is made before the record exists, because the picture is uploaded under it and the
    // record takes it over afterwards.
    const quint64 id = newObjectId();
    const QString fileName = QString::number(id) + QStringLiteral(".bmp");
    // The picture is stored before any record names it.
    QByteArray bytes;
    QBuffer encoded(&bytes);
    encoded.open(QIODevice::WriteOnly);
    // Collects the cause from three kinds of failure, no encodable picture, an empty answer to the
    // upload or an exception, so that one throw below reports them all.
    QString reason;
    if (image.isNull() || !image.save(&encoded, "BMP")) {
        reason = SliceStoreTexts::tr("there is no picture");
    } else {
        encoded.close();
        // Reopening for reading puts the position back to the start; otherwise the upload would
        // begin at the end of the encoded bytes.
        encoded.open(QIODevice::ReadOnly);
        QDataStream in(&encoded);
        try {
            if (IDLXDataProxy::instance()->uploadFile(m_projectId, id, &in).isEmpty())
                reason = SliceStoreTexts::tr("the project refused the file");
        } catch (const XKQException &error) {
            reason = error.message();
        }
    }
    if (!reason.isEmpty())
        throw DLXSliceError(SliceStoreTexts::tr("The slice image \"%1\" cannot be written: %2")
                                .arg(fileName, reason));
    const TVQRecord record = m_slices.newRecord();
    // Replaces the new record's own id with the one the picture is stored under, as picture()
    // fetches the file by slice id.
    record.setUniqueId(id);
    record.setAsString(kSliceNameField, trimmed);
    record.setAsString(kSliceImageField, fileName);
    setSliceIdField(record, kSliceGroupField, groupId);
    m_slices.appendRecord(record);
    return id;
}

bool DLXSliceStore::moveGroup(quint64 groupId, quint64 parentId)
{
    const TVQRecord record = group(groupId);
    // Also false for an unknown group. With 3 below 1, moving 1 under 3 is refused, because the
    // walk up from 3 meets 1; allowing it would close a loop.
    if (record.isEmpty() || (parentId && isWithin(parentId, groupId)))
        return false;
    // A parent that does not exist puts the group at the top level, and the move still counts as
    // done.
    setSliceIdField(record, kGroupParentField,
                    parentId && !group(parentId).isEmpty() ? parentId : 0);
    return true;
}

void DLXSliceStore::moveSlice(quint64 sliceId, quint64 groupId)
{
    const TVQRecord record = slice(sliceId);
    if (!record.isEmpty())
        setSliceIdField(record, kSliceGroupField,
                        groupId && !group(groupId).isEmpty() ? groupId : 0);
}

// The id may belong to a slice or a group; slices are looked up first, as in name(). The new name
// is stored untrimmed, unlike in addSlice().
void DLXSliceStore::rename(quint64 id, const QString &name)
{
    TVQRecord record = slice(id);
    if (record.isEmpty())
        record = group(id);
    if (!record.isEmpty())
        record.setAsString(kSliceNameField, name);
}

// Removes this one record only. Groups and slices that were in it keep its id in their fields, and
// tree() then shows them at the top level.
void DLXSliceStore::deleteGroup(quint64 groupId)
{
    const TVQRecord record = group(groupId);
    if (!record.isEmpty())
        m_groups.deleteRecord(record);
}

void DLXSliceStore::deleteSlice(quint64 sliceId)
{
    const TVQRecord record = slice(sliceId);
    if (!record.isEmpty())
        m_slices.deleteRecord(record);
}

QString DLXSliceStore::name(quint64 id) const
{
    TVQRecord record = slice(id);
    if (record.isEmpty())
        record = group(id);
    return record.isEmpty() ? QString() : record.asString(kSliceNameField);
}

QImage DLXSliceStore::picture(quint64 sliceId) const
{
    if (slice(sliceId).isEmpty())
        return {};
    QBuffer stored;
    stored.open(QIODevice::WriteOnly);
    QDataStream out(&stored);
    try {
        // A refused download, data that is no image and an exception all fall through to the
        // earlier folder.
        if (IDLXDataProxy::instance()->downloadFile(m_projectId, sliceId, &out)) {
            const QImage kept = QImage::fromData(stored.data());
            if (!kept.isNull())
                return kept;
        }
    } catch (const XKQException &) {
        // A server without the file: the slice was made before pictures went with projects.
    }
    return QImage(imagePath(sliceId));
}

QString DLXSliceStore::imagePath(quint64 sliceId) const
{
    const TVQRecord record = slice(sliceId);
    if (record.isEmpty())
        return {};
    // Stored paths may use either separator; only the last part names the file.
    QString stored = record.asString(kSliceImageField);
    // "shots\12.bmp" becomes "shots/12.bmp", of which "12.bmp" is looked for in the image folder.
    stored.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString fileName = QFileInfo(stored).fileName();
    // A stored path such as "shots/.." leaves "..", which would name a folder instead of a
    // picture.
    if (fileName.isEmpty() || fileName == QLatin1String("..") || fileName == QLatin1String("."))
        return {};
    return QDir(m_imageFolder).filePath(fileName);
}

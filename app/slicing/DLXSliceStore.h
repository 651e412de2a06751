// The saved slices of a project: groups (`TriDSliceGroup`, a tree on `TriDSliceGroupPID`) and
// slices (`TriDSlice` under `TriDSliceGroupID`, each with its picture). A picture is kept with
// the project, as a stored file of the project under the slice's id (beside a local project and
// in its project file, on the data server for a server project), so that it goes wherever the
// project goes; slices made before have theirs as "<id>.bmp" in the per-user image folder, where
// it is still read. What the slice management dialog shows and changes, without a window.
#pragma once

#include "TVQRecord.h"
#include "TVQTable.h"

#include <QImage>
#include <QString>
#include <QVector>

#include <stdexcept>

class DLXProject;

// A slice operation that failed, with the message the user sees.
class DLXSliceError : public std::runtime_error
{
public:
    explicit DLXSliceError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

class DLXSliceStore
{
public:
    static const QString GroupTable;
    static const QString SliceTable;

    // A group with the groups and slices below it, in record order.
    struct GroupNode
    {
        quint64 id = 0;
        QString name;
        QVector<GroupNode> groups;
        QVector<quint64> slices;
    };

    // Throws DLXSliceError naming a table the project lacks. earlierImageFolder: where slices
    // made before kept their pictures.
    DLXSliceStore(DLXProject *project, const QString &earlierImageFolder);

    // <data folder>/ScreenShot/3DSlice, made when missing: the earlier pictures' folder.
    static QString defaultImageFolder();

    // The top level: groups without a parent, and groups whose parent is missing or lies on a
    // loop of parents (so each group is listed once); then the slices of no group.
    GroupNode tree() const;

    // Answers the new group's id; parent 0 for a top-level group.
    quint64 createGroup(const QString &name, quint64 parentId);
    // Stores the picture with the project first, then the record: a name that is empty after
    // trimming or a picture that cannot be stored throws DLXSliceError and adds no record.
    // Answers the slice's id.
    quint64 addSlice(const QString &name, quint64 groupId, const QImage &image);
    // Puts a group under another (0: top level); false, and nothing changed, when the new
    // parent is the group itself or lies below it.
    bool moveGroup(quint64 groupId, quint64 parentId);
    void moveSlice(quint64 sliceId, quint64 groupId);
    void rename(quint64 id, const QString &name);
    // Deletes the records; image files stay.
    void deleteGroup(quint64 groupId);
    void deleteSlice(quint64 sliceId);

    QString name(quint64 id) const;
    // The slice's picture kept with the project, else the one in the earlier image folder; null
    // when there is neither.
    QImage picture(quint64 sliceId) const;
    // The slice's picture in the earlier image folder; only the file-name part of the stored
    // path counts, so a stored path cannot reach outside the folder. Empty for a slice without
    // one.
    QString imagePath(quint64 sliceId) const;
    // Whether the group lies below (or is) the other.
    bool isWithin(quint64 groupId, quint64 ancestorId) const;

    TVQRecord group(quint64 id) const { return m_groups.recordByUniqueId(id); }
    TVQRecord slice(quint64 id) const { return m_slices.recordByUniqueId(id); }

private:
    quint64 parentOf(const TVQRecord &group) const;
    bool isTopLevel(const TVQRecord &group) const;
    GroupNode nodeOf(const TVQRecord &group) const;

    quint64 m_projectId = 0;
    TVQTable m_groups;
    TVQTable m_slices;
    QString m_imageFolder;
};

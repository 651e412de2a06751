// The saved slices of a project: groups (`TriDSliceGroup`, a tree on `TriDSliceGroupPID`) and
// slices (`TriDSlice` under `TriDSliceGroupID`, each with its image "<id>.bmp" in the slice image
// folder). What the slice management dialog shows and changes, without a window.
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

    // Throws DLXSliceError naming a table the project lacks.
    DLXSliceStore(DLXProject *project, const QString &imageFolder);

    // <data folder>/ScreenShot/3DSlice, made when missing.
    static QString defaultImageFolder();
    const QString &imageFolder() const { return m_imageFolder; }

    // The top level: groups without a parent, and groups whose parent is missing or lies on a
    // loop of parents (so each group is listed once); then the slices of no group.
    GroupNode tree() const;

    // Answers the new group's id; parent 0 for a top-level group.
    quint64 createGroup(const QString &name, quint64 parentId);
    // Writes the image first, then the record: a name that is empty after trimming or an image
    // that cannot be written throws DLXSliceError and stores nothing. Answers the slice's id.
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
    // The slice's image in the image folder; only the file-name part of the stored path counts,
    // so a stored path cannot reach outside the folder. Empty for a slice without one.
    QString imagePath(quint64 sliceId) const;
    // Whether the group lies below (or is) the other.
    bool isWithin(quint64 groupId, quint64 ancestorId) const;

    TVQRecord group(quint64 id) const { return m_groups.recordByUniqueId(id); }
    TVQRecord slice(quint64 id) const { return m_slices.recordByUniqueId(id); }

private:
    quint64 parentOf(const TVQRecord &group) const;
    bool isTopLevel(const TVQRecord &group) const;
    GroupNode nodeOf(const TVQRecord &group) const;

    TVQTable m_groups;
    TVQTable m_slices;
    QString m_imageFolder;
};

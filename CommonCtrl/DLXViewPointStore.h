// Viewpoints and their folders in the project's tables: default names, renames with a duplicate
// check, moves, deletes with their loader rows, and the restore that drives the viewer manager and
// the model panels over the bus. The viewpoint window owns one and forwards its operations.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <vector>

class DLXProject;
class TVQTable;

class DLXViewPointStore
{
public:
    // Sends one bus command synchronously: id, parameters, sender kind.
    using Sender = std::function<void(int, std::vector<quint64>, int)>;
    // The kinds of the other filters a restore announces (LoaderType 3 and 4).
    using LoaderTypeChanged = std::function<void(int)>;
    static constexpr quint64 kNoFolder = 0;
    // viewPointList's folder id for the viewpoints that are in no folder.
    static constexpr quint64 kWithoutFolder = quint64(-1);

    explicit DLXViewPointStore(Sender sender);

    void setProject(DLXProject *project) { m_project = project; }
    DLXProject *project() const { return m_project; }
    void setLoaderTypeChanged(LoaderTypeChanged notify) { m_loaderTypeChanged = std::move(notify); }

    // The current camera and what is loaded as a new viewpoint named prefix + the next number;
    // with isLast the project's one last viewpoint (found by IsLast) is overwritten instead.
    // A refused change raises the record engine's error and leaves the tables as they were.
    quint64 saveViewPoint(quint64 folderId, QString &name, const QString &prefix, bool isLast);
    quint64 createGroup(QString &name, const QString &prefix);
    QString nextDefaultName(const TVQTable &table, const QString &field,
                            const QString &prefix) const;
    // False when another record (its id field other than ownId) has exactly this name.
    bool isNameUnique(const TVQTable &table, const QString &nameField, const QString &idField,
                      quint64 ownId, const QString &name) const;
    bool renameGroup(quint64 folderId, const QString &newName, QString &oldName);
    bool renameViewPoint(quint64 viewPointId, const QString &newName, QString &oldName);
    bool moveViewPoint(quint64 viewPointId, quint64 folderId);
    void deleteViewPoint(quint64 viewPointId);
    void deleteGroup(quint64 folderId);
    quint64 groupOfViewPoint(quint64 viewPointId) const;
    QString groupName(quint64 folderId) const;
    QString viewPointName(quint64 viewPointId) const;
    QString viewPointCamera(quint64 viewPointId) const;
    QString viewPointRemark(quint64 viewPointId) const;
    void setViewPointRemark(quint64 viewPointId, const QString &remark);
    QList<quint64> groupList(QStringList &names, bool sorted) const;
    // folderId kWithoutFolder lists the viewpoints in no folder; the last viewpoint never shows.
    QList<quint64> viewPointList(quint64 folderId, QStringList &names, bool sorted) const;
    using NamedIds = QList<std::pair<QString, quint64>>;
    // Every listed viewpoint by its folder (kWithoutFolder for none) in one walk of the table,
    // for a caller that lists all folders.
    QHash<quint64, NamedIds> viewPointsByFolder() const;
    // The ids of the pairs, their names into names; sorted by name in code units, equal names in
    // the given order.
    static QList<quint64> listed(NamedIds pairs, QStringList &names, bool sorted);
    // 0 when the project has no last viewpoint.
    quint64 lastViewPointId() const;

    // Restores what was loaded and the camera; false (nothing sent) for an unknown id.
    bool restore(quint64 viewPointId);
    bool isRestoring() const { return m_restoring; }

    TVQTable table(const QString &name) const;

private:
    QString fieldOf(const QString &tableName, const QString &idField, quint64 id,
                    const QString &field) const;
    bool rename(const QString &tableName, const QString &idField, quint64 id,
                const QString &newName, QString &oldName);
    void removeViewPoints(const QList<quint64> &ids);
    void sendFloorLoad(quint64 viewPointId);
    void sendModelFileLoad(quint64 viewPointId);
    void sendOtherFilter(quint64 viewPointId, int listCommand);
    void send(int commandId, std::vector<quint64> params, int senderKind = 0) const;

    Sender m_sender;
    LoaderTypeChanged m_loaderTypeChanged;
    DLXProject *m_project = nullptr;
    bool m_restoring = false;
    // Given to the receivers by address; refilled by each restore of their kind.
    QHash<quint64, QVector<quint64>> m_floorElementTypes;
    QHash<quint64, QVector<quint64>> m_modelFileElements;
    QHash<quint64, quint64> m_floorModelFiles;
};

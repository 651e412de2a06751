// The files attached to EDOs (accessories) of the open project: their records, their stored
// copies in the project's folder, and the view each was attached in. What the accessories panel
// shows and does, without a window.
#pragma once

#include "TVQRecord.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <vector>

class DLXProject;

class DLXEdoAccessories
{
public:
    // What an accessory row shows.
    struct Row
    {
        quint64 accessId = 0;
        QString baseName;
        QStringList floors;
        QStringList elementTypes;
        QString date;
    };

    // The view an accessory was attached in, as the view's loaders take it back.
    struct RestoredView
    {
        enum Loader { Nothing, FloorsAndElementTypes, ModelFilesAndElements };
        Loader loader = Nothing;
        QHash<quint64, QVector<quint64>> elementTypesByFloor;
        QHash<quint64, QVector<quint64>> elementsByModelFile;
        QHash<quint64, quint64> modelFileByFloor;
        std::vector<quint64> edoIds;
    };

    // No project reads as no accessories; every change then fails.
    explicit DLXEdoAccessories(DLXProject *project);

    // The text from the last "." of the file name on, or the whole name without a dot there.
    static QString extensionOf(const QString &storedName);
    // The file type's description, else its MIME type name, else the extension without its dot;
    // a name without an extension is its own label.
    static QString fileTypeLabel(const QString &extension);

    QString storageFolder() const;
    // Distinct extensions in table order.
    QStringList extensions() const;
    std::vector<TVQRecord> accessoriesWithExtension(const QString &extension) const;
    // False when none of the accessory's EDOs exists any longer.
    bool row(const TVQRecord &accessory, Row &out) const;
    TVQRecord accessory(quint64 accessId) const;
    QString storedPath(quint64 accessId) const;

    // Copies the file into the project's folder (a taken name gets " (2)", " (3)" ...) and
    // records it for the EDOs; another accessory's stored copy is shared, not copied again.
    // Throws XKQException when the copy fails: then nothing is recorded.
    quint64 attach(const QString &sourcePath, const std::vector<quint64> &edoIds);
    // Deletes the records; a file goes only when attaching made it (it lies directly in the
    // project's folder) and no remaining accessory names it.
    void remove(const QList<quint64> &accessIds);
    // The target of an export: the chosen path, with the extension appended when it is missing.
    static QString exportTarget(const QString &chosenPath, const QString &extension);
    RestoredView restoredView(quint64 accessId) const;
    // The accessory's EDOs in link-table order.
    std::vector<quint64> edoIdsOf(quint64 accessId) const;

private:
    QString freeStoredPath(const QString &sourcePath) const;
    bool isStoredCopy(const QString &path) const;
    // The Name of an accessory whose stored copy the file is, or empty.
    QString sharedStoredCopy(const QString &path) const;
    // The Name of an accessory naming the same file, links and ".." resolved, or empty.
    QString accessoryNaming(const QString &path) const;

    DLXProject *m_project;
};

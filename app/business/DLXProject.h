// The open project: its record model, the EDO geometry cache for display, the command log of
// its record edits and the central processing unit through which business operations run.
#pragma once

#include "DLXProjectLock.h"
#include "DLXUnansweredSave.h"
#include "IDLXProjectData.h"
#include "TVQModel.h"
#include "TVQTable.h"
#include "TVQView.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class DLXCentralProcessingUnit;
class DLXProgressBar;
class DLXModelDataManager;
class QObject;
class TVQStreamCommandLog;

namespace vmk {
class ReasonedSaveFile;
}

class DLXProject : public IDLXProjectData
{
public:
    DLXProject();
    ~DLXProject() override;
    DLXProject(const DLXProject &) = delete;
    DLXProject &operator=(const DLXProject &) = delete;

    // Opens a project through the data proxy; the caller owns the result. Throws XKQException
    // when the project database cannot be loaded or upgraded, or when another program has the
    // project open; the project is kept from other programs until it is deleted.
    static DLXProject *open(quint64 projectId, const QString &name, bool isNew);
    void attachModel(const TVQModel &model, bool isNew);

    quint64 projectId() const override { return m_projectId; }
    TVQModel model() const override { return m_model; }
    // Journals the model's pending command first.
    TVQStreamCommandLog *commandLog() const override;
    void clearCommandLog();
    // Whether the journalled edits change the project (an insert its own delete undid changes
    // nothing).
    bool hasUnsavedEdits() const;
    // A save that did not take the journalled edits: they are only in the open project. The
    // project's own save notes its failures; a model import notes those of its save.
    void noteFailedSave();
    // Whether edits a failed save left are still unsaved: no save has taken the journal since.
    bool keepsEditsOfFailedSave() const;

    QString name() const { return m_name; }
    QString filePath() const { return m_filePath; }
    void setFilePath(const QString &path) { m_filePath = path; }
    DLXModelDataManager *modelDataManager() const { return m_modelDataManager.get(); }
    DLXCentralProcessingUnit *centralProcessingUnit() const { return m_unit.get(); }

    // The table of that name in database "DB"; a null table when there is none.
    TVQTable table(const QString &tableName) const;
    TVQView view(const QString &tableName, const QString &filter) const;

    // The bracket of multi-record writes: begin, then exactly one of commit and rollback.
    void beginEdit();
    void commitEdit();
    void rollbackEdit();

    void registerObserver(int code, QObject *observer);
    // Runs a business operation synchronously; failures end at the processing unit.
    void executeOperation(int code, const std::vector<quint64> &arguments);

    // Saves the project database and writes the project file (to filePath, taking its name,
    // or to the project's file when it has one; a server project may have none). True when
    // what was written was written whole; the command log is emptied only then, and the data
    // proxy hears that the project has been saved (a new project's folder stays from then). A
    // file that cannot be written throws XKQException with the reason the system gave. A failed
    // save leaves the project's file path and name as they were, and is noted.
    bool save(const QString &filePath);

private:
    void saveTemplateCopy(bool asSaved) const;
    // "Name" of the project information; empty without one.
    QString infoName() const;
    void setInfoName(const QString &name);
    // The edits to the data proxy, then the project file when there is one.
    bool writeSave(vmk::ReasonedSaveFile *file, DLXProgressBar &progress);

    // Let go last, once nothing of the project is in use.
    DLXProjectLock m_lock;
    std::unique_ptr<DLXModelDataManager> m_modelDataManager;
    TVQModel m_model;
    quint64 m_projectId = 0;
    QString m_name;
    QString m_filePath;
    std::unique_ptr<TVQStreamCommandLog> m_commandLog;
    // The journal as the last failed save left it; none since the project was opened.
    std::optional<DLXCommandLogMark> m_failedSave;
    std::unique_ptr<DLXCentralProcessingUnit> m_unit;
};

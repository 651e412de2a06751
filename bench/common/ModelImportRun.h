// Operation 257 as the benchmarks run it: a new local project, a model file imported into it up
// to notification 513 (the import is done, the detail store written), timed by the caller.
#pragma once

#include "DLXCentralProcessingEvent.h"
#include "DLXModelImport.h"
#include "DLXProject.h"
#include "IDLXDataProxy.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QObject>

#include <memory>

inline std::unique_ptr<DLXProject> newBenchProject(quint64 id)
{
    IDLXDataProxy::instance()->createProject(id, QStringLiteral("Bench %1").arg(id));
    return std::unique_ptr<DLXProject>(
        DLXProject::open(id, QStringLiteral("Bench %1").arg(id), true));
}

// Notes the time of notification 513 and the model file it names.
class ImportDone : public QObject
{
public:
    qint64 at = -1;
    quint64 modelFileId = 0;
    QElapsedTimer *clock = nullptr;

protected:
    void customEvent(QEvent *event) override
    {
        if (event->type() != DLXCentralProcessingEvent::kType)
            return;
        at = clock->elapsed();
        modelFileId = static_cast<DLXCentralProcessingEvent *>(event)->arguments().at(3);
    }
};

// The id of the imported model file, 0 when the import failed.
inline quint64 runModelImport(DLXProject &project, QString path, ImportDone &done)
{
    QString name = QFileInfo(path).baseName();
    project.registerObserver(dlxop::ModelImported, &done);
    project.executeOperation(dlxop::ImportModel, {quint64(&path), quint64(&name), 0});
    return done.modelFileId;
}

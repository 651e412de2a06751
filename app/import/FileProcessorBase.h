// A processor that turns one model file into records of the open project.
#pragma once

#include "TVQModel.h"

#include <QString>

class DLXEdoDetailRows;
class DLXProject;
class IDLXBizObserver;

class FileProcessorBase
{
public:
    explicit FileProcessorBase(DLXProject *project)
        : m_project(project)
    {}
    virtual ~FileProcessorBase() = default;
    FileProcessorBase(const FileProcessorBase &) = delete;
    FileProcessorBase &operator=(const FileProcessorBase &) = delete;

    // Imports the file as a new revision of the model file; failures are raised through the
    // observer (an XKQException).
    virtual bool process(quint64 modelFileId, const QString &path, IDLXBizObserver *observer,
                         QString &geoFilePath, DLXEdoDetailRows &edoDetails,
                         quint64 &revisionId) = 0;

    DLXProject *project() const { return m_project; }
    TVQModel projectModel() const;

private:
    DLXProject *m_project;
};

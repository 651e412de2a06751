// The project lock's test program (projectholder) as another process on a projects folder: it
// holds a project, or says why it cannot, until it is released or killed.
#pragma once

#include <QProcess>
#include <QString>

namespace datatest {

class ProjectHolderProcess
{
public:
    // Starts the program and waits for its answer.
    ProjectHolderProcess(const QString &projectsRoot, quint64 projectId);
    ~ProjectHolderProcess();
    ProjectHolderProcess(const ProjectHolderProcess &) = delete;
    ProjectHolderProcess &operator=(const ProjectHolderProcess &) = delete;

    bool holds() const { return m_answer == QLatin1String("held"); }
    // "held", or "refused: " and the reason; what it printed when it gave no answer.
    const QString &answer() const { return m_answer; }
    qint64 processId() const { return m_processId; }
    // As a crash ends it: SIGKILL, nothing of it runs any more.
    void kill();
    // Its input ends, and it lets go of the project and ends.
    void release();

private:
    QProcess m_process;
    QString m_answer;
    qint64 m_processId = 0;
};

} // namespace datatest

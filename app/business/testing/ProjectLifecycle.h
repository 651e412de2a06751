// Projects in both states a user meets them in: made new, or made, saved to a project file,
// closed and opened again from that file as the program opens one. What follows a project's
// records is tested in both.
#pragma once

#include <QString>

#include <array>
#include <memory>

class DLXProject;

namespace businesstest {

enum class ProjectLifecycle { New, Reopened };

inline constexpr std::array<ProjectLifecycle, 2> kProjectLifecycles = {ProjectLifecycle::New,
                                                                      ProjectLifecycle::Reopened};

// Makes the project through the data proxy and opens it as a new one.
std::unique_ptr<DLXProject> createProject(quint64 projectId, const QString &name);

// Saves the project to its project file (a new one in the data folder when it has none), closes
// it and opens the file again as the program does: the file unpacked into the project's folder,
// a pending backup restored, the project opened as an existing one.
void reopenProject(std::unique_ptr<DLXProject> &project);

// A new project, saved, closed and opened again at once when the lifecycle asks for it.
std::unique_ptr<DLXProject> openProject(quint64 projectId, const QString &name,
                                        ProjectLifecycle lifecycle);

} // namespace businesstest

// The folders of projects never saved, in one projects folder. The folder made for a new project
// is marked first: a hidden file beside it, ".<id>.unsaved", naming the run that made it
// ("<process id>@<machine>"). The project's first save takes the mark away. A marked project
// leaves nothing when it is discarded, nor when the run that made it ended without a save
// (killed, crashed): the next start clears those. A folder without a mark, a saved project's, is
// never touched; nor is one whose run still goes on, as another instance of the program, nor one
// the project list names (a save lists a project after it took the mark away, so such a mark is
// stale: it goes, the folder stays). Only a
// real folder directly under the projects folder, named by the id of a mark in the program's own
// form, is removed: a link in its place, a mark that is a link or spells its id otherwise
// (".01.unsaved"), and a mark that cannot be read or names no process (an id of 0 or below) keep
// everything, and no removal enters a link.
#pragma once

#include <QString>

class DLXProjectStore;

class DLXUnsavedProjects
{
public:
    explicit DLXUnsavedProjects(DLXProjectStore &store);

    // False when the mark cannot be written.
    bool mark(quint64 projectId) const;
    void unmark(quint64 projectId) const;
    bool isMarked(quint64 projectId) const;
    // Removes a marked project's folder, then its mark (kept while anything of the folder is
    // left, for a later start to finish); nothing for a project without a mark.
    void discard(quint64 projectId) const;
    // Discards the projects marked by runs on this machine that have ended.
    void discardAbandoned() const;

private:
    QString markPath(quint64 projectId) const;

    DLXProjectStore &m_store;
};

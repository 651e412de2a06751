// The records edits added to the open project since a point of its command log, read from the
// log: what a failed import takes out again beside its model file (the buildings, floors and
// catalogue rows it made), so that nothing of it stays in the project.
#pragma once

class DLXProject;

class DLXAddedRecords
{
public:
    // Marks the command log as it stands, its pending edits journalled first.
    explicit DLXAddedRecords(DLXProject &project);

    // Deletes, in one edit bracket, the records inserted since the mark that are still there.
    // Deletions are edits of their own: a data server that took the inserts hears of them.
    void remove() const;

private:
    DLXProject &m_project;
    int m_position;
};

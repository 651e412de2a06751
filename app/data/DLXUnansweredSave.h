// A save a client sent to the data server without hearing its outcome: the connection ended
// before the reply came, so the server may have made it or not. The client sends it again under
// the same id, or goes on from it with a save that follows it (see DLXRemoteDataProxy), for
// which it keeps where in the project's command log the save's edits began and ended.
#pragma once

#include <QByteArray>

class TVQCustomCommandLog;

// The command log's state a save's edits were read up to: its cursor and the records below it.
struct DLXCommandLogMark
{
    int position = 0;
    int savedPoint = 0;
    int gap = 0;
    QByteArray below;

    static DLXCommandLogMark of(const TVQCustomCommandLog &log);
    // Whether the log still holds the records below the mark as they were, so that the edits
    // made since can be read from it.
    bool holds(const TVQCustomCommandLog &log) const;
};

struct DLXUnansweredSave
{
    QByteArray id;
    // The save it went on from; empty when it carried all the project's unsaved edits.
    QByteArray after;
    DLXCommandLogMark from; // where its edits began, when it went on from one
    DLXCommandLogMark upTo; // where they ended
    // Of the call: all unsaved edits up to 'upTo' and what else it carried.
    QByteArray digest;
};

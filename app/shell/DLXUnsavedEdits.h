// The edits of an open project that no save has taken yet, told by table, for the question
// before the project is closed.
#pragma once

#include <QString>

class TVQStreamCommandLog;

class DLXUnsavedEdits
{
public:
    // One line per changed table ("AxisSetting: 1 changed"), in the order they were changed; empty
    // when the log holds nothing.
    static QString describe(TVQStreamCommandLog *commandLog);
};

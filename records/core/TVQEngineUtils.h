// Loading the record engine library: one loaded engine per library file for the life of the
// program. The default engine is the library in the program's own folder, never one from the
// current working folder.
#pragma once

#include "TVQEngineApi.h"

#include <QString>

namespace tvq {

// The engine root of a library file (null: the default engine), loaded on first request.
TVQEngineApi getEngine(const QString &fileName = QString());
// Unloads one registered engine and answers its resolved file name.
QString unregisterEngine(const QString &fileName);
void setDefaultEngineFileName(const QString &fileName);
// Returns for a status that is not negative; raises XKQException (code -1) with the system's
// text for a common failure status, or naming the status by its number (there is no COM error
// object to describe it on this platform).
void checkHResult(HRESULT code);

class CTVQEngineUtils
{
public:
    // The absolute library file for a name (null: the configured default, else the engine
    // library beside the program); throws TVQException when no such file exists.
    static QString getEngineFileName(const QString &fileName);
    // The engine library's file name on this platform.
    static QString libraryFileName();
};

} // namespace tvq

// The item when the list text is empty, else the list text, ",", the item.
QString appendCommaSeparated(const QString &item, const QString &list);

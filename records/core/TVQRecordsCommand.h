// Records written (type 1) or deleted (type 2).
#pragma once

#include "TVQCommandOps.h"

class TVQCommand;

class TVQCommandEntry;

class TVQRecordsCommand : public TVQCommandOps<ITVQRecordsCommand>
{
public:
    using TVQCommandOps::TVQCommandOps;
    // The command as records written (type 1); empty for any other kind.
    static TVQRecordsCommand writeRecords(const TVQCommand &command);
    // The command as records deleted (type 2); empty for any other kind.
    static TVQRecordsCommand deleteRecords(const TVQCommand &command);

    int count() const;
    TVQCommandEntry item(int index) const;
    TVQCommandEntry itemAt(int index) const;
};

// Records written (type 1), under the name the change log builder looks for.
#pragma once

#include "TVQRecordsCommand.h"

class TVQWriteRecordsCommand : public TVQRecordsCommand
{
public:
    TVQWriteRecordsCommand() = default;
    // The command as records written; empty for any other kind.
    static TVQWriteRecordsCommand from(const TVQCommand &command)
    {
        return TVQWriteRecordsCommand(TVQRecordsCommand::writeRecords(command));
    }

private:
    explicit TVQWriteRecordsCommand(const TVQRecordsCommand &command)
        : TVQRecordsCommand(command)
    {}
};

// Records deleted (type 2), under the name the change log builder looks for.
#pragma once

#include "TVQRecordsCommand.h"

class TVQDeleteRecordsCommand : public TVQRecordsCommand
{
public:
    TVQDeleteRecordsCommand() = default;
    // The command as records deleted; empty for any other kind.
    static TVQDeleteRecordsCommand from(const TVQCommand &command)
    {
        return TVQDeleteRecordsCommand(TVQRecordsCommand::deleteRecords(command));
    }

private:
    explicit TVQDeleteRecordsCommand(const TVQRecordsCommand &command)
        : TVQRecordsCommand(command)
    {}
};

// A command made of commands (type 0).
#pragma once

#include "TVQCommandOps.h"

class TVQCommand;

class TVQCommandGroup : public TVQCommandOps<ITVQCommandGroup>
{
public:
    using TVQCommandOps::TVQCommandOps;
    // The command's interface of this kind; empty when it is of another kind.
    static TVQCommandGroup from(const TVQCommand &command);

    TVQCommand item(int index) const;
    TVQCommand itemAt(int index) const;
    int count() const;
};

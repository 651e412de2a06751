// One field updated (type 3).
#pragma once

#include "TVQCommandOps.h"

class TVQCommand;

class TVQCommandItem;

class TVQUpdateFieldCommand : public TVQCommandOps<ITVQUpdateFieldCommand>
{
public:
    using TVQCommandOps::TVQCommandOps;
    // The command's interface of this kind; empty when it is of another kind.
    static TVQUpdateFieldCommand from(const TVQCommand &command);

    TVQCommandItem item() const;
    QString fieldName() const;
    IStream *oldValueStream() const;
    IStream *newValueStream() const;
};

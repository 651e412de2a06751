// The persistence of a command.
#pragma once

#include "TVQValue.h"

class TVQCommand;

class TVQCommandPersist : public TVQValue<ITVQCommandPersist>
{
public:
    using TVQValue::TVQValue;
    // The command's interface of this kind; empty when it is of another kind.
    static TVQCommandPersist from(const TVQCommand &command);

    void loadFromStream(IStream *stream) const;
    void saveToStream(IStream *stream) const;
};

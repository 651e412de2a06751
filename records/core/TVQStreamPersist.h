// A table's own stream form, asked of a table by QueryInterface.
#pragma once

#include "TVQValue.h"

class TVQStreamPersist : public TVQValue<ITVQStreamPersist>
{
public:
    using TVQValue::TVQValue;
    // The interface of a table; empty when the object does not answer it.
    static TVQStreamPersist of(IUnknown *object);

    void loadFromStream(IStream *stream, bool extensionFields) const;
    void saveToStream(IStream *stream, bool withCalculatedValues, bool option) const;
};

// Model persistence, asked of a model by QueryInterface.
#pragma once

#include "TVQValue.h"

#include <functional>

class TVQPersist : public TVQValue<ITVQPersist>
{
public:
    using TVQValue::TVQValue;
    // The interface of a model; empty when the object does not answer it.
    static TVQPersist of(IUnknown *object);

    void loadFromStream(IStream *stream, bool option1, bool option2) const;
    void saveStateToStream(IStream *stream, bool withUndo) const;
    void saveToStream(IStream *stream, bool option, int flags) const;
    void writeToStream(IStream *stream, bool option, int flags) const;
    void loadFromFile(const QString &path, bool option1, bool option2) const;
    void saveToFile(const QString &path, bool option1, bool option2) const;
    // The same file, with progress hearing done of total as the save goes on.
    void saveToFile(const QString &path, const std::function<void(int done, int total)> &progress) const;
};

// An undoable change of a model.
#pragma once

#include "TVQValue.h"

class TVQCommand : public TVQValue<ITVQCommand>
{
public:
    using TVQValue::TVQValue;

    void undo() const;
    void redo() const;
    std::uint16_t commandType() const;
    QString undoText() const;
    void setUndoText(const QString &text) const;
    QString redoText() const;
    void setRedoText(const QString &text) const;
    QString description() const;
    void setDescription(const QString &text) const;
};

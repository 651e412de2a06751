// One field updated (type 3).
#pragma once

#include "TVQValue.h"

class TVQCommand;

class TVQCommandItem;

class TVQUpdateFieldCommand : public TVQValue<ITVQUpdateFieldCommand>
{
public:
    using TVQValue::TVQValue;
    // The command's interface of this kind; empty when it is of another kind.
    static TVQUpdateFieldCommand from(const TVQCommand &command);

    void undo() const;
    void redo() const;
    std::uint16_t commandType() const;
    QString undoText() const;
    void setUndoText(const QString &text) const;
    QString redoText() const;
    void setRedoText(const QString &text) const;
    QString description() const;
    void setDescription(const QString &text) const;
    TVQCommandItem item() const;
    QString fieldName() const;
    IStream *oldValueStream() const;
    IStream *newValueStream() const;
};

// A command made of commands (type 0).
#pragma once

#include "TVQValue.h"

class TVQCommand;

class TVQCommandGroup : public TVQValue<ITVQCommandGroup>
{
public:
    using TVQValue::TVQValue;
    // The command's interface of this kind; empty when it is of another kind.
    static TVQCommandGroup from(const TVQCommand &command);

    void undo() const;
    void redo() const;
    std::uint16_t commandType() const;
    QString undoText() const;
    void setUndoText(const QString &text) const;
    QString redoText() const;
    void setRedoText(const QString &text) const;
    QString description() const;
    void setDescription(const QString &text) const;
    TVQCommand item(int index) const;
    TVQCommand itemAt(int index) const;
    int count() const;
};

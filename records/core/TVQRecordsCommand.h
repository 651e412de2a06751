// Records written (type 1) or deleted (type 2).
#pragma once

#include "TVQValue.h"

class TVQCommand;

class TVQCommandEntry;

class TVQRecordsCommand : public TVQValue<ITVQRecordsCommand>
{
public:
    using TVQValue::TVQValue;
    // The command as records written (type 1); empty for any other kind.
    static TVQRecordsCommand writeRecords(const TVQCommand &command);
    // The command as records deleted (type 2); empty for any other kind.
    static TVQRecordsCommand deleteRecords(const TVQCommand &command);

    void undo() const;
    void redo() const;
    std::uint16_t commandType() const;
    QString undoText() const;
    void setUndoText(const QString &text) const;
    QString redoText() const;
    void setRedoText(const QString &text) const;
    QString description() const;
    void setDescription(const QString &text) const;
    int count() const;
    TVQCommandEntry item(int index) const;
    TVQCommandEntry itemAt(int index) const;
};

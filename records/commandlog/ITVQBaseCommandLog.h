// The undo and redo journal of a record model, and the visitor that walks its changes.
#pragma once

#include "TVQCommand.h"
#include "TVQModel.h"

#include <QStringList>

class ITVQBaseCommandLog
{
public:
    virtual void append(const TVQCommand &command) = 0;
    virtual int undo() = 0;
    virtual int redo() = 0;
    virtual bool canUndo() const = 0;
    virtual bool canRedo() const = 0;
    virtual int undoTexts(int count, QStringList &texts) = 0;
    virtual int redoTexts(int count, QStringList &texts) = 0;
    virtual void reset() = 0;
    virtual void commit() = 0;
    virtual int undoToSavedPoint() = 0;
    virtual bool isModified() const = 0;
    virtual void undoTo(int position) = 0;
    virtual int position() const = 0;

protected:
    ~ITVQBaseCommandLog() = default;
};

class ITVQVisitCommandProc
{
public:
    virtual void visit(const TVQModel &model, const TVQCommand &command, bool redo) = 0;

protected:
    ~ITVQVisitCommandProc() = default;
};

// Told of every command the log undoes (1) or redoes (2).
class ITVQCommandLogObserver
{
public:
    virtual void commandApplied(ITVQBaseCommandLog *log, const TVQCommand &command, int how) = 0;

protected:
    ~ITVQCommandLogObserver() = default;
};

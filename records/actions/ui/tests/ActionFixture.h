// The fixture of the action tests: the floor tree A > (A1 > A1a, A2), B shown by a tree data
// source (one column, the name) that may end in a total row, and the message boxes answered
// and recorded.
#pragma once

#include "ActionModels.h"
#include "ITVQDataSourceLogCommandEvent.h"
#include "TVQTreeDataSource.h"
#include "XKQMessageBoxRecorder.h"

#include <gtest/gtest.h>

namespace actiontests {

class FloorSource : public TVQTreeDataSource
{
public:
    bool withTotalRow = false;

protected:
    void endBuildRows(TVQViewNode *viewNode, TVQCustomRowNode *parent) override;
};

struct FloorTree
{
    FloorTree();
    ~FloorTree();
    FloorTree(const FloorTree &) = delete;
    FloorTree &operator=(const FloorTree &) = delete;

    // The row of the named floor, the total row ("total"), or none ("").
    TVQCustomRowNode *row(const QString &name) const;
    void setCurrent(const QString &name) const;
    QString tree() const { return actionmodels::treeText(*source); }
    QByteArray bytes() const { return actionmodels::modelBytes(model); }
    QStringList boxTexts() const;
    TVQTable floors() const { return actionmodels::table(model, "Floor"); }

    TVQModel model;
    FloorSource *source;
    XKQMessageBoxRecorder boxes;
};

struct ActionTest : ::testing::Test, FloorTree
{};

// Counts the commands a data source hands to its command log.
struct CommandCount : ITVQDataSourceLogCommandEvent
{
    void logCommand(const TVQCommand &) override { ++count; }
    int count = 0;
};

// Empties the system clipboard.
void clearClipboard();

} // namespace actiontests

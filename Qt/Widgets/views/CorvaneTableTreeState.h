#pragma once

#include <QAbstractItemModel>
#include <QPointer>

class CorvaneGroupModel;
class CorvaneTreeDrawInfo;
class CorvaneTreeModel;

// What the table view keeps for tree and grouping mode: the switches, the tree column and its
// decoration, and the proxies layered over the application's model (owned by the view).
struct CorvaneTableTreeState
{
    bool treeMode = false;
    bool groupMode = false;
    int treeColumn = 0;
    int lineStyle = 2;
    bool selectsDescendants = true;
    QPointer<QAbstractItemModel> dataModel;
    CorvaneTreeDrawInfo *drawInfo = nullptr;
    CorvaneTreeModel *treeModel = nullptr;
    CorvaneGroupModel *groupModel = nullptr;
};

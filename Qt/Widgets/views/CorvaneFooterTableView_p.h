#pragma once

#include "CorvaneFilterTableView_p.h"

#include <QPointer>

class CorvaneFooterBodyModel;
class CorvaneFooterModel;
class GFooterView;

// The footer table's private data; views built on the footer table derive theirs from it.
class CorvaneFooterTableViewPrivate : public CorvaneFilterTableViewPrivate
{
public:
    QPointer<QAbstractItemModel> sourceModel;
    CorvaneFooterModel *footerModel = nullptr;
    CorvaneFooterBodyModel *bodyModel = nullptr;
    GFooterView *footerView = nullptr;
    bool footerMode = true;
    int footerRowCount = 0;
};

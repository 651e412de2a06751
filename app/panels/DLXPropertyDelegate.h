// The property table's cells, drawn as a plain QItemDelegate draws them.
#pragma once

#include <QItemDelegate>

class DLXPropertyDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    using QItemDelegate::QItemDelegate;
};

// A context menu for a 3D model view: locate the selected object in the model tree, change the
// colour of the selected objects. The view that shows it connects the two actions.
#pragma once

#include <QMenu>

class DLXModelViewMenu : public QMenu
{
    Q_OBJECT
public:
    explicit DLXModelViewMenu(QWidget *parent = nullptr);
};

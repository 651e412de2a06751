// Expands or collapses the rows of a tree-mode record table view: the current row (mode 0) or
// all rows (mode 1).
#pragma once

#include "TVQGridAction.h"

// Holds the shared run and enabled logic for tree rows, steered by a direction given to the
// constructor and a mode that callers may change later. The two subclasses below only fix the
// direction and make the parent optional.
class TVQGridTreeAction : public TVQGridAction
{
    Q_OBJECT
public:
    enum Mode { CurrentRow = 0, AllRows = 1 };

    TVQGridTreeAction(bool expanding, QObject *parent);
    TVQGridTreeAction(bool expanding, const QString &text, QObject *parent);
    TVQGridTreeAction(bool expanding, const QIcon &icon, const QString &text, QObject *parent);

    bool calcEnabled() override;

    // A plain int, so values outside Mode can be stored; for those executeTarget does nothing.
    int mode = CurrentRow;

public slots:
    void executeTarget() override;

private:
    // True expands, false collapses. It also selects the enabled rule in calcEnabled.
    bool m_expanding;
};

// Passes true as the direction, so its enabled state follows the expression and the presence of
// rows.
class TVQGridExpandAction : public TVQGridTreeAction
{
    Q_OBJECT
public:
    explicit TVQGridExpandAction(QObject *parent = nullptr)
        : TVQGridTreeAction(true, parent)
    {}
    TVQGridExpandAction(const QString &text, QObject *parent = nullptr)
        : TVQGridTreeAction(true, text, parent)
    {}
    TVQGridExpandAction(const QIcon &icon, const QString &text, QObject *parent = nullptr)
        : TVQGridTreeAction(true, icon, text, parent)
    {}
};

// Passes false as the direction, so the whole grid rule applies to its enabled state.
class TVQGridCollapseAction : public TVQGridTreeAction
{
    Q_OBJECT
public:
    explicit TVQGridCollapseAction(QObject *parent = nullptr)
        : TVQGridTreeAction(false, parent)
    {}
    TVQGridCollapseAction(const QString &text, QObject *parent = nullptr)
        : TVQGridTreeAction(false, text, parent)
    {}
    TVQGridCollapseAction(const QIcon &icon, const QString &text, QObject *parent = nullptr)
        : TVQGridTreeAction(false, icon, text, parent)
    {}
};

// The navigation actions: move the current row of the data source to the first, prior, next or
// last row.
#pragma once

#include "TVQDataSourceAction.h"

// One class serves all four directions: the step given at construction selects the text, the move
// and the enabled rule. The subclasses only bind a step.
class TVQNavigationAction : public TVQDataSourceAction
{
    Q_OBJECT
public:
    // The values index the text table in the source file, from First as 0 to Last as 3, so the
    // order of both must match.
    enum Step { First, Prior, Next, Last };

    TVQNavigationAction(Step step, QObject *parent);

    bool calcEnabled() override;

public slots:
    void executeTarget() override;

private:
    // Set once by the constructor, because the texts are derived from it only there.
    Step m_step;
};

class TVQFirstAction : public TVQNavigationAction
{
    Q_OBJECT
public:
    explicit TVQFirstAction(QObject *parent = nullptr)
        : TVQNavigationAction(First, parent)
    {}
};

class TVQPriorAction : public TVQNavigationAction
{
    Q_OBJECT
public:
    explicit TVQPriorAction(QObject *parent = nullptr)
        : TVQNavigationAction(Prior, parent)
    {}
};

class TVQNextAction : public TVQNavigationAction
{
    Q_OBJECT
public:
    explicit TVQNextAction(QObject *parent = nullptr)
        : TVQNavigationAction(Next, parent)
    {}
};

class TVQLastAction : public TVQNavigationAction
{
    Q_OBJECT
public:
    explicit TVQLastAction(QObject *parent = nullptr)
        : TVQNavigationAction(Last, parent)
    {}
};

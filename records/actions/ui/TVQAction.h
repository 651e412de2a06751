// The base of the record actions: a QAction whose enabled and visible states may follow
// expressions on the current record of a data source, that re-checks its enabled state whenever
// the data source reports a change, and that can drive a button or another QAction.
#pragma once

#include "ITVQControlStateSetter.h"
#include "TVQDataSourceObserver.h"

#include <QAction>
#include <functional>
#include <memory>

class QAbstractButton;
class TVQControlStateHandler;
class TVQDataSource;

class TVQAction : public QAction, public TVQDataSourceViewObserver, public ITVQControlStateSetter
{
    Q_OBJECT
public:
    explicit TVQAction(QObject *parent = nullptr);
    TVQAction(const QString &text, QObject *parent = nullptr);
    TVQAction(const QIcon &icon, const QString &text, QObject *parent = nullptr);
    ~TVQAction() override;

    void bindButton(QAbstractButton *button);
    void bindAction(QAction *other);

    QString enabledExpression() const { return m_enabledExpression; }
    QString visibleExpression() const { return m_visibleExpression; }
    // Trimmed; a text equal to the current one but for letter case changes nothing.
    void setEnabledExpression(const QString &expression);
    void setVisibleExpression(const QString &expression);
    bool hasEnabledHandler() const { return m_enabledHandler != nullptr; }

    // Called by the control-state handlers: the state is read back through calcEnabled or
    // calcVisible, the value itself is not used.
    void setState(const QString &propertyName, bool value) override;

    virtual void refreshControlStates();
    virtual bool calcEnabled();
    virtual bool calcVisible();
    // The data source the expressions are evaluated on.
    virtual TVQDataSource *dataSource() const;

    // Any change of the data source re-checks the enabled state (unless a handler decides it).
    void currentChanged(TVQCustomRowNode *node, int column) override;
    void rowInserted(TVQCustomRowNode *parent, int row) override;
    void rowRemoved(TVQCustomRowNode *parent, int row) override;
    void rowMoved(TVQCustomRowNode *parent, int from, int to) override;
    void cellChanged(TVQCustomRowNode *parent, int row, int column) override;
    void reset() override;
    void nodesChanged(const TVQCustomRowNodeVector &nodes, int role) override;
    void updateRowNode(TVQCustomRowNode *node, int column) override;

signals:
    void enabledChanged(bool enabled);
    void visibleChanged(bool visible);

public slots:
    virtual void executeTarget() = 0;

protected:
    // The handlers' part of the states: true without a handler.
    bool handlerEnabled() const;
    bool handlerVisible() const;
    // Points existing handlers at another data source, keeping their expressions.
    void resetHandlers(TVQDataSource *dataSource);
    // Before the data source goes: the handlers observe it.
    void releaseHandlers();
    void dataSourceChanged();
    // Runs an action's work; a failure of the program's own kind is shown to the user in an
    // information box, so that no exception leaves the Qt slot.
    static void reportFailures(const std::function<void()> &work);

private:
    void init();
    void rebuildHandler(TVQControlStateHandler *&handler, const QString &expression,
                        const QString &propertyName);

    QString m_visibleExpression;
    QString m_enabledExpression;
    TVQControlStateHandler *m_enabledHandler = nullptr;
    TVQControlStateHandler *m_visibleHandler = nullptr;
};

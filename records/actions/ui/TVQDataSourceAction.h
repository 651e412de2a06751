// An action attached to one data source: it holds a reference to it and observes it while
// attached, and is enabled only while the data source is active.
#pragma once

#include "TVQAction.h"

class TVQDataSourceAction : public TVQAction
{
    Q_OBJECT
public:
    explicit TVQDataSourceAction(QObject *parent = nullptr);
    TVQDataSourceAction(const QString &text, QObject *parent = nullptr);
    TVQDataSourceAction(const QIcon &icon, const QString &text, QObject *parent = nullptr);
    ~TVQDataSourceAction() override;

    TVQDataSource *dataSource() const override { return m_dataSource; }
    virtual void setDataSource(TVQDataSource *dataSource);
    bool calcEnabled() override;

    // Whether a top-level row shows a record (header and total rows do not).
    static bool hasRecordRows(const TVQDataSource *dataSource);

public slots:
    void executeTarget() override {}

protected:
    // The actions that need a record row take their enabled state from hasRecordRows whenever
    // a data source is attached.
    void setEnabledByRecordRows(bool on) { m_enabledByRecordRows = on; }
    bool isAttachedAndActive() const;
    // More than one top-level row, or a first row with children: a move or level change has
    // somewhere to go.
    bool hasSeveralRows() const;

private:
    void detach();

    TVQDataSource *m_dataSource = nullptr;
    bool m_enabledByRecordRows = false;
};

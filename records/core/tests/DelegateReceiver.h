// A receiver of the engine's event signals for the delegate tests.
#pragma once

#include "TVQRecord.h"

#include <QObject>
#include <QStringList>

class DelegateReceiver : public QObject
{
    Q_OBJECT

public:
    QStringList log;
    bool refuseDelete = false;

public slots:
    void inserted(TVQRecord &record)
    {
        log << QStringLiteral("inserted ") + record.asString(QStringLiteral("Name"));
    }
    void deleting(TVQRecord &record, bool &canDelete)
    {
        log << QStringLiteral("deleting ") + record.asString(QStringLiteral("Name"));
        canDelete = !refuseDelete;
    }
};

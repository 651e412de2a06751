#pragma once

#include <QEvent>

// The request the grids send each other: queries are sent (the receiver fills in result),
// commands are posted. The event type says what is asked.
class XKQEvent : public QEvent
{
public:
    enum RequestType {
        MoveUp = 2000,
        MoveDown = 2001,
        MoveFirst = 2002,
        MoveLast = 2003,
        ExpandCurrentRow = 2014,
        CollapseCurrentRow = 2015,
        ExpandAllRows = 2016,
        CollapseAllRows = 2017,
        SetCurrent = 2020,
        SelectAll = 2021,
        CanMovePrevious = 2050,
        CanMoveNext = 2051,
        CanMoveFirst = 2052,
        CanMoveLast = 2053,
        HasChildRows = 2064,
        HasChildRowsAlso = 2065,
        IsTreeMode = 2066,
        IsTreeModeAlso = 2067,
        CanSelectAll = 2071,
        EnableScrollBars = 2101
    };

    XKQEvent(int type, qint64 value1 = 0, qint64 value2 = 0)
        : QEvent(static_cast<QEvent::Type>(type))
        , value1(value1)
        , value2(value2)
    {}

    void setResult(qint64 answer) { result = answer; }

    qint64 value1 = 0;
    qint64 value2 = 0;
    qint64 result = 0;
};

// A Fusion style that shows each primitive of one kind to `seen` before drawing it.
#pragma once

#include <QProxyStyle>

class PrimitiveRecordingStyle : public QProxyStyle
{
public:
    explicit PrimitiveRecordingStyle(PrimitiveElement recorded)
        : QProxyStyle(QStringLiteral("Fusion"))
        , recorded(recorded)
    {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element == recorded)
            seen(*option);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

protected:
    virtual void seen(const QStyleOption &option) const = 0;

private:
    const PrimitiveElement recorded;
};

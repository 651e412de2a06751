// A style that keeps the option each header section was last drawn with (CE_Header), by the
// option's section.
#pragma once

#include <QMap>
#include <QProxyStyle>
#include <QStyleOptionHeader>

class SectionRecordingStyle : public QProxyStyle
{
public:
    mutable QMap<int, QStyleOptionHeader> sections;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element == CE_Header)
            if (const auto *section = qstyleoption_cast<const QStyleOptionHeader *>(option))
                sections[section->section] = *section;
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

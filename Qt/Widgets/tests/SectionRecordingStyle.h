// A style that keeps the option each header section was last drawn with (CE_Header), by the
// option's section.
#pragma once

#include <QImage>
#include <QMap>
#include <QProxyStyle>
#include <QStyleOptionHeader>
#include <QWidget>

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

    // Renders the widget with this style and answers what its sections were drawn with.
    static QMap<int, QStyleOptionHeader> sectionsOf(QWidget *widget)
    {
        SectionRecordingStyle style;
        widget->setStyle(&style);
        QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
        widget->render(&image);
        widget->setStyle(nullptr);
        return style.sections;
    }
};

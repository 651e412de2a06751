// A style that keeps the option each header section was last drawn with (CE_Header), by the
// option's section, and the rectangle each text was last drawn in.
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
    mutable QMap<QString, QRect> textRects;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element == CE_Header)
            if (const auto *section = qstyleoption_cast<const QStyleOptionHeader *>(option))
                sections[section->section] = *section;
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
                      bool enabled, const QString &text,
                      QPalette::ColorRole textRole = QPalette::NoRole) const override
    {
        textRects[text] = rect;
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
    }

    // Renders the widget with this style.
    void render(QWidget *widget)
    {
        widget->setStyle(this);
        QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
        widget->render(&image);
        widget->setStyle(nullptr);
    }

    // Renders the widget with this style and answers what its sections were drawn with.
    static QMap<int, QStyleOptionHeader> sectionsOf(QWidget *widget)
    {
        SectionRecordingStyle style;
        style.render(widget);
        return style.sections;
    }
};

#pragma once

#include <QFont>
#include <QHash>
#include <QString>

// Remembers the wrapped height of cell texts: a grid repaints the same texts at the same widths
// again and again, and laying a text out costs more than drawing it.
class CorvaneTextHeightCache
{
public:
    // The remembered height of the text in the font at the width, or -1.
    int find(const QString &text, const QFont &font, int width) const;
    void insert(const QString &text, const QFont &font, int width, int height);

private:
    struct Key
    {
        QString text;
        QFont font;
        int width;
        bool operator==(const Key &other) const
        {
            return width == other.width && text == other.text && font == other.font;
        }
    };
    friend uint qHash(const Key &key, uint seed);

    QHash<Key, int> m_heights;
};

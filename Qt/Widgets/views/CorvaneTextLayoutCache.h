#pragma once

#include <QFont>
#include <QHash>
#include <QSizeF>
#include <QString>

#include <memory>

class QTextLayout;

// Keeps cell texts laid out: a grid repaints the same texts in the same cells again and again,
// and shaping a text costs more than drawing its glyphs. A kept layout draws the same pixels as
// a fresh one.
class CorvaneTextLayoutCache
{
public:
    struct Key
    {
        QString text;
        QFont font;
        QSize box;
        int wrapMode;
        int direction;
        int alignment;
        bool includeLeading;
        int elision; // how a text too long for the box is cut
        bool operator==(const Key &other) const;
    };
    struct Entry
    {
        std::shared_ptr<QTextLayout> layout;
        QSizeF size; // width of the widest line, height of all lines
    };

    // The kept layout, or an entry without layout.
    Entry find(const Key &key) const;
    void insert(const Key &key, const Entry &entry);

private:
    QHash<Key, Entry> m_entries;
};

uint qHash(const CorvaneTextLayoutCache::Key &key, uint seed = 0);

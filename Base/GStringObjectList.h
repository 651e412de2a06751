/*
 * Declares a list whose storage is one vector of record pointers, shared by the structural edits
 * and the text forms. Edits are virtual and report through changing() before and changed() after,
 * which lets a subclass keep derived data such as an index in step. beginUpdate and endUpdate
 * bracket a group of edits and must be paired. The sorted flag, the case rule and the duplicates
 * mode together steer where added strings go.
 */
#pragma once

#include "GStringObjectListItem.h"

#include <QString>

#include <vector>

class CSortCompareEvent;
class QIODevice;

// An ordered list of strings, each carrying an object. Unsorted, positions are the caller's; in
// sorted mode strings keep the list's ascending order and lookups use binary search. Besides the
// list structure it has text forms: line text, delimited text, name/value pairs and files, which
// are GBK on disk.
class GStringObjectList
{
public:
    // Consulted only in sorted mode. The first two accept equal strings and differ in where find
    // lands among them: at whichever match it hits, or at the first. The third makes adding an
    // equal string raise.
    enum Duplicates { AcceptAtMatch = 0, AcceptBeforeFirst = 1, RaiseOnDuplicate = 2 };

    GStringObjectList();
    GStringObjectList(const GStringObjectList &other);
    // Assignment goes through assign(), which reports the change and keeps this list's own sorting
    // rules.
    GStringObjectList &operator=(const GStringObjectList &other) = delete;
    virtual ~GStringObjectList();

    virtual int addItem(GStringObjectListItem *item);
    virtual int add(const QString &s);
    virtual int addObject(const QString &s, void *object);
    virtual int addStrings(const GStringObjectList &other);
    virtual void insert(int index, const QString &s);
    virtual void insertObject(int index, const QString &s, void *object);
    virtual bool find(const QString &s, int &index) const;
    virtual int indexOfObject(void *object) const;
    virtual int indexOf(const QString &s) const;
    virtual void setString(int index, const QString &s);
    virtual void put(int index, const QString &s);
    virtual void *objects(int index) const;
    virtual void setObject(int index, void *object);
    virtual void clear();
    virtual int count() const;
    virtual int size() const;
    virtual void appendItem(GStringObjectListItem *item);
    virtual void appendItems(const std::vector<GStringObjectListItem *> &items);
    virtual void pushItem(GStringObjectListItem *item);
    virtual void remove(int index);
    virtual void erase(int index);
    virtual void exchange(int index1, int index2);
    virtual void exchangeItems(int index1, int index2);
    virtual void sort(bool ascending);
    virtual void customSort(CSortCompareEvent *compare, bool ascending);
    virtual int indexOfName(const QString &name) const;
    virtual int compareStrings(const QString &a, const QString &b) const;
    virtual void setText(const QString &text);
    virtual void loadFromFile(const QString &fileName);
    virtual void loadFromStream(QIODevice *device);
    virtual void saveToFile(const QString &fileName);
    virtual void saveToStream(QIODevice *device);
    // The low-level inserts the adds use: no sorted-mode check; a negative index appends.
    virtual void insertItem(int index, GStringObjectListItem *item);
    virtual void insertItem(int index, const QString &s, void *object);

    bool caseSensitive() const { return m_caseSensitive; }
    void setCaseSensitive(bool caseSensitive);
    bool sorted() const { return m_sorted; }
    // Turning sorting on orders the items but neither removes nor refuses duplicates already
    // there.
    void setSorted(bool sorted);
    Duplicates duplicates() const { return m_duplicates; }
    void setDuplicates(Duplicates duplicates) { m_duplicates = duplicates; }
    bool ownsItems() const { return m_ownsItems; }
    // Applies to the records themselves and is read when one is dropped, so it also covers those
    // already stored.
    void setOwnsItems(bool ownsItems) { m_ownsItems = ownsItems; }

    void beginUpdate();
    void endUpdate();
    void setUpdateState(bool updating);
    void assign(const GStringObjectList &other);
    // The reference points into the record and ends with it; stringAt returns a copy instead.
    const QString &strings(int index) const;
    QString stringAt(int index) const;
    bool isEmpty() const { return m_items.empty(); }
    // Gives direct access to the storage: edits made through it call no hooks and skip the sorted
    // check, so the caller must keep the order.
    std::vector<GStringObjectListItem *> &items() { return m_items; }
    // Refers to a slot in the vector, so an insertion or removal can invalidate it.
    GStringObjectListItem *&itemAt(int index);
    void setItem(int index, GStringObjectListItem *item);
    void checkIndex(int index) const;
    int insertionIndex(const QString &s) const;

    // Text forms.
    QString text() const;
    QString delimitedText() const;
    void setDelimitedText(const QString &text);
    QString commaText();
    void setCommaText(const QString &text);
    QString extractName(const QString &s) const;
    QString names(int index) const;
    QString values(const QString &name) const;
    void setValue(const QString &name, const QString &value);
    QString valueFromIndex(int index) const;
    void setValueFromIndex(int index, const QString &value);

    char delimiter() const;
    void setDelimiter(char delimiter);
    char quoteChar() const;
    void setQuoteChar(char quoteChar);
    char nameValueSeparator() const;
    void setNameValueSeparator(char separator);
    QString lineBreak() const;
    void setLineBreak(const QString &lineBreak);
    bool strictDelimiter() const;
    void setStrictDelimiter(bool strict);

protected:
    // Hooks for subclasses, empty here. One edit may call them several times, nested, so an
    // override should only do work that can be repeated, such as marking a cache stale.
    virtual void changed() {}
    virtual void changing() {}

private:
    // Which text properties were set explicitly; unset ones read as their defaults.
    enum TextProperty {
        // Each value is a separate bit, so that one int can record any combination.
        DelimiterSet = 1,
        QuoteCharSet = 2,
        NameValueSeparatorSet = 4,
        LineBreakSet = 8,
        StrictDelimiterSet = 16,
    };
    struct TextProperties
    {
        char delimiter = ',';
        char quoteChar = '"';
        char nameValueSeparator = '=';
        QString lineBreak = QStringLiteral("\r\n");
        bool strictDelimiter = false;
        int setFlags = 0;
    };
    // The member pointer selects the field, so one template serves properties of different types.
    template<typename T>
    void setTextProperty(T TextProperties::*field, TextProperty flag, const T &value);
    // Runs `work` inside the update bracket, closing it also when the work raises.
    template<typename Work>
    void updating(Work work)
    {
        beginUpdate();
        // The destructor closes the bracket on every way out. It may call changed(), and an
        // exception that escapes a destructor ends the program, so overrides must not let one out.
        struct Close
        {
            GStringObjectList *list;
            ~Close() { list->endUpdate(); }
        } close{this};
        work();
    }

    void checkNotSorted() const;
    void removeAt(int index);
    void removePair(int index);
    void deleteItem(GStringObjectListItem *item) const;
    void quickSort(CSortCompareEvent *compare, int left, int right, bool ascending);
    int readDelimitedField(const QString &text, int pos);
    QString valueAfter(const QString &s, int nameLength) const;

    bool m_caseSensitive = false;
    bool m_sorted = false;
    Duplicates m_duplicates = AcceptAtMatch;
    TextProperties m_text;
    std::vector<GStringObjectListItem *> m_items;
    // When false, dropped records are left for someone else to delete; a copied list starts with
    // true.
    bool m_ownsItems = true;
    // The depth of open update brackets; the hooks run on leaving and returning to zero.
    int m_updateCount = 0;
};

#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <QStringList>

#include <functional>

class CXKQExtPropDefs;
class XKQCustomGridRules;
class XKQGridRule;
struct CellFormat;

// What the readers and writers of both layout documents share: parsing with a clear error,
// atomic saving, cell formats, grid rules, extended property definitions and enumeration texts.
// Readers hold no state.
class XKQGridSettingXMLBaseReader
{
public:
    // How collection and member element names are matched.
    enum class Names { IgnoreCase, Exact };

    XKQGridSettingXMLBaseReader() = default;
    virtual ~XKQGridSettingXMLBaseReader();

    // Parses a layout; a file that cannot be read or is not well-formed raises with its name and
    // the parse position.
    static QDomDocument parseFile(const QString &fileName);
    static QDomDocument parseText(const QString &text);
    // Writes the document with an indentation of four, atomically; a failure raises and leaves
    // an older file whole.
    static void saveDocument(const QDomDocument &document, const QString &fileName);

    void readCellFormat(const QDomElement &element, CellFormat &format, int horzAlignment) const;
    void writeCellFormat(QDomElement &parent, const CellFormat &format, int horzAlignment) const;
    void readExtPropDefs(const QDomElement &element, CXKQExtPropDefs &defs) const;
    void writeExtPropDefs(QDomElement &parent, const CXKQExtPropDefs &defs) const;
    void readGridRule(const QDomElement &element, XKQGridRule &rule) const;
    void writeGridRule(QDomElement &element, const XKQGridRule &rule) const;
    void readRules(const QDomElement &element, XKQCustomGridRules &rules, Names names) const;
    void writeRules(QDomElement &parent, const XKQCustomGridRules &rules) const;

    // An empty text gives 0, a number the number itself, a name its position ignoring case,
    // anything else 0.
    static int enumValue(const QString &text, const QStringList &names);

protected:
    static QDomElement child(const QDomNode &node, const QString &name, Names names);
    // Calls the function for every child element of the collection with the member's name.
    static void forEachMember(const QDomElement &collection, const QString &memberName, Names names,
                              const std::function<void(const QDomElement &)> &read);
    // The element's Index attribute when it names one of count positions; -1 otherwise.
    static int readIndex(const QDomElement &element, int count);
    [[noreturn]] static void raiseNullNode();
    [[noreturn]] static void raiseInvalidFile();
    // The setting element of a document: its root, or the first element of a collection root.
    static QDomElement settingElement(const QDomDocument &document, const QString &collectionName);
    // The root to write into, created with the name when the document has none.
    static QDomElement rootForWriting(QDomDocument &document, const QString &rootName);
    static void writeRootAttributes(QDomElement &root, const QString &description,
                                    const QString &identity, const QString &remark);
    // Written whatever its value: the default colours too, and 0, which an absent element would
    // read back as the default colour.
    static void writeColor(QDomElement &parent, const QString &name, quint32 color);
};

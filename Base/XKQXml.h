// Helpers on Qt's DOM for the program's small XML files: children and attributes looked up by
// name, booleans as "True"/"False", numbers as decimal text, values equal to their default
// left out, declaration version "1.0" encoding "utf-8", indent one space. Nothing here throws.
#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QString>

class QIODevice;
class QXmlStreamWriter;

// The first child element whose name matches ignoring case; a null element when none does.
QDomElement findChildElement(const QDomNode &node, const QString &name);
QDomElement firstChildElement(const QDomNode &node, const QString &name);
QDomElement appendChildElement(QDomNode &parent, const QString &name);
// Removes the child elements only; text, comments and other nodes stay.
void removeChildElements(QDomNode &node);

QString readChildText(const QDomNode &node, const QString &name, const QString &defaultValue);
bool readChildBool(const QDomNode &node, const QString &name, bool defaultValue);
// A text that is no integer reads as 0, not as the default.
int readChildInt(const QDomNode &node, const QString &name, int defaultValue);
qint64 readChildInt64(const QDomNode &node, const QString &name, qint64 defaultValue);
quint64 readChildUInt64(const QDomNode &node, const QString &name, quint64 defaultValue);
double readChildFloat(const QDomNode &node, const QString &name, double defaultValue);
QString readAttribute(const QDomElement &element, const QString &name, const QString &defaultValue);
bool readAttributeBool(const QDomElement &element, const QString &name, bool defaultValue);
int readAttributeInt(const QDomElement &element, const QString &name, int defaultValue);
qint64 readAttributeInt64(const QDomElement &element, const QString &name, qint64 defaultValue);
quint64 readAttributeUInt64(const QDomElement &element, const QString &name, quint64 defaultValue);
double readAttributeFloat(const QDomElement &element, const QString &name, double defaultValue);

// A value equal to its default is written only when the element or attribute already exists,
// so files stay small and a default never hides an explicit earlier value. Writing a child
// appends a further element; it never replaces one.
void writeChildText(QDomNode &parent, const QString &name, const QString &value,
                    const QString &defaultValue);
void writeChildBool(QDomNode &parent, const QString &name, bool value, bool defaultValue);
void writeChildInt(QDomNode &parent, const QString &name, int value, int defaultValue);
void writeChildInt64(QDomNode &parent, const QString &name, qint64 value, qint64 defaultValue);
void writeChildUInt64(QDomNode &parent, const QString &name, quint64 value, quint64 defaultValue);
// Values closer than 1e-12 count as equal.
void writeChildFloat(QDomNode &parent, const QString &name, double value, double defaultValue);
void writeAttribute(QDomElement &element, const QString &name, const QString &value,
                    const QString &defaultValue);
void writeAttributeBool(QDomElement &element, const QString &name, bool value, bool defaultValue);
void writeAttributeInt(QDomElement &element, const QString &name, qint64 value,
                       qint64 defaultValue);
void writeAttributeUInt(QDomElement &element, const QString &name, quint64 value,
                        quint64 defaultValue);
void writeAttributeFloat(QDomElement &element, const QString &name, double value,
                         double defaultValue);

// A document holding only the declaration.
QDomDocument createXMLDocument();
// An empty document when the file cannot be read or does not parse.
QDomDocument loadXMLDocument(const QString &fileName);
QDomDocument loadXMLDocumentFromDevice(QIODevice *device);
// Adds a declaration when the document has none, then writes it atomically: a failure leaves
// the old file whole. Returns whether the file was written.
bool saveXMLDocument(QDomDocument &document, const QString &fileName);
bool saveXMLDocumentToDevice(QDomDocument &document, QIODevice *device);
// Writes an element (or text) node and everything below it with each element's attributes in
// name order: Qt's DOM keeps them in an order seeded per process, so the same document would
// give other bytes on every run.
void writeNodeSorted(QXmlStreamWriter &writer, const QDomNode &node);
// Whether the data at the device's position is an XML declaration, after an optional UTF-8
// byte order mark and blank characters. The position is left where it was.
bool isXMLStream(QIODevice *device);
QString xmlEscape(const QString &text, bool escapeLineBreaks);

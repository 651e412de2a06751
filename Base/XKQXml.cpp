/*
 * Turns typed values into child elements and attributes of a QDom tree and back, and loads and
 * saves whole documents. Reads look the name up and convert its text, falling back to the caller's
 * default when the name is missing. Typed writes compare the value with its default first and then
 * go through writeChildText or setAttribute. The functions taking a file name open the file and
 * leave the work to those taking a device. Saving adds a declaration when the first node is no
 * processing instruction, because the output encoding is taken from there.
 */
#include "XKQXml.h"

#include "XKQConvert.h"
#include "XKQString.h"

#include <QFile>
#include <QMap>
#include <QSaveFile>
#include <QTextStream>
#include <QXmlStreamWriter>

#include <cmath>

namespace {

const QString xmlTarget = QStringLiteral("xml");

// Absorbs rounding: 0.1 + 0.2 differs from 0.3 by about 5.6e-17 and counts as the same. The bound
// is absolute, so 0 and 1e-13 are the same too.
bool sameFloat(double a, double b)
{
    return std::fabs(a - b) < 1e-12;
}

// The child's text, or nothing when the child is missing.
bool childText(const QDomNode &node, const QString &name, QString &text)
{
    // A child that exists but is empty succeeds with an empty text; only a missing child makes the
    // callers use their default.
    const QDomElement child = findChildElement(node, name);
    if (child.isNull())
        return false;
    text = child.text();
    return true;
}

// Reads a child's or an attribute's text through a converter with a default; a missing
// child or attribute gives the default.
template<typename T>
T readChild(const QDomNode &node, const QString &name, T defaultValue,
            T (*convert)(const QString &, T))
{
    QString text;
    return childText(node, name, text) ? convert(text, defaultValue) : defaultValue;
}

template<typename T>
T readAttr(const QDomElement &element, const QString &name, T defaultValue,
           T (*convert)(const QString &, T))
{
    if (!element.hasAttribute(name))
        return defaultValue;
    return convert(element.attribute(name), defaultValue);
}

// True when nothing needs writing. The lookup runs for default values alone, since other values
// are written in either case.
bool skipChild(const QDomNode &parent, const QString &name, bool isDefault)
{
    return isDefault && findChildElement(parent, name).isNull();
}

bool skipAttribute(const QDomElement &element, const QString &name, bool isDefault)
{
    return isDefault && !element.hasAttribute(name);
}

bool isBlank(char ch)
{
    return ch == '\t' || ch == '\n' || ch == '\r' || ch == ' ';
}

bool readByteOrderMark(QIODevice *device)
{
    return device->read(3) == QByteArray("\xEF\xBB\xBF");
}

} // namespace

QDomElement findChildElement(const QDomNode &node, const QString &name)
{
    for (QDomElement child = node.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (sameText(child.nodeName(), name))
            return child;
    }
    return {};
}

// Matches the name with its case, unlike findChildElement; an empty name gives the first child
// element whatever it is called.
QDomElement firstChildElement(const QDomNode &node, const QString &name)
{
    return node.firstChildElement(name);
}

// The element has to be created by the document that will hold it. QDom nodes are handles, so what
// the caller does to the returned child changes the tree.
QDomElement appendChildElement(QDomNode &parent, const QString &name)
{
    QDomElement child = parent.ownerDocument().createElement(name);
    parent.appendChild(child);
    return child;
}

void removeChildElements(QDomNode &node)
{
    QDomElement child = node.firstChildElement();
    while (!child.isNull()) {
        // Fetched before the removal, since a removed node no longer has siblings to go on from.
        const QDomElement next = child.nextSiblingElement();
        node.removeChild(child);
        child = next;
    }
}

QString readChildText(const QDomNode &node, const QString &name, const QString &defaultValue)
{
    QString text;
    return childText(node, name, text) ? text : defaultValue;
}

// The default stands in for a missing child only; a text that is there goes to textToBool,
// whatever it says.
bool readChildBool(const QDomNode &node, const QString &name, bool defaultValue)
{
    QString text;
    return childText(node, name, text) ? textToBool(text) : defaultValue;
}

int readChildInt(const QDomNode &node, const QString &name, int defaultValue)
{
    QString text;
    return childText(node, name, text) ? text.toInt() : defaultValue;
}

qint64 readChildInt64(const QDomNode &node, const QString &name, qint64 defaultValue)
{
    return readChild(node, name, defaultValue, strToInt64Def);
}

quint64 readChildUInt64(const QDomNode &node, const QString &name, quint64 defaultValue)
{
    return readChild(node, name, defaultValue, strToUInt64Def);
}

double readChildFloat(const QDomNode &node, const QString &name, double defaultValue)
{
    return readChild(node, name, defaultValue, strToFloatDef);
}

QString readAttribute(const QDomElement &element, const QString &name, const QString &defaultValue)
{
    return element.hasAttribute(name) ? element.attribute(name) : defaultValue;
}

bool readAttributeBool(const QDomElement &element, const QString &name, bool defaultValue)
{
    return element.hasAttribute(name) ? textToBool(element.attribute(name)) : defaultValue;
}

int readAttributeInt(const QDomElement &element, const QString &name, int defaultValue)
{
    return readAttr(element, name, defaultValue, strToIntDef);
}

qint64 readAttributeInt64(const QDomElement &element, const QString &name, qint64 defaultValue)
{
    return readAttr(element, name, defaultValue, strToInt64Def);
}

quint64 readAttributeUInt64(const QDomElement &element, const QString &name, quint64 defaultValue)
{
    return readAttr(element, name, defaultValue, strToUInt64Def);
}

double readAttributeFloat(const QDomElement &element, const QString &name, double defaultValue)
{
    return readAttr(element, name, defaultValue, strToFloatDef);
}

void writeChildText(QDomNode &parent, const QString &name, const QString &value,
                    const QString &defaultValue)
{
    if (skipChild(parent, name, value == defaultValue))
        return;
    QDomElement child = appendChildElement(parent, name);
    child.appendChild(parent.ownerDocument().createTextNode(value));
}

// The default is tested on the bool here. writeChildText then gets an empty default, which the
// text of a value does not equal, so it does not leave the child out after all; the integer and
// float writers work the same way.
void writeChildBool(QDomNode &parent, const QString &name, bool value, bool defaultValue)
{
    if (!skipChild(parent, name, value == defaultValue))
        writeChildText(parent, name, boolToText(value), QString());
}

void writeChildInt(QDomNode &parent, const QString &name, int value, int defaultValue)
{
    writeChildInt64(parent, name, value, defaultValue);
}

void writeChildInt64(QDomNode &parent, const QString &name, qint64 value, qint64 defaultValue)
{
    if (!skipChild(parent, name, value == defaultValue))
        writeChildText(parent, name, int64ToStr(value), QString());
}

void writeChildUInt64(QDomNode &parent, const QString &name, quint64 value, quint64 defaultValue)
{
    if (!skipChild(parent, name, value == defaultValue))
        writeChildText(parent, name, uint64ToStr(value), QString());
}

void writeChildFloat(QDomNode &parent, const QString &name, double value, double defaultValue)
{
    if (!skipChild(parent, name, sameFloat(value, defaultValue)))
        writeChildText(parent, name, floatToStr(value), QString());
}

// setAttribute replaces an attribute of the same name, so repeated writes leave one, where
// repeated child writes add up.
void writeAttribute(QDomElement &element, const QString &name, const QString &value,
                    const QString &defaultValue)
{
    if (!skipAttribute(element, name, value == defaultValue))
        element.setAttribute(name, value);
}

void writeAttributeBool(QDomElement &element, const QString &name, bool value, bool defaultValue)
{
    if (!skipAttribute(element, name, value == defaultValue))
        element.setAttribute(name, boolToText(value));
}

void writeAttributeInt(QDomElement &element, const QString &name, qint64 value, qint64 defaultValue)
{
    if (!skipAttribute(element, name, value == defaultValue))
        element.setAttribute(name, value);
}

void writeAttributeUInt(QDomElement &element, const QString &name, quint64 value,
                        quint64 defaultValue)
{
    if (!skipAttribute(element, name, value == defaultValue))
        element.setAttribute(name, value);
}

void writeAttributeFloat(QDomElement &element, const QString &name, double value,
                         double defaultValue)
{
    if (!skipAttribute(element, name, sameFloat(value, defaultValue)))
        element.setAttribute(name, floatToStr(value));
}

QDomDocument createXMLDocument()
{
    QDomDocument document;
    document.appendChild(document.createProcessingInstruction(
        xmlTarget, QStringLiteral("version=\"1.0\" encoding=\"utf-8\"")));
    return document;
}

QDomDocument loadXMLDocument(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return loadXMLDocumentFromDevice(&file);
}

QDomDocument loadXMLDocumentFromDevice(QIODevice *device)
{
    QDomDocument document;
    // A document that failed to parse is dropped for a new empty one, so callers can test for a
    // missing root element.
    if (!device || !document.setContent(device))
        return {};
    return document;
}

bool saveXMLDocument(QDomDocument &document, const QString &fileName)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // commit() is reached only after a complete write. Without it QSaveFile discards its temporary
    // file.
    return saveXMLDocumentToDevice(document, &file) && file.commit();
}

bool saveXMLDocumentToDevice(QDomDocument &document, QIODevice *device)
{
    if (!device)
        return false;
    if (!document.firstChild().isProcessingInstruction()) {
        // With no root element the reference node is null, and insertBefore then puts the
        // declaration first.
        document.insertBefore(document.createProcessingInstruction(
                                  xmlTarget, QStringLiteral("version=\"1.0\" encoding=\"utf-8\" ")),
                              document.documentElement());
    }
    QTextStream stream(device);
    // EncodingFromDocument takes the encoding from the declaration, which is why that must be in
    // place by now.
    document.save(stream, 1, QDomNode::EncodingFromDocument);
    // The stream buffers its output, so a write error may show in its status only after the flush.
    stream.flush();
    return stream.status() == QTextStream::Ok;
}

// Needs a device that can seek, since it reads ahead and goes back several times.
bool isXMLStream(QIODevice *device)
{
    if (!device)
        return false;
    const qint64 start = device->pos();
    if (!readByteOrderMark(device))
        device->seek(start);
    char ch = 0;
    while (device->getChar(&ch)) {
        if (!isBlank(ch)) {
            device->seek(device->pos() - 1);
            break;
        }
    }
    // The blank after xml is part of the test, so a processing instruction such as xml-stylesheet
    // does not pass. Fewer than six bytes left give false.
    const bool result = device->read(6) == QByteArray("<?xml ");
    device->seek(start);
    return result;
}

QString xmlEscape(const QString &text, bool escapeLineBreaks)
{
    QString result = text;
    // The ampersand goes first: done later, it would also change the entities made here, and a
    // less-than sign would end as &amp;lt; instead of &lt;.
    result.replace(QLatin1Char('&'), QLatin1String("&amp;"))
        .replace(QLatin1Char('"'), QLatin1String("&quot;"))
        .replace(QLatin1Char('\''), QLatin1String("&apos;"))
        .replace(QLatin1Char('<'), QLatin1String("&lt;"))
        .replace(QLatin1Char('>'), QLatin1String("&gt;"));
    // An XML parser turns a raw line break inside an attribute value into a space; a character
    // reference survives.
    if (escapeLineBreaks) {
        result.replace(QLatin1Char('\n'), QLatin1String("&#xA;"))
            .replace(QLatin1Char('\r'), QLatin1String("&#xD;"));
    }
    return result;
}

// Nodes that are neither text nor element, comments and the document node among them, write
// nothing, so a whole document is written by passing its root element. The recursion goes as deep
// as the elements are nested.
void writeNodeSorted(QXmlStreamWriter &writer, const QDomNode &node)
{
    if (node.isText()) {
        writer.writeCharacters(node.nodeValue());
        return;
    }
    if (!node.isElement())
        return;
    writer.writeStartElement(node.nodeName());
    const QDomNamedNodeMap attributes = node.attributes();
    // QMap iterates in key order, by character code and not by locale, so the order does not
    // depend on the machine's language.
    QMap<QString, QString> sorted;
    for (int i = 0; i < attributes.count(); ++i)
        sorted.insert(attributes.item(i).nodeName(), attributes.item(i).nodeValue());
    for (auto it = sorted.cbegin(); it != sorted.cend(); ++it)
        writer.writeAttribute(it.key(), it.value());
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
        writeNodeSorted(writer, child);
    writer.writeEndElement();
}

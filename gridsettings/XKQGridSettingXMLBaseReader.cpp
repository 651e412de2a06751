/*
 * Supplies the shared groundwork for reading and writing layouts as XML: parsing and saving
 * documents, finding the setting's element, and converting cell formats, extended property
 * definitions and rules. A rule passes through readRules, which creates it by type, then
 * readGridRule for the common values, then readRuleValues for those of its kind; writing runs
 * through the matching three methods. Reader and writer must name the same default for a value,
 * because an absent attribute or element is read as that default. Where a method takes Names, the
 * caller decides whether tag names must match in case.
 */
#include "XKQGridSettingXMLBaseReader.h"

#include "CXKQExtPropDefs.h"
#include "CellFormat.h"
#include "XKQCustomGridRules.h"
#include "XKQException.h"
#include "XKQGridRuleKinds.h"
#include "XKQGridSettingXmlNames.h"
#include "XKQTr.h"
#include "XKQXml.h"

#include <QFile>
#include <QSaveFile>

namespace {

// Here and below, the prefix is part of the tag name that is compared. writeRootAttributes
// declares the prefixes a, c and o on the root.
const QString cellFormatName = QStringLiteral("o:CellFormat");
const QString extPropDefsName = QStringLiteral("c:ExtPropDefs");
const QString extPropDefName = QStringLiteral("o:ExtPropDef");
const QString rulesName = QStringLiteral("c:Rules");
const QString ruleName = QStringLiteral("o:GridRule");
const QString writtenVersion = QStringLiteral("2.2.5");
constexpr int savedIndent = 4;

using XKQGridSettingXml::a;

// The source is used just for the error text: a file name, or a label when the layout came as a
// string.
QDomDocument parseContent(const QByteArray &content, const QString &source)
{
    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    // The false turns namespace processing off, so prefixed names such as c:Rules are treated as
    // plain tag names and no prefix has to be declared.
    if (!document.setContent(content, false, &message, &line, &column))
        raiseXKQException(XKQ::tr("%1 is no well-formed layout: %2 (line %3, column %4)")
                              .arg(source, message)
                              .arg(line)
                              .arg(column));
    return document;
}

// The values of each rule kind, as the elements after the common ones.
template<typename Rule>
const Rule &as(const XKQGridRule &rule)
{
    // A static_cast cannot go down from a virtual base. The reference form of dynamic_cast throws
    // std::bad_cast when ruleType and the class disagree, so a mismatch cannot pass as a null
    // pointer.
    return dynamic_cast<const Rule &>(rule);
}

template<typename Rule>
Rule &as(XKQGridRule &rule)
{
    return dynamic_cast<Rule &>(rule);
}

// The default of 0 mirrors the 0 that readRuleValues uses for an absent number; changing one side
// alone would alter values on a round trip.
void writeIntElement(QDomElement &e, const char *name, int value, int defaultValue = 0)
{
    writeChildInt(e, a(name), value, defaultValue);
}

// Overwrites the start values of the rule even where an element is absent: a new font rule has
// size 9, but after reading an element without FontSize it has 0. Absent flags become false and
// absent texts empty, with AllowClear as the exception.
void readRuleValues(const QDomElement &e, XKQGridRule &rule)
{
    // There is no default branch, so a kind added to the enum but not here would be created
    // without its values and without an error. writeRuleValues needs the same addition.
    switch (rule.ruleType()) {
    case grtFont: {
        auto &r = as<XKQFontRule>(rule);
        r.setFontName(readChildText(e, a("FontName"), QString()));
        r.setFontSize(readChildInt(e, a("FontSize"), 0));
        // The text holds a signed number: -16777216 becomes 0xFF000000 again through the cast.
        r.setFontColor(quint32(readChildInt(e, a("FontColor"), 0)));
        // The cast keeps the low eight bits, so 260 becomes 4. The same goes for the line widths
        // and margins below.
        r.setFontStyles(quint8(readChildInt(e, a("FontStyles"), 0)));
        break;
    }
    case grtBackColor:
        as<XKQBackColorRule>(rule).setBackColor(quint32(readChildInt(e, a("BackColor"), 0)));
        break;
    case grtEditStyle:
        as<XKQEditStyleRule>(rule).setEditStyle(readChildInt(e, a("EditStyle"), 0));
        break;
    case grtBoundLine: {
        auto &r = as<XKQBoundLineRule>(rule);
        r.setRightLine(quint8(readChildInt(e, a("RightLine"), 0)));
        r.setBottomLine(quint8(readChildInt(e, a("BottomLine"), 0)));
        r.setDiagonal(quint8(readChildInt(e, a("Diagonal"), 0)));
        r.setAntiDiagonal(quint8(readChildInt(e, a("AntiDiagonal"), 0)));
        break;
    }
    case grtAlignment: {
        auto &r = as<XKQAlignRule>(rule);
        r.setHorzAlignment(readChildInt(e, a("HorzAlignment"), 0));
        r.setVertAlignment(readChildInt(e, a("VertAlignment"), 0));
        break;
    }
    case grtMargin: {
        auto &r = as<XKQMarginRule>(rule);
        r.setLeftMargin(quint8(readChildInt(e, a("LeftMargin"), 0)));
        r.setRightMargin(quint8(readChildInt(e, a("RightMargin"), 0)));
        r.setTopMargin(quint8(readChildInt(e, a("TopMargin"), 0)));
        r.setBottomMargin(quint8(readChildInt(e, a("BottomMargin"), 0)));
        break;
    }
    case grtReadonly:
        as<XKQReadonlyRule>(rule).setReadonly(readChildBool(e, a("Readonly"), false));
        break;
    case grtCanFocus:
        as<XKQCanFocusRule>(rule).setCanFocus(readChildBool(e, a("CanFocus"), false));
        break;
    case grtHandleSymbol:
        as<XKQHandleSymbolRule>(rule).setHandleSymbol(readChildBool(e, a("HandleSymbol"), false));
        break;
    case grtImage: {
        auto &r = as<XKQImageRule>(rule);
        r.setImageIndex(readChildInt(e, a("ImageIndex"), 0));
        r.setImageLayout(readChildInt(e, a("ImageLayout"), 0));
        break;
    }
    case grtComment: {
        auto &r = as<XKQCommentRule>(rule);
        r.setShowComment(readChildBool(e, a("ShowComment"), false));
        r.setComment(readChildText(e, a("Comment"), QString()));
        break;
    }
    case grtVisible:
        as<XKQVisibleRule>(rule).setInVisibleText(readChildText(e, a("InVisibleText"), QString()));
        break;
    case grtMerge:
        // The setter trims, so blanks around the expression in the file are lost, whereas
        // InVisibleText above keeps its own.
        as<XKQMergeRule>(rule).setMergeExpr(readChildText(e, a("MergeExpr"), QString()));
        break;
    case grtRejectDelete:
        // Cast to the base of the veto kinds, which is enough because isTree is the single value
        // stored for this kind.
        as<XKQRejectRule>(rule).setIsTree(readChildInt(e, a("IsTree"), 0));
        break;
    case grtRejectInsert:
    // Both kinds share this branch because XKQRejectInsertChildRule derives from
    // XKQRejectInsertRule, so the cast fits either.
    case grtRejectInsertChild: {
        auto &r = as<XKQRejectInsertRule>(rule);
        r.setIsTree(readChildInt(e, a("IsTree"), 0));
        r.setIsBefore(readChildInt(e, a("IsBefore"), 0));
        r.setTableNames(readChildText(e, a("TableNames"), QString()));
        // Only the child kind has a level; casting a plain insert rule to the child class would
        // throw.
        if (rule.ruleType() == grtRejectInsertChild)
            as<XKQRejectInsertChildRule>(rule).setLevel(readChildInt(e, a("Level"), 0));
        break;
    }
    case grtRejectMove: {
        auto &r = as<XKQRejectMoveRule>(rule);
        r.setIsTree(readChildInt(e, a("IsTree"), 0));
        r.setIsMoveUp(readChildInt(e, a("IsMoveUp"), 0));
        r.setIncludeChild(readChildInt(e, a("IncludeChild"), 0));
        break;
    }
    case grtRejectLevel: {
        auto &r = as<XKQRejectLevelRule>(rule);
        r.setIsTree(readChildInt(e, a("IsTree"), 0));
        r.setIsLevelUp(readChildInt(e, a("IsLevelUp"), 0));
        r.setIsFixPos(readChildInt(e, a("IsFixPos"), 0));
        break;
    }
    case grtEditForm:
        // This is a child element, while the rule's general Enable is an attribute of the rule
        // element itself, so the two do not collide.
        as<XKQEditFormRule>(rule).setFormEnabled(readChildBool(e, a("Enable"), false));
        break;
    case grtClearCell:
        // True here, unlike the other switches: a layout that says nothing permits clearing. The
        // writer uses the same default.
        as<XKQClearCellRule>(rule).setAllowClear(readChildBool(e, a("AllowClear"), true));
        break;
    }
}

// The counterpart of readRuleValues, with the same element names and defaults kind by kind. The
// defaults are those of the reader, not the start values of the rule classes, so a new margin
// rule's 2 is compared with 0.
void writeRuleValues(QDomElement &e, const XKQGridRule &rule)
{
    switch (rule.ruleType()) {
    case grtFont: {
        const auto &r = as<XKQFontRule>(rule);
        writeChildText(e, a("FontName"), r.fontName(), QString());
        writeIntElement(e, "FontSize", r.fontSize());
        // Written signed because the reader parses an int: 0xFF000000 as an unsigned decimal,
        // 4278190080, would not fit one.
        writeIntElement(e, "FontColor", qint32(r.fontColor()));
        writeIntElement(e, "FontStyles", r.fontStyles());
        break;
    }
    case grtBackColor:
        writeIntElement(e, "BackColor", qint32(as<XKQBackColorRule>(rule).backColor()));
        break;
    case grtEditStyle:
        writeIntElement(e, "EditStyle", as<XKQEditStyleRule>(rule).editStyle());
        break;
    case grtBoundLine: {
        const auto &r = as<XKQBoundLineRule>(rule);
        writeIntElement(e, "RightLine", r.rightLine());
        writeIntElement(e, "BottomLine", r.bottomLine());
        writeIntElement(e, "Diagonal", r.diagonal());
        writeIntElement(e, "AntiDiagonal", r.antiDiagonal());
        break;
    }
    case grtAlignment: {
        const auto &r = as<XKQAlignRule>(rule);
        writeIntElement(e, "HorzAlignment", r.horzAlignment());
        writeIntElement(e, "VertAlignment", r.vertAlignment());
        break;
    }
    case grtMargin: {
        const auto &r = as<XKQMarginRule>(rule);
        writeIntElement(e, "LeftMargin", r.leftMargin());
        writeIntElement(e, "RightMargin", r.rightMargin());
        writeIntElement(e, "TopMargin", r.topMargin());
        writeIntElement(e, "BottomMargin", r.bottomMargin());
        break;
    }
    case grtReadonly:
        writeChildBool(e, a("Readonly"), as<XKQReadonlyRule>(rule).readonly(), false);
        break;
    case grtCanFocus:
        writeChildBool(e, a("CanFocus"), as<XKQCanFocusRule>(rule).canFocus(), false);
        break;
    case grtHandleSymbol:
        writeChildBool(e, a("HandleSymbol"), as<XKQHandleSymbolRule>(rule).handleSymbol(), false);
        break;
    case grtImage: {
        const auto &r = as<XKQImageRule>(rule);
        writeIntElement(e, "ImageIndex", r.imageIndex());
        writeIntElement(e, "ImageLayout", r.imageLayout());
        break;
    }
    case grtComment: {
        const auto &r = as<XKQCommentRule>(rule);
        writeChildBool(e, a("ShowComment"), r.showComment(), false);
        writeChildText(e, a("Comment"), r.comment(), QString());
        break;
    }
    case grtVisible:
        writeChildText(e, a("InVisibleText"), as<XKQVisibleRule>(rule).inVisibleText(), QString());
        break;
    case grtMerge:
        writeChildText(e, a("MergeExpr"), as<XKQMergeRule>(rule).mergeExpr(), QString());
        break;
    case grtRejectDelete:
        writeIntElement(e, "IsTree", as<XKQRejectRule>(rule).isTree());
        break;
    case grtRejectInsert:
    case grtRejectInsertChild: {
        const auto &r = as<XKQRejectInsertRule>(rule);
        writeIntElement(e, "IsTree", r.isTree());
        writeIntElement(e, "IsBefore", r.isBefore());
        writeChildText(e, a("TableNames"), r.tableNames(), QString());
        // Mirrors the test in the reader, so that a plain insert rule gets no Level element.
        if (rule.ruleType() == grtRejectInsertChild)
            writeIntElement(e, "Level", as<XKQRejectInsertChildRule>(rule).level());
        break;
    }
    case grtRejectMove: {
        const auto &r = as<XKQRejectMoveRule>(rule);
        writeIntElement(e, "IsTree", r.isTree());
        writeIntElement(e, "IsMoveUp", r.isMoveUp());
        writeIntElement(e, "IncludeChild", r.includeChild());
        break;
    }
    case grtRejectLevel: {
        const auto &r = as<XKQRejectLevelRule>(rule);
        writeIntElement(e, "IsTree", r.isTree());
        writeIntElement(e, "IsLevelUp", r.isLevelUp());
        writeIntElement(e, "IsFixPos", r.isFixPos());
        break;
    }
    case grtEditForm:
        writeChildBool(e, a("Enable"), as<XKQEditFormRule>(rule).formEnabled(), false);
        break;
    case grtClearCell:
        writeChildBool(e, a("AllowClear"), as<XKQClearCellRule>(rule).allowClear(), true);
        break;
    }
}

} // namespace

XKQGridSettingXMLBaseReader::~XKQGridSettingXMLBaseReader() = default;

// Passes the raw bytes on, which leaves it to the XML parser to settle the encoding from the
// file's own declaration.
QDomDocument XKQGridSettingXMLBaseReader::parseFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        raiseXKQException(XKQ::tr("Could not open the layout file %1").arg(fileName));
    return parseContent(file.readAll(), fileName);
}

// Converted to UTF-8 because that is what an XML parser assumes when the text declares no
// encoding.
QDomDocument XKQGridSettingXMLBaseReader::parseText(const QString &text)
{
    return parseContent(text.toUtf8(), XKQ::tr("The layout text"));
}

void XKQGridSettingXMLBaseReader::saveDocument(const QDomDocument &document,
                                               const QString &fileName)
{
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failure on the
    // way leaves the earlier layout file intact.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        raiseXKQException(XKQ::tr("Could not save the layout file %1").arg(fileName));
    // The whole text in one write: the declaration names UTF-8, the encoding toByteArray gives.
    const QByteArray text = document.toByteArray(savedIndent);
    // A short write counts as a failure too. Because of the ||, commit is not reached then, and
    // the temporary file is discarded when the object goes away.
    if (file.write(text) != text.size() || !file.commit())
        raiseXKQException(XKQ::tr("Could not save the layout file %1").arg(fileName));
}

// Looks at direct children only. An absent child shows as a null element, which callers test for,
// as readRules does.
QDomElement XKQGridSettingXMLBaseReader::child(const QDomNode &node, const QString &name,
                                               Names names)
{
    return names == Names::Exact ? node.firstChildElement(name) : findChildElement(node, name);
}

// Visits direct child elements in document order and passes over those with another tag name. The
// next sibling is fetched after the callback returns, so the callback must not remove the member
// from its parent.
void XKQGridSettingXMLBaseReader::forEachMember(
    const QDomElement &collection, const QString &memberName, Names names,
    const std::function<void(const QDomElement &)> &read)
{
    const Qt::CaseSensitivity sensitivity =
        names == Names::Exact ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (QDomElement member = collection.firstChildElement(); !member.isNull();
         member = member.nextSiblingElement()) {
        if (member.tagName().compare(memberName, sensitivity) == 0)
            read(member);
    }
}

// An absent Index counts as 0, and anything out of range becomes -1. With a count of 3, "2" gives
// 2 and "3" gives -1; with a count of 0 the result is -1 for any input.
int XKQGridSettingXMLBaseReader::readIndex(const QDomElement &element, int count)
{
    const int index = readAttributeInt(element, QStringLiteral("Index"), 0);
    return index >= 0 && index < count ? index : -1;
}

void XKQGridSettingXMLBaseReader::raiseNullNode()
{
    raiseXKQException(TVQ::tr("XML Node field cannot be null"));
}

void XKQGridSettingXMLBaseReader::raiseInvalidFile()
{
    raiseXKQException(TVQ::tr("Invalid configuration file"));
}

// Accepts both shapes of document: a collection, of which the first member is taken and the rest
// ignored, or a lone setting as the root. Any root whose name differs from the collection's is
// returned as it is, so checking that name is up to the caller.
QDomElement XKQGridSettingXMLBaseReader::settingElement(const QDomDocument &document,
                                                        const QString &collectionName)
{
    const QDomElement root = document.documentElement();
    if (root.isNull())
        raiseNullNode();
    if (root.tagName().compare(collectionName, Qt::CaseInsensitive) != 0)
        return root;
    // A collection without any child is reported as an invalid file; one that holds nodes but no
    // element, such as just a comment, gets the null node message below.
    if (!root.hasChildNodes())
        raiseInvalidFile();
    const QDomElement first = root.firstChildElement();
    if (first.isNull())
        raiseNullNode();
    return first;
}

// An existing root is reused whatever its name, so rootName matters only for an empty document.
QDomElement XKQGridSettingXMLBaseReader::rootForWriting(QDomDocument &document,
                                                        const QString &rootName)
{
    QDomElement root = document.documentElement();
    if (root.isNull()) {
        root = document.createElement(rootName);
        document.appendChild(root);
    }
    return root;
}

void XKQGridSettingXMLBaseReader::writeRootAttributes(QDomElement &root, const QString &description,
                                                      const QString &identity,
                                                      const QString &remark)
{
    // Set as ordinary attributes, since the elements are created without namespaces. They keep the
    // prefixed names valid for parsers that do process namespaces.
    root.setAttribute(QStringLiteral("xmlns:a"), QStringLiteral("attribute"));
    root.setAttribute(QStringLiteral("xmlns:c"), QStringLiteral("collection"));
    root.setAttribute(QStringLiteral("xmlns:o"), QStringLiteral("object"));
    // Set directly, with no default to compare against, so the version stands on each root
    // written. The three texts below go through writeAttribute with an empty default.
    root.setAttribute(QStringLiteral("Version"), writtenVersion);
    writeAttribute(root, QStringLiteral("Description"), description, QString());
    writeAttribute(root, QStringLiteral("Identity"), identity, QString());
    writeAttribute(root, QStringLiteral("Remark"), remark, QString());
}

// The number goes out as signed text, for example 0xFFFFFFFF as -1. The default is an empty text,
// which no number equals, so even colour 0 differs from it.
void XKQGridSettingXMLBaseReader::writeColor(QDomElement &parent, const QString &name,
                                             quint32 color)
{
    writeChildText(parent, name, QString::number(qint32(color)), QString());
}

// Takes a number or a name in any case; an empty or unknown text gives 0. A number is returned
// without a range check, so for a list of 20 names "25" still gives 25 and the caller has to deal
// with it.
int XKQGridSettingXMLBaseReader::enumValue(const QString &text, const QStringList &names)
{
    if (text.isEmpty())
        return 0;
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    if (isNumber)
        return number;
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return 0;
}

// Sets the fields whether or not their attributes exist, so earlier values in f do not show
// through. The default alignment comes from the caller and must equal the one given to
// writeCellFormat: if 2 was the default on writing and 0 on reading, an alignment of 2 could come
// back as 0.
void XKQGridSettingXMLBaseReader::readCellFormat(const QDomElement &e, CellFormat &f,
                                                 int horzAlignment) const
{
    const CellFormat d;
    f.fontName = readAttribute(e, QStringLiteral("FontName"), d.fontName);
    f.fontSize = readAttributeInt(e, QStringLiteral("FontSize"), d.fontSize);
    f.foreColor = quint32(readAttributeInt(e, QStringLiteral("ForeColor"), qint32(d.foreColor)));
    f.backColor = quint32(readAttributeInt(e, QStringLiteral("BackColor"), qint32(d.backColor)));
    f.fontStyle = quint8(readAttributeInt(e, QStringLiteral("FontStyle"), d.fontStyle));
    // The line widths use a literal 0 as the default on both sides and, like the margins, are cut
    // to one byte: 257 becomes 1.
    f.leftLineWidth = quint8(readAttributeInt(e, QStringLiteral("LeftLineWidth"), 0));
    f.topLineWidth = quint8(readAttributeInt(e, QStringLiteral("TopLineWidth"), 0));
    f.rightLineWidth = quint8(readAttributeInt(e, QStringLiteral("RightLineWidth"), 0));
    f.bottomLineWidth = quint8(readAttributeInt(e, QStringLiteral("BottomLineWidth"), 0));
    f.diagonalWidth = quint8(readAttributeInt(e, QStringLiteral("DiagonalWidth"), 0));
    f.antiDiagonalWidth = quint8(readAttributeInt(e, QStringLiteral("AntiDiagonalWidth"), 0));
    f.horzAlignment = readAttributeInt(e, QStringLiteral("HorzAlignment"), horzAlignment);
    f.vertAlignment = readAttributeInt(e, QStringLiteral("VertAlignment"), d.vertAlignment);
    // Trimmed on reading, though written as it stands, so a format text with blanks at its ends
    // changes on its first round trip.
    f.formatStr = readAttribute(e, QStringLiteral("FormatStr"), QString()).trimmed();
    f.nullIsZero = readAttributeBool(e, QStringLiteral("NullIsZero"), d.nullIsZero);
    f.leftMargin = quint8(readAttributeInt(e, QStringLiteral("LeftMargin"), d.leftMargin));
    f.rightMargin = quint8(readAttributeInt(e, QStringLiteral("RightMargin"), d.rightMargin));
    f.topMargin = quint8(readAttributeInt(e, QStringLiteral("TopMargin"), d.topMargin));
    f.bottomMargin = quint8(readAttributeInt(e, QStringLiteral("BottomMargin"), d.bottomMargin));
    f.imageIndex = readAttributeInt(e, QStringLiteral("ImageIndex"), d.imageIndex);
    f.imageLayout = readAttributeInt(e, QStringLiteral("ImageLayout"), d.imageLayout);
}

void XKQGridSettingXMLBaseReader::writeCellFormat(QDomElement &parent, const CellFormat &f,
                                                  int horzAlignment) const
{
    // No element at all stands for a default format, so a caller that finds none has to supply the
    // defaults, including this same alignment.
    if (f.isDefault(horzAlignment))
        return;
    const CellFormat d;
    QDomElement e = appendChildElement(parent, cellFormatName);
    writeAttribute(e, QStringLiteral("FontName"), f.fontName, d.fontName);
    writeAttributeInt(e, QStringLiteral("FontSize"), f.fontSize, d.fontSize);
    writeAttributeInt(e, QStringLiteral("ForeColor"), qint32(f.foreColor), qint32(d.foreColor));
    writeAttributeInt(e, QStringLiteral("BackColor"), qint32(f.backColor), qint32(d.backColor));
    writeAttributeInt(e, QStringLiteral("FontStyle"), f.fontStyle, d.fontStyle);
    writeAttributeInt(e, QStringLiteral("LeftLineWidth"), f.leftLineWidth, 0);
    writeAttributeInt(e, QStringLiteral("TopLineWidth"), f.topLineWidth, 0);
    writeAttributeInt(e, QStringLiteral("RightLineWidth"), f.rightLineWidth, 0);
    writeAttributeInt(e, QStringLiteral("BottomLineWidth"), f.bottomLineWidth, 0);
    writeAttributeInt(e, QStringLiteral("DiagonalWidth"), f.diagonalWidth, 0);
    writeAttributeInt(e, QStringLiteral("AntiDiagonalWidth"), f.antiDiagonalWidth, 0);
    writeAttributeInt(e, QStringLiteral("HorzAlignment"), f.horzAlignment, horzAlignment);
    writeAttributeInt(e, QStringLiteral("VertAlignment"), f.vertAlignment, d.vertAlignment);
    writeAttribute(e, QStringLiteral("FormatStr"), f.formatStr, QString());
    writeAttributeBool(e, QStringLiteral("NullIsZero"), f.nullIsZero, d.nullIsZero);
    writeAttributeInt(e, QStringLiteral("LeftMargin"), f.leftMargin, d.leftMargin);
    writeAttributeInt(e, QStringLiteral("RightMargin"), f.rightMargin, d.rightMargin);
    writeAttributeInt(e, QStringLiteral("TopMargin"), f.topMargin, d.topMargin);
    writeAttributeInt(e, QStringLiteral("BottomMargin"), f.bottomMargin, d.bottomMargin);
    writeAttributeInt(e, QStringLiteral("ImageIndex"), f.imageIndex, d.imageIndex);
    writeAttributeInt(e, QStringLiteral("ImageLayout"), f.imageLayout, d.imageLayout);
}

// Gathers the whole list first and hands it over in one call, in document order and with any
// duplicate codes still in it. An element without members passes an empty list.
void XKQGridSettingXMLBaseReader::readExtPropDefs(const QDomElement &element,
                                                  CXKQExtPropDefs &defs) const
{
    QVector<QPair<QString, QString>> definitions;
    forEachMember(element, extPropDefName, Names::IgnoreCase, [&](const QDomElement &member) {
        definitions.append({readAttribute(member, QStringLiteral("Code"), QString()),
                            readAttribute(member, QStringLiteral("Value"), QString())});
    });
    defs.setDefinitions(definitions);
}

void XKQGridSettingXMLBaseReader::writeExtPropDefs(QDomElement &parent,
                                                   const CXKQExtPropDefs &defs) const
{
    // An empty list leaves no element behind, so the file cannot tell "no definitions" from "not
    // stated".
    if (defs.count() == 0)
        return;
    QDomElement list = appendChildElement(parent, extPropDefsName);
    for (int i = 0; i < defs.count(); ++i) {
        QDomElement member = appendChildElement(list, extPropDefName);
        writeAttribute(member, QStringLiteral("Code"), defs.item(i)->code(), QString());
        writeAttribute(member, QStringLiteral("Value"), defs.item(i)->value(), QString());
    }
}

void XKQGridSettingXMLBaseReader::readGridRule(const QDomElement &element, XKQGridRule &rule) const
{
    rule.setName(readAttribute(element, QStringLiteral("Name"), QString()));
    // A rule element without the Enable attribute comes in switched off.
    rule.setEnable(readAttributeBool(element, QStringLiteral("Enable"), false));
    // The conditions are child elements, unlike the name and Enable, and lose any surrounding
    // blanks, so a condition of blanks alone becomes empty.
    rule.setRecordCondition(readChildText(element, a("RecordCondition"), QString()).trimmed());
    rule.setFieldCondition(readChildText(element, a("FieldCondition"), QString()).trimmed());
    readRuleValues(element, rule);
}

// Leaves out the rule type, which writeRules has already put on the element; called alone, it
// would give an element that does not say its kind.
void XKQGridSettingXMLBaseReader::writeGridRule(QDomElement &element, const XKQGridRule &rule) const
{
    writeAttribute(element, QStringLiteral("Name"), rule.name(), QString());
    writeAttributeBool(element, QStringLiteral("Enable"), rule.enable(), false);
    writeChildText(element, a("RecordCondition"), rule.recordCondition(), QString());
    writeChildText(element, a("FieldCondition"), rule.fieldCondition(), QString());
    writeRuleValues(element, rule);
}

void XKQGridSettingXMLBaseReader::readRules(const QDomElement &element, XKQCustomGridRules &rules,
                                            Names names) const
{
    const QDomElement list = child(element, rulesName, names);
    // Without a list the rules stay as they are, while a list with no members empties them through
    // the clear below.
    if (list.isNull())
        return;
    rules.clear();
    forEachMember(list, ruleName, names, [&](const QDomElement &member) {
        // The type may stand in the file as a name or as a number, since enumValue takes either.
        const int type = enumValue(readAttribute(member, QStringLiteral("RuleType"), QString()),
                                   gridRuleTypeNames());
        // A type outside the known ones makes no rule; the element is skipped.
        if (XKQGridRule *rule = rules.insertRule(-1, type))
            readGridRule(member, *rule);
    });
}

void XKQGridSettingXMLBaseReader::writeRules(QDomElement &parent,
                                             const XKQCustomGridRules &rules) const
{
    if (rules.count() == 0)
        return;
    QDomElement list = appendChildElement(parent, rulesName);
    for (int i = 0; i < rules.count(); ++i) {
        QDomElement member = appendChildElement(list, ruleName);
        // Set directly, so that the type is written for each rule, the one with code 0 included.
        // The name is looked up by code, so gridRuleTypeNames must follow the order of the enum
        // and have an entry for each kind.
        member.setAttribute(QStringLiteral("RuleType"),
                            gridRuleTypeNames().at(rules.item(i)->ruleType()));
        writeGridRule(member, *rules.item(i));
    }
}

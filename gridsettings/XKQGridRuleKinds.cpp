/*
 * Gives each rule kind its own data and the matching stream code. Each load or save first runs its
 * parent's version, so the common rule fields lead and the kind's own fields follow in a fixed
 * order. Kinds with the same data share an intermediate class for a switch, a text, a rejection or
 * a pair of numbers, and their leaf classes here add only constructors. The stream holds no field
 * marks, so loading relies on the reads mirroring the writes.
 */
#include "XKQGridRuleKinds.h"

#include "CellFormat.h"
#include "XKQGridStream.h"

using namespace XKQGridStream;

// A new rule starts with the default font name of CellFormat, which loading replaces with the
// stored name.
XKQFontRule::XKQFontRule(XKQCustomGridRules *owner)
    : XKQGridRule(owner)
    , m_fontName(CellFormat::defaultFontName())
{}

// Reads name, size, styles and colour in that order; the size takes a 32-bit integer and the
// styles a single byte, as the save method writes them.
void XKQFontRule::loadFromStream(QIODevice *device)
{
    XKQGridRule::loadFromStream(device);
    m_fontName = readShortText(device);
    m_fontSize = readI32(device);
    m_fontStyles = readByte(device);
    m_fontColor = readColor(device);
}

void XKQFontRule::saveToStream(QIODevice *device) const
{
    XKQGridRule::saveToStream(device);
    writeShortText(device, m_fontName);
    writeI32(device, m_fontSize);
    writeByte(device, m_fontStyles);
    writeColor(device, m_fontColor);
}

XKQBackColorRule::XKQBackColorRule(XKQCustomGridRules *owner)
    : XKQGridRule(owner)
{}

void XKQBackColorRule::loadFromStream(QIODevice *device)
{
    XKQGridRule::loadFromStream(device);
    m_backColor = readColor(device);
}

void XKQBackColorRule::saveToStream(QIODevice *device) const
{
    XKQGridRule::saveToStream(device);
    writeColor(device, m_backColor);
}

XKQEditStyleRule::XKQEditStyleRule(XKQCustomGridRules *owner)
    : XKQGridRule(owner)
{}

void XKQEditStyleRule::loadFromStream(QIODevice *device)
{
    XKQGridRule::loadFromStream(device);
    m_editStyle = readByte(device);
}

void XKQEditStyleRule::saveToStream(QIODevice *device) const
{
    XKQGridRule::saveToStream(device);
    // The style takes one byte in the stream. The cast keeps the low eight bits, so 256 would be
    // written as 0 and read back as 0.
    writeByte(device, quint8(m_editStyle));
}

XKQBoundLineRule::XKQBoundLineRule(XKQCustomGridRules *owner)
    : XKQGridRule(owner)
{}

// One byte per line, in the order right, bottom, diagonal, anti-diagonal. Swapping two reads would
// go unnoticed by the stream and exchange the lines on the grid.
void XKQBoundLineRule::loadFromStream(QIODevice *device)
{
    XKQGridRule::loadFromStream(device);
    m_rightLine = readByte(device);
    m_bottomLine = readByte(device);
    m_diagonal = readByte(device);
    m_antiDiagonal = readByte(device);
}

void XKQBoundLineRule::saveToStream(QIODevice *device) const
{
    XKQGridRule::saveToStream(device);
    writeByte(device, m_rightLine);
    writeByte(device, m_bottomLine);
    writeByte(device, m_diagonal);
    writeByte(device, m_antiDiagonal);
}

XKQAlignRule::XKQAlignRule(XKQCustomGridRules *owner)
    : XKQGridRule(owner)
{}

void XKQAlignRule::loadFromStream(QIODevice *device)
{
    XKQGridRule::loadFromStream(device);
    m_horzAlignment = readByte(device);
    m_vertAlignment = readByte(device);
}

void XKQAlignRule::saveToStream(QIODevice *device) const
{
    XKQGridRule::saveToStream(device);
    // Horizontal goes before vertical, each narrowed to one byte; the load method depends on this
    // order.
    writeByte(device, quint8(m_horzAlignment));
    writeByte(device, quint8(m_vertAlignment));
}

XKQMarginRule::XKQMarginRule(XKQCustomGridRules *owner)
    : XKQGridRule(owner)
{}

// The order is left, right, top, bottom, not a clockwise one, and has to stay the same in the save
// method.
void XKQMarginRule::loadFromStream(QIODevice *device)
{
    XKQGridRule::loadFromStream(device);
    m_leftMargin = readByte(device);
    m_rightMargin = readByte(device);
    m_topMargin = readByte(device);
    m_bottomMargin = readByte(device);
}

void XKQMarginRule::saveToStream(QIODevice *device) const
{
    XKQGridRule::saveToStream(device);
    writeByte(device, m_leftMargin);
    writeByte(device, m_rightMargin);
    writeByte(device, m_topMargin);
    writeByte(device, m_bottomMargin);
}

// Shared by the on/off kinds. The initial value holds for a rule made in code, while loading
// overwrites it with the stored one.
XKQSwitchRule::XKQSwitchRule(XKQCustomGridRules *owner, bool initial)
    : XKQGridRule(owner)
    , m_switch(initial)
{}

void XKQSwitchRule::loadFromStream(QIODevice *device)
{
    XKQGridRule::loadFromStream(device);
    m_switch = readBool(device);
}

void XKQSwitchRule::saveToStream(QIODevice *device) const
{
    XKQGridRule::saveToStream(device);
    writeBool(device, m_switch);
}

// XKQGridRule is a virtual base, so this most derived class constructs it and the call inside
// XKQSwitchRule is skipped. Leaving the first initialiser out would not compile, as that base has
// no default constructor.
XKQReadonlyRule::XKQReadonlyRule(XKQCustomGridRules *owner)
    : XKQGridRule(owner)
    , XKQSwitchRule(owner, true)
{}

XKQCanFocusRule::XKQCanFocusRule(XKQCustomGridRules *owner)
    : XKQGridRule(owner)
    , XKQSwitchRule(owner, true)
{}

// Unlike the other switch kinds here, this one starts switched off.
XKQHandleSymbolRule::XKQHandleSymbolRule(XKQCustomGridRules *owner)
    : XKQGridRule(owner)
    , XKQSwitchRule(owner, false)
{}

XKQEditFormRule::XKQEditFormRule(XKQCustomGridRules *owner)
    : XKQGridRule(owner)
    , XKQSwitchRule(owner, true)
{}

XKQClearCellRule::XKQClearCellRule(XKQCustomGridRules *owner)
    : XKQGridRule(owner)
    , XKQSwitchRule(owner, true)
{}

XKQImageRule::XKQImageRule(XKQCustomGridRules *owner)
    : XKQGridRule(owner)
{}

// After the common fields come a 32-bit image index and a one-byte layout.
void XKQImageRule::loadFromStream(QIODevice *device)
{
    XKQGridRule::loadFromStream(device);
    m_imageIndex = readI32(device);
    m_imageLayout = readByte(device);
}

void XKQImageRule::saveToStream(QIODevice *device) const
{
    XKQGridRule::saveToStream(device);
    writeI32(device, m_imageIndex);
    writeByte(device, quint8(m_imageLayout));
}

XKQCommentRule::XKQCommentRule(XKQCustomGridRules *owner)
    : XKQGridRule(owner)
{}

// The flag precedes the text, and both are read whether or not the comment is shown, which keeps
// the stream position right for whatever follows.
void XKQCommentRule::loadFromStream(QIODevice *device)
{
    XKQGridRule::loadFromStream(device);
    m_showComment = readBool(device);
    m_comment = readShortText(device);
}

void XKQCommentRule::saveToStream(QIODevice *device) const
{
    XKQGridRule::saveToStream(device);
    writeBool(device, m_showComment);
    writeShortText(device, m_comment);
}

// Keeps one short text for the visible and merge kinds, which therefore have the same stream
// layout.
XKQTextRule::XKQTextRule(XKQCustomGridRules *owner)
    : XKQGridRule(owner)
{}

void XKQTextRule::loadFromStream(QIODevice *device)
{
    XKQGridRule::loadFromStream(device);
    m_text = readShortText(device);
}

void XKQTextRule::saveToStream(QIODevice *device) const
{
    XKQGridRule::saveToStream(device);
    writeShortText(device, m_text);
}

XKQVisibleRule::XKQVisibleRule(XKQCustomGridRules *owner)
    : XKQGridRule(owner)
    , XKQTextRule(owner)
{}

XKQMergeRule::XKQMergeRule(XKQCustomGridRules *owner)
    : XKQGridRule(owner)
    , XKQTextRule(owner)
{}

XKQRejectDeleteRule::XKQRejectDeleteRule(XKQCustomGridRules *owner)
    : XKQGridRule(owner)
    , XKQRejectRule(owner)
{}

XKQRejectInsertRule::XKQRejectInsertRule(XKQCustomGridRules *owner)
    : XKQGridRule(owner)
    , XKQRejectRule(owner)
{}

// Continues after the tree value read by XKQRejectRule, so the table names and the before value
// come sixth and seventh in the record.
void XKQRejectInsertRule::loadFromStream(QIODevice *device)
{
    XKQRejectRule::loadFromStream(device);
    m_tableNames = readShortText(device);
    m_isBefore = readI32(device);
}

void XKQRejectInsertRule::saveToStream(QIODevice *device) const
{
    XKQRejectRule::saveToStream(device);
    writeShortText(device, m_tableNames);
    writeI32(device, m_isBefore);
}

// Names all of its virtual bases because the most derived class must construct them; the owner
// passed on by the intermediate constructors is not used for them.
XKQRejectInsertChildRule::XKQRejectInsertChildRule(XKQCustomGridRules *owner)
    : XKQGridRule(owner)
    , XKQRejectRule(owner)
    , XKQRejectInsertRule(owner)
{}

// Three parent levels run first, which gives the full order: name, enabled flag, record condition,
// field condition, tree value, table names, before value, level. A field added to a parent shifts
// all that follow it.
void XKQRejectInsertChildRule::loadFromStream(QIODevice *device)
{
    XKQRejectInsertRule::loadFromStream(device);
    m_level = readI32(device);
}

void XKQRejectInsertChildRule::saveToStream(QIODevice *device) const
{
    XKQRejectInsertRule::saveToStream(device);
    writeI32(device, m_level);
}

// Stores two 32-bit numbers for the move and level kinds, without giving them a meaning of its
// own.
XKQRejectPairRule::XKQRejectPairRule(XKQCustomGridRules *owner)
    : XKQGridRule(owner)
    , XKQRejectRule(owner)
{}

void XKQRejectPairRule::loadFromStream(QIODevice *device)
{
    XKQRejectRule::loadFromStream(device);
    m_first = readI32(device);
    m_second = readI32(device);
}

// Writes the first number before the second, after the common fields and the tree value; both leaf
// kinds use this layout unchanged.
void XKQRejectPairRule::saveToStream(QIODevice *device) const
{
    XKQRejectRule::saveToStream(device);
    writeI32(device, m_first);
    writeI32(device, m_second);
}

XKQRejectMoveRule::XKQRejectMoveRule(XKQCustomGridRules *owner)
    : XKQGridRule(owner)
    , XKQRejectRule(owner)
    , XKQRejectPairRule(owner)
{}

// Has the same data as the move kind, so a stored record of one cannot be told from the other by
// its fields alone.
XKQRejectLevelRule::XKQRejectLevelRule(XKQCustomGridRules *owner)
    : XKQGridRule(owner)
    , XKQRejectRule(owner)
    , XKQRejectPairRule(owner)
{}

/*
 * Carries a layout document through its life cycle: loading content from XML text or a file,
 * switching between design and run state, and copying through a binary stream. Activation clears,
 * loads and then prepares the document, while a change of file name or content kind repeats this
 * only for a document that is active and loaded. The binary read is a transaction: common values,
 * extended property definitions and the subclass's parts are all kept until the new ones are
 * complete. Subclasses supply the parts and the update steps through virtual methods.
 */
#include "XKQCustomGridSetting.h"

#include "GMemoryStream.h"
#include "XKQException.h"
#include "XKQGridSettingXMLBaseReader.h"
#include "XKQGridStream.h"
#include "XKQTr.h"

#include <QDomDocument>
#include <QFileInfo>

using namespace XKQGridStream;

namespace {

struct OptionInfo
{
    const char *name;
    bool defaultValue;
};

// Indexed by XKQGridOption, so the rows must follow the order of that enum.
const OptionInfo optionInfos[gridOptionCount] = {
    {"ShowAsTree", false},     {"Editing", true},        {"VertLine", true},
    {"HorzLine", true},        {"RowSizing", false},     {"ColSizing", true},
    {"ColMoving", true},       {"AllowSelectRow", true}, {"AllowSelectCol", true},
    {"AllowSelectAll", true},  {"MultiSelection", true}, {"AlwaysShowEditor", false},
    {"RangeSelect", true},     {"AutoThemeAdapt", true}, {"ReturnKeyAsTab", false},
    {"ShowFixedRow", true},    {"CellFilling", false},   {"FixedCellEvent", false},
    {"Allow3DStyle", true},    {"AllowCopyPaste", true}, {"BorderStyle", true},
    {"HideEditOnExit", false}, {"UseBlendColor", true},  {"CellFillEditField", false},
};

} // namespace

// Differs from the enum order: goAlwaysShowEditor has value 11 but is written eighth. The stream
// holds the switches without names, so reordering this table would assign stored values to the
// wrong options.
const std::array<XKQGridOption, gridOptionCount> &gridOptionWriteOrder()
{
    static const std::array<XKQGridOption, gridOptionCount> order = {
        goShowAsTree,     goEditing,        goVertLine,       goHorzLine,
        goRowSizing,      goColSizing,      goColMoving,      goAlwaysShowEditor,
        goRangeSelect,    goAllowSelectRow, goAllowSelectCol, goAllowSelectAll,
        goMultiSelection, goAutoThemeAdapt, goReturnKeyAsTab, goShowFixedRow,
        goCellFilling,    goFixedCellEvent, goAllow3DStyle,   goAllowCopyPaste,
        goHideEditOnExit, goBorderStyle,    goUseBlendColor,  goCellFillEditField,
    };
    return order;
}

QString gridOptionName(XKQGridOption option)
{
    return QString::fromLatin1(optionInfos[option].name);
}

bool gridOptionDefault(XKQGridOption option)
{
    return optionInfos[option].defaultValue;
}

XKQCustomGridSetting::XKQCustomGridSetting()
{
    m_props.invalidValueLabel = XKQ::tr("! invalid value");
    for (int i = 0; i < gridOptionCount; ++i)
        m_props.options[size_t(i)] = optionInfos[i].defaultValue;
}

XKQCustomGridSetting::~XKQCustomGridSetting() = default;

// Hands the source to readStream() as well, because a plain stream load could not restore what the
// stream leaves out.
void XKQCustomGridSetting::assign(XKQCustomGridSetting &target, const XKQCustomGridSetting &source)
{
    if (&target == &source)
        return;
    GMemoryStream stream(QIODevice::ReadWrite | QIODevice::Unbuffered);
    source.saveToStream(&stream);
    stream.seek(0);
    target.readStream(&stream, &source);
}

// Replaces only the content; the content kind stays as it is and no reload follows.
void XKQCustomGridSetting::storeAsXmlText()
{
    QDomDocument document;
    saveToXml(document);
    m_content = document.toString(1);
}

void XKQCustomGridSetting::loadFromStream(QIODevice *device)
{
    readStream(device, nullptr);
}

// With a copy source, the members missing from the stream are taken from it. A raise anywhere in
// the try block, including from endUpdate(), puts the old state back.
void XKQCustomGridSetting::readStream(QIODevice *device, const XKQCustomGridSetting *copySource)
{
    const Properties saved = m_props;
    XKQExtPropDefsRef savedDefs;
    savedDefs->assign(*m_extPropDefs);
    setPartsAside();
    try {
        m_props.description = readShortText(device);
        m_props.identity = readShortText(device);
        m_props.remark = readLongText(device);
        for (XKQGridOption option : gridOptionWriteOrder())
            m_props.options[option] = readBool(device);
        m_props.fixedCols = readI16(device);
        m_props.fixedEditRows = readI16(device);
        m_props.fixedEditCols = readI16(device);
        m_props.leftMargin = readByte(device);
        m_props.rightMargin = readByte(device);
        m_props.topMargin = readByte(device);
        m_props.bottomMargin = readByte(device);
        m_props.gridLineWidth = readByte(device);
        m_props.gridLineColor = readColor(device);
        m_props.gridColor = readColor(device);
        m_props.boundLineColor = readColor(device);
        m_props.invalidValueLabel = readShortText(device);
        // A layout written in the run state is read in the design state and then prepared,
        // so its run-time parts are built and checked as in any other document.
        const bool writtenUpdating = readBool(device);
        // Must be true before the parts are read; otherwise setUpdating(false) below would see no
        // change and skip endUpdate().
        m_props.updating = true;
        m_extPropDefs->loadFromStream(device);
        readParts(device);
        // Comes after the parts exist and before endUpdate() runs, so that step already works with
        // the copied members.
        if (copySource)
            copyUnstreamedMembers(*copySource);
        if (!writtenUpdating)
            setUpdating(false);
    } catch (...) {
        restorePartsSetAside();
        m_props = saved;
        m_extPropDefs->assign(*savedDefs);
        throw;
    }
    // The old parts are given up only here, once nothing can call for them again.
    dropPartsSetAside();
}

// Order and widths must match readStream(), as the values carry no tags.
void XKQCustomGridSetting::saveToStream(QIODevice *device) const
{
    writeShortText(device, m_props.description);
    writeShortText(device, m_props.identity);
    writeLongText(device, m_props.remark);
    for (XKQGridOption option : gridOptionWriteOrder())
        writeBool(device, m_props.options[option]);
    writeI16(device, m_props.fixedCols);
    writeI16(device, m_props.fixedEditRows);
    writeI16(device, m_props.fixedEditCols);
    writeByte(device, m_props.leftMargin);
    writeByte(device, m_props.rightMargin);
    writeByte(device, m_props.topMargin);
    writeByte(device, m_props.bottomMargin);
    writeByte(device, m_props.gridLineWidth);
    writeColor(device, m_props.gridLineColor);
    writeColor(device, m_props.gridColor);
    writeColor(device, m_props.boundLineColor);
    writeShortText(device, m_props.invalidValueLabel);
    writeBool(device, m_props.updating);
    m_extPropDefs->saveToStream(device);
    writeParts(device);
}

// Cuts the folder and the last suffix only: "layouts/order.v2.xml" gives "order.v2".
QString XKQCustomGridSetting::name() const
{
    return QFileInfo(fileName()).completeBaseName();
}

void XKQCustomGridSetting::activate()
{
    loadContent();
    prepare();
}

// Acts only on a document that is active but not loaded, the state reload() sets before it calls
// deactivating().
void XKQCustomGridSetting::reactivate()
{
    if (m_active && !m_loaded)
        activate();
}

// Empty XML text is no error: the document becomes active and loaded with cleared contents.
void XKQCustomGridSetting::loadContent()
{
    clear();
    try {
        if (m_contentKind != XmlText)
            loadFromFile(m_content);
        else if (!m_content.isEmpty())
            loadFromXml(XKQGridSettingXMLBaseReader::parseText(m_content));
    } catch (...) {
        // Needed because a reload arrives here with the active flag still true; the second clear()
        // drops whatever was partly loaded.
        m_active = false;
        m_loaded = false;
        clear();
        throw;
    }
    m_active = true;
    m_loaded = true;
}

void XKQCustomGridSetting::deactivate()
{
    // Runs before clear(), while the contents and both flags are still in place.
    deactivating();
    clear();
    m_active = false;
    m_loaded = false;
}

void XKQCustomGridSetting::setActive(bool active)
{
    if (active == m_active)
        return;
    if (active)
        activate();
    else
        deactivate();
}

// The flag changes after the step, so beginUpdate() and endUpdate() still see the old state, and a
// raise from either keeps it.
void XKQCustomGridSetting::setUpdating(bool updating)
{
    if (updating == m_props.updating)
        return;
    if (updating)
        beginUpdate();
    else
        endUpdate();
    m_props.updating = updating;
}

void XKQCustomGridSetting::setFileName(const QString &fileName)
{
    if (fileName == m_content)
        return;
    m_content = fileName;
    reload();
}

void XKQCustomGridSetting::setContentKind(int kind)
{
    if (kind == m_contentKind)
        return;
    m_contentKind = kind;
    reload();
}

// Dropping the loaded flag first makes a nested call from deactivating() return at once. No clear
// is needed here because loadContent() starts with one.
void XKQCustomGridSetting::reload()
{
    if (!m_active || !m_loaded)
        return;
    m_loaded = false;
    deactivating();
    activate();
}

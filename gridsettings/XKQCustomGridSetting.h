#pragma once

#include "CXKQExtPropDefs.h"
#include "GMemoryStream.h"

#include <QString>

#include <array>
#include <type_traits>

class QDomDocument;
class QIODevice;

// The grid behaviour switches, in declaration order.
enum XKQGridOption {
    goShowAsTree,
    goEditing,
    goVertLine,
    goHorzLine,
    goRowSizing,
    goColSizing,
    goColMoving,
    goAllowSelectRow,
    goAllowSelectCol,
    goAllowSelectAll,
    goMultiSelection,
    goAlwaysShowEditor,
    goRangeSelect,
    goAutoThemeAdapt,
    goReturnKeyAsTab,
    goShowFixedRow,
    goCellFilling,
    goFixedCellEvent,
    goAllow3DStyle,
    goAllowCopyPaste,
    goBorderStyle,
    goHideEditOnExit,
    goUseBlendColor,
    goCellFillEditField,
};
constexpr int gridOptionCount = 24;

// The order in which both stored forms write the switches, with their names in the files.
const std::array<XKQGridOption, gridOptionCount> &gridOptionWriteOrder();
QString gridOptionName(XKQGridOption option);
bool gridOptionDefault(XKQGridOption option);

// What the layout documents share: grid-wide options, the design and run states, the content
// the document loads from and the update cycle. Colours are the raw 32-bit values of the files
// (alpha in the top byte).
class XKQCustomGridSetting
{
public:
    enum ContentKind { XmlText = 0, FileName = 1 };

    XKQCustomGridSetting();
    virtual ~XKQCustomGridSetting();
    XKQCustomGridSetting(const XKQCustomGridSetting &) = delete;
    XKQCustomGridSetting &operator=(const XKQCustomGridSetting &) = delete;

    // Copies the source into the target through the stream form, together with what that form
    // leaves out (extended property definitions of parts, visibility conditions of record
    // cells). A failure raises and leaves the target as it was.
    static void assign(XKQCustomGridSetting &target, const XKQCustomGridSetting &source);
    // Copies one part of a document that has a stream form of its own (a field setting, a cell
    // format) into another through that form.
    template<class Part,
             typename = std::enable_if_t<!std::is_base_of<XKQCustomGridSetting, Part>::value>>
    static void assign(Part &target, const Part &source)
    {
        if (&target == &source)
            return;
        GMemoryStream stream(QIODevice::ReadWrite | QIODevice::Unbuffered);
        source.saveToStream(&stream);
        stream.seek(0);
        target.loadFromStream(&stream);
    }

    virtual void storeAsXmlText();
    virtual void clear() = 0;
    virtual void saveToFile(const QString &fileName) = 0;
    // Raises XKQException on a short or foreign stream and then leaves the document as it was.
    virtual void loadFromStream(QIODevice *device);
    virtual void saveToStream(QIODevice *device) const;
    virtual QString name() const;
    virtual QString caption() const { return name(); }
    virtual void endUpdate() = 0;
    virtual void beginUpdate() = 0;
    virtual QString fileExtension() const = 0;
    virtual QString fileFilter() const = 0;
    virtual void activate();
    virtual QString fileName() const { return m_content; }
    virtual void prepare() {}
    virtual void deactivating() {}
    virtual void loadFromXml(const QDomDocument &document) = 0;
    virtual void loadFromFile(const QString &fileName) = 0;
    virtual void saveToXml(QDomDocument &document) const = 0;
    virtual void reactivate();
    // Clears and loads the content; when loading raises, the document stays inactive.
    virtual void loadContent();
    virtual void deactivate();

    bool isActive() const { return m_active; }
    bool isLoaded() const { return m_loaded; }
    void setActive(bool active);
    bool isUpdating() const { return m_props.updating; }
    void setUpdating(bool updating);
    void setFileName(const QString &fileName);
    int contentKind() const { return m_contentKind; }
    void setContentKind(int kind);
    QString content() const { return m_content; }
    // Sets the XML text or file name without reloading.
    void setContent(const QString &content) { m_content = content; }

    CXKQExtPropDefs *extPropDefs() const { return m_extPropDefs.get(); }

    qint16 fixedCols() const { return m_props.fixedCols; }
    void setFixedCols(qint16 count) { m_props.fixedCols = count; }
    qint16 fixedEditCols() const { return m_props.fixedEditCols; }
    void setFixedEditCols(qint16 count) { m_props.fixedEditCols = count; }
    qint16 fixedEditRows() const { return m_props.fixedEditRows; }
    void setFixedEditRows(qint16 count) { m_props.fixedEditRows = count; }
    quint8 leftMargin() const { return m_props.leftMargin; }
    void setLeftMargin(quint8 margin) { m_props.leftMargin = margin; }
    quint8 rightMargin() const { return m_props.rightMargin; }
    void setRightMargin(quint8 margin) { m_props.rightMargin = margin; }
    quint8 topMargin() const { return m_props.topMargin; }
    void setTopMargin(quint8 margin) { m_props.topMargin = margin; }
    quint8 bottomMargin() const { return m_props.bottomMargin; }
    void setBottomMargin(quint8 margin) { m_props.bottomMargin = margin; }
    quint8 gridLineWidth() const { return m_props.gridLineWidth; }
    void setGridLineWidth(quint8 width) { m_props.gridLineWidth = width; }
    quint32 gridLineColor() const { return m_props.gridLineColor; }
    void setGridLineColor(quint32 color) { m_props.gridLineColor = color; }
    quint32 gridColor() const { return m_props.gridColor; }
    void setGridColor(quint32 color) { m_props.gridColor = color; }
    quint32 boundLineColor() const { return m_props.boundLineColor; }
    void setBoundLineColor(quint32 color) { m_props.boundLineColor = color; }
    QString invalidValueLabel() const { return m_props.invalidValueLabel; }
    void setInvalidValueLabel(const QString &label) { m_props.invalidValueLabel = label; }
    bool option(XKQGridOption option) const { return m_props.options[option]; }
    void setOption(XKQGridOption option, bool on) { m_props.options[option] = on; }
    QString description() const { return m_props.description; }
    void setDescription(const QString &text) { m_props.description = text; }
    QString remark() const { return m_props.remark; }
    void setRemark(const QString &text) { m_props.remark = text; }
    QString identity() const { return m_props.identity; }
    void setIdentity(const QString &text) { m_props.identity = text; }

protected:
    // The document's own blocks of the stream form, after the common block.
    virtual void readParts(QIODevice *device) = 0;
    virtual void writeParts(QIODevice *device) const = 0;
    // A load works on fresh parts: the old ones are set aside, then dropped after a complete
    // read or put back after a failed one.
    virtual void setPartsAside() = 0;
    virtual void dropPartsSetAside() = 0;
    virtual void restorePartsSetAside() = 0;
    // Copies what the stream form leaves out from a document of the same kind and shape.
    virtual void copyUnstreamedMembers(const XKQCustomGridSetting &source) = 0;

    void replaceExtPropDefs(CXKQExtPropDefs *defs) { m_extPropDefs.reset(defs); }
    void setUpdatingFlag(bool updating) { m_props.updating = updating; }

private:
    struct Properties
    {
        qint16 fixedCols = 1;
        qint16 fixedEditCols = 0;
        qint16 fixedEditRows = 0;
        quint8 leftMargin = 2;
        quint8 rightMargin = 2;
        quint8 topMargin = 2;
        quint8 bottomMargin = 2;
        quint8 gridLineWidth = 1;
        quint32 gridLineColor = 0xFF7D7D7D;
        quint32 gridColor = 0xFFFFFFFF;
        quint32 boundLineColor = 0xFF000000;
        QString invalidValueLabel;
        std::array<bool, gridOptionCount> options{};
        bool updating = true;
        QString description;
        QString remark;
        QString identity;
    };

    void readStream(QIODevice *device, const XKQCustomGridSetting *copySource);
    void reload();

    bool m_active = false;
    bool m_loaded = false;
    XKQExtPropDefsRef m_extPropDefs;
    Properties m_props;
    int m_contentKind = FileName;
    QString m_content;
};

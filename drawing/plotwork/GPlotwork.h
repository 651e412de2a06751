#pragma once

#include "GLayers.h"
#include "GPlotworkItem.h"
#include "GPlotworkSelSet.h"
#include "GVDITypeSet.h"

#include <QString>

#include <memory>
#include <vector>

class PlotStreamReader;
class QIODevice;

enum EnVDSaveFormat { vdsfBinary = 0, vdsfXML = 1 };

// A listener told that a drawing changed or its selection did.
class PLOTWORK_EXPORT IVDNotifyEventListener
{
public:
    virtual ~IVDNotifyEventListener();
    virtual void onNotifyEvent() = 0;
};

// A 2D drawing: items on layers, a selection, drawing-wide properties and change bookkeeping.
class PLOTWORK_EXPORT GPlotwork
{
public:
    static const QString CurrentVersion;

    explicit GPlotwork(IVDNotifyEventListener *selChangedListener = nullptr);
    ~GPlotwork();
    // A separate drawing holding what the source writes to a stream, read back: the same items
    // (new objects, same ids), layers and drawing properties; no listeners, nothing changed.
    GPlotwork(const GPlotwork &source);
    GPlotwork &operator=(const GPlotwork &) = delete;

    int count() const { return int(m_items.size()); }
    // Null for an index out of range.
    GPlotworkItem *item(int index) const;
    int indexOfID(int id) const;
    // Takes the item; answers its index.
    int add(std::unique_ptr<GPlotworkItem> item);
    // Erases the first item with the given item's id (which may be an item of another
    // drawing); nothing when none has it.
    void remove(const GPlotworkItem *item);
    // Nothing happens for an index out of range.
    void erase(int index);
    void clear();
    // With resetProperties also the background colour, page size and remark go; then the
    // drawing is cleared and its ids and counters start again.
    void initialize(bool resetProperties);
    // maxID is the next free id; genID hands out the one after it.
    int genID() { return m_maxID = successorID(m_maxID); }
    int maxID() const { return m_maxID; }
    int newID() const { return m_maxID; }
    void setMaxID(int id) { m_maxID = id; }

    GLayers *layers() const { return m_layers.get(); }
    GPlotworkSelSet *selSet() const { return m_selSet.get(); }
    const QString &version() const { return m_version; }
    // No operation sets the original version: it is always empty, and both comparisons
    // answer 0.
    QString oriVersion() const { return {}; }
    int compareVersion(double) const { return 0; }
    int compareOriVersion(double) const { return 0; }
    int backColor() const { return m_backColor; }
    void setBackColor(int color);
    // Page size in world units; 0 or less is unbounded.
    int drawingWidth() const { return m_drawingWidth; }
    void setDrawingWidth(int width);
    int drawingHeight() const { return m_drawingHeight; }
    void setDrawingHeight(int height);
    const QString &remark() const { return m_remark; }
    void setRemark(const QString &remark);
    const QString &extData() const { return m_extData; }
    void setExtData(const QString &extData);
    // Numbers and flags kept for the host; setting them is no change of the drawing.
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    bool autoCancelSel() const { return m_autoCancelSel; }
    void setAutoCancelSel(bool autoCancel) { m_autoCancelSel = autoCancel; }

    int changeCount() const { return m_changeCount; }
    void setChangeCount(int count) { m_changeCount = count; }
    bool modified() const { return m_changeCount > 0; }
    // Updates are suspended while begun more often than ended; the last end tells the update
    // listener, and then the selection listener of a selection change made meanwhile.
    void beginUpdate() { ++m_updateCount; }
    void endUpdate();
    // Counts a change and tells the update listener unless updates are suspended.
    void doDataChanged();
    // Tells the update listener unless updates are suspended; counts nothing.
    void notify() const;
    // Tells the selection listener (or keeps the change for the end of a suspension), then
    // the update listener unless updates are suspended.
    void doSelSetChanged();
    void setOnUpdateDrawing(IVDNotifyEventListener *listener) { m_updateListener = listener; }
    // Told the id of an item after it was added or erased; null clears.
    using ItemEvent = void (*)(int id);
    void setOnItemAdded(ItemEvent callback) { m_onItemAdded = callback; }
    void setOnItemDeleted(ItemEvent callback) { m_onItemDeleted = callback; }

    // Paints the items overlapping the device rectangle: by display level, selected ones last.
    void draw(QPainter *dc, const GCoordTrans &trans, const vmk::TBox2<int> &deviceRect) const;
    // Whether the page shows in the device rectangle; if so, its visible part in the world. A
    // page without width and height is unbounded.
    bool calcDrawingRange(const GCoordTrans &trans, const vmk::TBox2<int> &deviceRect,
                          vmk::CBox2 &range) const;
    // The first item in list order of one of the kinds (any kind when the set is empty) that
    // the point hits within the tolerance (world units); null when none does.
    GPlotworkItem *hitTest(const vmk::CVec2 &p, double tolerance,
                           const GVDITypeSet &kinds = {}) const;
    GPlotworkItem *snapDrawingItem(const vmk::CVec2 &p, double tolerance,
                                   const GVDITypeSet &kinds = {}) const
    {
        return hitTest(p, tolerance, kinds);
    }
    // The union of the item boxes; (0, 0, 0, 0) without items.
    vmk::CBox2 fullRange() const;

    // A stream that starts with "<?xml" is refused and leaves the drawing as it was; any other
    // failure (a stream too short to be a drawing too) leaves the drawing without items and says
    // why in loadError. An item that cannot be used is skipped (skippedItemCount). The stream is
    // read from its start.
    bool loadFromStream(QIODevice *stream);
    // The same, storing through format (when given) whether the stream is XML or binary; the
    // name is not used.
    bool loadFromStream(const QString &name, QIODevice *stream, EnVDSaveFormat *format);
    bool loadFromBytes(const QByteArray &bytes);
    // Throws std::runtime_error "文件[path]不存在" (UTF-8) when the file cannot be opened.
    bool loadFromFile(const QString &path, EnVDSaveFormat *format);
    // Kept for callers of the older interface: reads nothing and answers false.
    bool loadFromFile(const QString &path);
    // Why the last load failed, naming the item whose record could not be read; after a load
    // that skipped items, how many and why the first was skipped; empty after a load that read
    // every item.
    const QString &loadError() const { return m_loadError; }
    // Items of the last load whose records were read whole but could not be used (an arc type
    // that does not exist, a number that is not finite): they are left out, the others kept.
    int skippedItemCount() const { return m_skippedItemCount; }
    // Fails for the XML format and for content the stream cannot hold; the stream keeps what was
    // written before the content it could not hold.
    bool saveToStream(QIODevice *stream, EnVDSaveFormat format, bool selectedOnly) const;
    QByteArray saveToBytes(bool selectedOnly = false) const;
    // Atomic: the old file stays whole when anything fails; XML is refused before the file is
    // touched.
    bool saveToFile(const QString &path, EnVDSaveFormat format, bool selectedOnly) const;

private:
    void readStream(const QByteArray &bytes);
    std::unique_ptr<GPlotworkItem> readItem(PlotStreamReader &reader, int index, int count);
    void writeStream(PlotStreamWriter &writer, bool selectedOnly) const;
    static int successorID(int id);
    int freeID() const;

    QString m_version = CurrentVersion;
    std::vector<std::unique_ptr<GPlotworkItem>> m_items;
    int m_maxID = 0;
    int m_changeCount = 0;
    int m_updateCount = 0;
    int m_backColor = 0;
    int m_drawingHeight = 0;
    int m_drawingWidth = 0;
    bool m_selChangePending = false;
    std::unique_ptr<GLayers> m_layers;
    std::unique_ptr<GPlotworkSelSet> m_selSet;
    QString m_extData;
    int m_tag = 0;
    bool m_autoCancelSel = false;
    QString m_remark;
    QString m_loadError;
    int m_skippedItemCount = 0;
    IVDNotifyEventListener *m_selChangedListener;
    IVDNotifyEventListener *m_updateListener = nullptr;
    ItemEvent m_onItemAdded = nullptr;
    ItemEvent m_onItemDeleted = nullptr;
};

/*
 * Holds a 2D drawing: it owns the items, layers and selection, paints and hit-tests the items, and
 * converts the whole to and from a binary stream. Edits pass through doDataChanged, which raises
 * the change count and, outside an update, calls the update listener. Loading empties the drawing,
 * then reads header, layers and items in the order writeStream puts them, with notices held back
 * until the end. A fault in the stream empties the drawing again, while a refused item is only
 * left out and counted.
 */
#include "GPlotwork.h"

#include <limits>

#include "GVDIFactory.h"
#include "PlotStream.h"

#include <GDrawFunc2d.h>
#include <PlotbaseFunctions.h>

#include <QBuffer>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <climits>
#include <limits>
#include <stdexcept>

namespace {

// Stored behind a length byte; readStream compares both before it reads anything else.
const QByteArray Magic = QByteArrayLiteral("HarrowindPlotwork");

// Kind, id, layer id and colour: the least an item record can be.
constexpr int MinItemRecordSize = 1 + 4 + 4 + 4;

} // namespace

// Written by each save, whatever version the drawing was loaded from.
const QString GPlotwork::CurrentVersion = QStringLiteral("2.0");

IVDNotifyEventListener::~IVDNotifyEventListener() = default;

GPlotwork::GPlotwork(IVDNotifyEventListener *selChangedListener)
    : m_layers(std::make_unique<GLayers>(this))
    , m_selSet(std::make_unique<GPlotworkSelSet>(this))
    , m_selChangedListener(selChangedListener)
{}

// Copies by saving and reading back, so the copy gets items of its own. The listeners of the
// source do not come along, and the copy starts as unchanged.
GPlotwork::GPlotwork(const GPlotwork &source)
    : GPlotwork(nullptr)
{
    loadFromBytes(source.saveToBytes());
    m_changeCount = 0;
}

GPlotwork::~GPlotwork()
{
    // The selection goes first, while the items it refers to still exist. Clearing the layers here
    // leaves the destructor of GLayers nothing to report to a drawing that is already partly
    // destroyed.
    m_selSet->clear();
    m_items.clear();
    // Each layer freed is a change its update listener hears, while the drawing is still whole.
    m_layers->clear();
}

GPlotworkItem *GPlotwork::item(int index) const
{
    return index >= 0 && index < count() ? m_items[size_t(index)].get() : nullptr;
}

int GPlotwork::indexOfID(int id) const
{
    for (int i = 0; i < count(); ++i) {
        if (m_items[size_t(i)]->id() == id)
            return i;
    }
    return -1;
}

// A stored id may be the largest int: the next free id then stays there instead of overflowing.
int GPlotwork::successorID(int id)
{
    return id < std::numeric_limits<int>::max() ? id + 1 : id;
}

// m_maxID is normally one above the largest id and free. It is taken once an item has the largest
// int; then the lowest gap from 0 is searched, so ids 0, 1 and 2147483647 give 2.
int GPlotwork::freeID() const
{
    if (indexOfID(m_maxID) < 0)
        return m_maxID;
    int id = 0;
    while (indexOfID(id) >= 0)
        ++id;
    return id;
}

int GPlotwork::add(std::unique_ptr<GPlotworkItem> item)
{
    // A clash changes the id of the newcomer, never of an item already in the list, so callers
    // must read the id again after adding.
    if (indexOfID(item->id()) >= 0)
        item->setID(freeID());
    m_maxID = std::max(m_maxID, successorID(item->id()));
    item->setOwner(this);
    // A layer of another drawing, or none, is replaced by the first layer here; with no layers at
    // all the item is left without one.
    if (m_layers->indexOf(item->layer()) < 0) {
        if (GLayer *first = m_layers->item(0))
            item->setLayer(*first);
        else
            item->clearLayer();
    }
    // Kept now because the pointer is empty after the move. The callback runs last, when the item
    // can already be found by this id.
    const int id = item->id();
    m_items.push_back(std::move(item));
    doDataChanged();
    if (m_onItemAdded)
        m_onItemAdded(id);
    return count() - 1;
}

void GPlotwork::remove(const GPlotworkItem *item)
{
    // An item whose id is not in the list gives -1, which erase ignores.
    if (item)
        erase(indexOfID(item->id()));
}

void GPlotwork::erase(int index)
{
    GPlotworkItem *target = item(index);
    if (!target)
        return;
    // The selection must let go of the item before it is freed below.
    if (target->selected())
        m_selSet->remove(target);
    const int id = target->id();
    m_items.erase(m_items.begin() + index);
    doDataChanged();
    if (m_onItemDeleted)
        m_onItemDeleted(id);
}

void GPlotwork::clear()
{
    // A drawing without items returns here, so it keeps its layers and sends no notice.
    if (m_items.empty())
        return;
    // Holds back the notices of the single layers. They still count as changes: clearing two
    // layers adds 2, and the call at the end adds 1.
    beginUpdate();
    m_selSet->clear();
    m_items.clear();
    m_layers->clear();
    endUpdate();
    doDataChanged();
}

void GPlotwork::initialize(bool resetProperties)
{
    // The fields are set directly, not through the setters, so no notices go out for them.
    if (resetProperties) {
        m_backColor = 0;
        m_drawingHeight = 0;
        m_drawingWidth = 0;
        m_remark.clear();
    }
    clear();
    // After clear, which raises the change count itself.
    m_maxID = 0;
    m_changeCount = 0;
    m_updateCount = 0;
}

void GPlotwork::setBackColor(int color)
{
    if (color != m_backColor) {
        m_backColor = color;
        doDataChanged();
    }
}

void GPlotwork::setDrawingWidth(int width)
{
    if (width != m_drawingWidth) {
        m_drawingWidth = width;
        doDataChanged();
    }
}

void GPlotwork::setDrawingHeight(int height)
{
    if (height != m_drawingHeight) {
        m_drawingHeight = height;
        doDataChanged();
    }
}

void GPlotwork::setRemark(const QString &remark)
{
    if (remark != m_remark) {
        m_remark = remark;
        doDataChanged();
    }
}

void GPlotwork::setExtData(const QString &extData)
{
    if (extData != m_extData) {
        m_extData = extData;
        doDataChanged();
    }
}

// Notices inside an update are dropped, not queued; endUpdate makes up for them with a single one.
void GPlotwork::notify() const
{
    if (m_updateCount == 0 && m_updateListener)
        m_updateListener->onNotifyEvent();
}

void GPlotwork::endUpdate()
{
    // Only the outermost endUpdate goes on. The update listener is called even if nothing changed
    // in between.
    if (--m_updateCount != 0)
        return;
    notify();
    if (m_selChangePending) {
        // Reset before the call, so that an update opened and closed by the listener does not
        // report the same change again.
        m_selChangePending = false;
        if (m_selChangedListener)
            m_selChangedListener->onNotifyEvent();
    }
}

void GPlotwork::doDataChanged()
{
    // Counted inside an update too; only the notice is held back.
    ++m_changeCount;
    notify();
}

void GPlotwork::doSelSetChanged()
{
    // Several selection changes within one update become one call at its end.
    if (m_updateCount > 0)
        m_selChangePending = true;
    else if (m_selChangedListener)
        m_selChangedListener->onNotifyEvent();
    // The selection is painted apart: the view must be redrawn.
    notify();
}

vmk::CBox2 GPlotwork::fullRange() const
{
    // An empty drawing answers a zero box at the origin.
    if (m_items.empty())
        return vmk::CBox2({0, 0}, {0, 0});
    vmk::CBox2 box;
    for (const auto &item : m_items)
        box.Extend(item->outRect());
    return box;
}

GPlotworkItem *GPlotwork::hitTest(const vmk::CVec2 &p, double tolerance,
                                  const GVDITypeSet &kinds) const
{
    // An empty set means no filter. Items are tried in list order and the first one hit is the
    // answer.
    const bool everyKind = kinds.isEmpty();
    for (const auto &item : m_items) {
        if ((everyKind || kinds.contains(item->itemType())) && item->hitTest(p, tolerance))
            return item.get();
    }
    return nullptr;
}

// Fills the page, then paints the unselected items level by level, and the selected ones after
// them, so a selected item covers unselected ones of higher levels. Within a level the order is
// that of the list or of the selection. Items whose outRect misses the view are passed over.
void GPlotwork::draw(QPainter *dc, const GCoordTrans &trans,
                     const vmk::TBox2<int> &deviceRect) const
{
    vmk::CBox2 page;
    if (calcDrawingRange(trans, deviceRect, page))
        GDrawFunc2d::fillRect(dc, trans, page, m_backColor, plotbase::dmCopy, bsSolid, 0, psSolid,
                              0xFFFFFF);
    // One pixel more on every side, so that items just outside still draw their edge pixels.
    vmk::TBox2<int> grown = deviceRect;
    plotbase::inflateRect(grown, 1, 1);
    const vmk::CBox2 view = trans.DCTOWC(grown);
    const int maxLevel = GVDIFactory::maxDisplayLevel();
    for (int level = 0; level <= maxLevel; ++level) {
        for (const auto &item : m_items) {
            if (!item->selected() && item->displayLevel() == level &&
                item->outRect().Intersects(view))
                item->doDrawNormal(dc, trans);
        }
    }
    for (int level = 0; level <= maxLevel; ++level) {
        for (int i = 0; i < m_selSet->count(); ++i) {
            const GPlotworkItem *item = m_selSet->item(i);
            if (item->displayLevel() == level && item->outRect().Intersects(view))
                item->doDrawSelected(dc, trans);
        }
    }
}

// Clips the view to the page, whose lower corner is world (0, 0). With width 100 and height 0, a
// view from (-10, -10) to (200, 50) gives (0, 0) to (100, 50). When they do not meet, the answer
// is false and range is left as it was.
bool GPlotwork::calcDrawingRange(const GCoordTrans &trans, const vmk::TBox2<int> &deviceRect,
                                 vmk::CBox2 &range) const
{
    const vmk::CBox2 view = trans.DCTOWC(deviceRect);
    if (m_drawingWidth <= 0 && m_drawingHeight <= 0) {
        range = view;
        return true;
    }
    // A size of 0 or less leaves that direction practically unbounded.
    const vmk::CVec2 pageMax(m_drawingWidth > 0 ? m_drawingWidth : double(INT_MAX),
                             m_drawingHeight > 0 ? m_drawingHeight : double(INT_MAX));
    const vmk::CBox2 clipped({std::max(view.min.x, 0.0), std::max(view.min.y, 0.0)},
                             {std::min(view.max.x, pageMax.x), std::min(view.max.y, pageMax.y)});
    constexpr double Slack = 2.220446049250313e-16;
    // A view that only touches the page edge still counts as meeting it.
    if (clipped.min.x - Slack > clipped.max.x || clipped.min.y - Slack > clipped.max.y)
        return false;
    range = clipped;
    return true;
}

bool GPlotwork::loadFromStream(QIODevice *stream)
{
    return loadFromStream(QString(), stream, nullptr);
}

bool GPlotwork::loadFromStream(const QString &, QIODevice *stream, EnVDSaveFormat *format)
{
    // Refused before anything is touched: the drawing keeps its content.
    if (!stream || !stream->seek(0)) {
        m_loadError = QStringLiteral("the stream cannot be read from its start");
        return false;
    }
    const QByteArray bytes = stream->readAll();
    // Reported before loading, so the caller learns the format even when the drawing is then
    // refused.
    if (format)
        *format = bytes.startsWith("<?xml") ? vdsfXML : vdsfBinary;
    return loadFromBytes(bytes);
}

bool GPlotwork::loadFromFile(const QString &path, EnVDSaveFormat *format)
{
    QFile file(path);
    // Any failure to open throws. A file that opens but cannot be read as a drawing answers false
    // instead, with the reason in m_loadError.
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("文件[%1]不存在").arg(path).toStdString());
    return loadFromStream(path, &file, format);
}

bool GPlotwork::loadFromFile(const QString &)
{
    return false;
}

bool GPlotwork::loadFromBytes(const QByteArray &bytes)
{
    // Tested before the clearing below, so an XML stream leaves the present drawing intact.
    if (bytes.startsWith("<?xml")) {
        m_loadError = QStringLiteral("an XML drawing is not read");
        return false;
    }
    m_loadError.clear();
    m_skippedItemCount = 0;
    clear();
    m_maxID = 0;
    m_changeCount = 0;
    // Set rather than raised, so that the endUpdate below surely reaches 0 and sends the one
    // notice for the whole load.
    m_updateCount = 1;
    bool ok = true;
    try {
        readStream(bytes);
    } catch (const std::exception &error) {
        // Malformed streams, truncated ones and exhausted memory all end here.
        m_loadError = QString::fromStdString(error.what());
        ok = false;
    }
    // readStream leaves the version of the stream here while it works; from now on the drawing
    // counts as current, as a save would write it.
    m_version = CurrentVersion;
    if (ok) {
        m_changeCount = 0;
    } else {
        // Like the clearing before the read: the layers go only with items read before the fault.
        clear();
        m_maxID = 0;
    }
    endUpdate();
    return ok;
}

// Reads the fields in the order of writeStream and throws at the first fault, leaving what was
// read so far for loadFromBytes to clear.
void GPlotwork::readStream(const QByteArray &bytes)
{
    PlotStreamReader reader(bytes);
    // The length is compared first, so a wrong one throws without reading further bytes.
    if (reader.u8() != Magic.size() || reader.bytes(Magic.size()) != Magic)
        throw PlotStreamError(malformedPlotStreamMessage().toStdString());
    const PlotStreamVersion version =
        PlotStreamVersion::fromText(ansiToWide(reader.bytes(reader.u8())));
    reader.setVersion(version);
    m_version = version.text;
    m_backColor = reader.i32();
    m_drawingWidth = reader.i32();
    m_drawingHeight = reader.i32();
    m_remark = reader.streamString(4);
    // Version 1.0 streams have no such field; reading it there would swallow the start of the
    // layers.
    m_extData = version.isOnePointZero() ? QString() : reader.streamString(4);
    m_layers->loadFromStream(reader);
    const int n = reader.count(reader.i32(), MinItemRecordSize);
    // Starts at the smallest int so that negative ids count too: a single item with id -5 makes
    // the next id -4.
    int maxID = std::numeric_limits<int>::min();
    for (int i = 0; i < n; ++i) {
        auto item = readItem(reader, i, n);
        if (!item)
            continue;
        maxID = std::max(maxID, item->id());
        ++m_changeCount;
        // Not through add: stored ids stay as they are and the item-added callback is not called.
        m_items.push_back(std::move(item));
    }
    m_maxID = m_items.empty() ? 0 : successorID(maxID);
    // The message holds the total and the first refusal, as in "2 of 10 items skipped; item 3 of
    // 10: ...". The load still succeeds.
    if (m_skippedItemCount > 0) {
        m_loadError = QStringLiteral("%1 of %2 items skipped; %3")
                          .arg(m_skippedItemCount)
                          .arg(n)
                          .arg(m_loadError);
    }
}

// Answers the item, or null when its record was refused and the reading can go on. Throws when it
// cannot, with the position of the record in the message.
std::unique_ptr<GPlotworkItem> GPlotwork::readItem(PlotStreamReader &reader, int index, int count)
{
    const int kind = reader.u8();
    const GVDIFactory *factory = GetVDIFacorty(kind);
    // Which record failed or was skipped: the message must say where.
    const auto where = [&](const QString &what) {
        return QStringLiteral("item %1 of %2: %3").arg(index + 1).arg(count).arg(what);
    };
    // Records carry no length, so after an unknown kind the start of the next record cannot be
    // found and the whole read must stop.
    if (!factory) {
        throw PlotStreamError(where(QStringLiteral("%1 (kind %2 is unknown)")
                                        .arg(malformedPlotStreamMessage())
                                        .arg(kind))
                                  .toStdString());
    }
    auto item = factory->createItem(this, 0, 0);
    // The id is asked for when the message is built, so it is the one the item has by then.
    const auto which = [&](const QString &why) {
        return where(QStringLiteral("kind %1, id %2: %3").arg(kind).arg(item->id()).arg(why));
    };
    try {
        item->loadFromStream(reader);
    } catch (const PlotStreamError &error) {
        throw PlotStreamError(which(QString::fromStdString(error.what())).toStdString());
    }
    // One bad item must not cost the drawing its others: it is left out and counted.
    const QString refusal = reader.takeRecordRefusal();
    if (!refusal.isEmpty()) {
        // Only the first refusal is kept as text; later ones just raise the count.
        if (m_skippedItemCount++ == 0)
            m_loadError = which(refusal);
        return nullptr;
    }
    // draw and fullRange rely on this box, which can be built only once the item has its data.
    item->buildOutRect();
    return item;
}

// The counterpart of readStream; fields must change in both together. With selectedOnly the items
// go out in selection order, yet every layer is written, so the layer ids in the records still
// find their layers.
void GPlotwork::writeStream(PlotStreamWriter &writer, bool selectedOnly) const
{
    writer.streamString(QString::fromLatin1(Magic), 1);
    writer.streamString(CurrentVersion, 1);
    writer.i32(m_backColor);
    writer.i32(m_drawingWidth);
    writer.i32(m_drawingHeight);
    writer.streamString(m_remark, 4);
    writer.streamString(m_extData, 4);
    m_layers->saveToStream(writer);
    if (selectedOnly) {
        writer.i32(m_selSet->count());
        for (int i = 0; i < m_selSet->count(); ++i)
            m_selSet->item(i)->saveToStream(writer);
    } else {
        writer.i32(count());
        for (const auto &item : m_items)
            item->saveToStream(writer);
    }
}

QByteArray GPlotwork::saveToBytes(bool selectedOnly) const
{
    try {
        PlotStreamWriter writer;
        writeStream(writer, selectedOnly);
        return writer.data();
    } catch (const std::exception &) {
        // An empty array stands for failure, which saveToFile tests for; a successful save holds
        // at least the header.
        return QByteArray();
    }
}

// A stream takes the bytes written before a failure too, as a stream writer would have left
// them; saveToFile keeps the old file whole instead.
bool GPlotwork::saveToStream(QIODevice *stream, EnVDSaveFormat format, bool selectedOnly) const
{
    if (!stream || format == vdsfXML)
        return false;
    // Declared outside the try, so the bytes written before an exception are still there below.
    PlotStreamWriter writer;
    bool written = true;
    try {
        writeStream(writer, selectedOnly);
    } catch (const std::exception &) {
        written = false;
    }
    const QByteArray &bytes = writer.data();
    // The write comes first in the condition: a partial result goes to the stream even though the
    // answer is then false.
    return stream->write(bytes) == bytes.size() && written;
}

bool GPlotwork::saveToFile(const QString &path, EnVDSaveFormat format, bool selectedOnly) const
{
    if (format == vdsfXML)
        return false;
    const QByteArray bytes = saveToBytes(selectedOnly);
    if (bytes.isEmpty())
        return false;
    // QSaveFile writes to a temporary file and replaces the old one only at commit, so a failed
    // open or short write leaves the old file as it was.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

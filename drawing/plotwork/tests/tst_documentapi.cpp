// The drawing's own interface: removal by id, id and change bookkeeping, host data, loading
// from files, layers and selection look-ups, and the order in which a drawing paints.
#include "PaintRecorder.h"

#include <GPlotwork.h>
#include <GVectorHatch.h>
#include <GVectorLine.h>
#include <GVectorPoint.h>
#include <GVectorText.h>

#include <curves/CLine2d.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <tuple>

namespace {

// Writes which listener was told into a shared log.
struct LoggingListener : IVDNotifyEventListener
{
    LoggingListener(std::string &log, char mark)
        : log(log)
        , mark(mark)
    {}
    void onNotifyEvent() override { log += mark; }
    std::string &log;
    char mark;
};

GVectorLine *addLine(GPlotwork &drawing, int id, int color = 0)
{
    auto line = std::make_unique<GVectorLine>(&drawing, id, color);
    line->setPoints({0, 0}, {10, 10});
    line->setLineWidth(-1);
    GVectorLine *raw = line.get();
    drawing.add(std::move(line));
    return raw;
}

vmk::CLoop square(double x0, double y0, double x1, double y1)
{
    vmk::CLoop loop;
    const vmk::CVec2 p[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (int i = 0; i < 4; ++i)
        loop.AddCurve(new vmk::CLine2d(p[i], p[(i + 1) % 4]));
    return loop;
}

} // namespace

// remove goes by id: an item of another drawing erases this drawing's item with that id.
TEST(DocumentApi, RemoveGoesById)
{
    GPlotwork drawing, other;
    addLine(drawing, 4);
    addLine(drawing, 7);
    GVectorLine *stranger = addLine(other, 7);
    drawing.remove(stranger);
    ASSERT_EQ(drawing.count(), 1);
    EXPECT_EQ(drawing.item(0)->id(), 4);
    EXPECT_EQ(other.count(), 1) << "the given item stays where it is";
    drawing.remove(stranger);
    drawing.remove(nullptr);
    EXPECT_EQ(drawing.count(), 1);
    drawing.item(0)->erase();
    EXPECT_EQ(drawing.count(), 0) << "an item erases itself from its drawing";
}

TEST(DocumentApi, IdsCountersAndHostData)
{
    std::string log;
    LoggingListener updates(log, 'u');
    GPlotwork drawing;
    drawing.setOnUpdateDrawing(&updates);
    EXPECT_EQ(drawing.newID(), 0);
    EXPECT_EQ(drawing.genID(), 1);
    EXPECT_EQ(drawing.newID(), 1) << "newID reads without handing out";
    drawing.setMaxID(40);
    EXPECT_EQ(addLine(drawing, drawing.genID())->id(), 41);
    EXPECT_EQ(drawing.maxID(), 42);

    drawing.setChangeCount(0);
    log.clear();
    drawing.setTag(5);
    drawing.setAutoCancelSel(true);
    EXPECT_EQ(drawing.tag(), 5);
    EXPECT_TRUE(drawing.autoCancelSel());
    EXPECT_FALSE(drawing.modified()) << "host data is no change";
    EXPECT_EQ(log, "");
    drawing.notify();
    EXPECT_EQ(log, "u");
    EXPECT_EQ(drawing.changeCount(), 0) << "notify counts nothing";
    drawing.beginUpdate();
    drawing.notify();
    drawing.endUpdate();
    EXPECT_EQ(log, "uu") << "suspended: told once at the end";
    drawing.setDrawingWidth(100);
    drawing.setDrawingHeight(100);
    drawing.setDrawingHeight(100);
    EXPECT_EQ(drawing.changeCount(), 2);

    EXPECT_TRUE(drawing.oriVersion().isEmpty());
    EXPECT_EQ(drawing.compareVersion(2.0), 0);
    EXPECT_EQ(drawing.compareOriVersion(1.0), 0);
}

// An item may carry the largest id (a stored drawing can hold one): the next id stays there
// instead of overflowing, and an item added with a taken id gets a free one.
TEST(DocumentApi, TheLargestIdLeavesNoOverflowAndNoDuplicate)
{
    constexpr int largest = std::numeric_limits<int>::max();
    GPlotwork drawing;
    addLine(drawing, largest);
    EXPECT_EQ(drawing.maxID(), largest);
    const QByteArray stored = drawing.saveToBytes();
    GPlotwork reread;
    ASSERT_TRUE(reread.loadFromBytes(stored)) << reread.loadError().toStdString();
    EXPECT_EQ(reread.maxID(), largest);
    EXPECT_EQ(reread.genID(), largest);

    const GVectorLine *added = addLine(reread, largest);
    EXPECT_EQ(added->id(), 0) << "the taken id is replaced by a free one";
    EXPECT_EQ(reread.indexOfID(largest), 0);
    EXPECT_EQ(addLine(reread, largest)->id(), 1);
}

// A selection change tells the selection listener and then repaints; while updates are
// suspended both wait for the last end, which repaints first.
TEST(DocumentApi, SelectionChangesRepaint)
{
    std::string log;
    LoggingListener selection(log, 's'), updates(log, 'u');
    GPlotwork drawing(&selection);
    drawing.setOnUpdateDrawing(&updates);
    GVectorLine *line = addLine(drawing, 1);
    log.clear();
    line->setSelected(true);
    EXPECT_EQ(log, "su");
    EXPECT_EQ(drawing.selSet()->indexOf(line), 0);
    line->setSelected(true);
    EXPECT_EQ(log, "su") << "selected twice, reported once";

    log.clear();
    drawing.beginUpdate();
    drawing.beginUpdate();
    GVectorLine *second = addLine(drawing, 2);
    second->setSelected(true);
    drawing.endUpdate();
    EXPECT_EQ(log, "");
    drawing.endUpdate();
    EXPECT_EQ(log, "us");
    EXPECT_EQ(drawing.selSet()->indexOf(second), 1);
    EXPECT_EQ(drawing.selSet()->indexOf(nullptr), -1);

    log.clear();
    drawing.selSet()->clear();
    drawing.selSet()->clear();
    EXPECT_EQ(log, "susu") << "clearing an empty selection still reports";

    GVectorLine outside(nullptr, 3, 0);
    outside.setSelected(true);
    EXPECT_TRUE(outside.selected()) << "an item outside a drawing takes the flag";

    // An item of another drawing stays out: its own drawing may erase it while listed here.
    GPlotwork other;
    GVectorLine *foreign = addLine(other, 4);
    log.clear();
    drawing.selSet()->add(foreign);
    EXPECT_EQ(drawing.selSet()->indexOf(foreign), -1);
    EXPECT_FALSE(foreign->selected());
    EXPECT_EQ(log, "");
}

TEST(DocumentApi, Layers)
{
    GPlotwork drawing;
    GLayers &layers = *drawing.layers();
    GLayer *zero = layers.item(0);
    GLayer *walls = layers.add("walls");
    GLayer *doors = layers.add("doors");
    GLayer *used = layers.add("used");
    addLine(drawing, 1)->setLayer(*used);
    EXPECT_EQ(walls->id, 1);
    EXPECT_EQ(layers.itemByName("doors"), doors);
    EXPECT_EQ(layers.itemByName("Doors"), nullptr) << "names compare exactly";
    EXPECT_EQ(layers.itemByID(3), used);
    EXPECT_EQ(layers.indexOf(doors), 2);

    GLayer stranger;
    struct Case
    {
        const char *name;
        GLayer *layer;
        int index;
        int countAfter;
    };
    const Case cases[] = {
        {"the first layer stays", zero, 0, 4},
        {"a layer an item uses stays", used, 3, 4},
        {"another list's layer", &stranger, -1, 4},
        {"an unused layer goes", walls, 1, 3},
    };
    for (const Case &c : cases) {
        const int changes = drawing.changeCount();
        EXPECT_EQ(layers.remove(c.layer), c.index) << c.name;
        EXPECT_EQ(layers.count(), c.countAfter) << c.name;
        EXPECT_EQ(drawing.changeCount(), changes + (c.countAfter == 3 ? 1 : 0)) << c.name;
    }

    // Erasing the current layer makes the first remaining one current.
    GPlotwork plan;
    GLayers &planLayers = *plan.layers();
    planLayers.add("a");
    planLayers.erase(0);
    EXPECT_EQ(planLayers.curLayer(), planLayers.item(0));
    EXPECT_EQ(planLayers.curLayer()->name, "a");

    // Clearing counts one change per layer freed and leaves no current layer.
    const int changes = plan.changeCount();
    planLayers.add("b");
    planLayers.clear();
    EXPECT_EQ(plan.changeCount(), changes + 3);
    EXPECT_EQ(planLayers.count(), 0);
    EXPECT_EQ(planLayers.curLayer(), nullptr);

    // A drawing going away frees its layers as clear does: its update listener hears each.
    std::string log;
    LoggingListener selection(log, 's'), updates(log, 'u');
    {
        GPlotwork doomed(&selection);
        doomed.layers()->add("walls");
        doomed.setOnUpdateDrawing(&updates);
    }
    EXPECT_EQ(log, "suuu") << "the selection cleared, then one report per layer";
}

TEST(DocumentApi, HitAndSnapFindTheSameItem)
{
    GPlotwork drawing;
    addLine(drawing, 1);
    addLine(drawing, 2);
    EXPECT_EQ(drawing.snapDrawingItem({5, 5}, 0.1), drawing.item(0));
    EXPECT_EQ(drawing.snapDrawingItem({5, 5}, 0.1, {vdiText}), nullptr);
    EXPECT_EQ(drawing.snapDrawingItem({5, 5}, 0.1), drawing.hitTest({5, 5}, 0.1));
}

TEST(DocumentApi, LoadingFromFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    GPlotwork source;
    addLine(source, 8);
    const QString binary = dir.filePath("plan.plot");
    ASSERT_TRUE(source.saveToFile(binary, vdsfBinary, false));
    const QString xml = dir.filePath("plan.xml");
    QFile xmlFile(xml);
    ASSERT_TRUE(xmlFile.open(QIODevice::WriteOnly));
    xmlFile.write("<?xml version=\"1.0\"?><plot/>");
    xmlFile.close();

    GPlotwork drawing;
    EnVDSaveFormat format = vdsfXML;
    EXPECT_TRUE(drawing.loadFromFile(binary, &format));
    EXPECT_EQ(format, vdsfBinary);
    EXPECT_EQ(drawing.count(), 1);
    EXPECT_FALSE(drawing.loadFromFile(xml, &format));
    EXPECT_EQ(format, vdsfXML);
    EXPECT_EQ(drawing.count(), 1) << "an XML file leaves the drawing as it was";
    EXPECT_FALSE(drawing.loadFromFile(binary)) << "the path alone reads nothing";

    const QString missing = dir.filePath(QString::fromUtf8("无.plot"));
    try {
        drawing.loadFromFile(missing, &format);
        FAIL() << "a missing file throws";
    } catch (const std::runtime_error &error) {
        EXPECT_EQ(QString::fromUtf8(error.what()),
                  QString::fromUtf8("文件[%1]不存在").arg(missing));
    }
    EXPECT_EQ(drawing.count(), 1);
}

// Every failed read clears the drawing alike, a stream too short to be one included: no items,
// ids and changes counted from nothing, and the same reports to the listeners.
TEST(DocumentApi, EveryFailedReadClearsTheDrawingAlike)
{
    GPlotwork source;
    addLine(source, 4);
    addLine(source, 9);
    const QByteArray good = source.saveToBytes();
    using Outcome = std::tuple<int, int, int, int, std::string>;
    const auto failedRead = [&good](const QByteArray &bytes) {
        std::string log;
        LoggingListener selection(log, 's'), updates(log, 'u');
        GPlotwork drawing(&selection);
        EXPECT_TRUE(drawing.loadFromBytes(good));
        drawing.setOnUpdateDrawing(&updates);
        drawing.selSet()->add(drawing.item(1));
        log.clear();
        QBuffer stream;
        stream.setData(bytes);
        EXPECT_TRUE(stream.open(QIODevice::ReadOnly));
        EXPECT_FALSE(drawing.loadFromStream(&stream));
        return Outcome(drawing.count(), drawing.layers()->count(), drawing.maxID(),
                       drawing.changeCount(), log);
    };
    QByteArray wrongMagic = good;
    wrongMagic[1] = 'X';
    const Outcome refused = failedRead(wrongMagic);
    EXPECT_EQ(std::get<0>(refused), 0);
    EXPECT_EQ(std::get<2>(refused), 0);
    for (int size = 0; size < 5; ++size)
        EXPECT_EQ(failedRead(good.left(size)), refused) << size;
}

// Hatches (level 0) before lines (1), lines before texts (2), texts before points (3); the
// selection after everything, in the selection colour.
TEST(DocumentApi, PaintsByDisplayLevelThenTheSelection)
{
    GPlotwork drawing;
    auto point = std::make_unique<GVectorPoint>(&drawing, 1, 0x000003);
    point->setPoint({50, 50}, 6, GVectorPoint::ptsCross);
    drawing.add(std::move(point));
    auto text = std::make_unique<GVectorText>(&drawing, 2, 0x000002);
    GTextParams params;
    params.text = "Wall";
    params.insertPt = {10, 90};
    params.height = 10;
    params.fontName = "DejaVu Sans";
    text->setText(params);
    drawing.add(std::move(text));
    addLine(drawing, 3, 0x000001);
    GVectorLine *selected = addLine(drawing, 4, 0x000005);
    auto hatch = std::make_unique<GVectorHatch>(&drawing, 5, 0x000004);
    hatch->setXPoly(square(20, 20, 40, 40));
    drawing.add(std::move(hatch));
    selected->setSelected(true);

    const auto calls = recordPainting(100, 100, 1.0, [&](QPainter *dc, const GCoordTrans &trans) {
        drawing.draw(dc, trans, vmk::TBox2<int>({0, 0}, {100, 100}));
    });
    std::vector<int> order; // the items' colours in the order they were painted
    for (const PaintCall &call : calls) {
        const QColor colour =
            call.kind == PaintCall::Polygon ? call.brush.color() : call.pen.color();
        const int value = colour.red() | colour.green() << 8 | colour.blue() << 16;
        if (order.empty() || order.back() != value)
            order.push_back(value);
    }
    // The page background (0) first, the selected line last in red.
    EXPECT_EQ(order, std::vector<int>({0, 4, 1, 2, 3, SelectedColor}));
}

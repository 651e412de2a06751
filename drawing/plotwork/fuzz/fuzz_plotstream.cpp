// Fuzz target of the drawing stream reader: load; on success save, reload and compare the item
// count, then draw into a small image.
#include <GPlotwork.h>

#include <QImage>
#include <QPainter>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    GPlotwork drawing;
    if (!drawing.loadFromBytes(QByteArray(reinterpret_cast<const char *>(data), int(size))))
        return 0;
    GPlotwork again;
    const QByteArray saved = drawing.saveToBytes();
    if (!saved.isEmpty() && (!again.loadFromBytes(saved) || again.count() != drawing.count()))
        std::abort();
    QImage image(64, 64, QImage::Format_RGB32);
    GCoordTrans trans;
    trans.zoomAll(64, 64, drawing.fullRange());
    QPainter dc(&image);
    drawing.draw(&dc, trans, vmk::TBox2<int>({0, 0}, {64, 64}));
    return 0;
}

/*
 * Turns the text of a red-line shape into a scene node and turns measured nodes back into such
 * text. The first item of the text is the kind: "0", "2" and "3" are lines, "1" is a label and "4"
 * is a group of cross marks. The remaining items are points, except that a label has one point,
 * its text and an optional height. Both directions must agree on this layout, or a shape written
 * by one cannot be built by the other.
 */
#include "DLXRedlineNodes.h"

#include "DLXDisplayStyleManager.h"
#include "DLXSimpleSceneObject.h"
#include "DLXStoredTexts.h"

#include <CGroupNode.h>
#include <CPrimitiveRenderable.h>
#include <CStateSet.h>
#include <CVectorGraphics2D.h>
#include <CVectorText2D.h>
#include <VertexData.h>

namespace {

const vmk::CColor kRedlineRed(255, 0, 0, 255);
// A mark is found by clicks within a pixel of its plus sign.
constexpr int kMarkHitTestPrecision = 1;
constexpr std::uint32_t kLabelColour = 0xFF004DEA;
// The first height is for labels whose shape gives none. The second is for measured labels and
// must match the "12" that redlineShapeOf writes.
constexpr float kLabelHeight = 16.0f, kMeasureLabelHeight = 12.0f;
constexpr int kLabelAlignment = 1;

// Zero means the kind is not a line, and buildRedlineNode then tries the other kinds.
int primitiveOfKind(const QString &kind)
{
    if (kind == QLatin1String("0"))
        return vmk::ePrimitiveLineStrip;
    if (kind == QLatin1String("2"))
        return vmk::ePrimitiveLines;
    if (kind == QLatin1String("3"))
        return vmk::ePrimitiveLineLoop;
    return 0;
}

// The reverse of primitiveOfKind; a type that is neither separate lines nor a loop is written as a
// strip.
QString kindOfPrimitive(int type)
{
    return type == vmk::ePrimitiveLines      ? QStringLiteral("2")
           : type == vmk::ePrimitiveLineLoop ? QStringLiteral("3")
                                             : QStringLiteral("0");
}

vmk::CVec3f pointOf(const QString &text)
{
    vmk::CVec3f point;
    parsePointText(text, point);
    return point;
}

vmk::CRefPtr<vmk::CSceneNode> redlineLine(int primitive, const QStringList &points)
{
    std::vector<vmk::CVec3f> vertices;
    for (const QString &text : points)
        vertices.push_back(pointOf(text));
    vmk::CRefPtr<DLXSimpleSceneObject> line(new DLXSimpleSceneObject);
    // The colours must be made before the vertices are moved away on the next step, since their
    // number is read from the vertex list.
    line->SetColorArray(std::vector<vmk::CColor>(vertices.size(), kRedlineRed));
    line->SetVertexArray(std::move(vertices));
    line->SetPrimitiveType(primitive);
    line->SetStateSet(DLXDisplayStyleManager::redLineStateSet().get());
    line->SetPriority(-1);
    line->SetVisible(true);
    return vmk::CRefPtr<vmk::CSceneNode>(line.get());
}

} // namespace

// Built once and shared by reference. Its 12 vertices must match the 12 colours given in
// makeRedlineMark and redlineShapeOf.
const std::vector<vmk::CVec3f> &crossMarkShape()
{
    // A plus sign of two 1 x 10 bars, each two triangles.
    static const std::vector<vmk::CVec3f> plus = {{-0.5f, -5, 0}, {0.5f, -5, 0}, {0.5f, 5, 0},
                                                  {0.5f, 5, 0},   {-0.5f, 5, 0}, {-0.5f, -5, 0},
                                                  {-5, -0.5f, 0}, {5, -0.5f, 0}, {5, 0.5f, 0},
                                                  {5, 0.5f, 0},   {-5, 0.5f, 0}, {-5, -0.5f, 0}};
    return plus;
}

vmk::CRefPtr<vmk::CSceneNode> makeRedlineMark(const vmk::CVec3f &point)
{
    vmk::CRefPtr<vmk::CVectorGraphics2D> mark(
        new vmk::CVectorGraphics2D(crossMarkShape(), std::vector<vmk::CColor>(12, kRedlineRed),
                                   point, vmk::CVec3f(), false));
    mark->SetHitTestPrecision(kMarkHitTestPrecision);
    return vmk::CRefPtr<vmk::CSceneNode>(mark.get());
}

vmk::CRefPtr<vmk::CSceneNode> buildRedlineNode(const QString &shape, const QString &fontPath)
{
    const QStringList items = splitPointList(shape);
    if (items.isEmpty())
        return {};
    const QString kind = items.first();
    if (const int primitive = primitiveOfKind(kind))
        return redlineLine(primitive, items.mid(1));
    if (kind == QLatin1String("1")) {
        // A label needs its kind, its point and its text, so fewer than three items give no node.
        if (items.size() <= 2)
            return {};
        // The height counts only when there are exactly four items: "1", a point, "A" and "12"
        // give a label 12 high, while three or five items fall back to 16.
        const float height = items.size() == 4 ? items[3].toFloat() : kLabelHeight;
        return vmk::CRefPtr<vmk::CSceneNode>(new vmk::CVectorText2D(
            pointOf(items[1]), vmk::CVec3f(), items[2].toStdWString(), fontPath.toStdString(),
            height, vmk::CColor::FromInteger(kLabelColour), kLabelAlignment));
    }
    if (kind == QLatin1String("4")) {
        // One group per red-line: its marks share its id.
        vmk::CRefPtr<vmk::CGroupNode> marks(new vmk::CGroupNode);
        // A shape of this kind without points still gives a node, a group with no marks.
        for (const QString &point : items.mid(1))
            marks->AddChild(makeRedlineMark(pointOf(point)).get());
        return vmk::CRefPtr<vmk::CSceneNode>(marks.get());
    }
    return {};
}

// Changes the node as well as describing it. The text argument is used for labels alone; lines and
// marks are written from their own geometry.
QString redlineShapeOf(vmk::CSceneNode &node, const QString &text)
{
    if (auto *line = dynamic_cast<DLXSimpleSceneObject *>(&node)) {
        line->renderable()->GetOrCreateStateSet()->SetLineWidth(2.0f);
        line->SetColorArray(std::vector<vmk::CColor>(line->GetVertexArray().size(), kRedlineRed));
        QStringList items{kindOfPrimitive(line->PrimitiveType())};
        for (const vmk::CVec3f &vertex : line->GetVertexArray())
            items << formatPointText(vertex);
        return joinPointList(items);
    }
    if (auto *label = dynamic_cast<vmk::CVectorText2D *>(&node)) {
        label->SetText(text.toStdWString());
        // The scale brings the label to a height of 12: a text height of 24 gives 0.5. The text is
        // set first, so the height is read from the label with its new text.
        label->SetScreenScale(vmk::CVec2f(1.0f, kMeasureLabelHeight / label->TextHeight()));
        label->SetColor(kRedlineRed);
        return joinPointList({QStringLiteral("1"), formatPointText(label->Anchor()), text,
                              QStringLiteral("12")});
    }
    if (auto *mark = dynamic_cast<vmk::CVectorGraphics2D *>(&node)) {
        auto *shape = static_cast<vmk::CPrimitiveRenderable *>(mark->GetRenderable(0));
        shape->SetColorArray(std::vector<vmk::CColor>(12, kRedlineRed));
        mark->SetHitTestPrecision(kMarkHitTestPrecision);
        // One node carries one mark, so the shape holds a single point, the anchor.
        return joinPointList({QStringLiteral("4"), formatPointText(mark->Anchor())});
    }
    return QString();
}

// The scene nodes of red-line shapes (SimpleEdo.Shape): lines in red, labels, and groups of
// cross marks; and the shape texts of nodes that measuring left in the view.
#pragma once

#include <CRefPtr.h>
#include <CSceneNode.h>

#include <QString>

#include <vector>

// Null for a shape of no known kind, or a label without its text.
vmk::CRefPtr<vmk::CSceneNode> buildRedlineNode(const QString &shape, const QString &fontPath);
// The plus sign of cross marks in pixels: two 1 x 10 bars of two triangles each.
const std::vector<vmk::CVec3f> &crossMarkShape();
// A cross mark at a point, as kind "4" draws it.
vmk::CRefPtr<vmk::CSceneNode> makeRedlineMark(const vmk::CVec3f &point);
// A measured line or label made a red-line: restyled, and its shape text; empty for a node of
// another kind.
QString redlineShapeOf(vmk::CSceneNode &node, const QString &text);

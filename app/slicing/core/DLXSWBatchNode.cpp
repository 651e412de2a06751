/*
 * Keeps geometries in the order they were added, so an index stays valid as more are appended.
 */
#include "DLXSWBatchNode.h"

DLXSWBatchNode::DLXSWBatchNode(int kind)
    : m_kind(kind)
{}

void DLXSWBatchNode::addGeometry(vmk::CGeometry *geometry)
{
    m_geometries.emplace_back(geometry);
}

vmk::CGeometry *DLXSWBatchNode::geometryAt(int index) const
{
    return index >= 0 && index < geometryCount() ? m_geometries[size_t(index)].get() : nullptr;
}

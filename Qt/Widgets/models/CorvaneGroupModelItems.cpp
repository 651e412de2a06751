/*
 * Links a child to its new parent, reading its position before the push so the first child gets 0.
 */
#include "CorvaneGroupModelItems.h"

CorvaneGroupModelAbstractItem::~CorvaneGroupModelAbstractItem() = default;

CorvaneGroupModelAbstractItem *
CorvaneGroupModelAbstractItem::appendChild(std::unique_ptr<CorvaneGroupModelAbstractItem> item)
{
    item->m_parent = this;
    item->m_position = childCount();
    m_children.push_back(std::move(item));
    return m_children.back().get();
}

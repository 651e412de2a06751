// A picking filter that sees only the visual nodes whose object id a test accepts (measure
// marks, red-lines), so that a pick never returns a model element in their place.
#pragma once

#include <CVisualNodeFilter.h>

#include <QtGlobal>

#include <functional>

class DLXIdNodeFilter : public vmk::CVisualNodeFilter
{
public:
    explicit DLXIdNodeFilter(std::function<bool(quint64)> accepts)
        : m_accepts(std::move(accepts))
    {}

    bool excludes(const vmk::CSceneNode &node) const override;

private:
    std::function<bool(quint64)> m_accepts;
};

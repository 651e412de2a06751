// Leaves out of the hawk-eye map every element whose element type is not one of the types the
// map shows (walls, slabs and the like).
#pragma once

#include <CVisualNodeFilter.h>

#include <QtGlobal>

#include <set>

class DLXModelDataManager;

class DLXHawkEyeMapNodeFilter : public vmk::CVisualNodeFilter
{
public:
    bool excludes(const vmk::CSceneNode &node) const override;
    void setModelDataManager(DLXModelDataManager *data);

    static const std::set<quint64> &hawkEyeElementTypes();

protected:
    ~DLXHawkEyeMapNodeFilter() override = default;

private:
    DLXModelDataManager *m_data = nullptr;
};

// The visitors that give element meshes new render state after the display mode, element
// colours or textures or element types changed: each replaces the state set of the meshes it
// selects with the one the display styles compute. A node whose id is neither an EDO nor a
// sliced EDO is left alone; element edge lines keep their line look.
#pragma once

#include <CNodeVisitor.h>

#include <QtGlobal>

#include <map>
#include <vector>

class DLXEdoData;
class DLXModelDataManager;

// Solid element meshes get their textured (or solid) state set, except those of the ids in
// skipIds, which keep a temporary look; two-sided where the mesh's transform mirrors.
class DLXTextureVisitor : public vmk::CNodeVisitor
{
public:
    DLXTextureVisitor(const std::map<quint64, int> *skipIds, bool textured);
    void Visit(vmk::CVisualNode &node) override;

private:
    const std::map<quint64, int> *m_skipIds;
    bool m_textured;
};

// Base of the visitors that find each mesh's EDO (a sliced piece's EDO is the one it was cut
// from) and restyle the meshes of the EDOs they select.
class DLXEdoStateVisitor : public vmk::CNodeVisitor
{
public:
    void Visit(vmk::CVisualNode &node) override;

protected:
    DLXEdoStateVisitor(const DLXModelDataManager *data, bool textured);
    virtual bool selects(const DLXEdoData &edo) const = 0;

private:
    const DLXModelDataManager *m_data;
    bool m_textured;
};

// The meshes of the EDOs of the listed element types: textured state sets, or solid ones when
// textures are off.
class DLXETStateVisitor : public DLXEdoStateVisitor
{
public:
    DLXETStateVisitor(const std::vector<quint64> *elementTypeIds, const DLXModelDataManager *data,
                      bool textured = true);

protected:
    bool selects(const DLXEdoData &edo) const override;

private:
    const std::vector<quint64> *m_elementTypeIds;
};

// The meshes of the listed EDOs.
class DLXEdoSetStateVisitor : public DLXEdoStateVisitor
{
protected:
    DLXEdoSetStateVisitor(const std::vector<quint64> &edoIds, const DLXModelDataManager *data,
                          bool textured);
    bool selects(const DLXEdoData &edo) const override;

private:
    // Sorted: a type's thousands of elements are listed in one allocation, not one each.
    std::vector<quint64> m_edoIds;
    // Where the last selected id sits: the view visits a list of ids in its order, so the next
    // one is most often there or just after it, without a search.
    mutable std::size_t m_lastSelected = 0;
};

class DLXEDOSolidStateVisitor : public DLXEdoSetStateVisitor
{
public:
    DLXEDOSolidStateVisitor(const std::vector<quint64> &edoIds, const DLXModelDataManager *data)
        : DLXEdoSetStateVisitor(edoIds, data, false)
    {}
};

class DLXEDOTextureStateVisitor : public DLXEdoSetStateVisitor
{
public:
    DLXEDOTextureStateVisitor(const std::vector<quint64> &edoIds, const DLXModelDataManager *data)
        : DLXEdoSetStateVisitor(edoIds, data, true)
    {}
};

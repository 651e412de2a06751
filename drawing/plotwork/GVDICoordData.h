#pragma once

#include "PlotworkGlobal.h"

#include <curves/CCurve2d.h>
#include <curves/CLoop.h>
#include <values/CVec2.h>

#include <memory>
#include <typeinfo>

// A snapshot of an item's geometry, kept to undo or replay an edit. Each kind has its own;
// an item takes only a snapshot of its own kind.
class PLOTWORK_EXPORT GVDICoordData
{
public:
    // A snapshot whose kind sets the id later (setID).
    GVDICoordData() = default;
    explicit GVDICoordData(int id)
        : m_id(id)
    {}
    virtual ~GVDICoordData();
    // The id of the item the snapshot was taken from.
    int iD() const { return m_id; }

protected:
    void setID(int id) { m_id = id; }

private:
    int m_id = -1;
};

// A line item's curve, a copy owned by the snapshot.
class PLOTWORK_EXPORT GVDILineCoordData : public GVDICoordData
{
public:
    GVDILineCoordData(int id, const vmk::CCurve2d &curve);
    const vmk::CCurve2d &curve() const { return *m_curve; }

private:
    std::unique_ptr<vmk::CCurve2d> m_curve;
};

// An arc item's curve: an arc, or a line when the item is straight.
class PLOTWORK_EXPORT GVDIArcCoordData : public GVDILineCoordData
{
public:
    using GVDILineCoordData::GVDILineCoordData;
};

// The loop of a polyline or a hatch, a copy owned by the snapshot.
class PLOTWORK_EXPORT GVDILoopCoordData : public GVDICoordData
{
public:
    GVDILoopCoordData(int id, const vmk::CLoop &loop);
    const vmk::CLoop &loop() const { return m_loop; }

private:
    vmk::CLoop m_loop;
};

class PLOTWORK_EXPORT GVDIPolylineCoordData : public GVDILoopCoordData
{
public:
    using GVDILoopCoordData::GVDILoopCoordData;
};

class PLOTWORK_EXPORT GVDIHatchCoordData : public GVDILoopCoordData
{
public:
    using GVDILoopCoordData::GVDILoopCoordData;
};

class PLOTWORK_EXPORT GVDIPointCoordData : public GVDICoordData
{
public:
    GVDIPointCoordData(int id, const vmk::CVec2 &insertPt)
        : GVDICoordData(id)
        , m_insertPt(insertPt)
    {}
    const vmk::CVec2 &insertPt() const { return m_insertPt; }

private:
    vmk::CVec2 m_insertPt;
};

class PLOTWORK_EXPORT GVDICircleCoordData : public GVDICoordData
{
public:
    GVDICircleCoordData(int id, const vmk::CVec2 &centre, double radius)
        : GVDICoordData(id)
        , m_centre(centre)
        , m_radius(radius)
    {}
    const vmk::CVec2 &centerPt() const { return m_centre; }
    double radius() const { return m_radius; }

private:
    vmk::CVec2 m_centre;
    double m_radius;
};

class PLOTWORK_EXPORT GVDITextCoordData : public GVDICoordData
{
public:
    GVDITextCoordData(int id, float angle, const vmk::CVec2 &insertPt)
        : GVDICoordData(id)
        , m_angle(angle)
        , m_insertPt(insertPt)
    {}
    float angle() const { return m_angle; }
    const vmk::CVec2 &insertPt() const { return m_insertPt; }

private:
    float m_angle;
    vmk::CVec2 m_insertPt;
};

// The snapshot as one of the given class exactly, null when it is another kind's.
template<class Data>
const Data *coordDataOf(const GVDICoordData &data)
{
    return typeid(data) == typeid(Data) ? static_cast<const Data *>(&data) : nullptr;
}

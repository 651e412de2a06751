#pragma once

#include "PlotbaseGlobal.h"

#include <values/CBox2.h>
#include <values/CVec2.h>

#include <memory>
#include <vector>

// Told when the view of a transform changes.
class PLOTBASE_EXPORT GCoordTransChanged
{
public:
    virtual ~GCoordTransChanged();
    virtual void onCoordTransChanged() = 0;
};

// Maps world coordinates (y up) to device pixels (y down) and back, for one 2D view.
class PLOTBASE_EXPORT GCoordTrans
{
public:
    // Device coordinates are clamped to this magnitude so that far-away geometry stays
    // drawable by the raster engine instead of overflowing. The drawing functions cut their
    // geometry to guardBox() first, so that no point of a shape drawn is clamped.
    static constexpr int DeviceLimit = 1 << 22;

    GCoordTrans();
    ~GCoordTrans();
    // Copies the view only: listeners belong to the transform they were added to.
    GCoordTrans(const GCoordTrans &other);
    GCoordTrans &operator=(const GCoordTrans &other);

    int WCTODC_X(double x) const;
    int WCTODC_Y(double y) const;
    int WCTODC(double length) const;
    vmk::TVec2<int> WCTODC(const vmk::CVec2 &point) const;
    vmk::TBox2<int> WCTODC(const vmk::CBox2 &box) const;

    double DCTOWC_X(double x) const;
    double DCTOWC_Y(double y) const;
    double DCTOWC(double length) const;
    vmk::CVec2 DCTOWC(const vmk::TVec2<int> &point) const;
    vmk::CBox2 DCTOWC(const vmk::TBox2<int> &box) const;
    // The world box whose points map within the device limit, the anchored offset included.
    vmk::CBox2 guardBox() const;

    // The plain accessors tell nobody. A zoom factor that is not a positive finite number is
    // refused (false, nothing changes): it would make the mapping divide by zero.
    double zoomFactor() const { return m_zoomFactor; }
    bool setZoomFactor(double zoomFactor);
    double xZoomFactor() const { return m_xZoomFactor; }
    bool setXZoomFactor(double zoomFactor);
    // The fit factors last computed by zoomAll (and adjustZoomAllFactor), kept for the host.
    double zoomAllFactor() const { return m_zoomAllFactor; }
    double xZoomAllFactor() const { return m_xZoomAllFactor; }
    const vmk::CVec2 &wPoint() const { return m_wPoint; }
    void setWPoint(const vmk::CVec2 &point) { m_wPoint = point; }
    const vmk::TVec2<int> &dPoint() const { return m_dPoint; }
    void setDPoint(const vmk::TVec2<int> &point) { m_dPoint = point; }
    // x uses the x zoom factor instead of the zoom factor.
    bool xFactorInUse() const { return m_xFactorInUse; }
    void setXFactorInUse(bool inUse) { m_xFactorInUse = inUse; }

    bool setCoordTransParam(const vmk::TVec2<int> &dPoint, const vmk::CVec2 &wPoint,
                            double zoomFactor);
    void setCoordTransParam(const vmk::TVec2<int> &dPoint, const vmk::CVec2 &wPoint);
    // Multiplies the zoom; a factor or product that is not positive and finite is refused.
    // Answers whether the zoom changed by more than rounding (only then are listeners told).
    bool setScale(double factor);
    void pan(int dx, int dy);
    // Shows the world box centred in a device area of the given size: the fit factor for both
    // axes, the fit-width factor for x when that is in use. A box that is empty or not finite,
    // or a size that gives no positive factor, is refused (false, nothing changes).
    bool zoomAll(int deviceWidth, int deviceHeight, const vmk::CBox2 &box);
    // The same for the world box under a device rectangle of this view.
    bool zoomWin(int deviceWidth, int deviceHeight, const vmk::TBox2<int> &deviceBox);
    // Recomputes the fit-all factor kept for the host; the view stays and nobody is told.
    void adjustZoomAllFactor(int deviceWidth, int deviceHeight, const vmk::CBox2 &box);
    // The largest zoom that shows the box in the device area. A side of the box without
    // extent counts as the whole device side; a box without extent either way gives 1.
    static double calcZoomFactor(int deviceWidth, int deviceHeight, vmk::CBox2 box);
    // The zoom that makes the box fill the device width; calcZoomFactor for a box without
    // extent in either direction.
    static double calcXZoomFactor(int deviceWidth, int deviceHeight, vmk::CBox2 box);
    // Copies this view (zooms, fit factors, anchors, x factor switch) into the target; the
    // target's listeners stay and are not told.
    void assign(GCoordTrans *target) const;

    // The transform owns the listener from then on; one already added is not added twice.
    void addChangeListener(GCoordTransChanged *listener);
    // Removes and frees the listener; one that was never added is left alone.
    void deleteChangedListener(GCoordTransChanged *listener);

private:
    double fx() const { return m_xFactorInUse ? m_xZoomFactor : m_zoomFactor; }
    bool zoomToBox(int deviceWidth, int deviceHeight, const vmk::CBox2 &box);
    void triggerDataChanged() const;

    double m_zoomFactor = 1.0;
    double m_zoomAllFactor = 1.0;
    double m_xZoomFactor = 1.0;
    double m_xZoomAllFactor = 1.0;
    vmk::CVec2 m_wPoint;
    vmk::TVec2<int> m_dPoint;
    std::vector<std::unique_ptr<GCoordTransChanged>> m_changeListeners;
    bool m_xFactorInUse = false;
};

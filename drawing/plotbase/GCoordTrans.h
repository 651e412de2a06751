#pragma once

#include "PlotbaseGlobal.h"

#include <values/CBox2.h>
#include <values/CVec2.h>

#include <functional>
#include <vector>

// Maps world coordinates (y up) to device pixels (y down) and back, for one 2D view.
class PLOTBASE_EXPORT GCoordTrans
{
public:
    // Device coordinates are clamped to this magnitude so that far-away geometry stays
    // drawable by the raster engine instead of overflowing.
    static constexpr int DeviceLimit = 1 << 22;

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

    double zoomFactor() const { return m_zoomFactor; }
    const vmk::CVec2 &wPoint() const { return m_wPoint; }
    const vmk::TVec2<int> &dPoint() const { return m_dPoint; }

    // A zoom factor that is not a positive finite number is refused (false, nothing changes).
    bool setCoordTransParam(const vmk::TVec2<int> &dPoint, const vmk::CVec2 &wPoint,
                            double zoomFactor);
    void setCoordTransParam(const vmk::TVec2<int> &dPoint, const vmk::CVec2 &wPoint);
    // Multiplies the zoom; a factor or product that is not positive and finite is refused.
    bool setScale(double factor);
    void pan(int dx, int dy);
    // Fits the world box into a device area of the given size, centred.
    bool zoomAll(int deviceWidth, int deviceHeight, const vmk::CBox2 &box);

    void addChangeListener(std::function<void()> listener);

private:
    double fx() const { return m_xFactorInUse ? m_xZoomFactor : m_zoomFactor; }
    void changed() const;

    double m_zoomFactor = 1.0;
    double m_zoomAllFactor = 1.0;
    double m_xZoomFactor = 1.0;
    vmk::CVec2 m_wPoint;
    vmk::TVec2<int> m_dPoint;
    std::vector<std::function<void()>> m_changeListeners;
    bool m_xFactorInUse = false;
};

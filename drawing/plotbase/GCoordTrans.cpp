#include "GCoordTrans.h"

#include <algorithm>
#include <cmath>

namespace {

bool isValidZoom(double zoom)
{
    return std::isfinite(zoom) && zoom > 0.0;
}

// Ceiling after a small downward nudge, saturated to the device limit (NaN gives 0).
int toDevice(double v)
{
    if (std::isnan(v))
        return 0;
    const double limit = GCoordTrans::DeviceLimit;
    return int(std::clamp(std::ceil(v - 0.001), -limit, limit));
}

int addSaturated(int a, int b)
{
    return int(std::clamp<long long>(static_cast<long long>(a) + b, -GCoordTrans::DeviceLimit,
                                     GCoordTrans::DeviceLimit));
}

} // namespace

int GCoordTrans::WCTODC_X(double x) const
{
    return addSaturated(toDevice((x - m_wPoint.x) * fx()), m_dPoint.x);
}

int GCoordTrans::WCTODC_Y(double y) const
{
    return addSaturated(toDevice((m_wPoint.y - y) * m_zoomFactor), m_dPoint.y);
}

int GCoordTrans::WCTODC(double length) const
{
    return toDevice(length * m_zoomFactor);
}

vmk::TVec2<int> GCoordTrans::WCTODC(const vmk::CVec2 &point) const
{
    return {WCTODC_X(point.x), WCTODC_Y(point.y)};
}

vmk::TBox2<int> GCoordTrans::WCTODC(const vmk::CBox2 &box) const
{
    vmk::TBox2<int> result;
    result.min = {WCTODC_X(box.min.x), WCTODC_Y(box.max.y)};
    result.max = {WCTODC_X(box.max.x), WCTODC_Y(box.min.y)};
    return result;
}

double GCoordTrans::DCTOWC_X(double x) const
{
    return (x - m_dPoint.x) / fx() + m_wPoint.x;
}

double GCoordTrans::DCTOWC_Y(double y) const
{
    return m_wPoint.y - (y - m_dPoint.y) / m_zoomFactor;
}

double GCoordTrans::DCTOWC(double length) const
{
    return length / m_zoomFactor;
}

vmk::CVec2 GCoordTrans::DCTOWC(const vmk::TVec2<int> &point) const
{
    return {DCTOWC_X(point.x), DCTOWC_Y(point.y)};
}

vmk::CBox2 GCoordTrans::DCTOWC(const vmk::TBox2<int> &box) const
{
    vmk::CBox2 result;
    result.min = {DCTOWC_X(box.min.x), DCTOWC_Y(box.max.y)};
    result.max = {DCTOWC_X(box.max.x), DCTOWC_Y(box.min.y)};
    return result;
}

bool GCoordTrans::setCoordTransParam(const vmk::TVec2<int> &dPoint, const vmk::CVec2 &wPoint,
                                     double zoomFactor)
{
    if (!isValidZoom(zoomFactor))
        return false;
    m_zoomFactor = zoomFactor;
    setCoordTransParam(dPoint, wPoint);
    return true;
}

void GCoordTrans::setCoordTransParam(const vmk::TVec2<int> &dPoint, const vmk::CVec2 &wPoint)
{
    m_dPoint = dPoint;
    m_wPoint = wPoint;
    changed();
}

bool GCoordTrans::setScale(double factor)
{
    const double old = m_zoomFactor;
    const double scaled = old * factor;
    if (!isValidZoom(factor) || !isValidZoom(scaled))
        return false;
    m_zoomFactor = scaled;
    if (std::abs(scaled - old) <= std::max(std::abs(old * 1e-12), 1e-12))
        return false;
    changed();
    return true;
}

void GCoordTrans::pan(int dx, int dy)
{
    m_dPoint.x = addSaturated(m_dPoint.x, dx);
    m_dPoint.y = addSaturated(m_dPoint.y, dy);
    changed();
}

bool GCoordTrans::zoomAll(int deviceWidth, int deviceHeight, const vmk::CBox2 &box)
{
    const vmk::CVec2 size = box.Size();
    if (box.IsEmpty() || deviceWidth <= 0 || deviceHeight <= 0)
        return false;
    const double zoom = std::min(size.x > 0 ? deviceWidth / size.x : HUGE_VAL,
                                 size.y > 0 ? deviceHeight / size.y : HUGE_VAL);
    if (!isValidZoom(zoom))
        return false;
    m_zoomAllFactor = zoom;
    m_xFactorInUse = false;
    return setCoordTransParam({deviceWidth / 2, deviceHeight / 2}, (box.min + box.max) * 0.5, zoom);
}

void GCoordTrans::addChangeListener(std::function<void()> listener)
{
    m_changeListeners.push_back(std::move(listener));
}

void GCoordTrans::changed() const
{
    for (const auto &listener : m_changeListeners)
        listener();
}

/*
 * Converts between world and device coordinates by scaling the offset from a world anchor and
 * adding it to a device anchor, with y flipped. World-to-device results are rounded and saturated
 * to the device limit; the way back is plain floating-point arithmetic. Fitting calls first
 * compute factors from a box and a device size, then store zooms and anchors together. The calls
 * that announce a change notify the listeners only once the new view is complete.
 */
#include "GCoordTrans.h"

#include "NearlyEqual.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

bool isValidZoom(double zoom)
{
    return std::isfinite(zoom) && zoom > 0.0;
}

// Ceiling after a small downward nudge, saturated to the device limit (NaN gives 0).
int roundToDevice(double v)
{
    if (std::isnan(v))
        return 0;
    const double limit = GCoordTrans::DeviceLimit;
    // The clamp precedes the cast because converting an out-of-range double to int is undefined.
    // With the nudge, 5.0004 gives 5 rather than 6, while 5.002 gives 6.
    return int(std::clamp(std::ceil(v - 0.001), -limit, limit));
}

int addSaturated(int a, int b)
{
    // The sum is formed in long long, since two ints could overflow before the clamp is applied.
    return int(std::clamp<long long>(static_cast<long long>(a) + b, -GCoordTrans::DeviceLimit,
                                     GCoordTrans::DeviceLimit));
}

bool isFiniteBox(const vmk::CBox2 &box)
{
    return !box.IsEmpty() && std::isfinite(box.min.x) && std::isfinite(box.min.y) &&
           std::isfinite(box.max.x) && std::isfinite(box.max.y);
}

// A side without extent (within 1e-7) counts as the whole device side.
vmk::CBox2 fitBox(int deviceWidth, int deviceHeight, vmk::CBox2 box)
{
    if (isNearlyEqual(box.min.x, box.max.x, 1e-7)) {
        box.min.x = 0;
        box.max.x = deviceWidth;
    }
    if (isNearlyEqual(box.min.y, box.max.y, 1e-7)) {
        box.min.y = 0;
        box.max.y = deviceHeight;
    }
    return box;
}

} // namespace

GCoordTransChanged::~GCoordTransChanged() = default;

GCoordTrans::GCoordTrans() = default;

GCoordTrans::~GCoordTrans() = default;

GCoordTrans::GCoordTrans(const GCoordTrans &other)
{
    other.assign(this);
}

GCoordTrans &GCoordTrans::operator=(const GCoordTrans &other)
{
    if (this != &other)
        other.assign(this);
    return *this;
}

int GCoordTrans::WCTODC_X(double x) const
{
    // With world anchor 10, factor 2 and device anchor 400, x = 15 gives an offset of 10 and
    // device position 410.
    return addSaturated(roundToDevice((x - m_wPoint.x) * fx()), m_dPoint.x);
}

int GCoordTrans::WCTODC_Y(double y) const
{
    // The subtraction is reversed to turn y up into y down. The x zoom factor never applies here,
    // even when it is in use.
    return addSaturated(roundToDevice((m_wPoint.y - y) * m_zoomFactor), m_dPoint.y);
}

int GCoordTrans::WCTODC(double length) const
{
    // A length has no anchor and uses the main zoom, so it can differ from a horizontal distance
    // mapped by WCTODC_X when the x factor is in use.
    return roundToDevice(length * m_zoomFactor);
}

vmk::TVec2<int> GCoordTrans::WCTODC(const vmk::CVec2 &point) const
{
    return {WCTODC_X(point.x), WCTODC_Y(point.y)};
}

vmk::TBox2<int> GCoordTrans::WCTODC(const vmk::CBox2 &box) const
{
    vmk::TBox2<int> result;
    // The y flip swaps the edges: the world top becomes the smaller device y, so an upright box
    // stays upright.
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

vmk::CBox2 GCoordTrans::guardBox() const
{
    // The offset from the anchor is clamped on its own before the anchor is added, so both
    // the offset and the sum have to stay within the limit.
    const auto offsets = [](int anchor) {
        const double limit = DeviceLimit;
        // With anchor 400 and limit 4194304, the low offset stays at -4194304, but the high one
        // drops to 4193904 so that the sum reaches exactly the limit.
        return std::pair{std::max(-limit, -limit - anchor), std::min(limit, limit - anchor)};
    };
    const auto [xLow, xHigh] = offsets(m_dPoint.x);
    const auto [yLow, yHigh] = offsets(m_dPoint.y);
    // Device y grows downward: the highest device offset is the lowest world y.
    return {{m_wPoint.x + xLow / fx(), m_wPoint.y - yHigh / m_zoomFactor},
            {m_wPoint.x + xHigh / fx(), m_wPoint.y - yLow / m_zoomFactor}};
}

bool GCoordTrans::setZoomFactor(double zoomFactor)
{
    if (!isValidZoom(zoomFactor))
        return false;
    m_zoomFactor = zoomFactor;
    return true;
}

bool GCoordTrans::setXZoomFactor(double zoomFactor)
{
    if (!isValidZoom(zoomFactor))
        return false;
    m_xZoomFactor = zoomFactor;
    return true;
}

bool GCoordTrans::setCoordTransParam(const vmk::TVec2<int> &dPoint, const vmk::CVec2 &wPoint,
                                     double zoomFactor)
{
    // The zoom is checked first, so a refused one leaves both anchors untouched and tells no
    // listener.
    if (!setZoomFactor(zoomFactor))
        return false;
    setCoordTransParam(dPoint, wPoint);
    return true;
}

void GCoordTrans::setCoordTransParam(const vmk::TVec2<int> &dPoint, const vmk::CVec2 &wPoint)
{
    m_dPoint = dPoint;
    m_wPoint = wPoint;
    triggerDataChanged();
}

bool GCoordTrans::setScale(double factor)
{
    const double old = m_zoomFactor;
    const double scaled = old * factor;
    // The product needs its own test: a valid factor can still overflow to infinity or underflow
    // to zero.
    if (!isValidZoom(factor) || !isValidZoom(scaled))
        return false;
    // The product is stored before the comparison, so a change too small to report is still kept.
    m_zoomFactor = scaled;
    if (isNearlyEqual(old, scaled, 0.0))
        return false;
    triggerDataChanged();
    return true;
}

void GCoordTrans::pan(int dx, int dy)
{
    // Only the device anchor moves, so the world anchor and zooms stay; a positive dy shifts the
    // picture down.
    m_dPoint.x = addSaturated(m_dPoint.x, dx);
    m_dPoint.y = addSaturated(m_dPoint.y, dy);
    triggerDataChanged();
}

double GCoordTrans::calcZoomFactor(int deviceWidth, int deviceHeight, vmk::CBox2 box)
{
    box = fitBox(deviceWidth, deviceHeight, box);
    const double h = box.max.y - box.min.y;
    const double w = box.max.x - box.min.x;
    // A side can still be zero here when it was flat and the device size is zero too; this keeps
    // the division below defined.
    if (isNearlyEqual(h, 0.0, 0.0) || isNearlyEqual(w, 0.0, 0.0))
        return 1.0;
    // The smaller ratio lets both sides fit: a 100 by 50 box on 800 by 600 gives min(8, 12) = 8.
    return std::min(deviceWidth / w, deviceHeight / h);
}

double GCoordTrans::calcXZoomFactor(int deviceWidth, int deviceHeight, vmk::CBox2 box)
{
    const vmk::CBox2 fitted = fitBox(deviceWidth, deviceHeight, box);
    const double h = fitted.max.y - fitted.min.y;
    const double w = fitted.max.x - fitted.min.x;
    if (!isNearlyEqual(h, 0.0, 0.0) && !isNearlyEqual(w, 0.0, 0.0))
        return deviceWidth / w;
    return calcZoomFactor(deviceWidth, deviceHeight, fitted);
}

bool GCoordTrans::zoomToBox(int deviceWidth, int deviceHeight, const vmk::CBox2 &box)
{
    if (!isFiniteBox(box))
        return false;
    const double zoom = calcZoomFactor(deviceWidth, deviceHeight, box);
    const double xZoom = calcXZoomFactor(deviceWidth, deviceHeight, box);
    // Both factors are tested before anything is stored. A zero device width, for instance, gives
    // factor 0 and is refused.
    if (!isValidZoom(zoom) || !isValidZoom(xZoom))
        return false;
    m_zoomFactor = zoom;
    m_xZoomFactor = xZoom;
    // The centre comes from the box as given, not from the substituted sides of fitBox. Notifying
    // is left to the callers.
    m_wPoint = (box.min + box.max) * 0.5;
    m_dPoint = {deviceWidth / 2, deviceHeight / 2};
    return true;
}

bool GCoordTrans::zoomAll(int deviceWidth, int deviceHeight, const vmk::CBox2 &box)
{
    const double allFactor = calcZoomFactor(deviceWidth, deviceHeight, box);
    const double xAllFactor = calcXZoomFactor(deviceWidth, deviceHeight, box);
    if (!zoomToBox(deviceWidth, deviceHeight, box))
        return false;
    // The fit factors are stored only after the view was accepted, and before listeners run, so a
    // listener can already read them.
    m_zoomAllFactor = allFactor;
    m_xZoomAllFactor = xAllFactor;
    triggerDataChanged();
    return true;
}

bool GCoordTrans::zoomWin(int deviceWidth, int deviceHeight, const vmk::TBox2<int> &deviceBox)
{
    // The device rectangle is converted with the current view before zoomToBox replaces it. The
    // kept fit-all factors do not change.
    if (!zoomToBox(deviceWidth, deviceHeight, DCTOWC(deviceBox)))
        return false;
    triggerDataChanged();
    return true;
}

void GCoordTrans::adjustZoomAllFactor(int deviceWidth, int deviceHeight, const vmk::CBox2 &box)
{
    // The x fit factor is not recomputed; it keeps its value from the last zoomAll or assign.
    m_zoomAllFactor = calcZoomFactor(deviceWidth, deviceHeight, box);
}

void GCoordTrans::assign(GCoordTrans *target) const
{
    if (!target || target == this)
        return;
    target->m_zoomFactor = m_zoomFactor;
    target->m_zoomAllFactor = m_zoomAllFactor;
    target->m_xZoomFactor = m_xZoomFactor;
    target->m_xZoomAllFactor = m_xZoomAllFactor;
    target->m_xFactorInUse = m_xFactorInUse;
    target->m_dPoint = m_dPoint;
    target->m_wPoint = m_wPoint;
}

void GCoordTrans::addChangeListener(GCoordTransChanged *listener)
{
    if (!listener)
        return;
    // A second unique_ptr to the same listener would free it twice, hence the search. The listener
    // must be allocated with new and not be deleted by the caller.
    for (const auto &own : m_changeListeners) {
        if (own.get() == listener)
            return;
    }
    m_changeListeners.emplace_back(listener);
}

void GCoordTrans::deleteChangedListener(GCoordTransChanged *listener)
{
    const auto it = std::find_if(m_changeListeners.begin(), m_changeListeners.end(),
                                 [listener](const auto &own) { return own.get() == listener; });
    if (it != m_changeListeners.end())
        m_changeListeners.erase(it);
}

void GCoordTrans::triggerDataChanged() const
{
    // Listeners run synchronously in the order they were added. A callback must not add or remove
    // listeners on this transform, as that would invalidate the running iteration.
    for (const auto &listener : m_changeListeners)
        listener->onCoordTransChanged();
}

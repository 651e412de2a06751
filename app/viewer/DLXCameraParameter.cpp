#include "DLXCameraParameter.h"

#include <values/CVec3.h>

#include <QStringList>

#include <cmath>

namespace {

constexpr int kFieldCount = 12;

// The eleven float fields in their stored order.
template<typename Parameter, typename Visit>
void forEachFloat(Parameter &parameter, Visit visit)
{
    for (auto *triple : {parameter.position, parameter.direction, parameter.upDirection})
        for (int i = 0; i < 3; ++i)
            visit(triple[i]);
    visit(parameter.fieldOfView);
    visit(parameter.orthoWindowHeight);
}

vmk::CVec3f vectorOf(const float *v)
{
    return {v[0], v[1], v[2]};
}

} // namespace

QString DLXCameraParameter::toText() const
{
    QStringList fields{QString::number(cameraType, 10)};
    forEachFloat(*this,
                 [&fields](float value) { fields << QString::number(double(value), 'f', 6); });
    return fields.join(QLatin1Char(' '));
}

DLXCameraParameter DLXCameraParameter::fromText(const QString &text)
{
    DLXCameraParameter parameter;
    const QStringList fields = text.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    parameter.cameraType = fields.at(0).toInt(nullptr, 10);
    int index = 1;
    const int count = qMin(int(fields.size()), kFieldCount);
    forEachFloat(parameter, [&](float &value) {
        // A field that is no number reads as 0, one beyond a float's range as the infinity
        // toFloat gives; isUsable refuses both where the camera cannot take them.
        if (index < count)
            value = fields.at(index).toFloat();
        ++index;
    });
    return parameter;
}

bool DLXCameraParameter::isUsable() const
{
    bool finite = true;
    forEachFloat(*this, [&finite](float value) { finite = finite && std::isfinite(value); });
    if (!finite || !(fieldOfView > 0.0f) || !(orthoWindowHeight > 0.0f))
        return false;
    const vmk::CVec3f forward = vectorOf(direction), up = vectorOf(upDirection);
    const double lengths = forward.Length() * up.Length();
    return lengths > 0.0 && forward.Cross(up).Length() > 1e-6 * lengths;
}

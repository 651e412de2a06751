/*
 * Turns a saved camera into text and back, and judges whether a view can take it. Writing, reading
 * and checking share one walk over the eleven floats, so the field order is fixed in a single
 * place. Reading starts from the default values and overwrites what it can parse, so the result
 * still has to pass isUsable.
 */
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
    // Empty parts are kept so that two blanks in a row leave one field at its default instead of
    // shifting the later fields forward.
    const QStringList fields = text.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    bool ok = false;
    const qint32 type = text.isEmpty() ? 0 : fields.at(0).toInt(&ok, 10);
    if (ok)
        parameter.cameraType = type;
    int index = 1;
    const int count = qMin(int(fields.size()), kFieldCount);
    forEachFloat(parameter, [&](float &value) {
        bool read = false;
        const float number = index < count ? fields.at(index).toFloat(&read) : 0.0f;
        // A number beyond a float's range is kept as the infinity it reads as, so that the
        // camera refuses it instead of taking the default in its place.
        if (read || std::isinf(number))
            value = number;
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
    // The cross product's length is the product of both lengths times the sine of the angle, so
    // dividing out the lengths makes the limit independent of scale. Direction (0, 0, -1) with up
    // (0, 0, 2) gives 0 > 0.000002 and is refused.
    return lengths > 0.0 && forward.Cross(up).Length() > 1e-6 * lengths;
}

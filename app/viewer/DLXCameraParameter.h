// A saved view of the 3D view's main camera, and its stored text (viewpoints' CameraParameter,
// clash results' ViewInfo): twelve fields separated by blanks, the type as an integer and the
// rest with six decimals, always in the C locale.
#pragma once

#include <QString>
#include <QtGlobal>

struct DLXCameraParameter
{
    qint32 cameraType = 0; // 1 orthographic, 0 perspective
    float position[3] = {0.0f, 0.0f, 0.0f};
    float direction[3] = {0.0f, 0.0f, 0.0f};
    float upDirection[3] = {0.0f, 0.0f, 0.0f};
    float fieldOfView = 0.5235988f; // radians
    float orthoWindowHeight = 1000.0f;

    QString toText() const;
    // Fields that are missing or are no number (in the C locale) keep their defaults; numbers
    // that are not finite as floats are kept, and isUsable refuses them.
    static DLXCameraParameter fromText(const QString &text);

    // Whether a camera can take it: finite numbers, a direction and an up direction that are
    // neither zero nor parallel, a positive field of view and window height.
    bool isUsable() const;
};

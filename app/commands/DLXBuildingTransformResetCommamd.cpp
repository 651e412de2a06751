/*
 * Lets the base command select a building on the press and, on the left release, replaces its
 * transformation with the identity.
 */
#include "DLXBuildingTransformResetCommamd.h"

#include "DLXCommandRegistration.h"

#include <CMouseEventArgs.h>

#include <QCoreApplication>

DLX_REGISTER_COMMAND(DLXBuildingTransformResetCommamd, L"TransformBuildingReset", 5);

vmk::EnCommandResult DLXBuildingTransformResetCommamd::OnMouseEvent(
    const vmk::CMouseEventArgs &args)
{
    // What the navigation took stays its own answer: the viewer would move the camera again.
    const vmk::EnCommandResult result = DLXBuildingTransformCommamd::OnMouseEvent(args);
    // Written after the base class has run, since a press there puts its drag texts into these
    // sectors.
    showSectorMessage(0, QString());
    showSectorMessage(1, QString());
    showSectorMessage(2, QCoreApplication::translate(
                             "DLXBuildingTransformResetCommamd",
                             "Press left button to select a building to reset transformation."));
    if (args.EventType() == vmk::eMouseRelease && args.IsLeftButtonDown() && buildingId() != 0) {
        // Sent last, so the identity overrides a drag that the base class may have stored at this
        // release.
        sendTransform(vmk::CMatrix4());
        endDrag();
    }
    return result;
}

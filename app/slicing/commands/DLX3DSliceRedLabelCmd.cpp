/*
 * Places text remarks on the slice. A click inside the viewport opens a dialog, and an accepted
 * text becomes a vector-text node on the drawing plane, filed as a mark with the edit window. The
 * command keeps running afterwards, so another click can add another label.
 */
#include "DLX3DSliceRedLabelCmd.h"

#include "DLX3DSliceEditWnd.h"
#include "DLX3DSliceViewer.h"
#include "DLXAppContext.h"
#include "DLXCommandRegistration.h"
#include "DLXRichEditDlg.h"
#include "DLXSliceTools.h"
#include "XKQDialogs.h"

#include <CVectorText2D.h>
#include <CViewer.h>

#include <QCoreApplication>
#include <QTextEdit>

namespace {

constexpr float kSliceLabelSize = 16.0f;
constexpr std::uint32_t kSliceLabelColour = 0xFF004DEA;

struct SliceLabelTexts
{
    Q_DECLARE_TR_FUNCTIONS(DLX3DSliceRedline)
};

// The program's vector-text font, as the 3D view's labels take it.
QString labelFontPath()
{
    return appContext() ? appContext()->vectorTextFontPath() : QString();
}

} // namespace

DLX_REGISTER_COMMAND(DLX3DSliceRedLabelCmd, L"SliceLabel", 3);

DLX3DSliceRedLabelCmd::DLX3DSliceRedLabelCmd()
    : DLX3DSliceRedlineBaseCmd(SliceToolLabel)
{}

void DLX3DSliceRedLabelCmd::OnActivate(bool starting)
{
    DLX3DSliceRedlineBaseCmd::OnActivate(starting);
    showPrompt(SliceLabelTexts::tr("Click a spot to create a Label at the clicked position."));
}

vmk::EnCommandResult DLX3DSliceRedLabelCmd::OnDeactivate(bool ending)
{
    uncheckTool(SliceToolLabel);
    return DLX3DSliceRedlineBaseCmd::OnDeactivate(ending);
}

vmk::EnCommandResult DLX3DSliceRedLabelCmd::onLeftButtonDown(const vmk::CMouseEventArgs &args)
{
    // The edit window is checked before the dialog opens, since without it the typed text could
    // not be filed.
    if (!insideViewport(args.X(), args.Y()) || !editWindow())
        return vmk::eCmdContinue;
    DLXRichEditDlg dialog(SliceLabelTexts::tr("New Remark"), SliceLabelTexts::tr("Remark"),
                          QString(), sliceViewer(), 150, 150);
    dialog.move(args.X(), args.Y());
    if (execDialog(dialog) != QDialog::Accepted)
        return vmk::eCmdContinue;
    // Trimming makes a text of spaces or line breaks count as empty, so no invisible label is
    // created.
    const QString text = dialog.edit()->toPlainText().trimmed();
    if (text.isEmpty())
        return vmk::eCmdContinue;
    // The plane is computed only once there is a text to place, and before the click is projected
    // onto it. The plane's own point is the starting value that screenToDrawingPlane is given to
    // overwrite.
    computeDrawingPlane();
    vmk::CVec3f point = planePoint();
    screenToDrawingPlane(args.X(), args.Y(), point);
    vmk::CRefPtr<vmk::CVectorText2D> label(new vmk::CVectorText2D(
        point, vmk::CVec3f(), text.toStdWString(), labelFontPath().toStdString(), kSliceLabelSize,
        vmk::CColor::FromInteger(kSliceLabelColour), 1, vmk::CVec2f(0, 0), 0.0f,
        vmk::CVec2f(1, 1)));
    editWindow()->addMarkNode(label.get());
    Viewer()->SetDirty();
    return vmk::eCmdContinue;
}

/*
 * Turns a left press inside the viewport into a stored red-line text. The press opens a modal
 * dialog, the trimmed answer is checked, and an accepted text goes to the viewer manager twice
 * over: as a vector text node and as a string form of the same label. Each way out of a press
 * returns eCmdContinue, so the command stays active, and a cancelled, empty or refused text stores
 * nothing.
 */
#include "DLXCreateLabelCommand.h"

#include "DLXAppContext.h"
#include "DLXCommandRegistration.h"
#include "DLXModelViewerUI.h"
#include "DLXRichEditDlg.h"
#include "DLXStoredTexts.h"
#include "DLXViewerManager.h"
#include "XKQMessageBox.h"

#include <CMouseEventArgs.h>
#include <CVectorText2D.h>
#include <CViewer.h>

#include <QCoreApplication>
#include <QTextEdit>

DLX_REGISTER_COMMAND(DLXCreateLabelCommand, L"CreateLabel", 3);

namespace {

constexpr std::uint32_t kRedlineLabelColour = 0xFF004DEA;
constexpr float kRedlineLabelHeight = 16.0f;
// The separator of the stored shape text's items.
const QLatin1String kShapeSeparator("<*&*>");

// The runner is created on first use and shared by all instances of the command.
DLXCreateLabelCommand::DialogRunner &labelDialogRunner()
{
    static DLXCreateLabelCommand::DialogRunner runner;
    return runner;
}

struct LabelTexts
{
    Q_DECLARE_TR_FUNCTIONS(DLXCreateLabelCommand)
};

} // namespace

// Hands back the replaced runner so that a caller can restore it. An empty runner brings back
// dialog.exec().
DLXCreateLabelCommand::DialogRunner DLXCreateLabelCommand::setDialogRunner(DialogRunner runner)
{
    DialogRunner previous = std::move(labelDialogRunner());
    labelDialogRunner() = std::move(runner);
    return previous;
}

vmk::EnCommandResult DLXCreateLabelCommand::OnDeactivate(bool ending)
{
    notifyCommandState(51, false);
    return DLXRedLinesBaseCommand::OnDeactivate(ending);
}

vmk::EnCommandResult DLXCreateLabelCommand::onLeftPress(const vmk::CMouseEventArgs &args)
{
    if (!insideViewport(args))
        return vmk::eCmdContinue;
    DLXRichEditDlg dialog(LabelTexts::tr("New Remark"), LabelTexts::tr("Remark"), QString(), view(),
                          150, 150);
    const int result = labelDialogRunner() ? labelDialogRunner()(dialog) : dialog.exec();
    if (result != QDialog::Accepted)
        return vmk::eCmdContinue;
    const QString text = dialog.edit()->toPlainText().trimmed();
    if (text.isEmpty())
        return vmk::eCmdContinue;
    // The stored shape splits at the separator: such a text would come back cut.
    if (text.contains(kShapeSeparator)) {
        XKQMessageBoxRequest request;
        request.icon = QMessageBox::Information;
        request.title = LabelTexts::tr("warning");
        request.text = LabelTexts::tr("A remark may not contain \"<*&*>\".");
        showMessageBox(request);
        return vmk::eCmdContinue;
    }
    // The press's own coordinates are used, so pointer movement in the dialog does not shift the
    // label.
    const vmk::CVec3f anchor = sketchPoint(args.X(), args.Y());
    const QString font = appContext() ? appContext()->vectorTextFontPath() : QString();
    vmk::CRefPtr<vmk::CVectorText2D> label(new vmk::CVectorText2D(
        anchor, vmk::CVec3f(), text.toStdWString(), font.toStdString(), kRedlineLabelHeight,
        vmk::CColor::FromInteger(kRedlineLabelColour), 1, vmk::CVec2f(0, 0), 0.0f,
        vmk::CVec2f(1, 1)));
    // The leading "1" sets a label apart from a polyline, whose shape starts with "0". The text
    // "Check" is stored as 1, the anchor, Check.
    const QString shape = joinPointList({QStringLiteral("1"), formatPointText(anchor), text});
    vmk::CViewer *viewer = Viewer();
    viewer->LockAll();
    viewerManager()->saveRedline(label.get(), shape, 0);
    viewer->UnlockAll();
    viewer->SetDirty();
    return vmk::eCmdContinue;
}

/*
 * Fills a bar drawn in the 3D view with picture buttons, turns their clicks into bus commands and
 * lets command states set the buttons' look. buildButtons keeps the index of every button it
 * makes, and onButtonClicked finds the command by comparing the clicked index with these. Commands
 * go out through sendBarCommand, which adds the bar's sender kind. The answers come back through
 * handleCommand, which checks or unchecks Pan and Rotate, resets the full-screen button and
 * enables or disables the bar. A button that was not made keeps index -1.
 */
#include "DLXViewerCommonToolBar.h"

#include "DLXAppPaths.h"
#include "DLXCustomUIEvent.h"
#include "DLXUIEventDispatcher.h"
#include "DLXViewerCommandTypes.h"

#include <QCoreApplication>

namespace {

// The context must be the one given in the QT_TRANSLATE_NOOP marks of this class; with another one
// the lookup finds nothing and the source text is shown.
QString inViewBarText(const char *text)
{
    return QCoreApplication::translate("DLXViewerCommonToolBar", text);
}

// The picture files of a button: "<name>0.png" onwards.
QString inViewPicture(const QString &name, int number)
{
    return viewerToolBarResourcePath(name + QString::number(number) + QStringLiteral(".png"));
}

} // namespace

DLXViewerCommonToolBar::DLXViewerCommonToolBar(DLXUIEventDispatcher *dispatcher)
    : DLXViewerBaseToolBar(eAlignEnd, eAlignCentre, true)
    , DLXCommonUIBase(dispatcher)
{
    if (dispatcher)
        dispatcher->registerEvent(viewercmd::CommandState, this);
}

DLXViewerCommonToolBar::~DLXViewerCommonToolBar() = default;

// Only the first pictureCount entries are filled, so the count must not exceed kPictureCount.
// Entries 3 and 4 left empty give the button no checked pictures.
int DLXViewerCommonToolBar::addButton(const char *text, const QString &pictureName,
                                      int pictureCount, const QString &alternateName)
{
    QString pictures[DLXViewerToolBarAction::kPictureCount];
    for (int i = 0; i < pictureCount; ++i)
        pictures[i] = inViewPicture(pictureName, i);
    // Number 0 of the alternate set is not used: FullScreen with three pictures and "ExitFull"
    // gets FullScreen0 to FullScreen2, then ExitFull1.png as Checked and ExitFull2.png as
    // CheckedHovered.
    if (!alternateName.isEmpty()) {
        pictures[DLXViewerToolBarAction::Checked] = inViewPicture(alternateName, 1);
        pictures[DLXViewerToolBarAction::CheckedHovered] = inViewPicture(alternateName, 2);
    }
    return addAction(new DLXViewerToolBarAction(inViewBarText(text), pictures[0], pictures[1],
                                                pictures[2], pictures[3], pictures[4]));
}

void DLXViewerCommonToolBar::buildButtons(const std::vector<int> &codes)
{
    const std::vector<int> made = codes.empty() ? std::vector<int>{PanCode, RotateCode, ZoomInCode,
                                                                   ZoomAllCode, FullScreenCode}
                                                : codes;
    for (const int code : made) {
        switch (code) {
        case PanCode:
            m_panIndex = addButton(QT_TRANSLATE_NOOP("DLXViewerCommonToolBar", "Pan"),
                                   QStringLiteral("Move"), 5);
            // Without this the button would ignore setChecked, and the command states could not
            // mark it.
            button(m_panIndex)->setCheckable(true);
            break;
        case RotateCode:
            m_rotateIndex = addButton(QT_TRANSLATE_NOOP("DLXViewerCommonToolBar", "Rotate"),
                                      QStringLiteral("Rotate"), 5);
            button(m_rotateIndex)->setCheckable(true);
            break;
        case ZoomAllCode:
            m_zoomAllIndex = addButton(QT_TRANSLATE_NOOP("DLXViewerCommonToolBar", "ZoomAll"),
                                       QStringLiteral("ZoomAll"), 3);
            break;
        case ZoomInCode:
            m_zoomInIndex = addButton(QT_TRANSLATE_NOOP("DLXViewerCommonToolBar", "ZoomIn"),
                                      QStringLiteral("ZoomIn"), 3);
            m_zoomOutIndex = addButton(QT_TRANSLATE_NOOP("DLXViewerCommonToolBar", "ZoomOut"),
                                       QStringLiteral("ZoomOut"), 3);
            break;
        case FullScreenCode:
            // The ExitFull pair is drawn only while the action is flagged both last and alternate,
            // so the button's place in the bar matters.
            m_fullScreenIndex =
                addButton(QT_TRANSLATE_NOOP("DLXViewerCommonToolBar", "FullScreen"),
                          QStringLiteral("FullScreen"), 3, QStringLiteral("ExitFull"));
            break;
        default:
            break;
        }
    }
}

void DLXViewerCommonToolBar::activateRotate()
{
    // Static, so the address sent stays valid after this call returns.
    static const wchar_t kRotate[] = L"Rotate";
    sendBarCommand(viewercmd::StartCommand, {busPointer(kRotate)});
}

void DLXViewerCommonToolBar::sendBarCommand(int commandId, std::vector<quint64> params) const
{
    sendUICommand(commandId, std::move(params), kSenderKind);
}

// The viewer manager reads the name as a zero-terminated wchar_t text.
void DLXViewerCommonToolBar::runNamedCommand(const wchar_t *name, bool checked)
{
    sendBarCommand(checked ? viewercmd::StartCommand : kEndCommandId, {busPointer(name)});
}

void DLXViewerCommonToolBar::onButtonClicked(int index, bool checked)
{
    // Must come before the comparisons: an index of -1 would equal the index of a button that was
    // not made.
    if (index < 0)
        return;
    if (index == m_rotateIndex) {
        runNamedCommand(L"Rotate", checked);
    } else if (index == m_panIndex) {
        runNamedCommand(L"Pan", checked);
    } else if (index == m_zoomInIndex) {
        sendBarCommand(kZoomId, {kZoomInStep});
    } else if (index == m_zoomOutIndex) {
        sendBarCommand(kZoomId, {kZoomOutStep});
    } else if (index == m_zoomAllIndex) {
        sendBarCommand(kZoomAllId);
    } else if (index == m_fullScreenIndex) {
        // The flag flips before the command is sent, so a LeaveFullScreen state that arrives
        // during the send is not overwritten afterwards. From the initial state the first click
        // sends 1 and the second sends 0.
        const bool entering = m_enterFullScreenNext;
        setFullScreenNext(!entering);
        sendBarCommand(kFullScreenId, {entering ? 1u : 0u});
    }
}

void DLXViewerCommonToolBar::setFullScreenNext(bool enter)
{
    m_enterFullScreenNext = enter;
    DLXViewerToolBarAction *fullScreen = button(m_fullScreenIndex);
    if (!fullScreen)
        return;
    fullScreen->setToolTip(
        enter ? inViewBarText(QT_TRANSLATE_NOOP("DLXViewerCommonToolBar", "FullScreen"))
              : inViewBarText(QT_TRANSLATE_NOOP("DLXViewerCommonToolBar", "ExitFull")));
    // setAlternate only stores its flag; the setShown call after it updates the pictures, so the
    // order matters.
    fullScreen->setAlternate(!enter);
    // A collapsed bar keeps the button hidden.
    fullScreen->setShown(isExpanded());
}

void DLXViewerCommonToolBar::setButtonChecked(int index, bool checked)
{
    if (DLXViewerToolBarAction *b = button(index))
        b->setChecked(checked);
}

void DLXViewerCommonToolBar::handleCommand(int commandId, std::vector<quint64> *params)
{
    const viewercmd::CommandStateChange change = viewercmd::commandStateChange(commandId, params);
    if (!change.valid)
        return;
    switch (change.type) {
    case viewercmd::Pan:
        setButtonChecked(m_panIndex, change.state == 1);
        break;
    case viewercmd::Rotate:
        setButtonChecked(m_rotateIndex, change.state == 1);
        break;
    // Full screen was left by some other way than the button; whatever the state value, the next
    // click enters again.
    case viewercmd::LeaveFullScreen:
        setFullScreenNext(true);
        break;
    case viewercmd::Define3DSlice:
        setEnabled(change.state == 0);
        break;
    default:
        // Another command that starts takes over from Pan and Rotate, so both are unchecked. Its
        // end changes nothing: type 112 with state 1 clears the two, with state 0 it returns
        // without a redraw.
        if (change.state != 1)
            return;
        setButtonChecked(m_rotateIndex, false);
        setButtonChecked(m_panIndex, false);
        break;
    }
    redraw();
}

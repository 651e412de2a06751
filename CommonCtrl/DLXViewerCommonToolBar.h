// The model browser's in-view tool bar: Pan, Rotate, ZoomIn, ZoomOut, ZoomAll and FullScreen
// down the right edge of the 3D view. Clicks become bus commands for the viewer manager and
// the module; the command states keep Pan and Rotate in step with the running command, and a
// 3D slice being defined disables the bar.
#pragma once

#include "DLXBusinessManagerBase.h"
#include "DLXCommonUIBase.h"
#include "DLXViewerBaseToolBar.h"

#include <vector>

class DLXViewerCommonToolBar : public DLXViewerBaseToolBar,
                               public DLXBusinessManagerBase,
                               public DLXCommonUIBase
{
public:
    // Codes of buildButtons; ZoomIn makes ZoomOut too.
    enum ButtonCode { PanCode = 2, RotateCode = 3, ZoomAllCode = 4, ZoomInCode = 5,
                      FullScreenCode = 10 };
    static constexpr int kEndCommandId = 335;
    static constexpr int kZoomId = 330;
    static constexpr int kZoomAllId = 328;
    static constexpr int kFullScreenId = 2307;
    static constexpr quint64 kZoomInStep = 2;
    static constexpr quint64 kZoomOutStep = 3;
    // The sender kind every command of this bar carries, so a filter on the bus can tell the
    // in-view bar's commands from the same commands sent elsewhere.
    static constexpr int kSenderKind = 7;

    explicit DLXViewerCommonToolBar(DLXUIEventDispatcher *dispatcher);

    // The buttons of the codes in order; none means Pan, Rotate, ZoomIn/ZoomOut, ZoomAll,
    // FullScreen. Unknown codes make nothing.
    void buildButtons(const std::vector<int> &codes = {});
    // Makes rotating the starting tool of a project just opened.
    void activateRotate();

    void handleCommand(int commandId, std::vector<quint64> *params) override;

    int panIndex() const { return m_panIndex; }
    int rotateIndex() const { return m_rotateIndex; }
    int zoomInIndex() const { return m_zoomInIndex; }
    int zoomOutIndex() const { return m_zoomOutIndex; }
    int zoomAllIndex() const { return m_zoomAllIndex; }
    int fullScreenIndex() const { return m_fullScreenIndex; }
    bool entersFullScreenNext() const { return m_enterFullScreenNext; }

protected:
    ~DLXViewerCommonToolBar() override;
    void onButtonClicked(int index, bool checked) override;

private:
    int addButton(const char *text, const QString &pictureName, int pictureCount,
                  const QString &alternateName = QString());
    void sendBarCommand(int commandId, std::vector<quint64> params = {}) const;
    void runNamedCommand(const wchar_t *name, bool checked);
    void setButtonChecked(int index, bool checked);
    // The full-screen button's look and tool tip for what its next click does.
    void setFullScreenNext(bool enter);

    int m_rotateIndex = -1;
    int m_panIndex = -1;
    int m_zoomInIndex = -1;
    int m_zoomOutIndex = -1;
    int m_zoomAllIndex = -1;
    int m_fullScreenIndex = -1;
    bool m_enterFullScreenNext = true;
};

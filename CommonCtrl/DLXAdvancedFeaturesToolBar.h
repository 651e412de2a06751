// The 3D view's measuring, clip-plane and 3D slice commands: two drop-down buttons whose check
// marks follow the commands that actually run (command-state id).
#pragma once

#include "DLXBusinessManagerBase.h"
#include "DLXCommonUIBase.h"

#include <QToolBar>

#include <memory>
#include <string>

// Forward declarations are enough for these types because the header holds them only by pointer;
// the source file needs the full types where it uses or deletes them.
class DLXMenuIconStyle;
class DLXToolTipMenu;
class QAction;
class QToolButton;

namespace vmk {
class CImage;
}

// QToolBar has to stay the first base: moc treats the first one as the QObject side, and a class
// may have only one QObject base.
class DLXAdvancedFeaturesToolBar : public QToolBar,
                                   public DLXCommonUIBase,
                                   public DLXBusinessManagerBase
{
    Q_OBJECT
public:
    // The same number as AdvancedFeaturesToolBarKind, but a separate constant that nothing ties to
    // it, so a change to one does not carry over to the other.
    static constexpr int kClipPlaneSenderKind = 5;

    DLXAdvancedFeaturesToolBar(QWidget *parent, DLXUIEventDispatcher *dispatcher);
    // Declared here and defined in the source file because m_menuStyle is a unique_ptr to a type
    // that is incomplete in this header; a destructor defaulted inline would not compile in files
    // that lack the full type.
    ~DLXAdvancedFeaturesToolBar() override;

    void handleCommand(int commandId, std::vector<quint64> *params) override;

    QToolButton *measureButton() const { return m_measureButton; }
    QToolButton *clipButton() const { return m_clipButton; }
    DLXToolTipMenu *measureMenu() const { return m_measureMenu; }
    DLXToolTipMenu *clipMenu() const { return m_clipMenu; }
    QAction *convertAction() const { return m_convertAction; }
    QAction *clearAction() const { return m_clearAction; }
    // Their owner runs the 3D slice functions on the two requests below.
    QAction *defineSliceAction() const { return m_defineSliceAction; }
    QAction *manageSliceAction() const { return m_manageSliceAction; }

public slots:
    void measureDistance();
    void measure1ToNDistance();
    void measurePolyDistance();
    void measureSumDistance();
    void measureAngle();
    void measureArea();
    void startMeasure(const std::wstring &name, int type);
    void startClipPlane(const std::wstring &name, int type);
    void clearMeasurement();
    void convertToRedLine();
    // Default arguments are not part of a member pointer, so QAction::triggered cannot be
    // connected to this slot by pointer; a lambda or a string-based connect has to supply them.
    void slotDefine3DSlice();
    // From the menu with the defaults; from the slice edit window's Save in save mode, with its
    // picture and unsaved flag. The arguments go on with manageSliceRequested.
    void slotManage3DSlice(bool saveMode = false, vmk::CImage *image = nullptr,
                           bool *unsaved = nullptr);
    void onCreateHoriPlane();
    void onCreateVertPlane();
    void onEditPlane();
    void onDeletePlane();
    void onShowClipPlane();
    void onHideClipPlane();

signals:
    void defineSliceRequested();
    // Both pointers pass through as given. A directly connected slot runs while the caller still
    // holds them; a queued one would run after emit has returned, when they may be gone.
    void manageSliceRequested(bool saveMode, vmk::CImage *image, bool *unsaved);

private:
    void buildMeasureButton();
    void buildClipButton();
    void runMeasure(QAction *action, const std::wstring &name, int type);
    void runClipPlane(QAction *action, const std::wstring &name, int type);
    void showClipPlanes(QAction *action, bool shown);
    void updateMenuChecks(int type);
    void setMeasureDefaultChecked(bool checked);

    std::unique_ptr<DLXMenuIconStyle> m_menuStyle;
    // Null until assigned, and the accessors above return these pointers unchecked.
    QToolButton *m_measureButton = nullptr;
    QToolButton *m_clipButton = nullptr;
    DLXToolTipMenu *m_measureMenu = nullptr;
    DLXToolTipMenu *m_clipMenu = nullptr;
    QAction *m_pointToPointAction = nullptr;
    QAction *m_pointToMultiplePointAction = nullptr;
    QAction *m_pointLineAction = nullptr;
    QAction *m_sumAction = nullptr;
    QAction *m_angleAction = nullptr;
    QAction *m_areaAction = nullptr;
    QAction *m_clearAction = nullptr;
    QAction *m_convertAction = nullptr;
    QAction *m_horiPlaneAction = nullptr;
    QAction *m_vertPlaneAction = nullptr;
    QAction *m_editPlaneAction = nullptr;
    QAction *m_deletePlaneAction = nullptr;
    QAction *m_showPlaneAction = nullptr;
    QAction *m_hidePlaneAction = nullptr;
    QAction *m_defineSliceAction = nullptr;
    QAction *m_manageSliceAction = nullptr;
};

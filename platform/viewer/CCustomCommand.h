#pragma once

#include <CCommand.h>

#include <string>

namespace vmk {

class CCamera;
class CScene;
class CViewer;
class CViewport;

// A command bound to the viewer that runs it: the viewer's command manager hands itself as the
// context.
class CCustomCommand : public CCommand
{
public:
    CCustomCommand() = default;

    virtual void OnInputChanged() {}
    virtual void OnFinish() {}
    virtual void OnCancel() {}
    virtual CViewer *Viewer() const;
    virtual std::wstring GetPrompt() const { return {}; }

protected:
    CCamera *ActiveCamera() const;
    CViewport *ActiveViewport() const;
    CScene *Scene() const;
};

} // namespace vmk

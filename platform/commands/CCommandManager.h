#pragma once

#include "CCommand.h"
#include "GRegObjInfo.h"

#include <GSubject.h>

#include <memory>
#include <string>
#include <vector>

namespace vmk {

// Runs one command at a time. Observers get event eActiveCommandChanged with the command that
// becomes active (null when none is) before that command's OnActivate runs.
class CCommandManager : public GSubject
{
public:
    enum { eActiveCommandChanged = 0 };

    explicit CCommandManager(GObjectFactory *factory = nullptr);
    ~CCommandManager() override;

    // The context handed to every command this manager creates (the viewer).
    void SetContext(void *context) { m_context = context; }

    // Creates the named command, runs its Initial with the data and makes it the active one,
    // ending the one that ran before. Answers false, and changes nothing, when the name is
    // unknown or Initial refuses.
    bool ExecuteCommand(const std::wstring &name, void *data = nullptr, int type = 0);
    // Makes an already created command the active one, as ExecuteCommand does.
    bool ExecuteCommand(std::unique_ptr<CCommand> command, void *data = nullptr, int type = 0);

    CCommand *GetActiveCommand() const { return m_active.get(); }
    // The factory record of the active command; null when none is active or it was not created
    // by name.
    const GRegObjInfo *GetActiveCommandInfo() const;
    bool IsCommandActive(const std::wstring &name) const;
    void RemoveActiveCommand(EnCommandResult result = eCmdFinish);
    void RemoveAllCommands();

    // Hand an event to the active command; answer what it answered (eCmdContinue without one).
    // A command answering eCmdFinish is removed.
    EnCommandResult ProcessMouseEvent(const CMouseEventArgs &args);
    EnCommandResult ProcessKeyEvent(const CKeyEventArgs &args);
    EnCommandResult ProcessTickEvent(const CTickEventArgs &args);

private:
    template<class Handler>
    EnCommandResult dispatch(Handler handler);
    void activate(std::unique_ptr<CCommand> command, const GRegObjInfo *info);
    void retire(std::unique_ptr<CCommand> command);

    GObjectFactory *m_factory;
    void *m_context = nullptr;
    std::unique_ptr<CCommand> m_active;
    GRegObjInfo m_activeInfo;
    bool m_activeHasInfo = false;
    // Commands ended while one of their own handlers runs are destroyed once it has returned.
    std::vector<std::unique_ptr<CCommand>> m_retired;
    int m_dispatchDepth = 0;
};

} // namespace vmk

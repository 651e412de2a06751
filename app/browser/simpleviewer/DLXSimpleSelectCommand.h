// "SimpleSelect", the selection tool of the simple viewer: a left click selects the EDO under
// the press point alone (Ctrl+click adds it), a click on a selected EDO deselects it, Esc
// clears the selection and the command stays; a drag of at least 2 pixels on both axes shows a
// rubber-band rectangle and selects nothing. Step 0 waits for a left press, step 1 lasts until
// the next release.
#pragma once

#include "DLXSimpleUICommand.h"

#include <CRefPtr.h>
#include <CRubberRect.h>

#include <QPoint>

class DLXSimpleSelectCommand : public DLXSimpleUICommand
{
public:
    DLXSimpleSelectCommand() = default;
    ~DLXSimpleSelectCommand() override;

    // The first activation puts a hidden rubber rectangle into the scene.
    void OnActivate(bool first) override;
    vmk::EnCommandResult OnMouseEvent(const vmk::CMouseEventArgs &args) override;
    vmk::EnCommandResult OnKeyEvent(const vmk::CKeyEventArgs &args) override;

    const vmk::CRubberRect *rubberRect() const { return m_rubberRect.get(); }

protected:
    virtual void selectAt(const QPoint &point, const vmk::CMouseEventArgs &args);
    // Which picked ids may be selected: all.
    virtual bool canSelect(quint64 id) const;

private:
    void updateRubberRect(const QPoint &current);
    void removeRubberRect();

    vmk::CRefPtr<vmk::CRubberRect> m_rubberRect;
    QPoint m_pressPoint;
    bool m_moved = false;
};

// Registers "SimpleSelect" in the command factory; registering again replaces the entry.
void registerSimpleSelectCommand();

// The remark of the selected viewpoint. A pending edit is written whenever the editor is about to
// show another viewpoint, is cleared, loses the focus, or the project is saved.
#pragma once

#include "DLXObjectId.h"

#include <QTextEdit>

class DLXViewPointStore;

class DLXViewPointRemarkEdit : public QTextEdit
{
    Q_OBJECT
public:
    static constexpr GOBJECTID kNone = GOBJECTID(-1);

    DLXViewPointRemarkEdit(DLXViewPointStore *store, QWidget *parent);

    GOBJECTID viewPointId() const { return m_viewPointId; }
    // Writes the text when it differs from the stored remark.
    void commitRemark();

public slots:
    void DoViewPointChanged(GOBJECTID id, int kind);

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    DLXViewPointStore *m_store;
    GOBJECTID m_viewPointId = kNone;
};

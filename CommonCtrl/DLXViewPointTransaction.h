// One transaction on the project's record model around a change of several viewpoint tables:
// rolled back when it goes without commit, so a failure leaves every table as it was.
#pragma once

#include "DLXProject.h"
#include "TVQModel.h"

class DLXViewPointTransaction
{
public:
    explicit DLXViewPointTransaction(DLXProject *project)
        : m_model(project->model())
    {
        m_model.beginTransaction();
    }
    ~DLXViewPointTransaction()
    {
        if (!m_committed)
            m_model.rollback();
    }
    DLXViewPointTransaction(const DLXViewPointTransaction &) = delete;
    DLXViewPointTransaction &operator=(const DLXViewPointTransaction &) = delete;

    void commit()
    {
        m_model.endTransaction();
        m_committed = true;
    }

private:
    TVQModel m_model;
    bool m_committed = false;
};

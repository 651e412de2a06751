// An open project as the proxies see it: its model and the command log of its edits.
#pragma once

#include "IDLXProjectData.h"
#include "TVQEnums.h"
#include "TVQStreamCommandLog.h"

#include <memory>

class OpenProject : public IDLXProjectData
{
public:
    OpenProject(quint64 id, const TVQModel &model)
        : m_id(id)
        , m_model(model)
    {
        // Edits are journalled in operating mode only.
        m_model.setMode(tvq::mmOperating);
        m_model.fetchCommand();
        m_log = std::make_unique<TVQStreamCommandLog>(m_model);
    }
    quint64 projectId() const override { return m_id; }
    TVQModel model() const override { return m_model; }
    TVQStreamCommandLog *commandLog() const override
    {
        if (m_model.isModified())
            m_log->append(m_model.fetchCommand());
        return m_log.get();
    }

private:
    quint64 m_id;
    TVQModel m_model;
    std::unique_ptr<TVQStreamCommandLog> m_log;
};

// Receives the value of a control state (an action's "Enabled" or "Visible").
#pragma once

#include <QString>

class ITVQControlStateSetter
{
public:
    virtual ~ITVQControlStateSetter() = default;
    virtual void setState(const QString &propertyName, bool value) = 0;
};

#pragma once

namespace vmk {

class GSubject;

// Told synchronously of what a subject announces; event codes and data are the subject's.
class IObserver
{
public:
    virtual ~IObserver() = default;
    virtual void OnNotify(GSubject *subject, int event, void *data) = 0;
};

} // namespace vmk

// One cut piece of an element, as the slice viewer shows it: the piece in world coordinates, the
// EDO it belongs to, its looks and its type's display priority. Copies share the references.
#pragma once

#include <CRefPtr.h>
#include <CStateSet.h>
#include <bodies/CBody.h>

#include <QtGlobal>

struct DLXSlicedElement
{
    vmk::CRefPtr<vmk::CBody> body;
    quint64 edoId = 0;
    vmk::CRefPtr<vmk::CStateSet> elementStateSet;
    vmk::CRefPtr<vmk::CStateSet> typeStateSet; // the type's edge-line look
    int priority = -1;
};

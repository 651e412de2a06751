/*
 * Makes the default boundary copy by way of a temporary polyhedron, freed once its faces are
 * copied.
 */
#include "CBody.h"

#include <bodies/CBrepBody.h>
#include <bodies/CPolyhedronBody.h>

namespace vmk {

CBrepBody *CBody::CreateBrepBody() const
{
    CPolyhedronBody *polyhedron = CreatePolyhedronBody();
    if (!polyhedron)
        return nullptr;
    CBrepBody *brep = CBrepBody::Of(*polyhedron);
    polyhedron->Free();
    return brep;
}

} // namespace vmk

// What both graphs check before they create a connection by names.
#ifndef VEXOSTREAMING3_SRC_GRAPH_CONNECTION_LOOKUP_H
#define VEXOSTREAMING3_SRC_GRAPH_CONNECTION_LOOKUP_H

#include <vexostreaming3/graph.h>
#include <vexostreaming3/named_graph_object_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <initializer_list>

namespace vexo
{
namespace streaming
{
namespace ant
{
namespace detail
{

/// ERR_POINTER "A name of the connection is missing." unless every name is
/// given; the place is the caller's.
inline tResult check_connection_names(std::initializer_list<const tChar*> lstNames,
                                      const tChar* strSource, tInt32 nLine)
{
    for (const tChar* strName : lstNames)
    {
        if (strName == nullptr)
        {
            return tResult(ERR_POINTER, "A name of the connection is missing.", nLine, strSource,
                           "AddConnection");
        }
    }
    return ERR_NOERROR;
}

/// The connection's name is free and both ends are objects (or aliases) of
/// @p oGraph; the first failure is returned.
inline tResult find_connection_ends(const cGraph& oGraph, const tChar* strName,
                                    const tChar* strSource, const tChar* strDestination,
                                    dava::ant::object_ptr<INamedGraphObject>& pSource,
                                    dava::ant::object_ptr<INamedGraphObject>& pDestination)
{
    tResult nResult = oGraph.CheckName(vexo_util::cString(strName));
    if (nResult.IsOk())
    {
        nResult = oGraph.GetNamedGraphObject(strSource, pSource);
    }
    if (nResult.IsOk())
    {
        nResult = oGraph.GetNamedGraphObject(strDestination, pDestination);
    }
    return nResult;
}

} // namespace detail
} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SRC_GRAPH_CONNECTION_LOOKUP_H

// The running session: its name, its system and graph files, the active
// graphs it builds and, once built, the current filter and streaming
// graphs. The core plug-in implements it; other components reach it through
// the session manager. Called across plug-in borders: the slot order must
// never change.
#ifndef VEXOSYSTEMSDK_SESSION_INTF_H
#define VEXOSYSTEMSDK_SESSION_INTF_H

#include <vexobase/string_intf.h>
#include <vexostreaming3/filtergraph_intf.h>
#include <vexostreaming3/streaming_graph_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace services
{
namespace ant
{

class ISession : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(ISession, "session.ant.services.vexo.iid");

    virtual tResult SetSessionName(const tChar* strName) = 0;
    virtual tResult GetSessionName(base::ant::IString&& strName) = 0;
    virtual tResult SetSystemFile(const tChar* strSystemFile,
                                  const tChar* strSystemPropertyFile) = 0;
    virtual tResult GetSystemFile(base::ant::IString&& strSystemFile) const = 0;
    virtual tResult GetSystemPropertiesFile(base::ant::IString&& strSystemPropertyFile) const = 0;
    virtual tResult SetGraphFile(const tChar* strGraphFile, const tChar* strGraphPropertyFile) = 0;
    virtual tResult GetGraphFile(base::ant::IString&& strGraphFile) const = 0;
    virtual tResult GetGraphPropertiesFile(base::ant::IString&& strGraphPropertyFile) const = 0;
    /// ERR_POINTER while the graph is not built.
    virtual tResult
    GetCurrentFilterGraph(dava::ant::iobject_ptr<streaming::ant::IFilterGraph>& pGraph) const = 0;
    /// ERR_POINTER while the graph is not built.
    virtual tResult GetCurrentStreamingGraph(
        dava::ant::iobject_ptr<streaming::ant::IStreamingGraph>& pGraph) const = 0;
    virtual tResult SetActiveFilterGraph(const tChar* strName) = 0;
    virtual tResult GetActiveFilterGraph(base::ant::IString&& strName) const = 0;
    virtual tResult SetActiveStreamingGraph(const tChar* strName) = 0;
    virtual tResult GetActiveStreamingGraph(base::ant::IString&& strName) const = 0;

protected:
    // Not virtual, no slot: sessions are ended through Destroy only.
    ~ISession() = default;
};

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOSYSTEMSDK_SESSION_INTF_H

/*
 * Provides the substream side of a graph object: default answers to requests that switch a
 * substream on or off, the setting of help link and descriptions, and the release of callbacks at
 * the end of the object's life.
 */
#include <vexofiltersdk/substream_graph_object.h>

#include <vexofiltersdk/graph_object_views.h>

#include <vexostreaming3/graph_element_description.h>

#include <mutex>

namespace vexo
{
namespace filter
{
namespace hollow
{

cGraphObject::cGraphObject() = default;

// The releases run in the destructor body, while the members of this class still exist.
cGraphObject::~cGraphObject()
{
    // A broker clears its callbacks under its lock, after a running one.
    for (const std::function<tVoid()>& fnRelease : m_vecCallbackReleases)
    {
        fnRelease();
    }
}

// The default refuses the request whatever the arguments are, whereas the default DisableSubStream
// accepts it and does nothing.
tResult cGraphObject::EnableSubStream(ISampleWriter*, tUInt32, const base::ant::IProperties*)
{
    return tResult(ERR_NOT_IMPL, "The 'EnableSubStream' method is not implemented", __LINE__,
                   __FILE__, "EnableSubStream");
}

tVoid cGraphObject::DisableSubStream(ISampleWriter*, tUInt32) {}

tVoid cGraphObject::LockedCallEnableSubStream(ISampleWriter* pWriter, tUInt32 nSubStreamId,
                                              const base::ant::IProperties* pRequestProperties)
{
    {
        const std::lock_guard<std::recursive_mutex> oLock(GetProcessingLock());
    }
    EnableSubStream(pWriter, nSubStreamId, pRequestProperties);
}

tVoid cGraphObject::LockedCallDisableSubStream(ISampleWriter* pWriter, tUInt32 nSubStreamId)
{
    {
        const std::lock_guard<std::recursive_mutex> oLock(GetProcessingLock());
    }
    DisableSubStream(pWriter, nSubStreamId);
}

tVoid cGraphObject::SetHelpLink(const tChar* strUrl)
{
    // A short-lived view on this object, through which the streaming function makes the setting.
    flash::cConfigurationHelper oView(*this);
    streaming::hollow::set_help_link(oView, strUrl);
}

tVoid cGraphObject::SetDescription(const tChar* strItem, const tChar* strText)
{
    flash::cConfigurationHelper oView(*this);
    streaming::hollow::set_description(oView, strItem, strText);
}

} // namespace hollow
} // namespace filter
} // namespace vexo

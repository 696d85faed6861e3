/*
 * Creates a signal provider for each sample stream of the session's graph that the block list does
 * not match, and holds them in m_lstProviders until Destroy or the destructor removes them. Create
 * takes its streams from FindSampleStreams, which treats a missing graph as no streams, so Create
 * then succeeds with nothing made. Create only adds, so a second call without Destroy in between
 * would add providers for the same streams again.
 */
#include <vexomediadescriptionservice/signal_providers.h>

#include <vexosystemsdk/session_access.h>

#include <vexostreaming3/named_graph_object.h>
#include <vexostreaming3/sample_stream_search.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/std/log.h>

namespace vexo
{
namespace services
{
namespace ant
{

namespace
{

constexpr const tChar* s_strLogSource = "media_description_service";

} // namespace

cSignalProviders::~cSignalProviders()
{
    Destroy();
}

// pLists must not be null, since each stream's name is tested through it. If a stream fails, the
// providers made before it stay in the list.
tResult cSignalProviders::Create(std::shared_ptr<const sAllowBlockList> pLists)
{
    try
    {
        for (const auto& pStream : FindSampleStreams())
        {
            const vexo_util::cString strName = streaming::ant::get_named_graph_object_full_name(*pStream.Get(), "/");
            // Accept means that the name matched a pattern, and a match on the block list leaves
            // the stream out.
            if (pLists->m_oBlockList.Accept(strName))
            {
                vexo_util::log::add_entry(vexo_util::log::Dump,
                                          vexo_util::cString::Format("Filtered signal provider for %s", strName.GetPtr())
                                              .GetPtr(),
                                          s_strLogSource);
                continue;
            }
            vexo_util::log::add_entry(vexo_util::log::Dump,
                                      vexo_util::cString::Format("Creating signal provider for %s", strName.GetPtr())
                                          .GetPtr(),
                                      s_strLogSource);
            m_lstProviders.emplace_back(pStream, pLists);
        }
        return ERR_NOERROR;
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "Create");
    }
}

tVoid cSignalProviders::Destroy()
{
    while (!m_lstProviders.empty())
    {
        m_lstProviders.pop_front();
    }
}

dava::ant::object_enum<streaming::ant::ISampleStream> cSignalProviders::FindSampleStreams() const
{
    dava::ant::object_ptr<streaming::ant::IStreamingGraph> pGraph;
    if (get_session_streaming_graph(pGraph).IsFailed() || !pGraph)
    {
        return dava::ant::object_enum<streaming::ant::ISampleStream>();
    }
    return streaming::flash::find_sample_streams(*pGraph.Get());
}

} // namespace ant
} // namespace services
} // namespace vexo

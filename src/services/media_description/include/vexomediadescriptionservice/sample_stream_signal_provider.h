// The signal provider of one sample stream: a push-mode reader whose items
// go to a worker thread of its own, which keeps one substream provider per
// declared substream (or one for a stream without substreams, substream id
// 0) and rebuilds them when the stream type changes, keeping those whose
// type stayed the same.
//
// Threads: construction and destruction on the run-level thread; Push and
// OnRequestTypeChanged on the stream's delivery thread; everything about
// the substream providers on the worker thread; RequestSubStream on any
// thread of the registry.
#ifndef VEXOMEDIADESCRIPTIONSERVICE_SAMPLE_STREAM_SIGNAL_PROVIDER_H
#define VEXOMEDIADESCRIPTIONSERVICE_SAMPLE_STREAM_SIGNAL_PROVIDER_H

#include <vexomediadescriptionservice/sample_stream_worker.h>
#include <vexomediadescriptionservice/stream_filter_list.h>
#include <vexomediadescriptionservice/substream_signal_provider.h>

#include <vexostreaming3/external_queue_reader.h>
#include <vexostreaming3/samplereader.h>
#include <vexostreaming3/samplestream_intf.h>
#include <vexostreaming3/streaming_requests_intf.h>
#include <vexostreaming3/streamitem.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace vexo
{
namespace services
{
namespace ant
{

class cSampleStreamSignalProvider : public streaming::flash::cExternalQueueSampleReader,
                                    public streaming::ant::ISampleReaderQueue
{
public:
    /// Attaches to @p pStream and starts the worker; a failure is thrown as
    /// a result.
    cSampleStreamSignalProvider(const dava::ant::iobject_ptr<streaming::ant::ISampleStream>& pStream,
                                std::shared_ptr<const sAllowBlockList> pLists);
    /// Detaches, stops the worker (dropping what is queued), then releases
    /// the substream providers.
    ~cSampleStreamSignalProvider() override;

    /// Asks the stream for the samples of the substream @p strName of the
    /// current type; every failure is swallowed, @p pRequest then stays.
    tVoid RequestSubStream(const std::string& strName,
                           dava::ant::iobject_ptr<streaming::hollow::IStreamingRequest>& pRequest);

    /// To the worker; always ERR_NOERROR.
    tResult Push(const streaming::ant::IStreamItem& oItem, tTimeStamp tmTime) override;
    tVoid Clear() override;
    /// Always ERR_EMPTY: no item is kept here.
    tResult Pop(streaming::ant::IStreamItem& oItem) override;

    const vexo_util::cString& GetStreamName() const { return m_strStreamName; }
    const cSampleStreamWorker& GetWorker() const { return m_oWorker; }

private:
    tVoid ProcessItem(const streaming::ant::IStreamItem& oItem);
    tResult OnRequestTypeChanged(const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType);
    tResult OnTypeChanged(const dava::ant::iobject_ptr<const streaming::ant::IStreamType>& pType);
    tResult ProcessSample(const dava::ant::iobject_ptr<const streaming::ant::ISample>& pSample);

    typedef std::unordered_map<tUInt32, std::unique_ptr<cSubStreamStreamSignalProvider>> tProviders;

    // Serialises the requests of any thread with the reader's begin and end
    // of streaming, which change its request path; set while streaming.
    std::mutex m_oStreamingMutex;
    tBool m_bStreaming;
    std::mutex m_oTypeMutex;
    dava::ant::object_ptr<const streaming::ant::IStreamType> m_pCurrentType;
    dava::ant::object_ptr<streaming::ant::ISampleStream> m_pStream;
    vexo_util::cString m_strStreamName;
    tProviders m_mapProviders;
    tBool m_bHasSubStreams;
    std::shared_ptr<const sAllowBlockList> m_pLists;
    // Whether the stream delivered a type; the stream's current type is
    // handed to the worker only when not, so it never follows a newer one.
    std::mutex m_oFirstTypeMutex;
    tBool m_bTypeDelivered;
    cSampleStreamWorker m_oWorker;
};

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOMEDIADESCRIPTIONSERVICE_SAMPLE_STREAM_SIGNAL_PROVIDER_H

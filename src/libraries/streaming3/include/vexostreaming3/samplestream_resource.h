// The state a sample stream shares with all its ends, and the flush that
// takes the writer's queued items to every reader end and every routed
// stream in write order.
//
// Lock order: the writer lock, the flush lock (the reader list's mutex), the
// route lock; a routed flush then takes the target's flush lock. Writing
// never takes any of them. A trigger's flush takes the flush lock alone: the
// writer slot is emptied under both locks, so the flush lock keeps the writer
// end it finds there. The route lock is taken only by flushes of a stream
// that has routes.
#ifndef VEXOSTREAMING3_SAMPLESTREAM_RESOURCE_H
#define VEXOSTREAMING3_SAMPLESTREAM_RESOURCE_H

#include <vexostreaming3/reference_clock_intf.h>
#include <vexostreaming3/samplestream_intf.h>
#include <vexostreaming3/stream_vector_ref_list.h>
#include <vexostreaming3/streamitem.h>

#include <vexobase/error_handling_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/lock_free_queue.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace vexo
{
namespace streaming
{
namespace ant
{

class cInternalOutStream;
class cInternalInStream;
class cSampleWriter;

class cSampleStreamResource;

/// What the ends see of their stream. The stream resource is its only
/// kind: the last time lies among that class's flush words.
class cSharedResource
{
public:
    virtual ~cSharedResource();

    virtual tResult ForwardStreamError(tTimeStamp tmTime, const tResult& oError) = 0;
    virtual tResult FlushQueueItems(tTimeStamp tmTime,
                                    vexo_util::lock_free_queue<cWriterStreamItem>& oQueue) = 0;
    virtual tResult Disconnect(ISampleOutStream* pOutStream) = 0;
    virtual tResult Disconnect(ISampleInStream* pInStream) = 0;
    virtual tTimeStamp GetClockTime() const;
    virtual tTimeStamp GetLastTime() const;

    // Written by any writing thread, read by any other: the time is atomic
    // (the per-sample path), the type sits behind a small lock of its own.
    tVoid SetLastTime(tTimeStamp tmTime);
    tVoid SetCurrentType(const dava::ant::iobject_ptr<const IStreamType>& pType);
    dava::ant::object_ptr<const IStreamType> GetCurrentType() const;
    /// Sets the type only when there is none yet; true when it was set.
    tBool SetCurrentTypeIfEmpty(const dava::ant::iobject_ptr<const IStreamType>& pType);

    cSharedResource(const cSharedResource&) = delete;
    cSharedResource& operator=(const cSharedResource&) = delete;

protected:
    tVoid StoreStreamError(const tResult& oError);
    tResult LoadStreamError() const;

private:
    // Only the stream resource derives: SetLastTime reaches its words.
    friend class cSampleStreamResource;
    cSharedResource();

    dava::ant::object_ptr<services::giant::IReferenceClock> m_pClock;
    mutable std::mutex m_oTypeMutex;
    dava::ant::object_ptr<const IStreamType> m_pCurrentType;
    mutable std::mutex m_oErrorMutex;
    tResult m_oLastError;
};

// Aligned to a line: the flush words' line is the same for every stream.
class alignas(64) cSampleStreamResource : public cSharedResource
{
public:
    cSampleStreamResource();
    ~cSampleStreamResource() override;

    tResult SetFullName(const tChar* strName);

    /// Sets the writer slot under the writer lock; null clears it, under the
    /// flush lock too.
    tVoid SetStreamWriter(cInternalOutStream* pWriter);
    /**
     * Checks and fills the writer slot in one step under the writer lock, so
     * of two writers opening at once exactly one succeeds. An occupied slot
     * gives ERR_DEVICE_IN_USE and is left untouched.
     */
    tResult RegisterStreamWriter(cInternalOutStream* pWriter);
    tBool HasStreamWriter() const;
    /// Hands a new substream filter to the open writer end, if there is one.
    tVoid SetWriterSubStreamName(const tChar* strSubStreamName);

    /// Appends a reader end; waits for a running flush.
    tVoid AddStreamReader(cInternalInStream* pReader);

    tResult FlushQueues(tTimeStamp tmTime);
    /// FlushQueues inline, for the trigger of the library's own stream: its
    /// flush runs in the trigger's frame. Defined in the library's
    /// private/trigger_flush.h.
    tResult FlushQueuesInline(tTimeStamp tmTime);
    tResult FlushQueueItems(tTimeStamp tmTime,
                            vexo_util::lock_free_queue<cWriterStreamItem>& oQueue) override;
    tResult Disconnect(ISampleOutStream* pOutStream) override;
    tResult Disconnect(ISampleInStream* pInStream) override;
    tResult ForwardStreamError(tTimeStamp tmTime, const tResult& oError) override;
    tResult GetStreamError() const;

    tUInt64 GetItemCount() const;

    /// One routing: the writer that this stream's items go through into the
    /// target, and the target's own resource when it is a stream of ours.
    struct tRoute
    {
        std::shared_ptr<cSampleWriter> pWriter;
        dava::ant::object_ptr<ISampleStream> pTarget;
        std::weak_ptr<cSampleStreamResource> pTargetResource;
    };

    tBool HasRoute(const ISampleStream* pTarget) const;
    tVoid AddRoute(tRoute&& sRoute);
    /// Takes the route to @p pTarget out of the list; false when there is none.
    tBool TakeRoute(const ISampleStream* pTarget, tRoute& sRoute);
    /// True when a chain of routings leads from this stream to @p pResource.
    tBool RoutesTo(const cSampleStreamResource* pResource) const;

private:
    friend class cSharedResource;

    /// The flush proper; the caller holds the flush lock.
    tResult FlushLocked(tTimeStamp tmTime, vexo_util::lock_free_queue<cWriterStreamItem>& oQueue);
    /// FlushLocked to an only PushRead end without routes; false, with
    /// nothing done, when the flush needs the batch.
    tBool FlushSoleLocked(tTimeStamp tmTime, vexo_util::lock_free_queue<cWriterStreamItem>& oQueue);
    /// The flush through the batch, to every reader end and route.
    tResult FlushBatch(tTimeStamp tmTime, vexo_util::lock_free_queue<cWriterStreamItem>& oQueue);
    /// FlushBatch for a caller that holds the flush lock, which it lets go.
    tResult FlushBatchUnlocking(tTimeStamp tmTime, vexo_util::lock_free_queue<cWriterStreamItem>& oQueue);
    /// Lets the flush lock go, out of line.
    tVoid UnlockFlush();
    /// FlushLocked's flush of the only end, @p oEnd, whose sink is the
    /// library's reader sink.
    tVoid FlushToLibrarySink(tTimeStamp tmTime, cInternalInStream& oEnd,
                             vexo_util::lock_free_queue<cWriterStreamItem>& oQueue);
    /// Adds flushed items to the count; the caller holds the flush lock.
    tVoid AddItemCount(tUInt64 nItems);
    /// Clears the slot when it holds @p pWriter; the caller holds the writer lock.
    tVoid ClearStreamWriter(const cInternalOutStream* pWriter);

    /// The reader ends, and the PushRead ones among them in the same order,
    /// so a flush needs not ask each end its mode.
    // On a 16-byte boundary; the lock and the words after it (40 bytes)
    // start a line of the stream resource (see m_oReaders).
    class alignas(16) cReaderList : public stream_vector_ref_list<cInternalInStream, ISampleInStream>
    {
    public:
        vexo_util::cSharedTimedLock& Lock() { return m_oLock; }
        const std::vector<cInternalInStream*>& Entries() const { return m_oEntries; }
        const std::vector<cInternalInStream*>& PushReadEntries() const { return m_vecPushRead; }
        /// The only reader end when it is a PushRead one, else null; under
        /// the lock.
        cInternalInStream* SolePushRead() const { return m_pSolePushRead; }
        /// AddRef that also lists a PushRead end among those.
        tVoid AddReader(cInternalInStream* pReader);
        /// RemoveRef that also takes the erased end out of the PushRead ones.
        tVoid RemoveReader(ISampleInStream* pInterface);

        // The stream's words that every flush reads, kept here beside the
        // lock and the sole end (see below).
        std::atomic<tBool>& Routed() { return m_bRouted; }
        std::atomic<cInternalOutStream*>& Writer() { return m_pWriter; }
        const std::atomic<cInternalOutStream*>& Writer() const { return m_pWriter; }
        std::atomic<tUInt64>& ItemCount() { return m_nItemCount; }
        const std::atomic<tUInt64>& ItemCount() const { return m_nItemCount; }
        std::atomic<tTimeStamp>& LastTime() { return m_tmLastTime; }
        const std::atomic<tTimeStamp>& LastTime() const { return m_tmLastTime; }

    private:
        /// After a change of the lists, under the lock.
        tVoid FindSolePushRead();

        // What every flush reads, in a row right after the lock's word, and
        // the last time that every write stores. The PushRead ends only
        // flushes to several read.
        // Whether m_vecRoutes holds any, changed under the route lock; a
        // flush that reads false leaves the routes alone.
        std::atomic<tBool> m_bRouted{false};
        cInternalInStream* m_pSolePushRead = nullptr;
        // Set under the writer lock, cleared under the flush lock as well;
        // read by the trigger's flush under the flush lock alone.
        std::atomic<cInternalOutStream*> m_pWriter{nullptr};
        std::atomic<tUInt64> m_nItemCount{0};
        // The stream's last time (cSharedResource's), stored by every
        // write: the write and the flush after it share one line.
        std::atomic<tTimeStamp> m_tmLastTime{0};
        std::vector<cInternalInStream*> m_vecPushRead;
    };

    // The items of the running flush, for the PushRead reader ends, in its
    // first slots; all slots empty between flushes, kept for the next one.
    std::vector<cWriterStreamItem> m_vecBatch;
    std::vector<tRoute> m_vecRoutes;
    // The reader list's lock and the words after it, which every write and
    // every flush use, start a line of the aligned object: the vectors
    // above fill the last line of the base.
    cReaderList m_oReaders;
    mutable std::mutex m_oWriterMutex;
    // Recursive: an error set from inside a flush (a reader's sink) forwards
    // along the routes the flush is using.
    mutable std::recursive_mutex m_oRouteMutex;
    mutable std::mutex m_oHandlerMutex;
    dava::ant::object_ptr<base::elasto::IErrorHandling::IErrorHandler> m_pErrorHandler;
};

inline tVoid cSharedResource::SetLastTime(tTimeStamp tmTime)
{
    static_cast<cSampleStreamResource*>(this)->m_oReaders.LastTime().store(tmTime, std::memory_order_release);
}

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SAMPLESTREAM_RESOURCE_H

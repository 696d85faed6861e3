// An event buffer of the remote object "system": registered as sink of one
// event source and as runtime hook, it decodes every event as one DDL struct
// and appends a line "<time stamp>:<value>,<value>,...\n"; a client takes the
// collected lines with Retrieve. What a buffer holds is counted as the
// memory its lines take (the blocks they are kept in with their overhead),
// at most s_nMaxTextSize per buffer and s_nMaxTotalSize for all event
// buffers of the process together: beyond, the oldest whole lines are
// dropped (of the fullest buffer when all together are full) and counted.
//
// HandleEvent runs on the source's thread under the source's lock, Retrieve
// on connection threads, the runtime hook on the thread that changes the
// run level or (un)registers objects, under the runtime's registry lock;
// only the mutex of all buffers' lines is shared between them. No lock of
// a buffer is held while it calls the source, and HandleEvent does not ask
// the runtime: it reads the reference clock the hook keeps.
#ifndef VEXOCORE_RPC_SYSTEM_EVENT_BUFFER_H
#define VEXOCORE_RPC_SYSTEM_EVENT_BUFFER_H

#include <vexocore/line_blocks.h>
#include <vexocore/rpc_system_object.h>

#include <vexo_ddl/codec/codec_factory.h>

#include <vexostreaming3/reference_clock_intf.h>

#include <vexo_dava/interfaces/event_intf.h>
#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/weak_object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <mutex>
#include <string>

namespace vexo
{
namespace services
{
namespace ant
{

class cVEXORPCSystemImpl::cEventBuffer : public dava::ant::IEventSink,
                                         public dava::ant::IRuntimeHook
{
public:
    /// Events above this size are not decoded: the sink gets no size with them.
    static constexpr tSize s_nMaxStructSize = 64 * 1024;
    /// At most this many bytes of memory held per buffer between two
    /// retrievals.
    static constexpr tSize s_nMaxTextSize = 16 * 1024 * 1024;
    /// At most this many bytes of memory held by all event buffers together.
    static constexpr tSize s_nMaxTotalSize = 256 * 1024 * 1024;

    /**
     * Registers with the source @p i_strObjectName and with the runtime.
     * @throw tResult an invalid DDL text or struct, a struct with dynamic
     *        arrays or above s_nMaxStructSize (found on the layout's estimate
     *        before the layout is made), an empty name, or ERR_NOT_FOUND
     *        "Unable to find object with event source interface with name %s"
     */
    cEventBuffer(const std::string& i_strObjectName, const std::string& i_strStructName,
                 const std::string& i_strDDL);
    /// Unregisters from the runtime and the source first.
    virtual ~cEventBuffer();

    cEventBuffer(const cEventBuffer&) = delete;
    cEventBuffer& operator=(const cEventBuffer&) = delete;

    /// Detaches when the source is unregistered from the runtime. Always success.
    tResult RuntimeHook(const tHookInfo& i_sHookInfo,
                        const dava::ant::iobject_ptr<dava::ant::IObject>& i_pObject) override;
    /// Appends one line; an event that cannot be read is dropped. Always success.
    tResult HandleEvent(const dava::ant::IEventSource& i_oSource, const tVoid* i_pEvent) override;

    /// The lines collected since the last call; the buffer is emptied.
    std::string Retrieve();
    /// No events any more; the text stays.
    tVoid Detach();
    /// Lines dropped for the bounds on memory, since construction.
    tUInt64 GetDroppedLineCount() const;
    /// The memory the buffer holds.
    tSize GetHeldSize() const;
    /// The memory all event buffers of the process hold.
    static tSize GetTotalHeldSize();

private:
    tVoid FindSource(const std::string& i_strObjectName);
    /// Registers as sink of @p i_pSource; false for none or a refusal.
    bool Attach(const dava::ant::object_ptr<dava::ant::IEventSource>& i_pSource);
    /// Appends, first dropping the oldest lines that leave no room within
    /// the limits. Under the mutex of all buffers' lines.
    tVoid Append(const std::string& i_strLine);
    /// Keeps the runtime's first reference clock other than @p i_pLeaving.
    tVoid RefreshClock(const dava::ant::IObject* i_pLeaving);
    /// Drops the oldest block of this buffer, which has one. Under the mutex
    /// of all buffers' lines.
    tVoid DropOldestBlock();

    const vexo_ddl::cCodecFactory m_oCodecFactory;
    tSize m_nStructSize;
    std::mutex m_oSourceMutex;
    dava::ant::weak_object_ptr<dava::ant::IEventSource> m_pSource;
    std::mutex m_oClockMutex;
    dava::ant::object_ptr<giant::IReferenceClock> m_pClock;
    tUInt64 m_nClockRefreshes;
    // Guarded by the mutex of all buffers' lines.
    cLineBlocks m_oLines;
    tUInt64 m_nDroppedLines;
    tUInt64 m_nDroppedSinceRetrieve;
};

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOCORE_RPC_SYSTEM_EVENT_BUFFER_H

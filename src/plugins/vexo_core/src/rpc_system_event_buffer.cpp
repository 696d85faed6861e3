#include <vexocore/rpc_system_event_buffer.h>

#include "own_memory_copy.h"

#include <vexocore/property_dumpers.h>
#include <vexocore/session.h>

#include <vexosystemsdk/session_intf.h>
#include <vexosystemsdk/session_manager_intf.h>

#include <vexostreaming3/graph.h>
#include <vexostreaming3/reference_clock_intf.h>
#include <vexostreaming3/streaming_graph_intf.h>

#include <vexo_ddl/codec/access_element.h>
#include <vexo_ddl/codec/struct_layout.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_util/core/string.h>
#include <vexo_util/std/log.h>

#include <memory>
#include <set>
#include <vector>

namespace vexo
{
namespace services
{
namespace ant
{

namespace
{

constexpr tInt32 s_idHookObjectRegistered = 4;
constexpr tInt32 s_idHookObjectUnregistered = 5;
constexpr tInt32 s_idHookLevelObjectsShutDown = 21;
constexpr tUInt32 s_ui32LevelFilterGraph = 4;

[[noreturn]] tVoid throw_failure(tResult i_nCode, const std::string& i_strText, int i_nLine)
{
    throw tResult(i_nCode, i_strText.c_str(), i_nLine, __FILE__, "cEventBuffer");
}

/// The codec of the event struct. Its layout must be static, as the sink
/// gets no size with an event, and at most s_nMaxStructSize bytes; both are
/// checked on the layout's estimate, before the layout is made, so that no
/// description makes it cost more than a struct of that size.
vexo_ddl::cCodecFactory make_event_codec(const std::string& i_strStructName,
                                         const std::string& i_strDDL)
{
    constexpr tSize nMaxSize = cVEXORPCSystemImpl::cEventBuffer::s_nMaxStructSize;
    std::unique_ptr<vexo_ddl::cDDLDescription> pDescription;
    const tResult oParse = vexo_ddl::GetDDL(i_strDDL.c_str(), pDescription);
    if (oParse.IsFailed())
    {
        throw oParse;
    }
    const vexo_ddl::cDDLComplex* pStruct =
        pDescription ? pDescription->GetStructByName(i_strStructName.c_str()) : nullptr;
    if (pStruct == nullptr)
    {
        throw_failure(ERR_NOT_FOUND, "no struct " + i_strStructName, __LINE__);
    }
    vexo_ddl::tLayoutEstimate sEstimate{0, 0, false};
    const tResult oEstimate = vexo_ddl::EstimateLayout(pStruct, sEstimate);
    if (oEstimate.IsFailed())
    {
        throw oEstimate;
    }
    if (sEstimate.bDynamic)
    {
        throw_failure(ERR_NOT_SUPPORTED,
                      "the event struct " + i_strStructName + " has dynamic arrays", __LINE__);
    }
    // Every element takes at least one byte.
    if (sEstimate.nElements > nMaxSize || sEstimate.nDeserializedBits > tUInt64{nMaxSize} * 8)
    {
        throw_failure(ERR_NOT_SUPPORTED,
                      "the event struct " + i_strStructName + " exceeds 64 KiB", __LINE__);
    }
    vexo_ddl::cCodecFactory oFactory(pStruct, nMaxSize);
    const tResult oValid = oFactory.IsValid();
    if (oValid.IsFailed())
    {
        throw oValid;
    }
    if (oFactory.GetStaticBufferSize(vexo_ddl::deserialized) > nMaxSize)
    {
        throw_failure(ERR_NOT_SUPPORTED,
                      "the event struct " + i_strStructName + " exceeds 64 KiB", __LINE__);
    }
    return oFactory;
}

/// The object registered with the runtime under @p i_strName; none for the
/// empty name, which the runtime would take for any object.
dava::ant::object_ptr<dava::ant::IObject> find_runtime_object(const std::string& i_strName)
{
    dava::ant::object_ptr<dava::ant::IObject> pObject;
    if (i_strName.empty() || _runtime == nullptr ||
        _runtime->GetObject(pObject, i_strName.c_str()).IsFailed())
    {
        pObject.Reset();
    }
    return pObject;
}

const tVoid* root_of(const dava::ant::IObject* i_pObject)
{
    const tVoid* pvRoot = nullptr;
    if (i_pObject == nullptr ||
        i_pObject->GetInterface(dava::ant::get_iid<dava::ant::IObject>(), pvRoot).IsFailed())
    {
        return i_pObject;
    }
    return pvRoot;
}

/// The lines of all event buffers of the process: one mutex, so that the
/// fullest buffer can give way to another when all together are full.
struct tLinePool
{
    std::mutex oMutex;
    std::set<cVEXORPCSystemImpl::cEventBuffer*> setBuffers;
    tSize nTotalHeld = 0;
};

/// Never destroyed: a buffer that an object of static storage holds (its
/// system object outlives this file's statics at exit) still leaves it.
tLinePool& line_pool()
{
    static tLinePool* const s_pPool = new tLinePool();
    return *s_pPool;
}

/// The first runtime object with the reference clock's interface other than
/// @p i_pLeaving; none when there is none.
dava::ant::object_ptr<giant::IReferenceClock> find_clock(const dava::ant::IObject* i_pLeaving)
{
    dava::ant::object_enum<giant::IReferenceClock, dava::ant::IObject> lstClocks;
    if (_runtime == nullptr || _runtime->GetObjects(lstClocks).IsFailed())
    {
        return dava::ant::object_ptr<giant::IReferenceClock>();
    }
    const tVoid* pvLeaving = i_pLeaving != nullptr ? root_of(i_pLeaving) : nullptr;
    for (const dava::ant::object_ptr<giant::IReferenceClock>& pClock : lstClocks)
    {
        if (pClock && (pvLeaving == nullptr || root_of(pClock.Get()) != pvLeaving))
        {
            return pClock;
        }
    }
    return dava::ant::object_ptr<giant::IReferenceClock>();
}

} // namespace

cVEXORPCSystemImpl::cEventBuffer::cEventBuffer(const std::string& i_strObjectName,
                                                const std::string& i_strStructName,
                                                const std::string& i_strDDL)
    : m_oCodecFactory(make_event_codec(i_strStructName, i_strDDL)),
      m_nStructSize(m_oCodecFactory.GetStaticBufferSize(vexo_ddl::deserialized)),
      m_nClockRefreshes(0),
      m_nDroppedLines(0),
      m_nDroppedSinceRetrieve(0)
{
    tLinePool& oPool = line_pool();
    {
        std::lock_guard<std::mutex> oLock(oPool.oMutex);
        oPool.setBuffers.insert(this);
    }
    // The hook first: a clock registered from here on is seen; the clock is
    // looked up before events come.
    if (_runtime == nullptr || _runtime->RegisterHook(*this).IsFailed())
    {
        std::lock_guard<std::mutex> oLock(oPool.oMutex);
        oPool.setBuffers.erase(this);
        throw_failure(ERR_NOT_INITIALIZED, "no runtime to register the event buffer with",
                      __LINE__);
    }
    try
    {
        RefreshClock(nullptr);
        FindSource(i_strObjectName);
    }
    catch (...)
    {
        _runtime->UnregisterHook(*this);
        Detach();
        std::lock_guard<std::mutex> oLock(oPool.oMutex);
        oPool.nTotalHeld -= m_oLines.GetHeldSize();
        oPool.setBuffers.erase(this);
        throw;
    }
}

cVEXORPCSystemImpl::cEventBuffer::~cEventBuffer()
{
    if (_runtime != nullptr)
    {
        _runtime->UnregisterHook(*this);
    }
    Detach();
    std::deque<std::string> lstBlocks;
    tLinePool& oPool = line_pool();
    {
        std::lock_guard<std::mutex> oLock(oPool.oMutex);
        oPool.nTotalHeld -= m_oLines.GetHeldSize();
        // Freed outside the mutex.
        lstBlocks = m_oLines.Take();
        oPool.setBuffers.erase(this);
    }
}

tVoid cVEXORPCSystemImpl::cEventBuffer::FindSource(const std::string& i_strObjectName)
{
    if (i_strObjectName.empty())
    {
        throw_failure(ERR_INVALID_ARG, "the event source's name is empty", __LINE__);
    }
    bool bAttached = false;
    if (i_strObjectName.front() == '[')
    {
        // "[name]": a runtime object; the last character is dropped unseen.
        bAttached = Attach(dava::ant::dava_object_ptr_cast<dava::ant::IEventSource>(
            find_runtime_object(i_strObjectName.substr(
                1, i_strObjectName.size() >= 2 ? i_strObjectName.size() - 2 : 0))));
    }
    else
    {
        dava::ant::object_ptr<joker::ISessionManager> pManager;
        dava::ant::object_ptr<ISession> pSession;
        if (_runtime != nullptr && _runtime->GetObject(pManager).IsOk() && pManager &&
            pManager->GetCurrentSession(pSession).IsOk() && pSession)
        {
            // Held until the sink is registered: the graph stays as it is.
            const std::shared_lock<services::ant::cGraphWalkLock> oWalk = lock_graphs_for_walk(*pSession);
            dava::ant::object_ptr<streaming::ant::IStreamingGraph> pGraph;
            if (pSession->GetCurrentStreamingGraph(pGraph).IsOk() && pGraph)
            {
                dava::ant::object_enum<dava::ant::IObject> lstObjects;
                streaming::hollow::get_child_objects(*pGraph, lstObjects);
                bAttached = Attach(dava::ant::dava_object_ptr_cast<dava::ant::IEventSource>(
                    graph_utils::find_object(i_strObjectName, lstObjects)));
            }
        }
    }
    if (!bAttached)
    {
        throw_failure(ERR_NOT_FOUND,
                      vexo_util::cString::Format(
                          "Unable to find object with event source interface with name %s",
                          i_strObjectName.c_str())
                          .GetPtr(),
                      __LINE__);
    }
}

bool cVEXORPCSystemImpl::cEventBuffer::Attach(
    const dava::ant::object_ptr<dava::ant::IEventSource>& i_pSource)
{
    if (!i_pSource)
    {
        return false;
    }
    // Not under the source's mutex: the source calls HandleEvent under its
    // own lock, and the runtime calls the hook under its registry's lock.
    if (i_pSource->RegisterEventSink(*this).IsFailed())
    {
        return false;
    }
    std::lock_guard<std::mutex> oLock(m_oSourceMutex);
    m_pSource = i_pSource;
    return true;
}

tResult cVEXORPCSystemImpl::cEventBuffer::RuntimeHook(
    const tHookInfo& i_sHookInfo, const dava::ant::iobject_ptr<dava::ant::IObject>& i_pObject)
{
    const bool bClock = i_pObject.Get() != nullptr &&
                        dava::ant::dava_cast<const giant::IReferenceClock*>(i_pObject.Get()) != nullptr;
    if (bClock && i_sHookInfo.idHook == s_idHookObjectRegistered)
    {
        RefreshClock(nullptr);
    }
    if (i_sHookInfo.idHook == s_idHookObjectUnregistered && i_pObject.Get() != nullptr)
    {
        if (bClock)
        {
            RefreshClock(i_pObject.Get());
        }
        dava::ant::object_ptr<dava::ant::IEventSource> pSource;
        {
            std::lock_guard<std::mutex> oLock(m_oSourceMutex);
            pSource = m_pSource.Lock();
        }
        if (pSource && root_of(pSource.Get()) == root_of(i_pObject.Get()))
        {
            Detach();
        }
    }
    else if (i_sHookInfo.idHook == s_idHookLevelObjectsShutDown &&
             i_sHookInfo.ui32Param1 <= s_ui32LevelFilterGraph)
    {
        std::lock_guard<std::mutex> oLock(m_oSourceMutex);
        if (!m_pSource.Lock())
        {
            m_pSource.Reset();
        }
    }
    return ERR_NOERROR;
}

tResult cVEXORPCSystemImpl::cEventBuffer::HandleEvent(const dava::ant::IEventSource&,
                                                      const tVoid* i_pEvent)
{
    try
    {
        // Decoded from a copy: the event's size is only what the struct says.
        std::vector<tUInt8> vecEvent(m_nStructSize);
        if (!detail::copy_own_memory(i_pEvent, m_nStructSize, vecEvent.data()))
        {
            return ERR_NOERROR;
        }
        const vexo_ddl::cDecoder oDecoder =
            m_oCodecFactory.MakeDecoderFor(vecEvent.data(), vecEvent.size(), vexo_ddl::deserialized);
        if (oDecoder.IsValid().IsFailed())
        {
            return ERR_NOERROR;
        }
        // The clock as the runtime hook keeps it: the runtime's registry is
        // not asked here, under the source's lock.
        dava::ant::object_ptr<giant::IReferenceClock> pClock;
        {
            std::lock_guard<std::mutex> oLock(m_oClockMutex);
            pClock = m_pClock;
        }
        const tTimeStamp nTime = pClock ? pClock->GetStreamTime() : -1;
        std::string strLine = std::to_string(nTime) + ":";
        const tSize nCount = oDecoder.GetElementCount();
        for (tSize nIndex = 0; nIndex < nCount; ++nIndex)
        {
            const vexo_ddl::tStructElement* pElement = nullptr;
            if (oDecoder.GetElement(nIndex, pElement).IsFailed())
            {
                continue;
            }
            if (nIndex != 0)
            {
                strLine += ',';
            }
            strLine += vexo_ddl::access_element::get_value_as_string(oDecoder, nIndex).GetPtr();
        }
        strLine += '\n';
        std::lock_guard<std::mutex> oLock(line_pool().oMutex);
        Append(strLine);
    }
    catch (...)
    {
    }
    return ERR_NOERROR;
}

tVoid cVEXORPCSystemImpl::cEventBuffer::Append(const std::string& i_strLine)
{
    // The line was built by appending and may have twice its size: it is
    // copied into a block, which is what is kept.
    if (m_oLines.AppendInPlace(i_strLine))
    {
        return;
    }
    tLinePool& oPool = line_pool();
    const tSize nBlock = cLineBlocks::NewBlockSize(i_strLine.size());
    if (nBlock > s_nMaxTextSize)
    {
        ++m_nDroppedLines;
        ++m_nDroppedSinceRetrieve;
        return;
    }
    while (m_oLines.GetHeldSize() + nBlock > s_nMaxTextSize)
    {
        DropOldestBlock();
    }
    while (oPool.nTotalHeld + nBlock > s_nMaxTotalSize)
    {
        // The fullest buffer gives way; this one, when it is the fullest.
        cEventBuffer* pFullest = this;
        for (cEventBuffer* pOther : oPool.setBuffers)
        {
            if (pOther->m_oLines.GetHeldSize() > pFullest->m_oLines.GetHeldSize())
            {
                pFullest = pOther;
            }
        }
        pFullest->DropOldestBlock();
    }
    const tSize nHeldBefore = m_oLines.GetHeldSize();
    m_oLines.AppendInNewBlock(i_strLine);
    oPool.nTotalHeld += m_oLines.GetHeldSize() - nHeldBefore;
}

tVoid cVEXORPCSystemImpl::cEventBuffer::DropOldestBlock()
{
    const tSize nHeldBefore = m_oLines.GetHeldSize();
    const tUInt64 nLines = m_oLines.DropOldest();
    m_nDroppedLines += nLines;
    m_nDroppedSinceRetrieve += nLines;
    line_pool().nTotalHeld -= nHeldBefore - m_oLines.GetHeldSize();
}

std::string cVEXORPCSystemImpl::cEventBuffer::Retrieve()
{
    std::deque<std::string> lstBlocks;
    tUInt64 nDropped = 0;
    {
        tLinePool& oPool = line_pool();
        std::lock_guard<std::mutex> oLock(oPool.oMutex);
        oPool.nTotalHeld -= m_oLines.GetHeldSize();
        lstBlocks = m_oLines.Take();
        nDropped = m_nDroppedSinceRetrieve;
        m_nDroppedSinceRetrieve = 0;
    }
    if (nDropped != 0)
    {
        const std::string strText = "event buffer: " + std::to_string(nDropped) +
                                    " oldest event lines dropped beyond 16 MiB of memory, or "
                                    "256 MiB for all event buffers together";
        vexo_util::log::add_entry(vexo_util::log::Warning, strText.c_str(), __FILE__);
    }
    return cLineBlocks::Join(std::move(lstBlocks), std::string());
}

tVoid cVEXORPCSystemImpl::cEventBuffer::Detach()
{
    dava::ant::object_ptr<dava::ant::IEventSource> pSource;
    {
        std::lock_guard<std::mutex> oLock(m_oSourceMutex);
        pSource = m_pSource.Lock();
        m_pSource.Reset();
    }
    // Outside the mutex, as in Attach. The destructor detaches after the
    // hook is unregistered, which waits for running hook calls: no other
    // detach runs then.
    if (pSource)
    {
        pSource->UnregisterEventSink(*this);
    }
}

tVoid cVEXORPCSystemImpl::cEventBuffer::RefreshClock(const dava::ant::IObject* i_pLeaving)
{
    tUInt64 nRefresh = 0;
    {
        std::lock_guard<std::mutex> oLock(m_oClockMutex);
        nRefresh = ++m_nClockRefreshes;
    }
    // Looked up outside the mutex, which HandleEvent takes under the
    // source's lock; a refresh begun meanwhile has the newer answer.
    dava::ant::object_ptr<giant::IReferenceClock> pClock = find_clock(i_pLeaving);
    std::lock_guard<std::mutex> oLock(m_oClockMutex);
    if (nRefresh == m_nClockRefreshes)
    {
        m_pClock.Swap(pClock);
    }
}

tUInt64 cVEXORPCSystemImpl::cEventBuffer::GetDroppedLineCount() const
{
    std::lock_guard<std::mutex> oLock(line_pool().oMutex);
    return m_nDroppedLines;
}

tSize cVEXORPCSystemImpl::cEventBuffer::GetHeldSize() const
{
    std::lock_guard<std::mutex> oLock(line_pool().oMutex);
    return m_oLines.GetHeldSize();
}

tSize cVEXORPCSystemImpl::cEventBuffer::GetTotalHeldSize()
{
    std::lock_guard<std::mutex> oLock(line_pool().oMutex);
    return line_pool().nTotalHeld;
}

} // namespace ant
} // namespace services
} // namespace vexo

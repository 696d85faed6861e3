/*
 * Keeps names for handles in two maps, one for plain named handles and one for threads with their
 * priority, thread ID and process ID. Both maps are keyed by the handle's numeric value, and the
 * static type of the entry passed to AddKernelInfoEntry picks the map. The finders return copies
 * and answer a miss with a default-built entry. ToStream writes a version and then each map as a
 * count followed by that many records; FromStream reads the same order and puts the records back
 * through AddKernelInfoEntry.
 */
#include <vexostreaming3/samplelogkernelinfolist.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/stream_helpers.h>

#include <cstdint>
#include <limits>

namespace vexo
{
namespace streaming
{
namespace ant
{

using vexo_util::cString;

namespace
{

// Goes through std::uintptr_t, the integer type meant for pointer casts, and then widens to 64
// bits, so map keys and stream records have the same width whatever the pointer size.
tUInt64 handle_value(const tHandle& hHandle)
{
    return static_cast<tUInt64>(reinterpret_cast<std::uintptr_t>(hHandle));
}

// Reverses handle_value. Where std::uintptr_t has 32 bits the upper half is cut off: 0x100000001
// comes back as 0x1.
tHandle handle_of(tUInt64 ui64Value)
{
    return reinterpret_cast<tHandle>(static_cast<std::uintptr_t>(ui64Value));
}

/// Writes or reads the handle and the name of a record.
tResult write_named(dava::ant::IOutputStream& oStream, const tHandle& hHandle,
                    const cString& strName, tSize& szBytes)
{
    // Handle first, then name: read_named relies on this order, as no tag between the fields tells
    // them apart.
    VEXO_DAVA_RETURN_IF_FAILED(
        dava::ant::dava_write_to_stream(oStream, handle_value(hHandle), szBytes));
    VEXO_DAVA_RETURN_IF_FAILED(dava::ant::dava_write_to_stream(oStream, strName, szBytes));
    return ERR_NOERROR;
}

tResult read_named(const dava::ant::IInputStream& oStream, tHandle& hHandle, cString& strName,
                   tSize& szBytes)
{
    // Both values are read into locals first, so a failure at either one leaves the caller's
    // handle and name as they were.
    tUInt64 ui64Handle = 0;
    VEXO_DAVA_RETURN_IF_FAILED(dava::ant::dava_read_from_stream(oStream, ui64Handle, szBytes));
    cString strRead;
    VEXO_DAVA_RETURN_IF_FAILED(dava::ant::dava_read_from_stream(oStream, strRead, szBytes));
    hHandle = handle_of(ui64Handle);
    strName = strRead;
    return ERR_NOERROR;
}

} // namespace

const tUInt8 cSampleLogKernelInfoList::m_ui8ClassVersion = 1;

cSampleLogKernelInfoList::cNamedHandleInfo::cNamedHandleInfo() : m_hHandle(nullptr) {}

// Copies through Set, as operator= does. A new field has to be added to Set and to both of these
// calls.
cSampleLogKernelInfoList::cNamedHandleInfo::cNamedHandleInfo(const cNamedHandleInfo& oOther)
    : m_hHandle(nullptr)
{
    Set(oOther.m_hHandle, oOther.m_strName);
}

cSampleLogKernelInfoList::cNamedHandleInfo&
cSampleLogKernelInfoList::cNamedHandleInfo::operator=(const cNamedHandleInfo& oOther)
{
    if (this != &oOther)
    {
        Set(oOther.m_hHandle, oOther.m_strName);
    }
    return *this;
}

cSampleLogKernelInfoList::cNamedHandleInfo::~cNamedHandleInfo() = default;

tResult cSampleLogKernelInfoList::cNamedHandleInfo::Set(const tHandle& hHandle,
                                                        const cString& strName)
{
    m_hHandle = hHandle;
    m_strName = strName;
    return ERR_NOERROR;
}

const cString& cSampleLogKernelInfoList::cNamedHandleInfo::GetName() const
{
    return m_strName;
}

tHandle cSampleLogKernelInfoList::cNamedHandleInfo::GetHandle() const
{
    return m_hHandle;
}

tResult cSampleLogKernelInfoList::cNamedHandleInfo::ToStream(dava::ant::IOutputStream& oStream,
                                                             tSize& szBytes) const
{
    VEXO_DAVA_RETURN_IF_FAILED(write_named(oStream, m_hHandle, m_strName, szBytes));
    return ERR_NOERROR;
}

tResult
cSampleLogKernelInfoList::cNamedHandleInfo::FromStream(const dava::ant::IInputStream& oStream,
                                                       tSize& szBytes)
{
    VEXO_DAVA_RETURN_IF_FAILED(read_named(oStream, m_hHandle, m_strName, szBytes));
    return ERR_NOERROR;
}

// Thread ID -1 and the highest 64-bit process ID (18446744073709551615) stand for "no thread". The
// finders return an entry in this state when nothing matches.
cSampleLogKernelInfoList::cThreadIDInfo::cThreadIDInfo()
    : m_nPriority(0), m_nThreadID(-1), m_nProcID(std::numeric_limits<tUInt64>::max())
{
}

// The base is default-built, not copied; Set brings over the handle and the name together with the
// thread's own fields. A field missing from that call would keep its initial value here and its
// old value in operator=.
cSampleLogKernelInfoList::cThreadIDInfo::cThreadIDInfo(const cThreadIDInfo& oOther)
    : cNamedHandleInfo(), m_nPriority(0), m_nThreadID(-1),
      m_nProcID(std::numeric_limits<tUInt64>::max())
{
    Set(oOther.m_hHandle, oOther.m_strName, oOther.m_nPriority, oOther.m_nThreadID,
        oOther.m_nProcID);
}

cSampleLogKernelInfoList::cThreadIDInfo&
cSampleLogKernelInfoList::cThreadIDInfo::operator=(const cThreadIDInfo& oOther)
{
    if (this != &oOther)
    {
        Set(oOther.m_hHandle, oOther.m_strName, oOther.m_nPriority, oOther.m_nThreadID,
            oOther.m_nProcID);
    }
    return *this;
}

cSampleLogKernelInfoList::cThreadIDInfo::~cThreadIDInfo() = default;

// Priority comes before the thread ID and both are tInt32, so swapped arguments compile without an
// error.
tResult cSampleLogKernelInfoList::cThreadIDInfo::Set(const tHandle& hHandle, cString strName,
                                                     const tInt32& nPriority,
                                                     const tInt32& nThreadID,
                                                     const tUInt64& nProcID)
{
    cNamedHandleInfo::Set(hHandle, strName);
    m_nPriority = nPriority;
    m_nThreadID = nThreadID;
    m_nProcID = nProcID;
    return ERR_NOERROR;
}

tInt32 cSampleLogKernelInfoList::cThreadIDInfo::GetPrio() const
{
    return m_nPriority;
}

tInt32 cSampleLogKernelInfoList::cThreadIDInfo::GetThreadId() const
{
    return m_nThreadID;
}

tUInt64 cSampleLogKernelInfoList::cThreadIDInfo::GetProcId() const
{
    return m_nProcID;
}

tResult cSampleLogKernelInfoList::cThreadIDInfo::ToStream(dava::ant::IOutputStream& oStream,
                                                          tSize& szBytes) const
{
    VEXO_DAVA_RETURN_IF_FAILED(write_named(oStream, m_hHandle, m_strName, szBytes));
    // The record starts like that of a plain handle and goes on with thread ID, process ID and
    // priority. This is not the argument order of Set; FromStream has to follow the order used
    // here.
    VEXO_DAVA_RETURN_IF_FAILED(dava::ant::dava_write_to_stream(oStream, m_nThreadID, szBytes));
    VEXO_DAVA_RETURN_IF_FAILED(dava::ant::dava_write_to_stream(oStream, m_nProcID, szBytes));
    VEXO_DAVA_RETURN_IF_FAILED(dava::ant::dava_write_to_stream(oStream, m_nPriority, szBytes));
    return ERR_NOERROR;
}

tResult cSampleLogKernelInfoList::cThreadIDInfo::FromStream(const dava::ant::IInputStream& oStream,
                                                            tSize& szBytes)
{
    // Handle and name change together or not at all, but the three reads after them go straight
    // into the members. A failure there leaves the entry partly updated, so it should be used only
    // after success.
    VEXO_DAVA_RETURN_IF_FAILED(read_named(oStream, m_hHandle, m_strName, szBytes));
    VEXO_DAVA_RETURN_IF_FAILED(dava::ant::dava_read_from_stream(oStream, m_nThreadID, szBytes));
    VEXO_DAVA_RETURN_IF_FAILED(dava::ant::dava_read_from_stream(oStream, m_nProcID, szBytes));
    VEXO_DAVA_RETURN_IF_FAILED(dava::ant::dava_read_from_stream(oStream, m_nPriority, szBytes));
    return ERR_NOERROR;
}

cSampleLogKernelInfoList::cSampleLogKernelInfoList() = default;

cSampleLogKernelInfoList::~cSampleLogKernelInfoList() = default;

tResult cSampleLogKernelInfoList::AddKernelInfoEntry(const cNamedHandleInfo& oInfo)
{
    try
    {
        // An entry with the same handle is replaced, not kept beside the new one. Creating the map
        // node or copying the name may throw, which the handler below turns into a result code.
        m_mapLogHandles[handle_value(oInfo.GetHandle())] = oInfo;
        return ERR_NOERROR;
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__,
                                                               "AddKernelInfoEntry");
    }
}

// Threads go into their own map only, so FindHandleByID does not find an entry added here. The
// same handle value may be present in both maps, with a different name in each.
tResult cSampleLogKernelInfoList::AddKernelInfoEntry(const cThreadIDInfo& oInfo)
{
    try
    {
        m_mapThreads[handle_value(oInfo.GetHandle())] = oInfo;
        return ERR_NOERROR;
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__,
                                                               "AddKernelInfoEntry");
    }
}

tResult cSampleLogKernelInfoList::Clear()
{
    m_mapLogHandles.clear();
    m_mapThreads.clear();
    return ERR_NOERROR;
}

// The map is keyed by handle, so this walks through the threads one by one. If thread ID 7 is
// stored for processes 1 and 2, the first one in map order is returned; FindThreadByProcessAndID
// tells them apart.
cSampleLogKernelInfoList::cThreadIDInfo
cSampleLogKernelInfoList::FindThreadByID(const tInt32& nThreadID) const
{
    for (const auto& oThread : m_mapThreads)
    {
        if (oThread.second.GetThreadId() == nThreadID)
        {
            return oThread.second;
        }
    }
    return cThreadIDInfo();
}

cSampleLogKernelInfoList::cThreadIDInfo
cSampleLogKernelInfoList::FindThreadByProcessAndID(const tUInt64& nProcID,
                                                   const tInt32& nThreadID) const
{
    for (const auto& oThread : m_mapThreads)
    {
        if (oThread.second.GetThreadId() == nThreadID && oThread.second.GetProcId() == nProcID)
        {
            return oThread.second;
        }
    }
    // A miss yields thread ID -1, which a caller can tell from a hit as long as no stored thread
    // has that ID itself.
    return cThreadIDInfo();
}

// Looks up by key instead of scanning. The result is a copy, so it stays valid after Clear or a
// replacement; a miss gives a null handle.
cSampleLogKernelInfoList::cNamedHandleInfo
cSampleLogKernelInfoList::FindHandleByID(const tHandle& hHandle) const
{
    const auto itHandle = m_mapLogHandles.find(handle_value(hHandle));
    return itHandle != m_mapLogHandles.end() ? itHandle->second : cNamedHandleInfo();
}

tResult cSampleLogKernelInfoList::ToStream(dava::ant::IOutputStream& oStream, tSize& szBytes) const
{
    try
    {
        // The counts are stored in 32 bits. Without this check 4294967296 entries would be written
        // as a count of 0, followed by records the reader takes for something else. It comes
        // before the first write, so a refused list leaves the stream untouched.
        if (m_mapLogHandles.size() > std::numeric_limits<tUInt32>::max() ||
            m_mapThreads.size() > std::numeric_limits<tUInt32>::max())
        {
            return tResult(ERR_OUT_OF_RANGE, "too many names for the byte form", __LINE__, __FILE__,
                           "ToStream");
        }
        VEXO_DAVA_RETURN_IF_FAILED(
            dava::ant::dava_write_to_stream(oStream, m_ui8ClassVersion, szBytes));
        // The count has to precede the records, as no end mark follows them. An empty map is
        // written as a count of 0 and nothing more.
        VEXO_DAVA_RETURN_IF_FAILED(dava::ant::dava_write_to_stream(
            oStream, static_cast<tUInt32>(m_mapLogHandles.size()), szBytes));
        for (const auto& oHandle : m_mapLogHandles)
        {
            VEXO_DAVA_RETURN_IF_FAILED(oHandle.second.ToStream(oStream, szBytes));
        }
        VEXO_DAVA_RETURN_IF_FAILED(dava::ant::dava_write_to_stream(
            oStream, static_cast<tUInt32>(m_mapThreads.size()), szBytes));
        for (const auto& oThread : m_mapThreads)
        {
            VEXO_DAVA_RETURN_IF_FAILED(oThread.second.ToStream(oStream, szBytes));
        }
        return ERR_NOERROR;
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "ToStream");
    }
}

// Adds to what the maps already hold, and a record with a known handle replaces the old entry.
// Call Clear first to get just the stream's content. After a failure, the entries added up to then
// stay.
tResult cSampleLogKernelInfoList::FromStream(const dava::ant::IInputStream& oStream, tSize& szBytes)
{
    try
    {
        tUInt8 ui8Version = 0;
        VEXO_DAVA_RETURN_IF_FAILED(dava::ant::dava_read_from_stream(oStream, ui8Version, szBytes));
        tUInt32 ui32Handles = 0;
        VEXO_DAVA_RETURN_IF_FAILED(dava::ant::dava_read_from_stream(oStream, ui32Handles, szBytes));
        for (tUInt32 ui32Index = 0; ui32Index < ui32Handles; ++ui32Index)
        {
            // A fresh entry for each record: one that breaks off in the middle is discarded here
            // and never reaches the map.
            cNamedHandleInfo oInfo;
            VEXO_DAVA_RETURN_IF_FAILED(oInfo.FromStream(oStream, szBytes));
            AddKernelInfoEntry(oInfo);
        }
        tUInt32 ui32Threads = 0;
        VEXO_DAVA_RETURN_IF_FAILED(dava::ant::dava_read_from_stream(oStream, ui32Threads, szBytes));
        for (tUInt32 ui32Index = 0; ui32Index < ui32Threads; ++ui32Index)
        {
            // The type of this local selects the AddKernelInfoEntry overload that fills the thread
            // map.
            cThreadIDInfo oInfo;
            VEXO_DAVA_RETURN_IF_FAILED(oInfo.FromStream(oStream, szBytes));
            AddKernelInfoEntry(oInfo);
        }
        return ERR_NOERROR;
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "FromStream");
    }
}

} // namespace ant
} // namespace streaming
} // namespace vexo

/*
 * Keeps a sample log entry with its own copy of the additional data, converts it to text and to
 * and from a byte stream, and collects transmit and receive states for logging. SetEntry() and
 * FromStream() make the pointer and size in m_sEntry refer to m_oAdditionalData. The state buffer
 * expects an order of calls: AddEntry() per creator, MemoryLock(true) to fix the slots, SetEntry()
 * as states change, then LogBuffer(), which passes all slots to the log as the additional data of
 * one entry. cSampleLogEntry::ToString() splits such data into states again.
 */
#include <vexostreaming3/samplelogentry.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/stream_helpers.h>
#include <vexo_util/sys/system.h>

#include <cstring>
#include <string>
#include <utility>

namespace vexo
{
namespace streaming
{
namespace ant
{

using vexo_util::cString;

namespace
{

// The unit in which states are stored, logged and split up again; the additional data of a state
// entry must be a multiple of it.
constexpr tSize g_szStateSize = sizeof(tSampleLogTransmitReceiveState);

// The line comes from the caller, as __LINE__ used in here would name this helper for every
// failure.
tResult annotated(const tResult& oResult, tInt32 nLine, const tChar* strFunction)
{
    return dava::kiwi::detail::annotate_result(oResult, __FILE__, nLine, strFunction, "");
}

tResult end_of_stream(tInt32 nLine)
{
    return tResult(ERR_END_OF_FILE, "the stream ends inside a sample log entry", nLine, __FILE__,
                   "FromStream");
}

/// Exactly @p szSize bytes into @p pData, else a failure.
tResult read_exactly(const dava::ant::IInputStream& oStream, tVoid* pData, tSize szSize,
                     tSize& szRead)
{
    // Counts this call alone, while szRead keeps the running total and grows even when the read
    // fails or ends early.
    tSize szGot = 0;
    const tResult oResult = dava::ant::dava_read_from_stream_buffer(oStream, pData, szSize, szGot);
    szRead += szGot;
    if (oResult.IsFailed())
    {
        return annotated(oResult, __LINE__, "FromStream");
    }
    // A read that reports success but brings fewer bytes is taken as the end of the stream: asking
    // for 8 and getting 5 gives ERR_END_OF_FILE.
    return szGot == szSize ? tResult(ERR_NOERROR) : end_of_stream(__LINE__);
}

/// Reads @p szSize bytes and forgets them.
tResult skip(const dava::ant::IInputStream& oStream, tUInt64 ui64Size, tSize& szRead)
{
    // Reading in pieces keeps the memory use fixed whatever size the stream claims; 10000 bytes go
    // as 4096, 4096 and 1808.
    tUInt8 aChunk[4096];
    while (ui64Size > 0)
    {
        // The comparison comes before the cast, so the 64-bit size is narrowed only when it is
        // below 4096.
        const tSize szPart = ui64Size < sizeof(aChunk) ? static_cast<tSize>(ui64Size)
                                                        : sizeof(aChunk);
        const tResult oResult = read_exactly(oStream, aChunk, szPart, szRead);
        if (oResult.IsFailed())
        {
            return oResult;
        }
        ui64Size -= szPart;
    }
    return ERR_NOERROR;
}

// Adds the place to a failed result and hands a good one back unchanged, so that ToStream() can
// chain its fields with IsOk(). read_field() does the same for FromStream().
template <typename T>
tResult write_field(dava::ant::IOutputStream& oStream, const T& oValue, tSize& szWritten)
{
    const tResult oResult = dava::ant::dava_write_to_stream(oStream, oValue, szWritten);
    return oResult.IsFailed() ? annotated(oResult, __LINE__, "ToStream") : oResult;
}

template <typename T>
tResult read_field(const dava::ant::IInputStream& oStream, T& oValue, tSize& szRead)
{
    const tResult oResult = dava::ant::dava_read_from_stream(oStream, oValue, szRead);
    return oResult.IsFailed() ? annotated(oResult, __LINE__, "FromStream") : oResult;
}

cString thread_text(const tSampleLogEntry& sEntry, const cSampleLogEntry::IHandleInfo* pInfo)
{
    cString strText = cString::Format("TID%lld%ld", static_cast<long long>(sEntry.ui64ProcID),
                                      static_cast<long>(sEntry.i32ThreadID));
    if (pInfo != nullptr)
    {
        strText += cString(" (");
        strText += pInfo->GetThreadName(sEntry.ui64ProcID, sEntry.i32ThreadID);
        strText += cString(") ");
    }
    return strText;
}

// Creator 7 gives "CID7", or "CID7 (name) " with a trailing blank when pInfo is there to name it.
// The number is only converted to the pointer form that GetHandleName() takes; it is not
// dereferenced here.
cString creator_text(tUInt64 ui64Creator, const cSampleLogEntry::IHandleInfo* pInfo)
{
    cString strText = cString::Format("CID%llu", static_cast<unsigned long long>(ui64Creator));
    if (pInfo != nullptr)
    {
        strText += cString(" (");
        strText += pInfo->GetHandleName(reinterpret_cast<tVoid*>(static_cast<uintptr_t>(ui64Creator)));
        strText += cString(") ");
    }
    return strText;
}

cString time_text(tTimeStamp tmTime)
{
    return cString::Format("%lld", static_cast<long long>(tmTime));
}

} // namespace

// The texts of the first four events are padded to 18 characters, so that what follows them lines
// up. A code without a case is shown by its number and thus still appears in the text.
cString GetStringFromEventCode(const tUInt32& ui32Event)
{
    switch (ui32Event)
    {
    case ISampleLog::MSLEE_SomethingEvent:
        return "  SomethingEvent  ";
    case ISampleLog::MSLEE_CreateEvent:
        return "  CreateEvent     ";
    case ISampleLog::MSLEE_WriteEvent:
        return "  WriteEvent      ";
    case ISampleLog::MSLEE_ReadEvent:
        return "  ReadEvent       ";
    case ISampleLog::MSLEE_TransmitEvent:
        return "    TransmitEvent   ";
    case ISampleLog::MSLEE_TransmitReceiveState:
        return "    TransmitRcvState   ";
    case ISampleLog::MSLEE_TransmitFinishedEvent:
        return "    TransmitFinishedEvent ";
    case ISampleLog::MSLEE_ReceiveEvent:
        return "    ReceiveEvent    ";
    case ISampleLog::MSLEE_ReceiveFinishedEvent:
        return "    ReceiveFinishedEvent   ";
    default:
        return cString::Format("  Code %lu ", static_cast<unsigned long>(ui32Event));
    }
}

cSampleLogEntry::cSampleLogEntry() : m_sEntry()
{
}

cSampleLogEntry::cSampleLogEntry(const tSampleLogEntry& sEntry) : m_sEntry()
{
    SetEntry(&sEntry);
}

// A plain member copy would leave pAdditionalDataRef pointing into the other entry's block, so the
// copy goes through SetEntry(), which duplicates the data.
cSampleLogEntry::cSampleLogEntry(const cSampleLogEntry& oEntry) : m_sEntry()
{
    SetEntry(&oEntry.m_sEntry);
}

cSampleLogEntry::cSampleLogEntry(cSampleLogEntry&& oEntry) noexcept : m_sEntry(oEntry.m_sEntry)
{
    m_oAdditionalData.Swap(oEntry.m_oAdditionalData);
}

cSampleLogEntry& cSampleLogEntry::operator=(const cSampleLogEntry& oEntry)
{
    if (this != &oEntry)
    {
        SetEntry(&oEntry.m_sEntry);
    }
    return *this;
}

cSampleLogEntry& cSampleLogEntry::operator=(cSampleLogEntry&& oEntry) noexcept
{
    if (this != &oEntry)
    {
        m_sEntry = oEntry.m_sEntry;
        m_oAdditionalData.Swap(oEntry.m_oAdditionalData);
    }
    return *this;
}

cSampleLogEntry::~cSampleLogEntry() = default;

// Takes over all fields and then replaces the foreign data pointer by one to an own copy. pEntry
// must not be null.
tResult cSampleLogEntry::SetEntry(const tSampleLogEntry* pEntry)
{
    // The local copy keeps the source pointer and size readable after m_sEntry is overwritten,
    // even if pEntry points at m_sEntry itself.
    const tSampleLogEntry sEntry = *pEntry;
    m_sEntry = sEntry;
    // The source may be this entry's own data.
    if (sEntry.pAdditionalDataRef != nullptr &&
        sEntry.pAdditionalDataRef == m_oAdditionalData.GetPtr())
    {
        // Setting the block from its own memory could free or overwrite the source while it is
        // being read, so the data stays where it is.
        return ERR_NOERROR;
    }
    // Until this call m_sEntry carries the caller's pointer; here it is redirected to the own copy
    // or cleared.
    return SetAdditionalData(sEntry.pAdditionalDataRef, sEntry.szAdditionalDataSize);
}

tResult cSampleLogEntry::SetAdditionalData(const tVoid* pData, tSize szSize)
{
    // Pointer and size are taken from the own block only after a complete copy. Null data, size 0
    // and a failed copy all end below with no data kept; the result is ERR_NOERROR there too, so
    // the size is what tells a caller whether data is present.
    if (pData != nullptr && szSize > 0 && m_oAdditionalData.Set(pData, szSize).IsOk() &&
        m_oAdditionalData.GetSize() == szSize)
    {
        m_sEntry.pAdditionalDataRef = m_oAdditionalData.GetPtr();
        m_sEntry.szAdditionalDataSize = m_oAdditionalData.GetSize();
        return ERR_NOERROR;
    }
    m_oAdditionalData.Free();
    m_sEntry.pAdditionalDataRef = nullptr;
    m_sEntry.szAdditionalDataSize = 0;
    return ERR_NOERROR;
}

// The reference and the data pointer in it lead into this entry, so they may be used only until it
// is changed or destroyed.
const tSampleLogEntry& cSampleLogEntry::GetEntry() const
{
    return m_sEntry;
}

cSampleLogEntry::operator const tSampleLogEntry*() const
{
    return &m_sEntry;
}

cSampleLogEntry::operator const tSampleLogEntry&() const
{
    return m_sEntry;
}

// Data is compared by content and not by address, since an entry normally holds its own copy. The
// bytes come last, once all other fields and the sizes agree.
bool cSampleLogEntry::IsEqual(const tSampleLogEntry& sOther) const
{
    if (m_sEntry.i32ThreadID != sOther.i32ThreadID || m_sEntry.ui64ProcID != sOther.ui64ProcID ||
        m_sEntry.tmEntryTime != sOther.tmEntryTime ||
        m_sEntry.ui64LogCreatorID != sOther.ui64LogCreatorID ||
        m_sEntry.ui32EventID != sOther.ui32EventID ||
        m_sEntry.szAdditionalDataSize != sOther.szAdditionalDataSize)
    {
        return false;
    }
    // With a null pointer on either side there are no bytes to compare: both null counts as equal,
    // one null as different.
    if (m_sEntry.pAdditionalDataRef == nullptr || sOther.pAdditionalDataRef == nullptr)
    {
        return m_sEntry.pAdditionalDataRef == sOther.pAdditionalDataRef;
    }
    return vexo_util::cMemoryBlock::MemCmp(m_oAdditionalData.GetPtr(), sOther.pAdditionalDataRef,
                                          m_oAdditionalData.GetSize()) == 0;
}

bool cSampleLogEntry::operator==(const tSampleLogEntry& sOther) const
{
    return IsEqual(sOther);
}

bool cSampleLogEntry::operator==(const cSampleLogEntry& oOther) const
{
    return IsEqual(oOther.m_sEntry);
}

tSampleLogSampleID cSampleLogEntry::GetEmptySampleID()
{
    return tSampleLogSampleID{0, 0};
}

// Counter 5 of creator 1 and counter 5 of creator 2 are different samples, so both parts must
// match.
bool cSampleLogEntry::IsEqualSampleID(const tSampleLogSampleID& sFirst,
                                      const tSampleLogSampleID& sSecond)
{
    return sFirst.i32Counter == sSecond.i32Counter &&
           sFirst.ui64LogCreatorID == sSecond.ui64LogCreatorID;
}

// Writes event, creator, thread, process, time, data size and data. FromStream() reads in the same
// order, so a change here must be made there too. After the first failure no further field is
// written, but the earlier ones are already in the stream.
tResult cSampleLogEntry::ToStream(dava::ant::IOutputStream& oStream, tSize& szWritten) const
{
    szWritten = 0;
    tResult oResult = write_field(oStream, m_sEntry.ui32EventID, szWritten);
    if (oResult.IsOk())
    {
        oResult = write_field(oStream, m_sEntry.ui64LogCreatorID, szWritten);
    }
    if (oResult.IsOk())
    {
        oResult = write_field(oStream, m_sEntry.i32ThreadID, szWritten);
    }
    if (oResult.IsOk())
    {
        oResult = write_field(oStream, m_sEntry.ui64ProcID, szWritten);
    }
    if (oResult.IsOk())
    {
        oResult = write_field(oStream, m_sEntry.tmEntryTime, szWritten);
    }
    // A size without a pointer is written as 0, so that a reader does not expect bytes that never
    // come.
    const tSize szData = m_sEntry.pAdditionalDataRef != nullptr ? m_sEntry.szAdditionalDataSize : 0;
    if (oResult.IsOk())
    {
        oResult = write_field(oStream, static_cast<tUInt32>(szData), szWritten);
    }
    if (oResult.IsOk() && static_cast<tUInt32>(szData) != 0)
    {
        // Counted apart from szWritten, so that a short write can be told from a full one below.
        tSize szPart = 0;
        oResult = dava::ant::dava_write_to_stream_buffer(
            oStream, m_sEntry.pAdditionalDataRef, static_cast<tUInt32>(szData), szPart);
        szWritten += szPart;
        if (oResult.IsFailed())
        {
            return annotated(oResult, __LINE__, "ToStream");
        }
        if (szPart != static_cast<tUInt32>(szData))
        {
            return tResult(ERR_FAILED, "the stream took only a part of the additional data",
                           __LINE__, __FILE__, "ToStream");
        }
    }
    return oResult;
}

// The fields are read straight into m_sEntry, so a failure part way leaves the entry with a mix of
// new and former values.
tResult cSampleLogEntry::FromStream(const dava::ant::IInputStream& oStream, tSize& szRead)
{
    szRead = 0;
    tResult oResult = read_field(oStream, m_sEntry.ui32EventID, szRead);
    if (oResult.IsOk())
    {
        oResult = read_field(oStream, m_sEntry.ui64LogCreatorID, szRead);
    }
    if (oResult.IsOk())
    {
        oResult = read_field(oStream, m_sEntry.i32ThreadID, szRead);
    }
    if (oResult.IsOk())
    {
        oResult = read_field(oStream, m_sEntry.ui64ProcID, szRead);
    }
    if (oResult.IsOk())
    {
        oResult = read_field(oStream, m_sEntry.tmEntryTime, szRead);
    }
    tUInt32 ui32Size = 0;
    if (oResult.IsOk())
    {
        oResult = read_field(oStream, ui32Size, szRead);
    }
    if (oResult.IsFailed())
    {
        return oResult;
    }
    // Clears the former data, pointer and size before the steps below can fail, so that no return
    // from here on leaves a reference to old memory.
    SetAdditionalData(nullptr, 0);
    if (ui32Size == 0)
    {
        return ERR_NOERROR;
    }
    // Checked before the allocation, because the size comes from the stream. An entry above the
    // limit keeps its other fields, has no additional data and still counts as read if the bytes
    // could be skipped.
    if (ui32Size > m_szMaxAdditionalData)
    {
        // Too big to keep; reading it through keeps the stream in step.
        return skip(oStream, ui32Size, szRead);
    }
    oResult = m_oAdditionalData.Alloc(ui32Size);
    if (oResult.IsFailed())
    {
        m_oAdditionalData.Free();
        return annotated(oResult, __LINE__, "FromStream");
    }
    // pAdditionalDataRef is still null here, so freeing the block after a partial read leaves the
    // entry consistent.
    oResult = read_exactly(oStream, m_oAdditionalData.GetPtr(), ui32Size, szRead);
    if (oResult.IsFailed())
    {
        m_oAdditionalData.Free();
        return oResult;
    }
    // Only now are all bytes present, so only now may the entry refer to them.
    m_sEntry.pAdditionalDataRef = m_oAdditionalData.GetPtr();
    m_sEntry.szAdditionalDataSize = ui32Size;
    return ERR_NOERROR;
}

// Appends to strOut without clearing it. An empty strSeparator selects the free text form, which
// leaves out the entry's time and strName; otherwise columns are written, and an entry with
// several states takes one row for each.
tResult cSampleLogEntry::ToString(const cString& strName, cString& strOut,
                                  const IHandleInfo* pHandleInfo, const cString& strSeparator) const
{
    const bool bSeparated = !strSeparator.IsEmpty();
    const cString strThread = thread_text(m_sEntry, pHandleInfo);
    const cString strCreator = creator_text(m_sEntry.ui64LogCreatorID, pHandleInfo);
    const cString strEvent = GetStringFromEventCode(m_sEntry.ui32EventID);
    if (bSeparated)
    {
        strOut += time_text(m_sEntry.tmEntryTime);
        strOut += strSeparator;
        strOut += strName;
        strOut += strSeparator;
    }
    strOut += strEvent;
    // Taken before thread and creator are added, so that state lines start just behind the event
    // text. With strOut empty at the call, the text of a state entry is 23 characters long, which
    // gives 24 blanks; text already in strOut counts as well.
    const tSize szIndent = strOut.GetLength() + 1;
    if (bSeparated)
    {
        strOut += strSeparator;
        strOut += strThread;
        strOut += strSeparator;
        strOut += strCreator;
    }
    else
    {
        strOut += cString::Format(" by %s in %s ", strThread.GetPtr(), strCreator.GetPtr());
    }
    // The additional data is shown as states for this event alone; for other events it is left out
    // of the text.
    if (m_sEntry.ui32EventID != ISampleLog::MSLEE_TransmitReceiveState)
    {
        return ERR_NOERROR;
    }
    const tSize szData = m_sEntry.szAdditionalDataSize;
    if (szData == 0 || m_sEntry.pAdditionalDataRef == nullptr)
    {
        if (bSeparated)
        {
            strOut += strSeparator;
        }
        strOut += cString(" -- no additional state info found ---");
        return ERR_NOERROR;
    }
    // A remainder means that the bytes are no whole array of states, for instance one state and a
    // few bytes more; none of them is printed then.
    if (szData % g_szStateSize != 0)
    {
        if (bSeparated)
        {
            strOut += strSeparator;
        }
        strOut += cString(" -- error while retrieving additional state info ---");
        return ERR_NOERROR;
    }
    const tUInt8* const pBytes = static_cast<const tUInt8*>(m_sEntry.pAdditionalDataRef);
    // In the separated form the first state continues the row already begun, and each later one
    // repeats time, name, event, thread and creator on a new line. Two states thus give two rows
    // with the same five leading columns, followed by the four columns of the state.
    for (tSize szState = 0; szState < szData / g_szStateSize; ++szState)
    {
        if (!bSeparated)
        {
            strOut += cString("\n");
            strOut += cString(std::string(szIndent, ' ').c_str());
        }
        else if (szState > 0)
        {
            strOut += cString("\n");
            strOut += time_text(m_sEntry.tmEntryTime);
            strOut += strSeparator;
            strOut += strName;
            strOut += strSeparator;
            strOut += strEvent;
            strOut += strSeparator;
            strOut += strThread;
            strOut += strSeparator;
            strOut += strCreator;
            strOut += strSeparator;
        }
        else
        {
            strOut += strSeparator;
        }
        tSampleLogTransmitReceiveState sState;
        // Copied out because the data is a plain byte block; reading a state through a cast
        // pointer would depend on its alignment.
        std::memcpy(&sState, pBytes + szState * g_szStateSize, g_szStateSize);
        cSampleLogEntryTransmitReceiveStateBuffer::ToString(sState, strOut, pHandleInfo,
                                                            strSeparator);
    }
    return ERR_NOERROR;
}

// m_pCurrentBuffer only points into m_oBuffer, so it must be renewed whenever that block is
// replaced or freed.
cSampleLogEntryTransmitReceiveStateBuffer::cSampleLogEntryTransmitReceiveStateBuffer()
    : m_pCurrentBuffer(nullptr), m_szCurrentSize(0), m_bLocked(false)
{
}

cSampleLogEntryTransmitReceiveStateBuffer::~cSampleLogEntryTransmitReceiveStateBuffer()
{
    // Clear() refuses to work while the flag is set, so it has to be dropped first.
    m_bLocked = false;
    Clear();
}

// Gives a creator its slot and grows the block by exactly one state: with two slots, room for
// three is allocated, two are copied and the new creator gets index 2. Refused while the slots are
// locked.
tResult cSampleLogEntryTransmitReceiveStateBuffer::AddEntry(const tUInt64& ui64Creator)
{
    const std::lock_guard<std::mutex> oLock(m_oSlotLock);
    if (m_bLocked)
    {
        return ERR_INVALID_STATE;
    }
    // A creator that is added again keeps its slot and the state in it.
    if (m_oPositionMap.count(ui64Creator) != 0)
    {
        return ERR_NOERROR;
    }
    // The new block is made first: a failure leaves the slots as they were.
    vexo_util::cMemoryBlock oNewBuffer;
    tResult oResult = oNewBuffer.Alloc((m_szCurrentSize + 1) * g_szStateSize);
    if (oResult.IsFailed())
    {
        return annotated(oResult, __LINE__, "AddEntry");
    }
    try
    {
        // Done before the swap because the insertion may throw; the old block and the old count
        // are then still in force.
        m_oPositionMap.emplace(ui64Creator, m_szCurrentSize);
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "AddEntry");
    }
    tUInt8* const pNew = static_cast<tUInt8*>(oNewBuffer.GetPtr());
    vexo_util::cMemoryBlock::MemCopy(pNew, m_pCurrentBuffer, m_szCurrentSize * g_szStateSize);
    // Padding included, so no stray bytes reach a log.
    tUInt8* const pSlot = pNew + m_szCurrentSize * g_szStateSize;
    std::memset(pSlot, 0, g_szStateSize);
    // The other fields stay 0 until SetEntry() fills them.
    std::memcpy(pSlot + offsetof(tSampleLogTransmitReceiveState, ui64LogCreatorID), &ui64Creator,
                sizeof(ui64Creator));
    // After the swap oNewBuffer holds the former block and releases it on return, so the raw
    // pointer must be renewed here.
    m_oBuffer.Swap(oNewBuffer);
    m_pCurrentBuffer = static_cast<tSampleLogTransmitReceiveState*>(m_oBuffer.GetPtr());
    ++m_szCurrentSize;
    return ERR_NOERROR;
}

// Works whether or not the slots are locked, since it changes the content of a slot and not the
// layout. A creator that was never added gets ERR_INVALID_INDEX rather than a new slot.
tResult cSampleLogEntryTransmitReceiveStateBuffer::SetEntry(const tUInt64& ui64Creator,
                                                            const tUInt32& ui32Event,
                                                            const tTimeStamp& tmTime,
                                                            const tSampleLogSampleID& sSampleId)
{
    const std::lock_guard<std::mutex> oLock(m_oSlotLock);
    const auto itSlot = m_oPositionMap.find(ui64Creator);
    if (itSlot == m_oPositionMap.end() || itSlot->second >= m_szCurrentSize)
    {
        return ERR_INVALID_INDEX;
    }
    tSampleLogTransmitReceiveState& sSlot = m_pCurrentBuffer[itSlot->second];
    sSlot.ui64LogCreatorID = ui64Creator;
    sSlot.tmEntryTime = tmTime;
    // Field by field: the padding stays zero.
    sSlot.sSampleId.ui64LogCreatorID = sSampleId.ui64LogCreatorID;
    sSlot.sSampleId.i32Counter = sSampleId.i32Counter;
    sSlot.ui32EventID = ui32Event;
    return ERR_NOERROR;
}

// True freezes the set of slots: AddEntry() and Clear() then refuse, and LogBuffer() becomes
// possible. False permits changes to the set again.
tResult cSampleLogEntryTransmitReceiveStateBuffer::MemoryLock(const bool& bLock)
{
    m_bLocked = bLock;
    return ERR_NOERROR;
}

tResult cSampleLogEntryTransmitReceiveStateBuffer::LogBuffer(const tUInt64& ui64Creator,
                                                             const tTimeStamp& tmTime,
                                                             ISampleLog& oLog)
{
    // The log copies the states while no slot is written.
    const std::lock_guard<std::mutex> oLock(m_oSlotLock);
    if (!m_bLocked || m_szCurrentSize == 0)
    {
        return ERR_INVALID_STATE;
    }
    tSampleLogEntry sEntry;
    sEntry.ui32EventID = ISampleLog::MSLEE_TransmitReceiveState;
    sEntry.ui64LogCreatorID = ui64Creator;
    sEntry.i32ThreadID = vexo_util::cSystem::GetCurrentThreadId();
    sEntry.ui64ProcID = vexo_util::cSystem::GetCurrentProcessId();
    sEntry.tmEntryTime = tmTime;
    // Refers to the slots without a copy, so the entry is valid only while the mutex is held.
    sEntry.pAdditionalDataRef = m_pCurrentBuffer;
    sEntry.szAdditionalDataSize = m_szCurrentSize * g_szStateSize;
    // Runs with m_oSlotLock held, and a std::mutex is not recursive, so the log must not call back
    // into this buffer from here.
    return oLog.AddLogEntry(sEntry);
}

// Pointer, block, count and map are reset together, because SetEntry() finds its slot through all
// of them.
tResult cSampleLogEntryTransmitReceiveStateBuffer::Clear()
{
    const std::lock_guard<std::mutex> oLock(m_oSlotLock);
    if (m_bLocked)
    {
        return ERR_INVALID_STATE;
    }
    m_pCurrentBuffer = nullptr;
    m_oBuffer.Free();
    m_szCurrentSize = 0;
    m_oPositionMap.clear();
    return ERR_NOERROR;
}

// Appends one state, as the columns time, creator, sample ID and event text if there is a
// separator, else as a phrase. Creator 7, sample 3-12, a receive event and time 500 without handle
// info give " SID3-12 on CID7 with state Receive     - time 500".
tResult cSampleLogEntryTransmitReceiveStateBuffer::ToString(
    const tSampleLogTransmitReceiveState& sState, cString& strOut,
    const cSampleLogEntry::IHandleInfo* pHandleInfo, const cString& strSeparator)
{
    cString strCreator = creator_text(sState.ui64LogCreatorID, pHandleInfo);
    if (!strSeparator.IsEmpty())
    {
        strOut += time_text(sState.tmEntryTime);
        strOut += strSeparator;
        strOut += strCreator;
        strOut += strSeparator;
        strOut += cString::Format("SID%llu-%ld",
                                  static_cast<unsigned long long>(sState.sSampleId.ui64LogCreatorID),
                                  static_cast<long>(sState.sSampleId.i32Counter));
        strOut += strSeparator;
        strOut += GetStringFromEventCode(sState.ui32EventID);
        return ERR_NOERROR;
    }
    // The state words are padded to 11 characters, so that the time behind them lines up for
    // creators of equal length. Events other than these three are shown as undefined.
    switch (sState.ui32EventID)
    {
    case ISampleLog::MSLEE_ReceiveEvent:
        strCreator += cString(" with state Receive    ");
        break;
    case ISampleLog::MSLEE_TransmitFinishedEvent:
        strCreator += cString(" with state Transmited ");
        break;
    case ISampleLog::MSLEE_ReceiveFinishedEvent:
        strCreator += cString(" with state Received   ");
        break;
    default:
        strCreator += cString(" with state Undefined  ");
        break;
    }
    strOut += cString::Format(" SID%llu-%li on %s - time %lld",
                              static_cast<unsigned long long>(sState.sSampleId.ui64LogCreatorID),
                              static_cast<long>(sState.sSampleId.i32Counter), strCreator.GetPtr(),
                              static_cast<long long>(sState.tmEntryTime));
    return ERR_NOERROR;
}

// Gives the number of slots, not of bytes.
tSize cSampleLogEntryTransmitReceiveStateBuffer::GetSize() const
{
    const std::lock_guard<std::mutex> oLock(m_oSlotLock);
    return m_szCurrentSize;
}

} // namespace ant
} // namespace streaming
} // namespace vexo

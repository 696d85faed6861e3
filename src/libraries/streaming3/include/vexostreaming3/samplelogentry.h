// Entries of sample logs and the helpers around them:
//
//  - cSampleLogEntry, an entry that owns a copy of its additional data,
//    with its binary form (ToStream/FromStream, little endian, 36 bytes
//    plus the additional data) and its text form (ToString);
//  - cSampleLogEntryTransmitReceiveStateBuffer, one receive state per input
//    of a filter, written into the log of every sample the filter sends;
//  - GetStringFromEventCode, the fixed-width text of an event.
//
//     cSampleLogEntryTransmitReceiveStateBuffer oStates;
//     oStates.AddEntry(ui64InputCreator);           // while setting up
//     oStates.MemoryLock(true);                     // before samples flow
//     oStates.SetEntry(ui64InputCreator, MSLEE_ReceiveEvent, tmNow, sId);
//     oStates.LogBuffer(ui64FilterCreator, tmNow, oLogOfSentSample);
#ifndef VEXOSTREAMING3_SAMPLELOGENTRY_H
#define VEXOSTREAMING3_SAMPLELOGENTRY_H

#include <vexostreaming3/samplelog_intf.h>

#include <vexo_dava/interfaces/stream_intf.h>
#include <vexo_util/core/memory_block.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <atomic>
#include <mutex>
#include <unordered_map>

namespace vexo
{
namespace streaming
{
namespace ant
{

/// "  CreateEvent     " and the like; "  Code %lu " for a value of no name.
vexo_util::cString GetStringFromEventCode(const tUInt32& ui32Event);

class cSampleLogEntry
{
public:
    /// Names for the identifiers in ToString.
    class IHandleInfo
    {
    public:
        virtual vexo_util::cString GetThreadName(tUInt64 ui64ProcessId,
                                                 tInt32 i32ThreadId) const = 0;
        /// The creator identifier is passed as the handle.
        virtual vexo_util::cString GetHandleName(tVoid* pHandle) const = 0;

    protected:
        ~IHandleInfo() = default;
    };

    /// Largest additional data that FromStream keeps.
    static constexpr tSize m_szMaxAdditionalData = 0xFFFFF;

    cSampleLogEntry();
    cSampleLogEntry(const tSampleLogEntry& sEntry);
    cSampleLogEntry(const cSampleLogEntry& oEntry);
    cSampleLogEntry(cSampleLogEntry&& oEntry) noexcept;
    cSampleLogEntry& operator=(const cSampleLogEntry& oEntry);
    cSampleLogEntry& operator=(cSampleLogEntry&& oEntry) noexcept;
    ~cSampleLogEntry();

    /// Copies the fields and the additional data of @p pEntry (not null).
    tResult SetEntry(const tSampleLogEntry* pEntry);
    /// A copy of @p pData; null or size 0 drop the additional data.
    tResult SetAdditionalData(const tVoid* pData, tSize szSize);

    const tSampleLogEntry& GetEntry() const;
    operator const tSampleLogEntry*() const;
    operator const tSampleLogEntry&() const;

    bool IsEqual(const tSampleLogEntry& sOther) const;
    bool operator==(const tSampleLogEntry& sOther) const;
    bool operator==(const cSampleLogEntry& oOther) const;

    static tSampleLogSampleID GetEmptySampleID();
    static bool IsEqualSampleID(const tSampleLogSampleID& sFirst,
                                const tSampleLogSampleID& sSecond);

    /// @p szWritten counts the bytes written; the first failing write is
    /// returned with its place added.
    tResult ToStream(dava::ant::IOutputStream& oStream, tSize& szWritten) const;
    /**
     * Reads the binary form; @p szRead counts the bytes read. A failing read
     * is returned with its place added (ERR_END_OF_FILE for a stream that
     * ends inside a field or the data), the fields read so far kept.
     * Announced data of 1 MiB or more are read through and dropped.
     */
    tResult FromStream(const dava::ant::IInputStream& oStream, tSize& szRead);

    /// Appends the text form to @p strOut; with a non-empty @p strSeparator
    /// the fields are separated by it (with time and @p strName).
    tResult ToString(const vexo_util::cString& strName, vexo_util::cString& strOut,
                     const IHandleInfo* pHandleInfo,
                     const vexo_util::cString& strSeparator) const;

private:
    tSampleLogEntry m_sEntry;
    vexo_util::cMemoryBlock m_oAdditionalData;
};

/**
 * The receive states of a filter's inputs, one 36-byte slot per input's
 * creator. Slots are added and dropped while the buffer is unlocked (the
 * filter is set up); while it is locked the slots are fixed, SetEntry and
 * LogBuffer work on them from any thread. Every operation on the slots
 * takes a short lock of the buffer, so a sent state is never torn and a
 * state change may run beside late streaming threads.
 */
class cSampleLogEntryTransmitReceiveStateBuffer
{
public:
    cSampleLogEntryTransmitReceiveStateBuffer();
    virtual ~cSampleLogEntryTransmitReceiveStateBuffer();

    cSampleLogEntryTransmitReceiveStateBuffer(const cSampleLogEntryTransmitReceiveStateBuffer&) =
        delete;
    cSampleLogEntryTransmitReceiveStateBuffer&
    operator=(const cSampleLogEntryTransmitReceiveStateBuffer&) = delete;

    /// ERR_INVALID_STATE while locked; a known creator keeps its slot. A
    /// failure leaves the buffer as it was.
    tResult AddEntry(const tUInt64& ui64Creator);
    /// ERR_INVALID_INDEX for a creator without a slot, nothing changed.
    tResult SetEntry(const tUInt64& ui64Creator, const tUInt32& ui32Event,
                     const tTimeStamp& tmTime, const tSampleLogSampleID& sSampleId);
    tResult MemoryLock(const bool& bLock);
    /// One MSLEE_TransmitReceiveState entry with every slot into @p oLog;
    /// ERR_INVALID_STATE unless locked with at least one slot.
    tResult LogBuffer(const tUInt64& ui64Creator, const tTimeStamp& tmTime, ISampleLog& oLog);
    /// ERR_INVALID_STATE while locked.
    tResult Clear();

    static tResult ToString(const tSampleLogTransmitReceiveState& sState,
                            vexo_util::cString& strOut,
                            const cSampleLogEntry::IHandleInfo* pHandleInfo,
                            const vexo_util::cString& strSeparator);

    /// The number of slots.
    tSize GetSize() const;

private:
    vexo_util::cMemoryBlock m_oBuffer;
    std::unordered_map<tUInt64, tUInt64> m_oPositionMap;
    tSampleLogTransmitReceiveState* m_pCurrentBuffer;
    tSize m_szCurrentSize;
    std::atomic<tBool> m_bLocked;
    mutable std::mutex m_oSlotLock;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SAMPLELOGENTRY_H

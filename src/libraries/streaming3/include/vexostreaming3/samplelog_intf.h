// The log of a sample: what happened to it on its way through the graph
// (made, written, sent, received), one entry per event, written by the
// sample-log creators of pins and filters. A sample only holds and hands
// out a reference to one; the entries belong to the log.
//
// Slot order after IObject's three: SetSampleID, GetSampleID, AddLogEntry,
// GetLogEntries.
#ifndef VEXOSTREAMING3_SAMPLELOG_INTF_H
#define VEXOSTREAMING3_SAMPLELOG_INTF_H

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <cstddef>

namespace vexo
{
namespace streaming
{
namespace ant
{

typedef tUInt32 tSampleLogEntryEventID;
typedef tUInt64 tSampleLogEntryCreatorID;
typedef tInt32 tSampleLogEntryThreadID;
typedef tUInt64 tSampleLogEntryProcessID;

class ISampleLog : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(ISampleLog, "samplelog.ant.streaming.vexo.iid");

    /// The events of entries; user events start at MSLEE_LogUserOffset.
    enum tSampleLogEntryEvent : tUInt8
    {
        MSLEE_SomethingEvent = 0,
        MSLEE_CreateEvent = 1,
        MSLEE_WriteEvent = 2,
        MSLEE_ReadEvent = 3,
        MSLEE_TransmitEvent = 4,
        MSLEE_TransmitReceiveState = 5,
        MSLEE_TransmitFinishedEvent = 6,
        MSLEE_ReceiveEvent = 7,
        MSLEE_ReceiveFinishedEvent = 8,
        MSLEE_LogUserOffset = 200
    };

    /// Who gave the sample its identity, and its running number there.
    /// Empty: creator 0, counter 0.
    struct tSampleLogSampleID
    {
        tSampleLogEntryCreatorID ui64LogCreatorID;
        tInt32 i32Counter;
    };

    /// One entry; the additional data belong to whoever made the record.
    struct tSampleLogEntry
    {
        tSampleLogEntryEventID ui32EventID;
        tSampleLogEntryCreatorID ui64LogCreatorID;
        tSampleLogEntryThreadID i32ThreadID;
        tSampleLogEntryProcessID ui64ProcID;
        tTimeStamp tmEntryTime;
        const tVoid* pAdditionalDataRef;
        tSize szAdditionalDataSize;
    };

#pragma pack(push, 4)
    /// What an input last received; carried as raw host-order bytes, 36 per
    /// state, in the additional data of a MSLEE_TransmitReceiveState entry.
    struct tSampleLogTransmitReceiveState
    {
        tSampleLogEntryCreatorID ui64LogCreatorID;
        tTimeStamp tmEntryTime;
        tSampleLogSampleID sSampleId;
        tSampleLogEntryEventID ui32EventID;
    };
#pragma pack(pop)

    /// Called once per entry, first to last.
    class IGetLogEntryCallback
    {
    public:
        virtual ~IGetLogEntryCallback() = default;
        virtual tResult GetIt(const tSampleLogEntry& sEntry) = 0;
    };

    virtual tResult SetSampleID(const tSampleLogSampleID& sSampleId) = 0;
    /// The empty identifier while none is set.
    virtual tSampleLogSampleID GetSampleID() const = 0;
    /// Appends a copy of @p sEntry, its additional data included.
    virtual tResult AddLogEntry(const tSampleLogEntry& sEntry) = 0;
    /// The first failing GetIt ends the walk and is returned.
    virtual tResult GetLogEntries(IGetLogEntryCallback& oCallback) const = 0;

protected:
    ~ISampleLog() = default;
};

typedef ISampleLog::tSampleLogSampleID tSampleLogSampleID;
typedef ISampleLog::tSampleLogEntry tSampleLogEntry;
typedef ISampleLog::tSampleLogTransmitReceiveState tSampleLogTransmitReceiveState;

static_assert(sizeof(tSampleLogTransmitReceiveState) == 36, "a receive state is 36 bytes");
static_assert(offsetof(tSampleLogTransmitReceiveState, sSampleId) == 16, "sample id at 16");
static_assert(offsetof(tSampleLogTransmitReceiveState, ui32EventID) == 32, "event at 32");

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SAMPLELOG_INTF_H

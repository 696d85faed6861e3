// Sample-log creators: the parties that write entries into the logs of
// samples. A creator gives a new sample its identity (its own identifier
// and a running number), records when it sends or receives a sample, and
// tells its registered sinks about every such entry:
//
//     class cMyPinCreator : public cSampleLogEntryCreator
//     {
//         cString GetCreatorName() const override { return "video"; }
//     };
//     oCreator.SetCreatorNamePrefix("graph.filter");   // "graph.filter.video"
//     oCreator.InitCreator();                          // takes its identifier
//     oCreator.LogTransmit(oSample, pLog);             // create + transmit entries
//
// The identifier is taken from the full name at InitCreator: non-zero and
// unique in the process while the creator holds it (until ShutdownCreator).
// Logging is const and runs on any number of streaming threads; prefix,
// clock and sinks are changed only while the owner sets the creator up or
// takes it down.
#ifndef VEXOSTREAMING3_SAMPLELOGENTRYCREATOR_H
#define VEXOSTREAMING3_SAMPLELOGENTRYCREATOR_H

#include <vexostreaming3/reference_clock_intf.h>
#include <vexostreaming3/sample_intf.h>
#include <vexostreaming3/samplelog_intf.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <atomic>
#include <list>

namespace vexo
{
namespace streaming
{
namespace ant
{

/// Slot order after IObject's three: SetCreatorNamePrefix, SetClock,
/// GetCreatorId, RegisterLogEventSink, UnregisterLogEventSink, InitCreator,
/// ShutdownCreator.
class ISampleLogEntryCreator : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(ISampleLogEntryCreator, "media_sample_log_creator.ant.streaming.vexo.iid");

    /// Told after an entry went into a log.
    class ILogEventSink
    {
    public:
        virtual tResult LogEvent(const tSampleLogEntry& sEntry, ISampleLog& oLog) = 0;

    protected:
        ~ILogEventSink() = default;
    };

    virtual tResult SetCreatorNamePrefix(const tChar* strPrefix) = 0;
    virtual tResult SetClock(const dava::ant::iobject_ptr<const services::ant::IReferenceClock>& pClock) = 0;
    virtual tSampleLogEntryCreatorID GetCreatorId() const = 0;
    virtual tResult RegisterLogEventSink(ILogEventSink* pSink) = 0;
    virtual tResult UnregisterLogEventSink(ILogEventSink* pSink) = 0;
    virtual tResult InitCreator() = 0;
    virtual tResult ShutdownCreator() = 0;

protected:
    ~ISampleLogEntryCreator() = default;
};

class cSampleLogEntryCreatorBase
{
public:
    cSampleLogEntryCreatorBase();
    virtual ~cSampleLogEntryCreatorBase();

    cSampleLogEntryCreatorBase(const cSampleLogEntryCreatorBase&) = delete;
    cSampleLogEntryCreatorBase& operator=(const cSampleLogEntryCreatorBase&) = delete;

    /// The creator's own part of its full name.
    virtual vexo_util::cString GetCreatorName() const = 0;

    /// Null is taken as empty.
    tResult SetCreatorNamePrefix(const tChar* strPrefix);
    /// Empty, or the prefix followed by ".".
    vexo_util::cString GetPrefix() const;
    /// 0 while the creator has none.
    tSampleLogEntryCreatorID GetCreatorId() const;
    /// Takes the identifier of GetPrefix() + GetCreatorName(), giving back
    /// one held before.
    tResult InitCreator();
    /// Gives the identifier back; ERR_NOT_INITIALIZED without one.
    tResult ShutdownCreator();

    /// Every field: this creator, the calling thread and process, no data.
    tVoid PrepareLogEntry(tSampleLogEntry& sEntry, const tUInt32& ui32Event,
                          const tTimeStamp& tmTime) const;
    /**
     * The log of @p oSample into @p pLog; a sample without identity gets
     * this creator's next number and a MSLEE_CreateEvent entry.
     * ERR_NOACCESS when the sample's logging is off, ERR_NO_CLASS when it
     * has no log; a refused creation entry is returned.
     */
    tResult LogCreationOfSample(const ISample& oSample, const tTimeStamp& tmTime,
                                dava::ant::iobject_ptr<ISampleLog>& pLog) const;

private:
    vexo_util::cString m_strPrefixName;
    mutable std::atomic<tUInt32> m_nCurrentCounter;
    std::atomic<tSampleLogEntryCreatorID> m_hCreatorId;
};

/// A creator that others configure through ISampleLogEntryCreator; the
/// deriving class supplies GetCreatorName.
class cSampleLogEntryCreator : public cSampleLogEntryCreatorBase,
                               public dava::catwo::object<ISampleLogEntryCreator>
{
public:
    cSampleLogEntryCreator();
    ~cSampleLogEntryCreator() override;

    tResult SetCreatorNamePrefix(const tChar* strPrefix) override;
    /// An empty pointer clears the clock.
    tResult SetClock(const dava::ant::iobject_ptr<const services::ant::IReferenceClock>& pClock) override;
    tSampleLogEntryCreatorID GetCreatorId() const override;
    /// The same sink may be registered more than once.
    tResult RegisterLogEventSink(ILogEventSink* pSink) override;
    /// Removes every registration of @p pSink.
    tResult UnregisterLogEventSink(ILogEventSink* pSink) override;
    tResult InitCreator() override;
    /// Clears the clock, then gives the identifier back.
    tResult ShutdownCreator() override;

    /// Creation (when due) and transmit entries; @p pLog gets the log.
    tResult LogTransmit(const ISample& oSample, dava::ant::iobject_ptr<ISampleLog>& pLog) const;
    tResult LogReceive(const ISample& oSample, dava::ant::iobject_ptr<ISampleLog>& pLog) const;
    tResult LogTransmitFinished(ISampleLog& oLog) const;
    tResult LogReceiveFinished(ISampleLog& oLog) const;

    /// Into @p oLog, then, when the log took it, to every sink. Always
    /// ERR_NOERROR.
    tResult AddLogEntry(ISampleLog& oLog, tSampleLogEntry& sEntry) const;
    /// Every sink in registration order; their results are not looked at.
    tResult FireLogEvent(ISampleLog& oLog, const tSampleLogEntry& sEntry) const;

private:
    tTimeStamp GetEntryTime() const;
    tResult LogSample(const ISample& oSample, tUInt32 ui32Event,
                      dava::ant::iobject_ptr<ISampleLog>& pLog) const;
    tResult LogFinished(ISampleLog& oLog, tUInt32 ui32Event) const;

    std::list<ILogEventSink*> m_lstSinkList;
    dava::ant::object_ptr<const services::ant::IReferenceClock> m_pClock;
};

} // namespace ant
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SAMPLELOGENTRYCREATOR_H

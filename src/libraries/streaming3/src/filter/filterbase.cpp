/*
 * Takes a filter through its state stages and records what its pins receive and send. SetState
 * changes the level under a lock, and the stage methods acquire a clock, activate or deactivate
 * the pins and release what was registered. RegisterPin makes the private object the log event
 * sink of the pin, so receive events are stored by pin and a transmit event writes the stored ones
 * into the log of the sample being sent. The buffer behind this gets its entries while pins are
 * registered, is locked at StageGraphReady and must be unlocked again before it is cleared.
 */
#include <vexostreaming3/filterbase.h>

#include <vexostreaming3/samplelogentry.h>
#include <vexostreaming3/samplelogentrycreator.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_util/sys/system.h>

#include <mutex>

namespace vexo
{
namespace streaming
{
namespace ant
{

using dava::ant::dava_cast;
using dava::ant::iobject_ptr;
using dava::ant::object_ptr;

namespace
{

// The line and function come from the caller, because __LINE__ expanded in here would name this
// helper instead of the place that failed.
tResult annotated(const tResult& oResult, tInt32 nLine, const tChar* strFunction)
{
    return dava::kiwi::detail::annotate_result(oResult, __FILE__, nLine, strFunction, "");
}

// An object that does not offer INamedGraphObject is left without a parent, and this is not
// reported as a failure.
template <typename T>
tVoid set_parent(T* pObject, const dava::ant::IObject* pParent)
{
    INamedGraphObject* const pNamed = dava_cast<INamedGraphObject*>(pObject);
    if (pNamed != nullptr)
    {
        pNamed->SetParent(pParent);
    }
}

} // namespace

// One object plays both log roles of the filter: it is a creator with its own ID, and it is the
// sink that the creators of the pins report to.
class cFilterBase::cFilterBasePrivate : public vexo_util::d_ptr_impl<cFilterBase, cFilterBasePrivate>,
                                        public cSampleLogEntryCreatorBase,
                                        public ISampleLogEntryCreator::ILogEventSink
{
public:
    cFilterBasePrivate() = default;
    // The lock is lifted before the entries go, the same order that Shutdown keeps across its two
    // stages.
    ~cFilterBasePrivate() override
    {
        m_oReceiveStates.MemoryLock(false);
        m_oReceiveStates.Clear();
    }

    // A filter with the full name "a.b" yields "a.b_filter_sl". An empty full name stays empty and
    // does not become a bare suffix.
    vexo_util::cString GetCreatorName() const override
    {
        vexo_util::cString strName = FullName();
        if (!strName.IsEmpty())
        {
            strName += vexo_util::cString("_filter_sl");
        }
        return strName;
    }

    // Called with the events of the registered pins. Event kinds without a case below are accepted
    // and leave both buffer and log unchanged.
    tResult LogEvent(const tSampleLogEntry& sEntry, ISampleLog& oLog) override
    {
        switch (sEntry.ui32EventID)
        {
        case ISampleLog::MSLEE_ReceiveEvent:
        case ISampleLog::MSLEE_ReceiveFinishedEvent:
            // The entry is found by the creator ID of the reporting pin, the same ID that
            // RegisterPin passed to AddEntry.
            m_oReceiveStates.SetEntry(sEntry.ui64LogCreatorID, sEntry.ui32EventID,
                                      sEntry.tmEntryTime, oLog.GetSampleID());
            break;
        case ISampleLog::MSLEE_TransmitEvent:
        {
            // Stream time is used while the filter holds a clock. Without one, as when the runtime
            // could not supply it, the system time stands in.
            const tTimeStamp tmNow =
                _p->m_pClock ? _p->m_pClock->GetStreamTime() : vexo_util::cSystem::GetTime();
            m_oReceiveStates.LogBuffer(GetCreatorId(), tmNow, oLog);
            break;
        }
        default:
            break;
        }
        return ERR_NOERROR;
    }

    vexo_util::cString FullName() const
    {
        const INamedGraphObject& oNamed = *_p;
        return get_named_graph_object_full_name(oNamed);
    }

    /// The sink away from every pin's creator: pins may outlive the filter.
    tVoid UnregisterFromPins()
    {
        dava::ant::object_enum<IPin> lstPins;
        _p->GetPins(lstPins);
        for (const auto& pPin : lstPins)
        {
            // Pins that are no log entry creators never had the sink registered, so they are
            // passed over.
            ISampleLogEntryCreator* const pCreator = dava_cast<ISampleLogEntryCreator*>(pPin.Get());
            if (pCreator != nullptr)
            {
                pCreator->UnregisterLogEventSink(this);
            }
        }
    }

    // Recursive, so that a stage operation that calls SetState again on the same thread does not
    // block on itself.
    std::recursive_mutex m_oStateLock;
    // Holds an entry for input pins whose creator was initialised. Entries are added in
    // RegisterPin and dropped together in Shutdown(StageFirst).
    cSampleLogEntryTransmitReceiveStateBuffer m_oReceiveStates;
};

cFilterBase::cFilterBase()
{
    _d = new cFilterBasePrivate();
    _d.Set_p(this);
}

cFilterBase::~cFilterBase()
{
    // The derived parts are gone: this class's own stage operations run.
    SetState(tFilterState::State_Shutdown);
    m_pClock.Reset();
}

IFilter::tFilterState cFilterBase::GetState() const
{
    return GetLevel();
}

// A second thread waits here until the whole change of level is done, so the stage operations of
// two changes made through this method do not interleave.
tResult cFilterBase::SetState(tFilterState eState)
{
    const std::lock_guard<std::recursive_mutex> oLock(_d->m_oStateLock);
    return SetLevel(eState);
}

tResult cFilterBase::Init(tInitStage eStage)
{
    switch (eStage)
    {
    case StageFirst:
        // A clock that is already set is kept. Failing to get one is not an error: the pointer is
        // emptied and LogEvent falls back to system time.
        if (!m_pClock && _runtime != nullptr)
        {
            if (_runtime->GetObject(m_pClock).IsFailed())
            {
                m_pClock.Reset();
            }
        }
        _d->InitCreator();
        break;
    case StageGraphReady:
        // Input pins have to be registered before this point, since the entries are not meant to
        // change while samples flow.
        _d->m_oReceiveStates.MemoryLock(true);
        break;
    default:
        break;
    }
    return ERR_NOERROR;
}

// A failure to activate the pins is returned with this place added, so the start itself fails.
tResult cFilterBase::Start()
{
    const tResult oResult = ActivatePins();
    return oResult.IsFailed() ? annotated(oResult, __LINE__, "Start") : oResult;
}

tResult cFilterBase::Stop()
{
    DeactivatePins();
    return ERR_NOERROR;
}

// Each stage undoes what Init did at the same stage: StageGraphReady lifts the lock, StageFirst
// gives back the creator and the clock.
tResult cFilterBase::Shutdown(tInitStage eStage)
{
    switch (eStage)
    {
    case StageGraphReady:
        // No sample may arrive while the slots change again.
        Disconnect();
        Unbind();
        _d->m_oReceiveStates.MemoryLock(false);
        break;
    case StageFirst:
        ReleaseTriggerPipes();
        ReleaseRunners();
        // Has to precede ReleasePins, because the pins to visit are taken from GetPins.
        _d->UnregisterFromPins();
        ReleasePins();
        ReleaseBindingObjects();
        // The released pins keep no slot.
        _d->m_oReceiveStates.Clear();
        _d->ShutdownCreator();
        m_pClock.Reset();
        break;
    default:
        break;
    }
    return ERR_NOERROR;
}

// Gives the pin its parent, enters it in the data binding and then connects its log creator. A
// creator that fails to initialise does not fail the registration: the pin is registered, but gets
// no clock, sink or entry.
tResult cFilterBase::RegisterPin(const iobject_ptr<IPin>& pPin)
{
    if (pPin.Get() == nullptr)
    {
        return ERR_POINTER;
    }
    // The way to IObject leads through INamedGraphObject, which fixes the base whose address is
    // handed over as parent.
    const INamedGraphObject* const pThis = this;
    set_parent(pPin.Get(), pThis);
    const tResult oResult = cDataBinding::RegisterPin(pPin);
    if (oResult.IsFailed())
    {
        return annotated(oResult, __LINE__, "RegisterPin");
    }
    ISampleLogEntryCreator* const pCreator = dava_cast<ISampleLogEntryCreator*>(pPin.Get());
    if (pCreator != nullptr)
    {
        pCreator->SetCreatorNamePrefix(_d->FullName().GetPtr());
        if (pCreator->InitCreator().IsOk())
        {
            pCreator->SetClock(object_ptr<const services::ant::IReferenceClock>(m_pClock));
            pCreator->RegisterLogEventSink(_d.operator->());
            // Only input pins need an entry. An output pin reports to the same sink, and its
            // transmit event reads the entries of the inputs.
            if (dava_cast<IInPin*>(pPin.Get()) != nullptr)
            {
                _d->m_oReceiveStates.AddEntry(pCreator->GetCreatorId());
            }
        }
    }
    return ERR_NOERROR;
}

// The data binding decides first. If it refuses, the pin keeps its sink and its creator stays
// initialised.
tResult cFilterBase::UnregisterPin(const iobject_ptr<IPin>& pPin)
{
    const tResult oResult = cDataBinding::UnregisterPin(pPin);
    if (oResult.IsFailed())
    {
        return annotated(oResult, __LINE__, "UnregisterPin");
    }
    ISampleLogEntryCreator* const pCreator = dava_cast<ISampleLogEntryCreator*>(pPin.Get());
    if (pCreator != nullptr)
    {
        pCreator->UnregisterLogEventSink(_d.operator->());
        pCreator->ShutdownCreator();
    }
    return ERR_NOERROR;
}

// The parent is set before the object is registered, as in RegisterPin, and the result of the
// binding is returned unchanged.
tResult cFilterBase::RegisterBindingObject(const iobject_ptr<IBindingObject>& pObject)
{
    if (pObject.Get() == nullptr)
    {
        return ERR_POINTER;
    }
    const INamedGraphObject* const pThis = this;
    set_parent(pObject.Get(), pThis);
    return cInterfaceBinding::RegisterBindingObject(pObject);
}

tResult cFilterBase::RegisterRunner(const iobject_ptr<IRunner>& pRunner)
{
    if (pRunner.Get() == nullptr)
    {
        return ERR_POINTER;
    }
    const INamedGraphObject* const pThis = this;
    set_parent(pRunner.Get(), pThis);
    return cRuntimeBehaviour::RegisterRunner(pRunner);
}

} // namespace ant
} // namespace streaming
} // namespace vexo

// A filter made of the library's mixins, as filters of other plug-ins are:
// named_graph_object over IFilter under data_binding, interface_binding and
// runtime_behaviour. Its pins are the library's own (with a sample reader or
// writer each), its runners are the library's own too; it answers exactly
// IObject, IFilter, INamedGraphObject, IDataBinding, IInterfaceBinding and
// IRuntimeBehaviour.
//
//     auto pFilter = make_object_ptr<cMixinFilter>("flt", pJournal);
//     pFilter->AddInPin("in");
//     pFilter->AddOutPin("out");
//     pFilter->AddRunner("process");   // reads "in", forwards to "out"
//
// Every SetState goes into the journal as "flt.SetState(<n>)"; the pins
// journal their activation and disconnection (journal_pins.h).
#ifndef VEXOSTREAMING3_TEST_SUPPORT_MIXIN_FILTER_H
#define VEXOSTREAMING3_TEST_SUPPORT_MIXIN_FILTER_H

#include "call_journal.h"
#include "journal_pins.h"
#include "pin_streamers.h"

#include <vexostreaming3/data_binding.h>
#include <vexostreaming3/filter_intf.h>
#include <vexostreaming3/interface_binding.h>
#include <vexostreaming3/named_graph_object.h>
#include <vexostreaming3/runner.h>
#include <vexostreaming3/runtime_behaviour.h>
#include <vexostreaming3/sample_intf.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/result.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vexo_streaming_test
{

class cMixinFilter
    : public vexo::streaming::ant::runtime_behaviour<
          vexo::streaming::ant::interface_binding<vexo::streaming::ant::data_binding<
              vexo::streaming::ant::named_graph_object<vexo::streaming::ant::IFilter>>>>
{
public:
    typedef vexo::streaming::ant::IFilter::tFilterState tFilterState;
    template <typename T>
    using object_ptr = vexo::dava::ant::object_ptr<T>;

    explicit cMixinFilter(const char* strName = "", tCallJournal pJournal = nullptr)
        : m_pJournal(std::move(pJournal))
    {
        SetName(strName);
    }

    tResult SetState(tFilterState eState) override
    {
        journal_call(m_pJournal, *this,
                     "SetState(" + std::to_string(static_cast<int>(eState)) + ")");
        const auto itRefusal = m_mapRefusals.find(eState);
        if (itRefusal != m_mapRefusals.end() && itRefusal->second.IsFailed())
        {
            return itRefusal->second;
        }
        m_eState = eState;
        return ERR_NOERROR;
    }

    tFilterState GetState() const override { return m_eState; }

    /// SetState(@p eState) gives @p nResult from now on and keeps the state;
    /// a success accepts again.
    void RefuseState(tFilterState eState, const tResult& nResult)
    {
        m_mapRefusals[eState] = nResult;
    }

    /// A new input pin with its own sample reader, registered with this
    /// filter; empty when the registry refuses it (its result in @p pResult).
    object_ptr<cJournalInPin> AddInPin(const char* strName, tResult* pResult = nullptr)
    {
        auto pPin = register_journal_pin<cJournalInPin>(*this, strName, m_pJournal, pResult);
        if (pPin)
        {
            m_oStreamers.AddReader(pPin);
        }
        return pPin;
    }

    /// A new output pin with its own sample writer (see Transmit).
    object_ptr<cJournalOutPin> AddOutPin(const char* strName, tResult* pResult = nullptr)
    {
        auto pPin = register_journal_pin<cJournalOutPin>(*this, strName, m_pJournal, pResult);
        if (pPin)
        {
            m_oStreamers.AddWriter(strName, pPin);
        }
        return pPin;
    }

    /// A new runner of this filter: each run reads what the input pins
    /// received (Received) and, while forwarding, writes it to every output
    /// pin. Triggering the output pins is left to the trigger wiring.
    object_ptr<vexo::streaming::ant::IRunner> AddRunner(const char* strName,
                                                        tResult* pResult = nullptr)
    {
        const std::string strRunner = strName;
        object_ptr<vexo::streaming::ant::IRunner> pRunner =
            vexo::dava::ant::make_object_ptr<vexo::streaming::flash::cRunner>(
                strName, [this, strRunner](tTimeStamp) { return Run(strRunner); });
        const tResult nResult = RegisterRunner(pRunner);
        report(nResult, pResult);
        return nResult.IsOk() ? pRunner : object_ptr<vexo::streaming::ant::IRunner>();
    }

    /// Writes @p pSample through the writer of the output pin @p strPin.
    tResult Transmit(const char* strPin,
                     const object_ptr<const vexo::streaming::ant::ISample>& pSample)
    {
        return m_oStreamers.Transmit(strPin, pSample);
    }

    /// The samples the runners read so far, in the order read.
    std::vector<object_ptr<const vexo::streaming::ant::ISample>> Received() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecReceived;
    }

    void SetForwarding(bool bForward) { m_bForward = bForward; }

    /// How often the runner @p strRunner ran.
    std::size_t Runs(const std::string& strRunner) const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        const auto itRuns = m_mapRuns.find(strRunner);
        return itRuns != m_mapRuns.end() ? itRuns->second : 0;
    }

    const tCallJournal& Journal() const { return m_pJournal; }

protected:
    /// For classes that build on this one, before they add anything.
    void SetJournal(tCallJournal pJournal) { m_pJournal = std::move(pJournal); }

private:
    static void report(const tResult& nResult, tResult* pResult)
    {
        if (pResult != nullptr)
        {
            *pResult = nResult;
        }
    }

    tResult Run(const std::string& strRunner)
    {
        const std::vector<object_ptr<const vexo::streaming::ant::ISample>> vecRead =
            m_oStreamers.ReadAll();
        {
            std::lock_guard<std::mutex> oLock(m_oMutex);
            ++m_mapRuns[strRunner];
            m_vecReceived.insert(m_vecReceived.end(), vecRead.begin(), vecRead.end());
        }
        if (m_bForward)
        {
            for (const auto& pSample : vecRead)
            {
                m_oStreamers.TransmitToAll(pSample);
            }
        }
        return ERR_NOERROR;
    }

    tCallJournal m_pJournal;
    tFilterState m_eState = tFilterState::State_Shutdown;
    std::map<tFilterState, tResult> m_mapRefusals;
    // The streamers leave their pins when the filter goes: the pins live on
    // wherever a connection still holds them.
    cPinStreamers m_oStreamers;
    bool m_bForward = true;
    mutable std::mutex m_oMutex;
    std::vector<object_ptr<const vexo::streaming::ant::ISample>> m_vecReceived;
    std::map<std::string, std::size_t> m_mapRuns;
};

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_MIXIN_FILTER_H

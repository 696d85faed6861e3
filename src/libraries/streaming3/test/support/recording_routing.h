// A real sample stream and a real binding proxy whose AttachRouting and
// DetachRouting record each call, by target, and then route as usual or
// answer as they are told:
//
//     tCallJournal pJournal = std::make_shared<cCallJournal>();
//     auto pA = make_object_ptr<cRoutingRecordingStream>("a", pJournal);
//     pA->Routing().SetAttach(cRoutingScript::Refuse);   // ERR_DEVICE_IN_USE
//     ... "a.AttachRouting(x)", "a.DetachRouting(x)" in the journal ...
#ifndef VEXOSTREAMING3_TEST_SUPPORT_RECORDING_ROUTING_H
#define VEXOSTREAMING3_TEST_SUPPORT_RECORDING_ROUTING_H

#include "call_journal.h"
#include "recording_ports.h"

#include <vexostreaming3/interface_binding_proxy.h>
#include <vexostreaming3/samplestream.h>

#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>

#include <map>
#include <stdexcept>
#include <string>

namespace vexo_streaming_test
{

class cRoutingScript
{
public:
    enum tAnswer
    {
        Accept,
        Refuse, ///< ERR_DEVICE_IN_USE, as a stream that has a writer already
        Throw   ///< a std::runtime_error "routing broke"
    };

    void SetAttach(tAnswer eAnswer) { m_eAttach = eAnswer; }
    void SetDetach(tAnswer eAnswer) { m_eDetach = eAnswer; }

    /// Records the attach; success where it is to go ahead.
    template <typename T>
    tResult Attach(const T& oSelf, const std::string& strTarget)
    {
        journal_call(m_pJournal, oSelf, "AttachRouting(" + strTarget + ")");
        ++m_mapAttaches[strTarget];
        return Answer(m_eAttach);
    }

    /// Records the detach; success where it is to go ahead.
    template <typename T>
    tResult Detach(const T& oSelf, const std::string& strTarget)
    {
        journal_call(m_pJournal, oSelf, "DetachRouting(" + strTarget + ")");
        ++m_mapDetaches[strTarget];
        return Answer(m_eDetach);
    }

    int Attaches(const std::string& strTarget) const { return count(m_mapAttaches, strTarget); }
    int Detaches(const std::string& strTarget) const { return count(m_mapDetaches, strTarget); }

    tCallJournal m_pJournal;

private:
    static int count(const std::map<std::string, int>& mapCalls, const std::string& strTarget)
    {
        const auto itCalls = mapCalls.find(strTarget);
        return itCalls != mapCalls.end() ? itCalls->second : 0;
    }

    static tResult Answer(tAnswer eAnswer)
    {
        if (eAnswer == Throw)
        {
            throw std::runtime_error("routing broke");
        }
        if (eAnswer == Refuse)
        {
            return tResult(ERR_DEVICE_IN_USE, "the target has a writer already", __LINE__,
                           __FILE__, "AttachRouting");
        }
        return tResult();
    }

    tAnswer m_eAttach = Accept;
    tAnswer m_eDetach = Accept;
    std::map<std::string, int> m_mapAttaches;
    std::map<std::string, int> m_mapDetaches;
};

/// BASE (a real stream or proxy, made with a name) whose routing to TARGET
/// objects is recorded and scripted.
template <typename BASE, typename TARGET>
class routing_recording : public BASE
{
public:
    routing_recording(const char* strName, tCallJournal pJournal) : BASE(strName)
    {
        m_oRouting.m_pJournal = std::move(pJournal);
    }

    tResult AttachRouting(const vexo::dava::ant::iobject_ptr<TARGET>& pTarget) override
    {
        const tResult nResult = m_oRouting.Attach(*this, name_of_end(pTarget));
        return nResult.IsOk() ? BASE::AttachRouting(pTarget) : nResult;
    }
    tResult DetachRouting(const vexo::dava::ant::iobject_ptr<TARGET>& pTarget) override
    {
        const tResult nResult = m_oRouting.Detach(*this, name_of_end(pTarget));
        return nResult.IsOk() ? BASE::DetachRouting(pTarget) : nResult;
    }

    cRoutingScript& Routing() { return m_oRouting; }

private:
    cRoutingScript m_oRouting;
};

typedef routing_recording<vexo::streaming::flash::cSampleStream, vexo::streaming::ant::ISampleStream>
    cRoutingRecordingStream;
typedef routing_recording<vexo::streaming::ant::cDefaultBindingProxy, vexo::streaming::ant::IBindingProxy>
    cRoutingRecordingProxy;

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_RECORDING_ROUTING_H

// A sample stream and a binding proxy whose AttachRouting and DetachRouting
// only record the call, by target, and answer as they are told:
//
//     tCallJournal pJournal = std::make_shared<cCallJournal>();
//     auto pA = make_object_ptr<cRoutingRecordingStream>("a", pJournal);
//     pA->Routing().SetAttach(cRoutingScript::Refuse);   // ERR_DEVICE_IN_USE
//     ... "a.AttachRouting(x)", "a.DetachRouting(x)" in the journal ...
//
// An accepted attach routes the target until it is detached; detaching a
// target that is not routed gives ERR_NOT_FOUND, as the real ones do.
#ifndef VEXOSTREAMING3_TEST_SUPPORT_RECORDING_ROUTING_H
#define VEXOSTREAMING3_TEST_SUPPORT_RECORDING_ROUTING_H

#include "call_journal.h"
#include "fake_sample_stream.h"
#include "recording_ports.h"

#include <vexostreaming3/interface_binding_proxy.h>

#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>

#include <map>
#include <set>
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

    template <typename T>
    tResult Attach(const T& oSelf, const std::string& strTarget)
    {
        journal_call(m_pJournal, oSelf, "AttachRouting(" + strTarget + ")");
        ++m_mapAttaches[strTarget];
        const tResult nResult = Answer(m_eAttach);
        if (nResult.IsOk())
        {
            m_setRouted.insert(strTarget);
        }
        return nResult;
    }

    template <typename T>
    tResult Detach(const T& oSelf, const std::string& strTarget)
    {
        journal_call(m_pJournal, oSelf, "DetachRouting(" + strTarget + ")");
        ++m_mapDetaches[strTarget];
        const tResult nResult = Answer(m_eDetach);
        if (m_setRouted.erase(strTarget) == 0)
        {
            return tResult(ERR_NOT_FOUND);
        }
        return nResult;
    }

    int Attaches(const std::string& strTarget) const { return count(m_mapAttaches, strTarget); }
    int Detaches(const std::string& strTarget) const { return count(m_mapDetaches, strTarget); }
    bool Routes(const std::string& strTarget) const { return m_setRouted.count(strTarget) != 0; }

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
    std::set<std::string> m_setRouted;
};

class cRoutingRecordingStream : public cFakeSampleStream
{
public:
    cRoutingRecordingStream(const char* strName, tCallJournal pJournal) : cFakeSampleStream(strName)
    {
        m_oRouting.m_pJournal = std::move(pJournal);
    }

    tResult AttachRouting(const vexo::dava::ant::iobject_ptr<ISampleStream>& pTarget) override
    {
        return m_oRouting.Attach(*this, name_of_end(pTarget));
    }
    tResult DetachRouting(const vexo::dava::ant::iobject_ptr<ISampleStream>& pTarget) override
    {
        return m_oRouting.Detach(*this, name_of_end(pTarget));
    }

    cRoutingScript& Routing() { return m_oRouting; }

private:
    cRoutingScript m_oRouting;
};

class cRoutingRecordingProxy : public vexo::streaming::ant::cDefaultBindingProxy
{
public:
    typedef vexo::streaming::ant::IBindingProxy IBindingProxy;

    cRoutingRecordingProxy(const char* strName, tCallJournal pJournal)
        : cDefaultBindingProxy(strName)
    {
        m_oRouting.m_pJournal = std::move(pJournal);
    }

    tResult AttachRouting(const vexo::dava::ant::iobject_ptr<IBindingProxy>& pTarget) override
    {
        return m_oRouting.Attach(*this, name_of_end(pTarget));
    }
    tResult DetachRouting(const vexo::dava::ant::iobject_ptr<IBindingProxy>& pTarget) override
    {
        return m_oRouting.Detach(*this, name_of_end(pTarget));
    }

    cRoutingScript& Routing() { return m_oRouting; }

private:
    cRoutingScript m_oRouting;
};

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_RECORDING_ROUTING_H

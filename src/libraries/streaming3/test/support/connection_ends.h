// Graph objects of every kind the connection rules know, each new and seen
// as a named graph object, for tests of the rules and of connections:
//
//     cClockRuntime oRuntime;              // active runners need the clock
//     cConnectionEnds oEnds(pJournal);
//     auto pFilter = oEnds.Filter("flt");  // connectors in, out, run, cli, srv
//
// The filter has the input pin "in", the output pin "out", the runner
// "run", the binding client "cli" and the binding server "srv"; the sample
// streaming source has the output pin "out" and the server "srv", the sink
// the input pin "in" and the client "cli". Binding objects are of the
// interface "test.iid".
#ifndef VEXOSTREAMING3_TEST_SUPPORT_CONNECTION_ENDS_H
#define VEXOSTREAMING3_TEST_SUPPORT_CONNECTION_ENDS_H

#include "call_journal.h"
#include "dynamic_filter.h"
#include "fake_reference_clock.h"
#include "fake_runtime.h"
#include "manual_active_runner.h"
#include "recording_binding_objects.h"
#include "recording_ports.h"
#include "sample_streaming_services.h"

#include <vexostreaming3/interface_binding_proxy.h>
#include <vexostreaming3/named_graph_object_intf.h>
#include <vexostreaming3/pin.h>
#include <vexostreaming3/runner.h>
#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/samplestream_ports.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

namespace vexo_streaming_test
{

constexpr const char* g_strTestInterface = "test.iid";

/// A runtime with a reference clock, as the active runners need.
class cClockRuntime
{
public:
    // Both members are initialised before this body runs, although m_pClock is declared second, so
    // the clock exists when it is added.
    cClockRuntime() { m_oRuntime.AddObject(m_pClock, "reference_clock.service.vexo.cid"); }

    // The reference is good for as long as this object lives, since m_pClock holds the clock and
    // is not reassigned.
    cFakeReferenceClock& Clock() { return *m_pClock.Get(); }

private:
    // Declared before m_pClock, so the runtime is constructed first and destroyed last, after
    // m_pClock has released its reference.
    cFakeRuntime m_oRuntime;
    vexo::dava::ant::object_ptr<cFakeReferenceClock> m_pClock = make_fake_reference_clock();
};

// Every call makes a new object, but the default names are fixed: InPin() called twice gives two
// pins named "in", and journal entries such as "in.<operation>" would not tell them apart. Pass
// different names where a test has to distinguish them.
class cConnectionEnds
{
public:
    // The common type hides the concrete class, so whatever needs that class, such as adding pins,
    // has to happen before the conversion.
    typedef vexo::dava::ant::object_ptr<vexo::streaming::ant::INamedGraphObject> tEnd;

    explicit cConnectionEnds(tCallJournal pJournal = nullptr) : m_pJournal(std::move(pJournal)) {}

    // Makes the library's own stream and passes it no journal, so a test cannot expect entries
    // from it through m_pJournal. The same goes for Runner, Proxy and the stream and proxy ports.
    tEnd Stream(const char* strName = "s") const
    {
        return tEnd(
            vexo::dava::ant::make_object_ptr<vexo::streaming::flash::cSampleStream>(strName));
    }
    tEnd InPin(const char* strName = "in") const
    {
        // The new pin is held as IInPin first, so the conversion to tEnd starts from that
        // interface and not from the concrete class. The other methods with a pointer in between
        // do the same with the interface of their kind.
        return tEnd(vexo::dava::ant::object_ptr<vexo::streaming::ant::IInPin>(
            vexo::dava::ant::make_object_ptr<cJournalInPin>(strName, m_pJournal)));
    }
    tEnd OutPin(const char* strName = "out") const
    {
        return tEnd(vexo::dava::ant::object_ptr<vexo::streaming::ant::IOutPin>(
            vexo::dava::ant::make_object_ptr<cJournalOutPin>(strName, m_pJournal)));
    }
    tEnd Runner(const char* strName = "run") const
    {
        return tEnd(vexo::dava::ant::object_ptr<vexo::streaming::ant::IRunner>(
            vexo::dava::ant::make_object_ptr<vexo::streaming::flash::cRunner>(strName)));
    }
    tEnd ActiveRunner(const char* strName = "ar") const
    {
        return tEnd(vexo::dava::ant::object_ptr<vexo::streaming::ant::IActiveRunner>(
            vexo::dava::ant::make_object_ptr<cManualActiveRunner>(strName, m_pJournal)));
    }
    tEnd Proxy(const char* strName = "p") const
    {
        return tEnd(
            vexo::dava::ant::make_object_ptr<vexo::streaming::ant::cDefaultBindingProxy>(strName));
    }
    tEnd Client(const char* strName = "cli") const
    {
        return tEnd(vexo::dava::ant::make_object_ptr<cRecordingBindingClient>(
            strName, g_strTestInterface, m_pJournal));
    }
    tEnd Server(const char* strName = "srv") const
    {
        return tEnd(vexo::dava::ant::make_object_ptr<cRecordingBindingServer>(
            strName, g_strTestInterface, m_pJournal));
    }
    tEnd Filter(const char* strName = "flt") const
    {
        // Stays under its concrete type until the connectors are in place, because the Add calls
        // and AddBindingObjects work on that type. The connector names do not depend on strName:
        // Filter("a") and Filter("b") both have an input pin "in".
        auto pFilter = vexo::dava::ant::make_object_ptr<cDynamicFilter>(strName, m_pJournal);
        pFilter->AddInPin("in");
        pFilter->AddOutPin("out");
        pFilter->AddRunner("run");
        AddBindingObjects(*pFilter.Get());
        return tEnd(vexo::dava::ant::object_ptr<vexo::streaming::ant::IFilter>(pFilter));
    }
    tEnd Source(const char* strName = "src") const
    {
        auto pSource =
            vexo::dava::ant::make_object_ptr<cSampleStreamingSource>(strName, m_pJournal);
        pSource->AddOutPin("out");
        AddBindingObjects(*pSource.Get());
        // Source and Sink both convert by way of IStreamingService, so the direction shows in the
        // service class and the pin added, not in the pointer type.
        return tEnd(vexo::dava::ant::object_ptr<vexo::streaming::ant::IStreamingService>(pSource));
    }
    tEnd Sink(const char* strName = "sink") const
    {
        auto pSink = vexo::dava::ant::make_object_ptr<cSampleStreamingSink>(strName, m_pJournal);
        pSink->AddInPin("in");
        AddBindingObjects(*pSink.Get());
        return tEnd(vexo::dava::ant::object_ptr<vexo::streaming::ant::IStreamingService>(pSink));
    }
    tEnd BareService(const char* strName = "bare") const
    {
        // Unlike in Source and Sink, no pin is added and no binding object is registered here.
        return tEnd(vexo::dava::ant::object_ptr<vexo::streaming::ant::IStreamingService>(
            vexo::dava::ant::make_object_ptr<cBareStreamingService>(strName, m_pJournal)));
    }
    tEnd DataInPort(const char* strName = "dip") const
    {
        // Converted by way of IInPin just as in InPin(), so the port takes the same route into a
        // test as an ordinary input pin.
        return tEnd(vexo::dava::ant::object_ptr<vexo::streaming::ant::IInPin>(
            vexo::dava::ant::make_object_ptr<cRecordingDataInPort>(strName, m_pJournal)));
    }
    tEnd DataOutPort(const char* strName = "dop") const
    {
        return tEnd(vexo::dava::ant::object_ptr<vexo::streaming::ant::IOutPin>(
            vexo::dava::ant::make_object_ptr<cRecordingDataOutPort>(strName, m_pJournal)));
    }
    tEnd RunnerPort(const char* strName = "rp") const
    {
        return tEnd(vexo::dava::ant::object_ptr<vexo::streaming::ant::IRunner>(
            vexo::dava::ant::make_object_ptr<cRecordingRunnerPort>(strName, m_pJournal)));
    }
    tEnd ClientPort(const char* strName = "cp") const
    {
        return tEnd(vexo::dava::ant::object_ptr<vexo::streaming::ant::IBindingClient>(
            vexo::dava::ant::make_object_ptr<cRecordingClientPort>(strName, m_pJournal)));
    }
    tEnd ServerPort(const char* strName = "sp") const
    {
        return tEnd(vexo::dava::ant::object_ptr<vexo::streaming::ant::IBindingServer>(
            vexo::dava::ant::make_object_ptr<cRecordingServerPort>(strName, m_pJournal)));
    }
    tEnd StreamInPort(const char* strName = "sip") const
    {
        // strName sets only the first argument; the second stays "s", the same text as the default
        // name in Stream(). A test that names its stream differently does not change it here.
        return tEnd(vexo::dava::ant::object_ptr<vexo::streaming::ant::ISampleStream>(
            vexo::dava::ant::make_object_ptr<vexo::streaming::flash::cSampleStreamInPort>(strName,
                                                                                          "s")));
    }
    tEnd StreamOutPort(const char* strName = "sop") const
    {
        return tEnd(vexo::dava::ant::object_ptr<vexo::streaming::ant::ISampleStream>(
            vexo::dava::ant::make_object_ptr<vexo::streaming::flash::cSampleStreamOutPort>(strName,
                                                                                           "s")));
    }
    tEnd ProxyInPort(const char* strName = "pip") const
    {
        // The fixed "p" is likewise the default name in Proxy(), whatever strName is.
        return tEnd(vexo::dava::ant::object_ptr<vexo::streaming::ant::IBindingProxy>(
            vexo::dava::ant::make_object_ptr<cStandInBindingProxyInPort>(strName, "p")));
    }
    tEnd ProxyOutPort(const char* strName = "pop") const
    {
        return tEnd(vexo::dava::ant::object_ptr<vexo::streaming::ant::IBindingProxy>(
            vexo::dava::ant::make_object_ptr<cStandInBindingProxyOutPort>(strName, "p")));
    }

private:
    // A template, so that the filter, the source and the sink can share it: OWNER only needs a
    // RegisterBindingObject that accepts both pointer types.
    template <typename OWNER>
    void AddBindingObjects(OWNER& oOwner) const
    {
        // Made anew for each owner, so two filters do not share a client or server, though the
        // names "cli" and "srv" repeat and equal the defaults of Client() and Server().
        oOwner.RegisterBindingObject(
            vexo::dava::ant::object_ptr<vexo::streaming::ant::IBindingClient>(
                vexo::dava::ant::make_object_ptr<cRecordingBindingClient>("cli", g_strTestInterface,
                                                                          m_pJournal)));
        oOwner.RegisterBindingObject(
            vexo::dava::ant::object_ptr<vexo::streaming::ant::IBindingServer>(
                vexo::dava::ant::make_object_ptr<cRecordingBindingServer>("srv", g_strTestInterface,
                                                                          m_pJournal)));
    }

    tCallJournal m_pJournal;
};

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_CONNECTION_ENDS_H

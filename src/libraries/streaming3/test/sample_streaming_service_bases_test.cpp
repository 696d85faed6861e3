// The streaming sink and source bases, ant and catwo, through one set of
// tables: their level steps with each step failing or throwing and with a
// pin that refuses activation, the interfaces they answer, pin and
// binding-object registration, pin requests and what destruction releases.
#include <vexostreaming3/binding_client.h>
#include <vexostreaming3/pin.h>
#include <vexostreaming3/pin_flash.h>
#include <vexostreaming3/runtime_behaviour_intf.h>
#include <vexostreaming3/sample_streaming_sink.h>
#include <vexostreaming3/sample_streaming_source.h>

#include "support/call_journal.h"
#include "support/journal_pins.h"
#include "support/recording_streaming_service.h"
#include "support/result_code.h"

#include <vexobase/vexo_string.h>

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/weak_object_ptr.h>
#include <vexo_profiler.h>

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{

namespace ant = vexo::streaming::ant;
namespace catwo = vexo::streaming::catwo;
namespace dava = vexo::dava::ant;

using dava::IObject;
using dava::make_object_ptr;
using dava::object_ptr;
using vexo_streaming_test::code;
using vexo_streaming_test::cJournalInPin;
using vexo_streaming_test::cJournalOutPin;
using vexo_streaming_test::recording_streaming_service;

typedef std::vector<std::string> tCalls;
typedef object_ptr<const ant::IStreamType> tTypePtr;
typedef ant::IStreamingService::tStreamingState tState;

/// What tells the four bases apart.
template <typename SERVICE>
struct service_traits;

// What both sink bases have in common. The specialisations below derive from it and add just the
// one flag in which ant and catwo differ here.
struct sink_traits
{
    typedef ant::ISampleStreamingSink own_interface;
    typedef ant::IStreamingSink direction_interface;
    typedef cJournalInPin pin_type;
    typedef ant::IInPin pin_interface;
    // Becomes part of the expected text of a refused pin request, so it has to match the service's
    // message letter for letter.
    static constexpr const char* s_strKind = "Streaming Sink";
    // Searched for in the file position of error results; renaming that source file means changing
    // this too.
    static constexpr const char* s_strUnit = "sample_streaming_sink.cpp";
    // The two interfaces of the opposite direction, which a sink has to refuse when asked for
    // them.
    static constexpr const char* s_strOtherService = "sample_streaming_source.ant.streaming.vexo.iid";
    static constexpr const char* s_strOtherDirection = "streaming_source.ant.streaming.vexo.iid";
};

// The mirror image of sink_traits: output pins in place of input pins, and the sink's interface
// names as the ones to refuse.
struct source_traits
{
    typedef ant::ISampleStreamingSource own_interface;
    typedef ant::IStreamingSource direction_interface;
    typedef cJournalOutPin pin_type;
    typedef ant::IOutPin pin_interface;
    static constexpr const char* s_strKind = "Streaming Source";
    static constexpr const char* s_strUnit = "sample_streaming_source.cpp";
    static constexpr const char* s_strOtherService = "sample_streaming_sink.ant.streaming.vexo.iid";
    static constexpr const char* s_strOtherDirection = "streaming_sink.ant.streaming.vexo.iid";
};

// The primary template has no definition, so a base added to the type list without a
// specialisation of its own fails to compile.
template <>
struct service_traits<ant::cSampleStreamingSink> : sink_traits
{
    static constexpr bool s_bBinding = false;
};
template <>
struct service_traits<catwo::cSampleStreamingSink> : sink_traits
{
    // Decides whether the interface test expects the interface binding to be answered or refused.
    static constexpr bool s_bBinding = true;
};
template <>
struct service_traits<ant::cSampleStreamingSource> : source_traits
{
    static constexpr bool s_bBinding = false;
};
template <>
struct service_traits<catwo::cSampleStreamingSource> : source_traits
{
    static constexpr bool s_bBinding = true;
};

// Each client has the same name, "client", so registering two of them on one service is the
// duplicate case. The binding type pointer is null.
object_ptr<ant::cBindingClient> make_client()
{
    return make_object_ptr<ant::cBindingClient>("client", object_ptr<const ant::IBindingType>());
}

/// Whether the description or the outermost position of @p nResult holds @p strText.
bool contains(const tResult& nResult, const std::string& strText)
{
    // Message, file and function are joined into one text, so the same helper finds "pin refused",
    // a unit name such as sample_streaming_sink.cpp or a function such as RegisterPin.
    const std::string strTrace = std::string(nResult.GetDescription()) + " [File: " +
                                 nResult.GetFile() + "] [Func: " + nResult.GetFunction() + "]";
    return strTrace.find(strText) != std::string::npos;
}

template <typename SERVICE>
class StreamingServiceBases : public ::testing::Test
{
protected:
    typedef service_traits<SERVICE> traits;
    typedef recording_streaming_service<SERVICE> tRecording;

    // The pin type follows the direction under test, and the pin writes to the fixture's journal,
    // so its switching appears in one sequence with the service's steps. A caller that wants to
    // check the registration passes pResult.
    object_ptr<typename traits::pin_type> AddPin(SERVICE& oService, const char* strName,
                                                 tResult* pResult = nullptr)
    {
        return vexo_streaming_test::register_journal_pin<typename traits::pin_type>(
            oService, strName, m_pJournal, pResult);
    }

    // Asks the service for its IObject through GetInterface instead of casting, so the address is
    // the one the service itself answers with and can be compared with the parent of a pin or
    // binding object.
    static const IObject* ObjectOf(const SERVICE& oService)
    {
        const void* pvObject = nullptr;
        static_cast<const typename traits::own_interface&>(oService).GetInterface(
            dava::get_iid<IObject>(), pvObject);
        return static_cast<const IObject*>(pvObject);
    }

    // Turns a failing GetParent into null, so "no parent" can be tested with a plain comparison.
    // Tests that care about the error code call GetParent themselves.
    static const IObject* ParentOf(const ant::INamedGraphObject& oObject)
    {
        const IObject* pParent = nullptr;
        return oObject.GetParent(pParent).IsOk() ? pParent : nullptr;
    }

    // Shared by the service and its pins; googletest builds a new fixture for each test, so
    // nothing is carried over from one to the next.
    vexo_streaming_test::tCallJournal m_pJournal = std::make_shared<vexo_streaming_test::cCallJournal>();
};

// Each TYPED_TEST of this suite runs once per type listed here, with the type as TypeParam.
typedef ::testing::Types<ant::cSampleStreamingSink, catwo::cSampleStreamingSink,
                         ant::cSampleStreamingSource, catwo::cSampleStreamingSource>
    tBases;
TYPED_TEST_SUITE(StreamingServiceBases, tBases);

TYPED_TEST(StreamingServiceBases, ANewServiceIsShutDownUnnamedAndWithoutPinsOrParent)
{
    auto pService = make_object_ptr<TypeParam>();
    EXPECT_EQ(pService->GetState(), ant::IStreamingService::State_Shutdown);
    // Starts as "x", so the empty name below proves that GetName wrote to the string and did not
    // merely leave it alone.
    std::string strName = "x";
    EXPECT_EQ(code(pService->GetName(vexo::base::ant::vexo_string<std::string>(&strName))), 0);
    EXPECT_EQ(strName, "");
    dava::object_enum<ant::IPin> lstPins;
    EXPECT_EQ(code(pService->GetPins(lstPins)), 0);
    EXPECT_EQ(lstPins.begin(), lstPins.end());
    const IObject* pParent = nullptr;
    // A missing parent is reported as an error, not as success with a null pointer.
    EXPECT_EQ(code(pService->GetParent(pParent)), code(ERR_NOT_INITIALIZED));
    EXPECT_EQ(pParent, nullptr);
    // No class information of its own, and nothing fails for it.
    const dava::IClassInfo& oInfo = *pService;
    EXPECT_STREQ(oInfo.GetCID(), "");
    EXPECT_STREQ(oInfo.GetCLabel(), "");
    EXPECT_EQ(oInfo.GetCDependencies().begin(), oInfo.GetCDependencies().end());
}

TYPED_TEST(StreamingServiceBases, UpAndDownRunTheStepsInOrderAndSwitchEveryPinOnce)
{
    auto pService = make_object_ptr<typename TestFixture::tRecording>("svc", this->m_pJournal);
    ASSERT_TRUE(this->AddPin(*pService, "a"));
    ASSERT_TRUE(this->AddPin(*pService, "b"));
    ant::IStreamingService& oService = *pService;

    // One request passes through all levels: from Shutdown to Running takes three steps, and the
    // pins follow the StartStreaming entry in the order in which they were registered.
    EXPECT_EQ(code(oService.SetState(ant::IStreamingService::State_Running)), 0);
    EXPECT_EQ(oService.GetState(), ant::IStreamingService::State_Running);
    EXPECT_EQ(this->m_pJournal->Take(), (tCalls{"svc.Construct", "svc.Init", "svc.StartStreaming",
                                                "a.SetActive", "b.SetActive"}));
    // Asking for the state already reached succeeds and runs no step, so the pins are not
    // activated a second time.
    EXPECT_EQ(code(oService.SetState(ant::IStreamingService::State_Running)), 0);
    EXPECT_TRUE(this->m_pJournal->Take().empty());

    EXPECT_EQ(code(oService.SetState(ant::IStreamingService::State_Shutdown)), 0);
    // On the way down the pins are switched off after the StopStreaming entry and before Shutdown,
    // again in registration order and not reversed.
    EXPECT_EQ(this->m_pJournal->Take(), (tCalls{"svc.StopStreaming", "a.SetInactive", "b.SetInactive",
                                                "svc.Shutdown", "svc.Destruct"}));
    dava::object_enum<ant::IPin> lstPins;
    pService->GetPins(lstPins);
    EXPECT_EQ(lstPins.begin(), lstPins.end());

    // The pins went with the step to 0: the next start activates none.
    EXPECT_EQ(code(oService.SetState(ant::IStreamingService::State_Running)), 0);
    EXPECT_EQ(this->m_pJournal->Take(), (tCalls{"svc.Construct", "svc.Init", "svc.StartStreaming"}));
    EXPECT_EQ(code(oService.SetState(ant::IStreamingService::State_Shutdown)), 0);
}

/// One step made to fail or throw, or a pin that refuses activation.
struct tStepCase
{
    // The bare step name as Fail and Throw take it; in the journal the same step appears with the
    // service name in front, as "svc.Init".
    const char* strStep;
    enum eFault
    {
        Fails,
        Throws,
        PinRefuses
    } eFault;
    // The service is brought to eFrom before the fault is set, then asked for eTo, and has to
    // stand at eAfter when the change has failed.
    tState eFrom;
    tState eTo;
    tState eAfter;
    // The complete journal of the failing change, the failing step included, since a step is
    // recorded even when it refuses or throws.
    tCalls vecCalls;
};

TYPED_TEST(StreamingServiceBases, AFailingStepEndsTheChangeAtTheLastStateReached)
{
    using S = ant::IStreamingService;
    // Take "Shutdown" failing on the way from Running: StopStreaming succeeds and p goes inactive,
    // which reaches Initialized; then Shutdown refuses, so the state stays there and Destruct is
    // not called. When StopStreaming itself fails, p is not switched off and the state stays
    // Running. In the last row q receives SetInactive as well, although it was q that refused.
    const std::vector<tStepCase> vecCases = {
        {"Construct", tStepCase::Fails, S::State_Shutdown, S::State_Running, S::State_Shutdown,
         {"svc.Construct"}},
        {"Init", tStepCase::Fails, S::State_Shutdown, S::State_Running, S::State_Constructed,
         {"svc.Construct", "svc.Init"}},
        {"StartStreaming", tStepCase::Fails, S::State_Shutdown, S::State_Running,
         S::State_Initialized, {"svc.Construct", "svc.Init", "svc.StartStreaming"}},
        {"StopStreaming", tStepCase::Fails, S::State_Running, S::State_Shutdown, S::State_Running,
         {"svc.StopStreaming"}},
        {"Shutdown", tStepCase::Fails, S::State_Running, S::State_Shutdown, S::State_Initialized,
         {"svc.StopStreaming", "p.SetInactive", "svc.Shutdown"}},
        {"Destruct", tStepCase::Fails, S::State_Running, S::State_Shutdown, S::State_Constructed,
         {"svc.StopStreaming", "p.SetInactive", "svc.Shutdown", "svc.Destruct"}},
        {"Construct", tStepCase::Throws, S::State_Shutdown, S::State_Running, S::State_Shutdown,
         {"svc.Construct"}},
        {"Init", tStepCase::Throws, S::State_Shutdown, S::State_Running, S::State_Constructed,
         {"svc.Construct", "svc.Init"}},
        {"StartStreaming", tStepCase::Throws, S::State_Shutdown, S::State_Running,
         S::State_Initialized, {"svc.Construct", "svc.Init", "svc.StartStreaming"}},
        {"StopStreaming", tStepCase::Throws, S::State_Running, S::State_Shutdown, S::State_Running,
         {"svc.StopStreaming"}},
        {"Shutdown", tStepCase::Throws, S::State_Running, S::State_Shutdown, S::State_Initialized,
         {"svc.StopStreaming", "p.SetInactive", "svc.Shutdown"}},
        {"Destruct", tStepCase::Throws, S::State_Running, S::State_Shutdown, S::State_Constructed,
         {"svc.StopStreaming", "p.SetInactive", "svc.Shutdown", "svc.Destruct"}},
        // The second pin refuses: the first is switched off again and the
        // state stays initialised.
        {"StartStreaming", tStepCase::PinRefuses, S::State_Shutdown, S::State_Running,
         S::State_Initialized,
         {"svc.Construct", "svc.Init", "svc.StartStreaming", "p.SetActive", "q.SetActive",
          "p.SetInactive", "q.SetInactive"}},
    };
    for (const tStepCase& sCase : vecCases)
    {
        SCOPED_TRACE(std::string(sCase.strStep) + " " + std::to_string(sCase.eFault));
        // A new service for each row, so a fault set for one case cannot reach the next.
        auto pService = make_object_ptr<typename TestFixture::tRecording>("svc", this->m_pJournal);
        const auto pPin = this->AddPin(*pService, "p");
        ASSERT_TRUE(pPin);
        ant::IStreamingService& oService = *pService;
        // Has to come before the fault is set: the rows that start from Running would otherwise
        // fail on the way up.
        ASSERT_EQ(code(oService.SetState(sCase.eFrom)), 0);
        // Holds for the Fails and the Throws rows alike: an exception from a step must not leave
        // SetState but come back as ERR_FAILED.
        tInt32 nExpected = code(ERR_FAILED);
        if (sCase.eFault == tStepCase::Fails)
        {
            pService->Fail(sCase.strStep, tResult(ERR_FAILED, "step refused", __LINE__, __FILE__, "t"));
        }
        else if (sCase.eFault == tStepCase::Throws)
        {
            pService->Throw(sCase.strStep);
        }
        else
        {
            // Registered after p, so p is already active when q refuses and has to be switched off
            // again.
            const auto pRefusing = this->AddPin(*pService, "q");
            ASSERT_TRUE(pRefusing);
            pRefusing->RefuseActivation(tResult(ERR_INVALID_STATE, "pin refused", __LINE__, __FILE__, "t"));
            nExpected = code(ERR_INVALID_STATE);
        }
        // Removes the steps that led to eFrom. For a row starting at Running these are Construct,
        // Init, StartStreaming and the activation of p.
        this->m_pJournal->Clear();

        const tResult nResult = oService.SetState(sCase.eTo);
        EXPECT_EQ(code(nResult), nExpected);
        EXPECT_EQ(oService.GetState(), sCase.eAfter);
        EXPECT_EQ(this->m_pJournal->Take(), sCase.vecCalls);
        // Whatever the fault, the result has to keep the trace of the calls it passed through on
        // its way out.
        for (const char* strTrace : {"DispatchMethod", "ChangeLevel", "SetLevel"})
        {
            EXPECT_TRUE(contains(nResult, strTrace)) << strTrace << ": " << nResult.GetDescription();
        }
        if (sCase.eFault == tStepCase::Fails)
        {
            EXPECT_TRUE(contains(nResult, "step refused"));
        }
        else if (sCase.eFault == tStepCase::Throws)
        {
            // The text of the exception has to survive the conversion into a result; for Init it
            // contains "Init threw".
            EXPECT_TRUE(contains(nResult, std::string(sCase.strStep) + " threw"));
        }
        else
        {
            // The pin's own message stays, and the base adds the function and source unit from
            // which it activated the pin.
            EXPECT_TRUE(contains(nResult, "pin refused"));
            EXPECT_TRUE(contains(nResult, "StartStreaming"));
            EXPECT_TRUE(contains(nResult, TestFixture::traits::s_strUnit));
        }
        // Nothing was undone: the next change starts where this one ended.
        oService.SetState(ant::IStreamingService::State_Shutdown);
    }
}

TYPED_TEST(StreamingServiceBases, AnswersItsInterfacesWithItsOwnFaces)
{
    typedef typename TestFixture::traits traits;
    auto pService = make_object_ptr<TypeParam>();
    // The expected addresses are computed from this pointer with static casts. With several base
    // classes the same object has different addresses for different interfaces, so comparing with
    // p itself would not do.
    TypeParam* const p = pService.Get();
    typedef typename traits::own_interface I;
    // Pairs of interface name and expected address. The object entry has to stay second, because
    // the queries below start from vecAnswers[1]. Its chain of casts spells out through which base
    // IObject is reached.
    std::vector<std::pair<std::string, const void*>> vecAnswers = {
        {"class_info.ant.dava.vexo.iid",
         static_cast<dava::IClassInfo*>(static_cast<dava::cClassInfo*>(p))},
        {"object.ant.dava.vexo.iid",
         static_cast<IObject*>(static_cast<vexo::dava::catwo::object<>*>(static_cast<dava::cClassInfo*>(p)))},
        {"configuration.ant.base.vexo.iid", static_cast<vexo::base::ant::IConfiguration*>(p)},
        {dava::get_iid<I>(), static_cast<I*>(p)},
        {"namedgraphobject.ant.streaming.vexo.iid",
         static_cast<ant::INamedGraphObject*>(static_cast<I*>(p))},
        {"data_binding.ant.streaming.vexo.iid", static_cast<ant::IDataBinding*>(static_cast<I*>(p))},
        {dava::get_iid<typename traits::direction_interface>(),
         static_cast<typename traits::direction_interface*>(static_cast<I*>(p))},
        {"streaming_service.ant.streaming.vexo.iid",
         static_cast<ant::IStreamingService*>(static_cast<I*>(p))},
        {"dynamic_data_binding.ant.streaming.vexo.iid",
         static_cast<ant::IDynamicDataBinding*>(static_cast<I*>(p))},
    };
    // Besides foreign interfaces the list has shortened names: "outpin.ant.streaming.vexo" lacks
    // the ending and "object" is just the beginning of a known one. A lookup that compared
    // prefixes would wrongly answer "object".
    std::vector<std::string> vecRefused = {traits::s_strOtherService, traits::s_strOtherDirection,
                                           "pin.ant.streaming.vexo.iid", "outpin.ant.streaming.vexo",
                                           dava::get_iid<ant::IRuntimeBehaviour>(), "", "object"};
    const std::string strBinding = "interface_binding.ant.streaming.vexo.iid";
    // The cast to IInterfaceBinding is instantiated just for the bases that have it; a plain if
    // would have to compile it for the ant bases too.
    if constexpr (traits::s_bBinding)
    {
        vecAnswers.emplace_back(strBinding, static_cast<ant::IInterfaceBinding*>(p));
    }
    else
    {
        vecRefused.push_back(strBinding);
    }
    // All queries go through the IObject face, so they also show that each listed interface can be
    // reached from there.
    const IObject& oObject = *static_cast<const IObject*>(vecAnswers[1].second);
    for (const auto& sAnswer : vecAnswers)
    {
        SCOPED_TRACE(sAnswer.first);
        void* pvInterface = nullptr;
        // The const_cast selects the non-const overload; the const one is called below, and both
        // have to give the same address.
        EXPECT_EQ(code(const_cast<IObject&>(oObject).GetInterface(sAnswer.first.c_str(), pvInterface)), 0);
        EXPECT_EQ(pvInterface, sAnswer.second);
        const void* pvConst = nullptr;
        EXPECT_EQ(code(oObject.GetInterface(sAnswer.first.c_str(), pvConst)), 0);
        EXPECT_EQ(pvConst, sAnswer.second);
    }
    for (const std::string& strIID : vecRefused)
    {
        SCOPED_TRACE(strIID);
        // Starts as a non-null address, so the check for null proves that a refused query clears
        // the pointer.
        void* pvInterface = &vecRefused;
        EXPECT_EQ(code(const_cast<IObject&>(oObject).GetInterface(strIID.c_str(), pvInterface)),
                  code(ERR_NO_INTERFACE));
        EXPECT_EQ(pvInterface, nullptr);
    }
}

TYPED_TEST(StreamingServiceBases, APinGetsTheServiceAsParentOnlyWhenItIsRegistered)
{
    auto pService = make_object_ptr<TypeParam>();
    tResult nResult;
    const auto pFirst = this->AddPin(*pService, "video", &nResult);
    ASSERT_EQ(code(nResult), 0);
    // Compared with the service's IObject, the identity that the pin stores as its parent.
    EXPECT_EQ(this->ParentOf(*pFirst), this->ObjectOf(*pService));

    auto pSecond = make_object_ptr<typename TestFixture::traits::pin_type>("video", this->m_pJournal);
    // The name "video" is taken, so this pin must be turned away. Its parent is checked afterwards
    // because a pin that was refused but still pointed to the service would keep that pointer
    // beyond the service's life.
    nResult = pService->RegisterPin(object_ptr<typename TestFixture::traits::pin_interface>(pSecond));
    EXPECT_EQ(code(nResult), code(ERR_RESOURCE_IN_USE));
    EXPECT_TRUE(contains(nResult, "There is already a pin with the name 'video' registered."));
    EXPECT_TRUE(contains(nResult, "RegisterPin"));
    EXPECT_TRUE(contains(nResult, TestFixture::traits::s_strUnit)) << nResult.GetDescription();
    EXPECT_EQ(this->ParentOf(*pSecond), nullptr);

    // An empty pointer is reported as ERR_POINTER and has to leave the list of pins as it was.
    nResult = pService->RegisterPin(object_ptr<ant::IPin>());
    EXPECT_EQ(code(nResult), code(ERR_POINTER));
    EXPECT_TRUE(contains(nResult, "RegisterPin"));

    dava::object_enum<ant::IPin> lstPins;
    pService->GetPins(lstPins);
    // After one accepted, one duplicate and one empty registration exactly one pin is left, and it
    // is the first.
    ASSERT_EQ(std::distance(lstPins.begin(), lstPins.end()), 1);
    EXPECT_EQ(lstPins.begin()->Get(), static_cast<ant::IPin*>(pFirst.Get()));
}

TYPED_TEST(StreamingServiceBases, APinRequestIsRefusedNamingThePinThenTheService)
{
    const std::string strKind = TestFixture::traits::s_strKind;
    for (const char* strOwnName : {"svc", ""})
    {
        SCOPED_TRACE(strOwnName);
        auto pService = make_object_ptr<TypeParam>();
        pService->SetName(strOwnName);
        // For a sink named "svc" the text reads: Pin with name 'video' could not be found,
        // Streaming Sink 'svc' does not support dynamic pins.
        const std::string strText = std::string("Pin with name 'video' could not be found, ") +
                                    strKind + " '" + strOwnName + "' does not support dynamic pins";
        // One pointer goes in holding a pin and the other goes in empty, so the checks after the
        // loop show that a refusal neither replaces nor clears what the caller passed.
        const auto pKeep = make_object_ptr<ant::cInPin>("kept");
        dava::object_ptr<ant::IInPin> pIn(pKeep);
        const tResult nIn = pService->RequestPin("video", tTypePtr(), pIn);
        dava::object_ptr<ant::IOutPin> pOut;
        const tResult nOut = pService->RequestPin("video", tTypePtr(), pOut);
        // The input and the output request must fail in the same way, with the position naming the
        // base's own RequestPin.
        for (const tResult* pResult : {&nIn, &nOut})
        {
            EXPECT_EQ(code(*pResult), code(ERR_NOT_SUPPORTED));
            EXPECT_STREQ(pResult->GetDescription(), strText.c_str());
            EXPECT_STREQ(pResult->GetFunction(), "RequestPin");
            EXPECT_TRUE(std::string(pResult->GetFile()).find(TestFixture::traits::s_strUnit) !=
                        std::string::npos);
        }
        EXPECT_EQ(pIn.Get(), static_cast<ant::IInPin*>(pKeep.Get()));
        EXPECT_FALSE(pOut);
    }
    auto pService = make_object_ptr<TypeParam>();
    dava::object_ptr<ant::IOutPin> pOut;
    // A null pin name must be refused with the same code; the text is left unchecked here.
    EXPECT_EQ(code(pService->RequestPin(nullptr, tTypePtr(), pOut)), code(ERR_NOT_SUPPORTED));
}

TYPED_TEST(StreamingServiceBases, ReleasingAStreamingServiceReleasesItsPins)
{
    auto pService = make_object_ptr<TypeParam>();
    // A weak pointer watches the pin without keeping it alive.
    dava::weak_object_ptr<typename TestFixture::traits::pin_type> pWatched;
    {
        // The inner block gives up the test's own reference, so that afterwards the pin lives
        // through the service.
        const auto pPin = this->AddPin(*pService, "p");
        ASSERT_TRUE(pPin);
        pWatched = pPin;
    }
    // The service is left running on purpose: destruction alone has to release the pins, without a
    // step down to Shutdown before it.
    ASSERT_EQ(code(pService->SetState(ant::IStreamingService::State_Running)), 0);
    // Guards the last check: had the pin been gone already, the failing Lock after the reset would
    // prove nothing.
    ASSERT_TRUE(pWatched.Lock());
    pService.Reset();
    EXPECT_FALSE(pWatched.Lock());
}

// A pin held past its service builds its profiling name at its next run;
// with the freed service still its parent, AddressSanitizer reports the read,
// and without it the parent is still handed out.
TYPED_TEST(StreamingServiceBases, APinHeldPastItsServiceHasNoParentLeft_ShownByAddressSanitizer)
{
    struct tCase
    {
        const char* strHow;
        bool bDestructStep;
    };
    // The parent can be taken from the pin in two places, in the Destruct step and in the
    // destructor, and each case takes one of these ways.
    const tCase aCases[] = {{"destroyed", false}, {"stepped down to 0, then destroyed", true}};
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strHow);
        // Declared outside the block that holds the service, so this reference keeps the pin alive
        // after the service has been destroyed.
        object_ptr<vexo::streaming::flash::cInPin> pPin =
            make_object_ptr<vexo::streaming::flash::cInPin>("p");
        {
            auto pService = make_object_ptr<TypeParam>();
            pService->SetName("svc");
            ASSERT_EQ(code(pService->RegisterPin(object_ptr<ant::IInPin>(pPin))), 0);
            ASSERT_EQ(this->ParentOf(*pPin), this->ObjectOf(*pService));
            if (oCase.bDestructStep)
            {
                ASSERT_EQ(code(pService->SetState(ant::IStreamingService::State_Running)), 0);
                ASSERT_EQ(code(pService->SetState(ant::IStreamingService::State_Shutdown)), 0);
                // After the step down the pin has lost its parent even though the service still
                // exists.
                EXPECT_EQ(this->ParentOf(*pPin), nullptr);
            }
        }
        EXPECT_EQ(this->ParentOf(*pPin), nullptr);
        // Just the pin's own name; with a parent the service's name would stand in front, as in
        // "svc.client" in the binding tests.
        EXPECT_STREQ(ant::get_named_graph_object_full_name(*pPin).GetPtr(), "p");

        profiler::RecordingProfileManager oProfiler;
        // The manager is a local object made known globally, so it has to be taken out again
        // before the end of this loop pass.
        profiler::setProfileManagerInstance(&oProfiler);
        oProfiler.setEnabled(true);
        pPin->Run(vexo::base::flash::tNanoSeconds(0), vexo::base::ant::IRunnable::RUN_TRIGGER,
                  nullptr, 0);
        oProfiler.setEnabled(false);
        // Done before the ASSERT below, which may leave the test at once and would otherwise leave
        // the global pointer on a destroyed manager.
        profiler::setProfileManagerInstance(nullptr);
        const auto vecBlocks = oProfiler.getBlocks();
        ASSERT_FALSE(vecBlocks.empty());
        // The name recorded for the first block is built during the run and must come out without
        // the service in front.
        EXPECT_EQ(vecBlocks[0].name, "p");
    }
}

// A suite of its own for the bases with an interface binding. It derives from the common fixture
// to reuse helpers such as ParentOf and ObjectOf.
template <typename SERVICE>
class StreamingServiceBindings : public StreamingServiceBases<SERVICE>
{
};

// Has to list just those bases whose traits set s_bBinding to true, since the tests call
// RegisterBindingObject and GetBindingObjects on them.
typedef ::testing::Types<catwo::cSampleStreamingSink, catwo::cSampleStreamingSource> tBindingBases;
TYPED_TEST_SUITE(StreamingServiceBindings, tBindingBases);

TYPED_TEST(StreamingServiceBindings, ABindingObjectGetsTheServiceAsParentOnlyWhenItIsRegistered)
{
    auto pService = make_object_ptr<TypeParam>();
    pService->SetName("svc");
    auto pFirst = make_client();
    EXPECT_EQ(code(pService->RegisterBindingObject(object_ptr<ant::IBindingObject>(pFirst))), 0);
    EXPECT_EQ(this->ParentOf(*pFirst), this->ObjectOf(*pService));
    // The full name is put together from the parent's name and the object's own, joined by a dot.
    EXPECT_STREQ(ant::get_named_graph_object_full_name(*pFirst).GetPtr(), "svc.client");

    auto pSecond = make_client();
    // Another client, but with the same name: names decide what counts as a duplicate, not the
    // identity of the object.
    const tResult nResult = pService->RegisterBindingObject(object_ptr<ant::IBindingObject>(pSecond));
    EXPECT_EQ(code(nResult), code(ERR_RESOURCE_IN_USE));
    EXPECT_TRUE(contains(nResult, "There is already an interface binding object with the name "
                                  "'client' registered."));
    // The refused object must not have received the service as parent, not even for a failed
    // registration.
    EXPECT_EQ(this->ParentOf(*pSecond), nullptr);

    const tResult nEmpty = pService->RegisterBindingObject(object_ptr<ant::IBindingObject>());
    EXPECT_EQ(code(nEmpty), code(ERR_POINTER));
    EXPECT_STREQ(nEmpty.GetDescription(), "");

    dava::object_enum<ant::IBindingObject> lstObjects;
    pService->GetBindingObjects(lstObjects);
    // The duplicate and the empty pointer left no entry behind; the first client is still the one
    // listed.
    ASSERT_EQ(std::distance(lstObjects.begin(), lstObjects.end()), 1);
    EXPECT_EQ(lstObjects.begin()->Get(), static_cast<ant::IBindingObject*>(pFirst.Get()));
}

// Under AddressSanitizer a refused object that kept its parent would read
// the freed service here.
TYPED_TEST(StreamingServiceBindings, ARefusedBindingObjectOutlivesItsServiceWithoutAParent)
{
    auto pRefused = make_client();
    {
        auto pService = make_object_ptr<TypeParam>();
        pService->SetName("svc");
        // This client is a temporary that the test does not keep. It is there to occupy the name,
        // so the next registration is refused.
        ASSERT_EQ(code(pService->RegisterBindingObject(object_ptr<ant::IBindingObject>(
                      make_client()))),
                  0);
        ASSERT_EQ(code(pService->RegisterBindingObject(object_ptr<ant::IBindingObject>(pRefused))),
                  code(ERR_RESOURCE_IN_USE));
    }
    const IObject* pParent = nullptr;
    // Asked after the service is gone: the refused client has to report that it has no parent, and
    // its full name is its own name alone.
    EXPECT_EQ(code(pRefused->GetParent(pParent)), code(ERR_NOT_INITIALIZED));
    EXPECT_STREQ(ant::get_named_graph_object_full_name(*pRefused).GetPtr(), "client");
}

// A registered binding object held past its service: its full name would
// read the freed service (AddressSanitizer), its parent would still be handed out.
TYPED_TEST(StreamingServiceBindings, ABindingObjectHeldPastItsServiceHasNoParentLeft_ShownByAddressSanitizer)
{
    auto pClient = make_client();
    {
        auto pService = make_object_ptr<TypeParam>();
        pService->SetName("svc");
        ASSERT_EQ(code(pService->RegisterBindingObject(object_ptr<ant::IBindingObject>(pClient))), 0);
        // The name is built once while the parent exists. The same call after the block must give
        // "client", so a result kept from here would be noticed.
        ASSERT_STREQ(ant::get_named_graph_object_full_name(*pClient).GetPtr(), "svc.client");
    }
    const IObject* pParent = nullptr;
    // The client was registered successfully this time, so its parent had been set and had to be
    // taken away when the service was destroyed.
    EXPECT_EQ(code(pClient->GetParent(pParent)), code(ERR_NOT_INITIALIZED));
    EXPECT_STREQ(ant::get_named_graph_object_full_name(*pClient).GetPtr(), "client");
}

TEST(StreamingSinkBase, TakesItsNameFromTheConstructor)
{
    auto pSink = make_object_ptr<ant::cSampleStreamingSink>("recorder");
    // GetName fills this string through the vexo_string wrapper, which is given its address.
    std::string strName;
    pSink->GetName(vexo::base::ant::vexo_string<std::string>(&strName));
    EXPECT_EQ(strName, "recorder");
    // A name given at construction does not move the service on: it starts at Shutdown like an
    // unnamed one.
    EXPECT_EQ(pSink->GetState(), ant::IStreamingService::State_Shutdown);
}

} // namespace

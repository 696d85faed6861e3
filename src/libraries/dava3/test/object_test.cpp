// Implementation templates, dispatch steps and flat interface exposure:
// which interfaces an object answers, in which order, with which sub-object,
// and how it is built and ended.
#include <vexo_dava/object.h>

#include "probe_interfaces.h"

#include <vexo_dava/dava_cast.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

using namespace dava_test;
using vexo::dava::ant::dava_cast;
using vexo::dava::ant::interface_expose;
using vexo::dava::catwo::object;
namespace catwo_detail = vexo::dava::catwo::detail;

namespace
{

// The classes of the framework's instance tables, over the probe shapes.
class cStream : public object<IInputStream, IOutputStream, IStream>
{
};
class cSessionManager
    : public object<ISessionManagerAnt, ISessionManagerJoker, IClassInfo, IObjectInfo>
{
};
class cRPCObjectRegistry : public object<IRegistryAnt, IRegistryBat, IRegistryCatwo, IRegistryLucky>
{
};
class cClassInfo : public object<IClassInfo>
{
};
class cPlugin : public object<IPlugin, IPluginLogging, cLevelMachine>
{
};
class cPluginInfoHollow : public object<IPluginInfoAnt, IPluginInfoHollow>
{
};
class cRunlevelChangeJob : public object<IRunnable, IJob>
{
};
class cTwiceConfiguration : public object<IConfiguration, IConfiguration>
{
};
// An implementation class without IObject, as configuration<IConfiguration>.
class cConfiguration : public catwo_detail::object_without_iobject<IConfiguration>
{
};
// Implementation classes in the list: no final IObject layer of their own.
class cFilterWithConfiguration : public object<cClassInfo, cConfiguration>
{
};
class cClassInfoWithConfiguration : public object<cClassInfo, IConfiguration>
{
};
class cSampleInfoMemory : public object<ISampleInfo, cHashValueMap>
{
};
class cPinObject : public object<ITriggerPipeItem, INamedGraphObject, IPin, IInPin>
{
};
class cObjectInfoOnly : public object<IObjectInfo>
{
};
class cAnonymousFirst : public object<IAnonymous, IPlugin>
{
};
class cHollowOnly : public object<IPluginInfoHollow>
{
};
class cLuckyOnly : public object<IRegistryLucky>
{
};
// A class that writes its own GetInterface as one flat list.
class cTimerThread : public object<IPlugin, IPluginLogging, IOutPin>
{
public:
    typedef interface_expose<IPluginLogging, IOutPin, IPlugin, IObject> tExposed;

    tResult GetInterface(const tChar* i_strIID, tVoid*& o_pInterface) override
    {
        return tExposed::Get(this, i_strIID, o_pInterface);
    }
    tResult GetInterface(const tChar* i_strIID, const tVoid*& o_pInterface) const override
    {
        return tExposed::Get(this, i_strIID, o_pInterface);
    }
};

struct tCreated
{
    IObject* pObject;
    // The sub-object of each listed probe, found by static conversion.
    std::vector<std::pair<int, const void*>> vecAddresses;
};

template <typename Class, typename... Listed>
tCreated create()
{
    Class* pObject = new Class;
    return {dava_cast<IObject*>(pObject),
            {{Listed::s_nProbe, static_cast<const void*>(static_cast<const Listed*>(pObject))}...}};
}

struct tOrderCase
{
    const char* strClass;
    std::function<tCreated()> fnCreate;
    std::vector<int> vecOrder;
};

std::vector<tOrderCase> order_cases()
{
    return {
        {"cStream",
         create<cStream, IInputStream, IOutputStream, IStream>,
         {P_Stream, P_IObject, P_OutputStream, P_InputStream}},
        {"cSessionManager",
         create<cSessionManager, ISessionManagerAnt, ISessionManagerJoker, IClassInfo, IObjectInfo>,
         {P_SessionManagerJoker, P_ObjectInfo, P_IObject, P_ClassInfo, P_SessionManagerAnt}},
        {"cRPCObjectRegistry",
         create<cRPCObjectRegistry, IRegistryAnt, IRegistryBat, IRegistryCatwo, IRegistryLucky>,
         {P_RegistryLucky, P_IObject, P_RegistryCatwo, P_RegistryBat, P_RegistryAnt}},
        {"cClassInfo", create<cClassInfo, IClassInfo>, {P_ClassInfo, P_IObject}},
        {"cPlugin",
         create<cPlugin, IPlugin, IPluginLogging>,
         {P_Plugin, P_PluginLogging, P_IObject}},
        {"hollow::cPluginInfo",
         create<cPluginInfoHollow, IPluginInfoAnt, IPluginInfoHollow>,
         {P_PluginInfoHollow, P_IObject, P_PluginInfoAnt}},
        {"runnable<RUN_JOB, IJob>",
         create<cRunlevelChangeJob, IRunnable, IJob>,
         {P_Job, P_IObject, P_RunnableAnt}},
        {"object<IConfiguration, IConfiguration>",
         create<cTwiceConfiguration, IConfiguration>,
         {P_Configuration, P_IObject, P_Configuration}},
        {"object<cClassInfo, configuration<IConfiguration>>",
         create<cFilterWithConfiguration, IClassInfo, IConfiguration>,
         {P_ClassInfo, P_IObject, P_Configuration}},
        {"object<cClassInfo, IConfiguration>",
         create<cClassInfoWithConfiguration, IClassInfo, IConfiguration>,
         {P_ClassInfo, P_IObject, P_Configuration}},
        {"cSampleInfoMemory", create<cSampleInfoMemory, ISampleInfo>, {P_IObject, P_SampleInfo}},
        {"pin",
         create<cPinObject, ITriggerPipeItem, INamedGraphObject, IPin, IInPin>,
         {P_InPin, P_IObject, P_Pin, P_NamedGraphObject, P_TriggerPipeItem}},
        {"object<IObjectInfo>", create<cObjectInfoOnly, IObjectInfo>, {P_ObjectInfo, P_IObject}},
        {"object<IAnonymous, IPlugin>", create<cAnonymousFirst, IPlugin>, {P_Plugin, P_IObject}},
        {"own GetInterface over interface_expose",
         create<cTimerThread, IPlugin, IPluginLogging, IOutPin>,
         {P_PluginLogging, P_OutPin, P_Plugin, P_IObject}},
    };
}

class ObjectTest : public ::testing::Test
{
protected:
    void SetUp() override { reset_probes(); }
    void TearDown() override { reset_probes(); }
};

/// The probes compared up to and including the first try of @p nProbe.
std::vector<int> compared_until(const std::vector<int>& vecOrder, int nProbe)
{
    std::vector<int> vecCompared;
    for (int nEntry : vecOrder)
    {
        if (nEntry != P_IObject)
        {
            vecCompared.push_back(nEntry);
        }
        if (nEntry == nProbe)
        {
            break;
        }
    }
    return vecCompared;
}

TEST_F(ObjectTest, SearchOrderFollowsTheListThenIObjectThenAdditionalInterfaces)
{
    for (const tOrderCase& oCase : order_cases())
    {
        SCOPED_TRACE(oCase.strClass);
        tCreated oCreated = oCase.fnCreate();
        const IObject* pConst = oCreated.pObject;

        EXPECT_EQ(search_order(oCreated.pObject), oCase.vecOrder);
        EXPECT_EQ(search_order(pConst), oCase.vecOrder);

        // Every listed interface is answered with its own sub-object, and the
        // search stops at its first try.
        for (const auto& oEntry : oCreated.vecAddresses)
        {
            SCOPED_TRACE("probe " + std::to_string(oEntry.first));
            probes().vecLog.clear();
            tAnswer oAnswer = ask(oCreated.pObject, iid_copy(oEntry.first));
            EXPECT_EQ(oAnswer.nCode, 0);
            EXPECT_EQ(oAnswer.pInterface, oEntry.second);
            EXPECT_EQ(probes().vecLog, compared_until(oCase.vecOrder, oEntry.first));

            oAnswer = ask(pConst, iid_copy(oEntry.first));
            EXPECT_EQ(oAnswer.nCode, 0);
            EXPECT_EQ(oAnswer.pInterface, oEntry.second);
        }

        // A full miss ends with the bare code and a null out-pointer.
        tAnswer oMiss = ask(oCreated.pObject, "nothing.ant.test.vexo.iid");
        EXPECT_EQ(oMiss.nCode, ERR_NO_INTERFACE.error_code);
        EXPECT_EQ(oMiss.pInterface, nullptr);
        oMiss = ask(pConst, "nothing.ant.test.vexo.iid");
        EXPECT_EQ(oMiss.nCode, ERR_NO_INTERFACE.error_code);
        EXPECT_EQ(oMiss.pInterface, nullptr);

        oCreated.pObject->Destroy();
    }
}

TEST_F(ObjectTest, IObjectIsOneFixedSubObjectWhicheverInterfaceIsAsked)
{
    cPlugin* pPlugin = new cPlugin;
    const std::string strObject = iid_copy(P_IObject);
    // The terminal layer's own IObject, not the one inside IPlugin.
    const IObject* pTerminal = static_cast<object<>*>(pPlugin);

    IObject* aEntries[] = {dava_cast<IObject*>(static_cast<IPlugin*>(pPlugin)),
                           dava_cast<IObject*>(static_cast<IPluginLogging*>(pPlugin)),
                           static_cast<object<>*>(pPlugin)};
    for (IObject* pEntry : aEntries)
    {
        EXPECT_EQ(ask(pEntry, strObject).pInterface, pTerminal);
        EXPECT_EQ(ask(static_cast<const IObject*>(pEntry), strObject).pInterface, pTerminal);
    }
    EXPECT_NE(static_cast<const void*>(pTerminal),
              static_cast<const void*>(dava_cast<IObject*>(pPlugin)));
    EXPECT_NE(static_cast<const void*>(pTerminal),
              static_cast<const void*>(static_cast<IPlugin*>(pPlugin)));
    dava_cast<IObject*>(pPlugin)->Destroy();

    // Where an implementation class leads the list, its IObject answers.
    cFilterWithConfiguration* pFilter = new cFilterWithConfiguration;
    const IObject* pInner = static_cast<object<>*>(static_cast<cClassInfo*>(pFilter));
    EXPECT_EQ(ask(dava_cast<IObject*>(pFilter), strObject).pInterface, pInner);
    dava_cast<IObject*>(pFilter)->Destroy();
}

TEST_F(ObjectTest, AnswersOnlyTheListedVersionsAndTheirExactTexts)
{
    struct tCase
    {
        const char* strWhat;
        std::function<tCreated()> fnCreate;
        std::string strIID;
        bool bFound;
    };
    const std::string strObject = iid_copy(P_IObject);
    const std::vector<tCase> vecCases = {
        {"object info does not answer its base", create<cObjectInfoOnly>, iid_copy(P_ClassInfo),
         false},
        {"hollow only", create<cHollowOnly>, iid_copy(P_PluginInfoHollow), true},
        {"hollow only, older version", create<cHollowOnly>, iid_copy(P_PluginInfoAnt), false},
        {"both versions listed, older", create<cPluginInfoHollow>, iid_copy(P_PluginInfoAnt), true},
        {"lucky only, catwo", create<cLuckyOnly>, iid_copy(P_RegistryCatwo), false},
        {"lucky only, ant", create<cLuckyOnly>, iid_copy(P_RegistryAnt), false},
        {"lucky registry answers iron", create<cRPCObjectRegistry>,
         "rpc_object_server_registry.iron.services.vexo.iid", true},
        {"lucky is not its identifier word", create<cRPCObjectRegistry>,
         "rpc_object_server_registry.lucky.services.vexo.iid", false},
        {"pin base not listed", create<cStream>, iid_copy(P_Pin), false},
        {"out pin without ending", create<cTimerThread>, "outpin.ant.streaming.vexo", true},
        {"out pin with the usual ending", create<cTimerThread>, "outpin.ant.streaming.vexo.iid",
         false},
        {"upper case", create<cClassInfo>, "Object.ant.dava.vexo.iid", false},
        {"without ending", create<cClassInfo>, "object.ant.dava.vexo", false},
        {"without last dot", create<cClassInfo>, "object.ant.dava.vexoiid", false},
        {"blank appended", create<cClassInfo>, strObject + " ", false},
        {"leading character", create<cClassInfo>, "_" + strObject, false},
        {"prefix", create<cClassInfo>, "object.ant", false},
        {"empty", create<cClassInfo>, "", false},
        {"class info exact", create<cClassInfo>, "class_info.ant.dava.vexo.iid", true},
        {"class info other case", create<cClassInfo>, "CLASS_INFO.ANT.DAVA.VEXO.IID", false},
    };
    for (const tCase& oCase : vecCases)
    {
        SCOPED_TRACE(oCase.strWhat);
        tCreated oCreated = oCase.fnCreate();
        for (tAnswer oAnswer : {ask(oCreated.pObject, oCase.strIID),
                                ask(static_cast<const IObject*>(oCreated.pObject), oCase.strIID)})
        {
            if (oCase.bFound)
            {
                EXPECT_EQ(oAnswer.nCode, 0);
                EXPECT_NE(oAnswer.pInterface, nullptr);
            }
            else
            {
                EXPECT_EQ(oAnswer.nCode, ERR_NO_INTERFACE.error_code);
                EXPECT_EQ(oAnswer.pInterface, nullptr);
            }
        }
        oCreated.pObject->Destroy();
    }
}

TEST_F(ObjectTest, MissIsABareCodeAndANullIdentifierIsAMiss)
{
    cPlugin* pPlugin = new cPlugin;
    IObject* pObject = dava_cast<IObject*>(pPlugin);
    void* pInterface = const_cast<void*>(sentinel());
    tResult oResult = pObject->GetInterface("missing.ant.test.vexo.iid", pInterface);
    EXPECT_EQ(oResult.GetErrorCode().value, -17);
    EXPECT_EQ(oResult.GetLine(), -1);
    EXPECT_STREQ(oResult.GetDescription(), "");
    EXPECT_STREQ(oResult.GetFile(), "");

    pInterface = const_cast<void*>(sentinel());
    oResult = pObject->GetInterface(nullptr, pInterface);
    EXPECT_EQ(oResult.GetErrorCode().value, -17);
    EXPECT_EQ(pInterface, nullptr);

    oResult = pObject->GetInterface(iid_copy(P_Plugin).c_str(), pInterface);
    EXPECT_TRUE(oResult.IsOk());
    dava_cast<IObject*>(pPlugin)->Destroy();
}

TEST_F(ObjectTest, DispatchStepsByKindOfBase)
{
    // Identifier variant: only its own text, and a miss leaves the out-pointer.
    struct cDirectPlugin : catwo_detail::base_dispatcher<IPlugin>
    {
        tResult GetInterface(const tChar*, tVoid*&) override { return ERR_NOT_IMPL; }
        tResult GetInterface(const tChar*, const tVoid*&) const override { return ERR_NOT_IMPL; }
        tVoid Destroy() const override {}
    };
    cDirectPlugin oPlugin;
    void* pInterface = const_cast<void*>(sentinel());
    EXPECT_TRUE(oPlugin.GetInterfaceStatic(iid_copy(P_Plugin).c_str(), pInterface).IsOk());
    EXPECT_EQ(pInterface, static_cast<IPlugin*>(&oPlugin));
    const void* pConstInterface = sentinel();
    EXPECT_TRUE(static_cast<const cDirectPlugin&>(oPlugin)
                    .GetInterfaceStatic(iid_copy(P_Plugin).c_str(), pConstInterface)
                    .IsOk());
    EXPECT_EQ(pConstInterface, static_cast<const IPlugin*>(&oPlugin));
    for (const std::string& strOther : {iid_copy(P_IObject), iid_copy(P_PluginLogging)})
    {
        pInterface = const_cast<void*>(sentinel());
        EXPECT_EQ(oPlugin.GetInterfaceStatic(strOther.c_str(), pInterface).GetErrorCode().value,
                  ERR_NO_INTERFACE.error_code);
        EXPECT_EQ(pInterface, sentinel());
    }

    // A derived interface answers its own text, never its base's.
    struct cDirectHollow : catwo_detail::base_dispatcher<IPluginInfoHollow>
    {
        tResult GetInterface(const tChar*, tVoid*&) override { return ERR_NOT_IMPL; }
        tResult GetInterface(const tChar*, const tVoid*&) const override { return ERR_NOT_IMPL; }
        tVoid Destroy() const override {}
    };
    cDirectHollow oHollow;
    pInterface = const_cast<void*>(sentinel());
    EXPECT_FALSE(oHollow.GetInterfaceStatic(iid_copy(P_PluginInfoAnt).c_str(), pInterface).IsOk());
    EXPECT_EQ(pInterface, sentinel());

    // Opaque variant: a plain class, and a class that only inherits an
    // identifier, never answer and leave the out-pointer.
    catwo_detail::base_dispatcher<cLevelMachine> oLevelMachine;
    pInterface = const_cast<void*>(sentinel());
    EXPECT_EQ(oLevelMachine.GetInterfaceStatic(iid_copy(P_Plugin).c_str(), pInterface)
                  .GetErrorCode()
                  .value,
              ERR_NO_INTERFACE.error_code);
    EXPECT_EQ(pInterface, sentinel());

    struct cDirectHashMap : catwo_detail::base_dispatcher<cHashValueMap>
    {
        tResult GetInterface(const tChar*, tVoid*&) override { return ERR_NOT_IMPL; }
        tResult GetInterface(const tChar*, const tVoid*&) const override { return ERR_NOT_IMPL; }
        tVoid Destroy() const override {}
    };
    cDirectHashMap oHashMap;
    pInterface = const_cast<void*>(sentinel());
    EXPECT_FALSE(oHashMap.GetInterfaceStatic(iid_copy(P_SampleInfo).c_str(), pInterface).IsOk());
    EXPECT_EQ(pInterface, sentinel());
}

// Counts the queries that reach the complete object.
class cCountingPlugin : public object<IPlugin, IPluginLogging>
{
public:
    typedef object<IPlugin, IPluginLogging> tBase;
    mutable int m_nCalls = 0;

    tResult GetInterface(const tChar* i_strIID, tVoid*& o_pInterface) override
    {
        ++m_nCalls;
        return tBase::GetInterface(i_strIID, o_pInterface);
    }
    tResult GetInterface(const tChar* i_strIID, const tVoid*& o_pInterface) const override
    {
        ++m_nCalls;
        return tBase::GetInterface(i_strIID, o_pInterface);
    }
};

TEST_F(ObjectTest, InnerStepsAreDirectCallsThatNeverRestartTheSearch)
{
    cCountingPlugin* pPlugin = new cCountingPlugin;
    IObject* pObject = dava_cast<IObject*>(pPlugin);
    EXPECT_EQ(ask(pObject, iid_copy(P_IObject)).nCode, 0);
    EXPECT_EQ(ask(pObject, "missing").nCode, ERR_NO_INTERFACE.error_code);
    EXPECT_EQ(ask(static_cast<const IObject*>(pObject), iid_copy(P_PluginLogging)).pInterface,
              static_cast<IPluginLogging*>(pPlugin));
    EXPECT_EQ(pPlugin->m_nCalls, 3);
    dava_cast<IObject*>(pPlugin)->Destroy();
}

TEST_F(ObjectTest, InterfaceExposeSearchesOneFlatList)
{
    cStream* pStream = new cStream;
    const cStream* pConstStream = pStream;
    const std::string strInput = iid_copy(P_InputStream);
    const std::string strOutput = iid_copy(P_OutputStream);
    const std::string strStream = iid_copy(P_Stream);
    const std::string strObject = iid_copy(P_IObject);

    struct tCase
    {
        const char* strWhat;
        std::function<tResult(const std::string&, void*&)> fnGet;
        std::string strIID;
        const void* pExpected; // null for a miss
        std::vector<int> vecCompared;
    };
    const std::vector<tCase> vecCases = {
        {"empty list",
         [&](const std::string& s, void*& p)
         { return interface_expose<>::Get(pStream, s.c_str(), p); },
         strStream,
         nullptr,
         {}},
        {"base of a listed interface",
         [&](const std::string& s, void*& p)
         { return interface_expose<IStream>::Get(pStream, s.c_str(), p); },
         strInput,
         nullptr,
         {P_Stream}},
        {"no IObject listed",
         [&](const std::string& s, void*& p)
         { return interface_expose<IStream, IOutputStream>::Get(pStream, s.c_str(), p); },
         strObject,
         nullptr,
         {P_Stream, P_OutputStream}},
        {"inner base, not the object's address",
         [&](const std::string& s, void*& p)
         { return interface_expose<IStream, IOutputStream>::Get(pStream, s.c_str(), p); },
         strOutput,
         static_cast<IOutputStream*>(pStream),
         {P_Stream, P_OutputStream}},
        {"listed twice answers once",
         [&](const std::string& s, void*& p)
         { return interface_expose<IInputStream, IInputStream>::Get(pStream, s.c_str(), p); },
         strInput,
         static_cast<IInputStream*>(pStream),
         {P_InputStream}},
        {"IObject through the declared hierarchy",
         [&](const std::string& s, void*& p)
         { return interface_expose<IOutputStream, IObject>::Get(pStream, s.c_str(), p); },
         strObject,
         static_cast<IObject*>(static_cast<IInputStream*>(pStream)),
         {P_OutputStream}},
        {"case differs",
         [&](const std::string& s, void*& p)
         { return interface_expose<IStream>::Get(pStream, s.c_str(), p); },
         "Stream.ant.dava.vexo.iid",
         nullptr,
         {P_Stream}},
        {"extra character after",
         [&](const std::string& s, void*& p)
         { return interface_expose<IStream>::Get(pStream, s.c_str(), p); },
         strStream + ".",
         nullptr,
         {P_Stream}},
        {"extra character before",
         [&](const std::string& s, void*& p)
         { return interface_expose<IStream>::Get(pStream, s.c_str(), p); },
         " " + strStream,
         nullptr,
         {P_Stream}},
        {"empty text",
         [&](const std::string& s, void*& p)
         { return interface_expose<IStream>::Get(pStream, s.c_str(), p); },
         "",
         nullptr,
         {P_Stream}},
    };
    for (const tCase& oCase : vecCases)
    {
        SCOPED_TRACE(oCase.strWhat);
        probes().vecLog.clear();
        void* pInterface = const_cast<void*>(sentinel());
        tResult oResult = oCase.fnGet(oCase.strIID, pInterface);
        EXPECT_EQ(pInterface, oCase.pExpected);
        EXPECT_EQ(oResult.GetErrorCode().value, oCase.pExpected ? 0 : ERR_NO_INTERFACE.error_code);
        EXPECT_EQ(probes().vecLog, oCase.vecCompared);
    }

    // The const form hands out pointers to const along the same list.
    const void* pConstInterface = sentinel();
    EXPECT_TRUE((interface_expose<IStream, IOutputStream>::Get(pConstStream, strOutput.c_str(),
                                                               pConstInterface)
                     .IsOk()));
    EXPECT_EQ(pConstInterface, static_cast<const IOutputStream*>(pConstStream));
    EXPECT_FALSE(
        (interface_expose<IStream, IOutputStream>::Get(pConstStream, "x", pConstInterface).IsOk()));
    EXPECT_EQ(pConstInterface, nullptr);
    dava_cast<IObject*>(pStream)->Destroy();
}

// Lifecycle bookkeeping of the mix-ins below.
std::vector<std::string>& lifecycle()
{
    static std::vector<std::string> vecLog;
    return vecLog;
}

template <int N>
struct cRecordingMixin
{
    cRecordingMixin() { lifecycle().push_back("+" + std::to_string(N)); }
    ~cRecordingMixin() { lifecycle().push_back("-" + std::to_string(N)); }
};

struct cRecordingMember
{
    cRecordingMember() { lifecycle().push_back("+member"); }
    ~cRecordingMember() { lifecycle().push_back("-member"); }
};

struct cThrowingMixin
{
    cThrowingMixin() { throw std::runtime_error("element failed"); }
};

class cRecorded : public object<cRecordingMixin<1>, IPlugin, cRecordingMixin<2>, IInputStream,
                                IOutputStream, IStream>
{
public:
    ~cRecorded() override { lifecycle().push_back("-class"); }
    cRecordingMember m_oMember;
};

class cFailing : public object<cRecordingMixin<1>, IPlugin, cThrowingMixin, cRecordingMixin<2>>
{
};

TEST_F(ObjectTest, ElementsAreBuiltInListOrderAndEndedInReverse)
{
    lifecycle().clear();
    cRecorded* pObject = new cRecorded;
    EXPECT_EQ(lifecycle(), (std::vector<std::string>{"+1", "+2", "+member"}));

    lifecycle().clear();
    dava_cast<IObject*>(pObject)->Destroy();
    EXPECT_EQ(lifecycle(), (std::vector<std::string>{"-class", "-member", "-2", "-1"}));

    // A failing element ends the ones built before it; the memory is freed.
    lifecycle().clear();
    EXPECT_THROW(new cFailing, std::runtime_error);
    EXPECT_EQ(lifecycle(), (std::vector<std::string>{"+1", "-1"}));
}

TEST_F(ObjectTest, DestroyThroughAnyInterfaceEndsTheWholeObjectOnce)
{
    struct tCase
    {
        const char* strPath;
        std::function<void(cRecorded*)> fnDestroy;
    };
    const std::vector<tCase> vecCases = {
        {"own interface", [](cRecorded* p) { static_cast<IPlugin*>(p)->Destroy(); }},
        {"interface with a hierarchy",
         [](cRecorded* p) { dava_cast<IObject*>(static_cast<IStream*>(p))->Destroy(); }},
        {"additional interface", [](cRecorded* p) { static_cast<IInputStream*>(p)->Destroy(); }},
        {"additional interface, const",
         [](cRecorded* p) { static_cast<const IOutputStream*>(p)->Destroy(); }},
        {"IObject from GetInterface",
         [](cRecorded* p)
         {
             void* pObject = nullptr;
             static_cast<IPlugin*>(p)->GetInterface(iid_copy(P_IObject).c_str(), pObject);
             static_cast<IObject*>(pObject)->Destroy();
         }},
    };
    for (const tCase& oCase : vecCases)
    {
        SCOPED_TRACE(oCase.strPath);
        cRecorded* pObject = new cRecorded;
        lifecycle().clear();
        oCase.fnDestroy(pObject);
        EXPECT_EQ(lifecycle(), (std::vector<std::string>{"-class", "-member", "-2", "-1"}));
    }
}

// Compile-time shape of the chains.
template <typename T>
constexpr bool implements_get_interface = catwo_detail::has_get_interface<T>::value != 0;

static_assert(implements_get_interface<object<>>, "terminal");
static_assert(implements_get_interface<object<IPlugin>>, "object");
static_assert(implements_get_interface<cClassInfo>, "class derived from object");
static_assert(implements_get_interface<cConfiguration>, "chain without IObject");
static_assert(implements_get_interface<catwo_detail::expose_additional_interfaces<IConfiguration>>,
              "additional interfaces layer");
static_assert(implements_get_interface<cTwiceConfiguration>, "twice");
static_assert(!implements_get_interface<IPlugin>, "interface");
static_assert(!implements_get_interface<IObject>, "root interface");
static_assert(!implements_get_interface<IStream>, "interface with several IObject bases");
static_assert(!implements_get_interface<IConfiguration>, "interface without IObject");
static_assert(!implements_get_interface<cLevelMachine>, "plain class");
static_assert(!implements_get_interface<cHashValueMap>, "class derived from an interface");

static_assert(!catwo_detail::has_own_iid<cHashValueMap>::value, "inherited identifier");
static_assert(!catwo_detail::has_own_iid<cLevelMachine>::value, "no identifier");
static_assert(catwo_detail::has_own_iid<IPluginInfoHollow>::value, "own identifier");
static_assert(catwo_detail::has_own_iid<IConfiguration>::value, "own identifier without IObject");

template <typename T, typename H>
constexpr bool hierarchy_is = std::is_same<typename T::hierarchy_type, H>::value;

static_assert(!vexo::dava::ant::detail::has_hierarchy_type<object<>>::value, "terminal");
static_assert(!vexo::dava::ant::detail::has_hierarchy_type<cTwiceConfiguration>::value,
              "no IObject element");
static_assert(!vexo::dava::ant::detail::has_hierarchy_type<cConfiguration>::value,
              "no IObject element");
static_assert(hierarchy_is<cPlugin, IPlugin>, "first element");
static_assert(hierarchy_is<cSessionManager, ISessionManagerJoker>,
              "first element with a sub-object");
static_assert(hierarchy_is<cRPCObjectRegistry, IRegistryLucky>, "version chain");
static_assert(hierarchy_is<cPluginInfoHollow, IPluginInfoHollow>, "plug-in information");
static_assert(hierarchy_is<cRunlevelChangeJob, IJob>, "job behind an interface without IObject");
static_assert(hierarchy_is<cStream, IStream>, "stream");
static_assert(hierarchy_is<cFilterWithConfiguration, cClassInfo>, "implementation class");
static_assert(hierarchy_is<cAnonymousFirst, IPlugin>, "behind an anonymous interface");

static_assert(!std::is_base_of<IObject, cConfiguration>::value, "chain without IObject adds none");
static_assert(std::has_virtual_destructor<object<IPlugin>>::value, "virtual destructor");
static_assert(std::has_virtual_destructor<cConfiguration>::value, "virtual destructor");

// The layers add no data: one table pointer per element with a sub-object.
static_assert(sizeof(object<>) == sizeof(void*), "terminal");
static_assert(sizeof(object<IPlugin>) == 2 * sizeof(void*), "one interface");
static_assert(sizeof(cStream) == 3 * sizeof(void*), "stream");
static_assert(sizeof(cRPCObjectRegistry) == 2 * sizeof(void*), "version chain");

} // namespace

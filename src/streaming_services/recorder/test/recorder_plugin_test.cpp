// The plug-in file as the runtime loads it: its label and versions, its one
// class with the class information, the factory's answers, the DAT-file
// entry points; and every component class of the recorder answering exactly
// its identifiers.
#include <vexorecorder/internal_marker.h>
#include <vexorecorder/internal_string.h>
#include <vexorecorder/recorder.h>
#include <vexorecorder/recording_signal.h>
#include <vexorecorder/recording_stream.h>
#include <vexorecorder/remote_recorder_server.h>
#include <vexorecorder/serialization_pin.h>

#include "support/recorder_stand.h"

#include <vexo_dava/interfaces/class_factory_intf.h>
#include <vexo_dava/interfaces/class_info_intf.h>
#include <vexo_dava/interfaces/plugin_info_intf.h>
#include <vexo_dava/interfaces/plugin_intf.h>
#include <vexo_dava/object_list.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <set>
#include <string>
#include <vector>

namespace
{

using namespace vexo_recorder_test;
using vexo::dava::ant::IObject;
using vexo::dava::ant::object_ptr;

// The class information and the factory are both checked against this one spelling. Two of the
// refused identifiers in the factory test are variants of it, one in capitals and one without its
// ending, so they have to change along with it.
constexpr const char* s_strCid = "vexodat_file_recorder.streaming_sink.vexo.cid";

/// Every identifier that one of the recorder's classes answers or asks for.
const std::vector<std::string>& KnownIdentifiers()
{
    // Built once, on the first call, and then shared by reference. The list limits what Answered()
    // can notice: an identifier that a class answers but that is absent here goes unseen, so a new
    // interface needs an entry before the word "exactly" holds for it. Entries that no class is
    // expected to answer, such as the plug-in's own, serve as refusals to check.
    static const std::vector<std::string> vecIds = {
        "object.ant.dava.vexo.iid",
        "plugin.ant.dava.vexo.iid",
        "plugin_logging.ant.dava.vexo.iid",
        "class_factory.ant.dava.vexo.iid",
        "class_info.ant.dava.vexo.iid",
        "serializable.ant.dava.vexo.iid",
        "event_source.ant.dava.vexo.iid",
        "output_stream.ant.dava.vexo.iid",
        "recorder.ant.services.vexo.iid",
        "recorder.bat.services.vexo.iid",
        "recorder.devil.services.vexo.iid",
        "recording_file.ant.system.vexo.iid",
        "recording_file.bat.system.vexo.iid",
        "recording_signal.ant.system.vexo.iid",
        "recording_signal.bat.system.vexo.iid",
        "signal.ant.kernel.services.vexo.iid",
        "thread.ant.kernel.services.vexo.iid",
        "kernel.devil.services.vexo.iid",
        "reference_clock.ant.streaming.vexo.iid",
        "reference_clock.giant.streaming.vexo.iid",
        "vexo_file_objects.devil.services.vexo.iid",
        "iid.recorder.internal_marker",
        "iid.recorder.internal_string",
        "rpc_object_server.ant.services.vexo.iid",
        "rpc_interface_definition.catwo.services.vexo.iid",
        "recorder.ant.remote.vexo",
        "recorder.bat.remote.vexo",
        "namedgraphobject.ant.streaming.vexo.iid",
        "data_binding.ant.streaming.vexo.iid",
        "interface_binding.ant.streaming.vexo.iid",
        "runtime_behaviour.ant.streaming.vexo.iid",
        "dynamic_data_binding.ant.streaming.vexo.iid",
        "dynamic_interface_binding.ant.streaming.vexo.iid",
        "streaming_service.ant.streaming.vexo.iid",
        "streaming_sink.ant.streaming.vexo.iid",
        "sample_streaming_sink.ant.streaming.vexo.iid",
        "pin.ant.streaming.vexo.iid",
        "inpin.ant.streaming.vexo.iid",
        "trigger_pipe_item.ant.streaming.vexo.iid",
        "trigger_pipe_source.ant.streaming.vexo.iid",
        "bindingtype.ant.streaming.vexo.iid",
        "bindingobject.ant.streaming.vexo.iid",
        "bindingserver.ant.streaming.vexo.iid",
        "streamtype.ant.streaming.vexo.iid",
        "streamtypedef.ant.streaming.vexo.iid",
        "configuration.ant.base.vexo.iid",
        "runnable.ant.base.vexo.iid",
        "runnable.flash.base.vexo.iid",
        "streamer_pin.flash.streaming.vexo.iid",
        "samplestream.ant.streaming.vexo.iid",
    };
    return vecIds;
}

/// The known identifiers that @p oObject answers, with a pointer.
template <typename T>
std::set<std::string> Answered(const T& oObject)
{
    // A set, so that the comparison with With() depends neither on the order of the list nor on a
    // repeated entry.
    std::set<std::string> setIds;
    for (const std::string& strId : KnownIdentifiers())
    {
        // Set to null again for each identifier; otherwise a pointer from an earlier answer would
        // look like one given by a refusal.
        const tVoid* pvInterface = nullptr;
        // An answer needs both a good result and a pointer. A good result with null counts as no
        // answer and shows up as an identifier missing from the returned set.
        if (oObject.GetInterface(strId.c_str(), pvInterface).IsOk() && pvInterface != nullptr)
        {
            setIds.insert(strId);
        }
        else
        {
            // This fails when the query returned an error but wrote a pointer all the same: a
            // refusal has to leave null behind.
            EXPECT_EQ(pvInterface, nullptr) << strId;
        }
    }
    return setIds;
}

// Adds the object identifier that all the expected sets share, so callers list only what is
// particular to a class. With({"iid.recorder.internal_string"}) therefore gives a set of two.
std::set<std::string> With(std::initializer_list<const char*> lstIds)
{
    std::set<std::string> setIds(lstIds.begin(), lstIds.end());
    setIds.insert("object.ant.dava.vexo.iid");
    return setIds;
}

// Compares whole sets, so the test fails when a class loses an identifier as well as when it gains
// one from the known list. The static_cast in each call selects the base through which the query
// enters.
TEST(RecorderCompositions, EveryClassAnswersExactlyItsIdentifiers)
{
    // Declared first and so destroyed last: the remote server and the recording stream further
    // down are both built on a reference to this stand's recorder.
    cRecorderStand oStand;
    const IObject& oRecorder =
        static_cast<const vexo::services::ant::IRecorder&>(oStand.Recorder());
    // Fourteen identifiers plus the shared object one, so the recorder has to answer fifteen and
    // refuse the rest of the list.
    EXPECT_EQ(
        Answered(oRecorder),
        With({"namedgraphobject.ant.streaming.vexo.iid", "data_binding.ant.streaming.vexo.iid",
              "interface_binding.ant.streaming.vexo.iid",
              "runtime_behaviour.ant.streaming.vexo.iid",
              "dynamic_data_binding.ant.streaming.vexo.iid",
              "dynamic_interface_binding.ant.streaming.vexo.iid",
              "streaming_service.ant.streaming.vexo.iid", "streaming_sink.ant.streaming.vexo.iid",
              "sample_streaming_sink.ant.streaming.vexo.iid", "configuration.ant.base.vexo.iid",
              "event_source.ant.dava.vexo.iid", "recorder.ant.services.vexo.iid",
              "recorder.bat.services.vexo.iid", "recorder.devil.services.vexo.iid"}));

    auto pPin = vexo::dava::ant::make_object_ptr<vexo::recorder::cSerializationInPin>("video");
    // The sample stream and streamer pin identifiers are in the known list but not in this set, so
    // the pin has to refuse them.
    EXPECT_EQ(Answered(static_cast<const vexo::streaming::ant::INamedGraphObject&>(*pPin)),
              With({"pin.ant.streaming.vexo.iid", "namedgraphobject.ant.streaming.vexo.iid",
                    "trigger_pipe_item.ant.streaming.vexo.iid",
                    "trigger_pipe_source.ant.streaming.vexo.iid", "inpin.ant.streaming.vexo.iid",
                    "configuration.ant.base.vexo.iid"}));

    auto pMarker = vexo::dava::ant::make_object_ptr<vexo::recorder::cInternalMarker>("a", "b", 1);
    EXPECT_EQ(Answered(static_cast<const vexo::recorder::IInternalMarker&>(*pMarker)),
              With({"iid.recorder.internal_marker"}));
    auto pString = vexo::dava::ant::make_object_ptr<vexo::recorder::cInternalString>("a");
    EXPECT_EQ(Answered(static_cast<const vexo::recorder::IInternalString&>(*pString)),
              With({"iid.recorder.internal_string"}));

    // The last argument is an empty object pointer, which is enough here because only the
    // identifiers are queried.
    auto pSignal = vexo::dava::ant::make_object_ptr<vexo::recorder::cRecordingSignal>(
        2, vexo_util::cString("f"), vexo_util::cString("r"), object_ptr<IObject>());
    // The signal also answers as a kernel signal, which the kernel asks for.
    EXPECT_EQ(Answered(static_cast<const vexo::services::bat::IRecordingSignal&>(*pSignal)),
              With({"recording_signal.ant.system.vexo.iid", "recording_signal.bat.system.vexo.iid",
                    "signal.ant.kernel.services.vexo.iid"}));

    // The remote interface name passed in is also a known identifier, yet it is not in the
    // expected set: the server is constructed with that name but must not answer it through
    // GetInterface.
    auto pServer = vexo::dava::ant::make_object_ptr<vexo::recorder::cVEXORemoteRecorderServer>(
        static_cast<vexo::services::devil::IRecorder&>(oStand.Recorder()),
        vexo_util::cString("recorder.bat.remote.vexo"));
    EXPECT_EQ(Answered(static_cast<const vexo::remote::ant::IRPCObjectServer&>(*pServer)),
              With({"rpc_object_server.ant.services.vexo.iid",
                    "rpc_interface_definition.catwo.services.vexo.iid"}));

    vexo::recorder::cRecordingStream oStream(1, "video", MakeType("vexo/test", ""),
                                             oStand.Recorder(), true);
    // One expected set for two queries: the stream is a runnable through two bases, the trigger
    // one and the push one, and both have to answer the same identifiers.
    const std::set<std::string> setRunnable =
        With({"runnable.ant.base.vexo.iid", "runnable.flash.base.vexo.iid"});
    EXPECT_EQ(Answered(static_cast<const vexo::recorder::tTriggerRunnable&>(oStream)), setRunnable);
    EXPECT_EQ(Answered(static_cast<const vexo::recorder::tPushRunnable&>(oStream)), setRunnable);
}

// Holds the rule that asking for the object identifier gives one address per object, whichever
// base is asked. Only then can two interface pointers be compared to find out whether they belong
// to the same object.
TEST(RecorderCompositions, OneRecorderGivesOneObjectWhicheverInterfaceIsAsked)
{
    cRecorderStand oStand;
    vexo::recorder::cRecorder& oRecorder = oStand.Recorder();
    // The auto& parameter keeps the static type of the interface passed in, so the query enters
    // through that base. The check inside is an EXPECT because ASSERT can't be used in a function
    // that returns a value; a failed query is expected to leave null in the result.
    const auto fnObject = [](auto& oThrough)
    {
        tVoid* pvObject = nullptr;
        EXPECT_EQ(oThrough.GetInterface("object.ant.dava.vexo.iid", pvObject), ERR_NOERROR);
        return pvObject;
    };
    // Equal addresses collapse in the set: five matching answers leave one element, while a single
    // base answering with an address of its own would leave two.
    const std::set<tVoid*> setObjects = {
        fnObject(static_cast<vexo::services::ant::IRecorder&>(oRecorder)),
        fnObject(static_cast<vexo::services::devil::IRecorder&>(oRecorder)),
        fnObject(static_cast<vexo::dava::ant::IEventSource&>(oRecorder)),
        fnObject(static_cast<vexo::streaming::ant::IStreamingService&>(oRecorder)),
        fnObject(static_cast<vexo::streaming::ant::INamedGraphObject&>(oRecorder))};
    EXPECT_EQ(setObjects.size(), 1u);
    // Five null answers would also leave exactly one element, so the size alone proves nothing.
    EXPECT_NE(*setObjects.begin(), nullptr);
    tVoid* pvAnt = nullptr;
    tVoid* pvDevil = nullptr;
    vexo::services::ant::IRecorder& oAnt = oRecorder;
    ASSERT_EQ(oAnt.GetInterface("recorder.ant.services.vexo.iid", pvAnt), ERR_NOERROR);
    ASSERT_EQ(oAnt.GetInterface("recorder.devil.services.vexo.iid", pvDevil), ERR_NOERROR);
    // A pointer that went through tVoid* has to be cast back to the very interface that was asked
    // for, since no base adjustment happens on that way. Only then is the devil pointer converted
    // to its ant base, where the two addresses can be compared.
    EXPECT_EQ(static_cast<vexo::services::ant::IRecorder*>(
                  static_cast<vexo::services::devil::IRecorder*>(pvDevil)),
              static_cast<vexo::services::ant::IRecorder*>(pvAnt));
    // A queue item with a stream type is no marker.
    object_ptr<const IObject> pType(MakeType("vexo/test", ""));
    EXPECT_FALSE(
        vexo::dava::ant::dava_object_ptr_cast<const vexo::recorder::IInternalMarker>(pType));
}

// Registers the built plug-in file with a fake runtime for each test and hands out its class
// factory. The tests reach the recorder class only through these interfaces, not through its C++
// type.
class RecorderPlugin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The class information lists interfaces of the reference clock and the kernel as
        // required, so both services are in place before the plug-in is registered and makes a
        // recorder.
        m_oRuntime.AddObject(vexo_streaming_test::make_fake_reference_clock(),
                             "reference_clock.service.vexo.cid");
        m_oRuntime.AddObject(vexo::dava::ant::make_object_ptr<cSignallingKernel>(),
                             "kernel.service.vexo.cid");
        // A fatal failure here skips the test body, but GoogleTest still calls TearDown(), which
        // therefore has to cope with an empty m_pInfo.
        ASSERT_EQ(m_oRuntime.Runtime().RegisterPlugin(VEXO_RECORDER_PLUGIN, 1, m_pInfo, 0),
                  ERR_NOERROR);
        ASSERT_EQ(m_pInfo->GetPlugin()->GetClassFactory(m_pFactory), ERR_NOERROR);
    }
    void TearDown() override
    {
        // The factory comes from the plug-in, so this reference is given up before the plug-in is
        // unregistered.
        m_pFactory.Reset();
        if (m_pInfo)
        {
            EXPECT_EQ(m_oRuntime.Runtime().UnregisterPlugin(m_pInfo, 0), ERR_NOERROR);
        }
        // Released only now because the unregistering call above needs it as its argument.
        m_pInfo.Reset();
        m_oRuntime.Runtime().ChangeRunLevel(0);
    }

    // Declared before the two pointers, so it is destroyed after them.
    vexo_streaming_test::cFakeRuntime m_oRuntime;
    object_ptr<vexo::dava::ant::IPluginInfo> m_pInfo;
    object_ptr<const vexo::dava::ant::IClassFactory> m_pFactory;
};

TEST_F(RecorderPlugin, LabelVersionsAndTheClassInformation)
{
    EXPECT_STREQ(m_pInfo->GetPlugin()->GetLabel(), "Recording Output Streaming Service");
    std::vector<std::string> vecVersions;
    for (const auto& sVersion : m_pInfo->GetPlugin()->GetVersions())
    {
        vecVersions.push_back(std::string(sVersion.m_strName) + " " +
                              std::to_string(sVersion.m_sVersion.m_ui32MajorVersion) + "." +
                              std::to_string(sVersion.m_sVersion.m_ui32MinorVersion));
    }
    // Searched for rather than compared as a whole list, so the plug-in may report further
    // versions. The entry is put together from name, major and minor: "vexo::dava", 3 and 1 give
    // "vexo::dava 3.1".
    EXPECT_NE(std::find(vecVersions.begin(), vecVersions.end(), "vexo::dava 3.1"),
              vecVersions.end());

    vexo::dava::ant::object_enum<const vexo::dava::ant::IClassInfo> oClasses;
    ASSERT_EQ(m_pFactory->GetClasses(oClasses), ERR_NOERROR);
    size_t nClasses = 0;
    for (const auto& pEach : oClasses)
    {
        (void)pEach;
        ++nClasses;
    }
    // Has to be an ASSERT: the next statement dereferences begin(), which is not valid on an empty
    // enumeration.
    ASSERT_EQ(nClasses, 1u);
    const auto& pClass = *oClasses.begin();
    EXPECT_STREQ(pClass->GetCID(), s_strCid);
    EXPECT_STREQ(pClass->GetCLabel(), "VEXODAT File Recorder");
    std::vector<std::string> vecDependencies;
    for (const auto& sDependency : pClass->GetCDependencies())
    {
        EXPECT_EQ(sDependency.m_nType, vexo::dava::ant::tDependencyDescription::DT_REQUIRE);
        vecDependencies.push_back(sDependency.m_strIid);
    }
    // Compared as a vector, so the order of the dependencies counts too.
    EXPECT_EQ(vecDependencies,
              (std::vector<std::string>{"kernel.devil.services.vexo.iid",
                                        "reference_clock.giant.streaming.vexo.iid",
                                        "vexo_file_objects.devil.services.vexo.iid"}));
    std::vector<std::string> vecClassVersions;
    for (const auto& sVersion : pClass->GetCVersions())
    {
        vecClassVersions.push_back(std::string(sVersion.m_strName) + " " +
                                   std::to_string(sVersion.m_sVersion.m_ui32MajorVersion) + "." +
                                   std::to_string(sVersion.m_sVersion.m_ui32MinorVersion) + "." +
                                   std::to_string(sVersion.m_sVersion.m_ui32PatchVersion) + "." +
                                   std::to_string(sVersion.m_sVersion.m_ui32TweakVersion));
    }
    // Stricter than the plug-in's version check: this has to be the only entry, and patch and
    // tweak count as well.
    EXPECT_EQ(vecClassVersions, (std::vector<std::string>{"vexo::dava 3.1.0.0"}));
}

// Covers both sides of the factory: refused identifiers give their own error code and no object,
// and the accepted one gives a separate recorder on each call.
TEST_F(RecorderPlugin, TheFactoryMakesANewRecorderForItsExactIdentifierOnly)
{
    struct tCase
    {
        const char* strCid;
        tInt32 nCode;
        const char* strText;
    };
    // The last two cases differ from the real identifier only in letter case and in the missing
    // ".cid", and both give -18: neither a case-insensitive nor a prefix match is accepted.
    const tCase aCases[] = {{nullptr, -4, ""},
                            {"", -5, "CID is empty"},
                            {"VEXODAT_FILE_RECORDER.STREAMING_SINK.VEXO.CID", -18, ""},
                            {"vexodat_file_recorder.streaming_sink.vexo", -18, ""}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCid != nullptr ? sCase.strCid : "null");
        // A fresh pointer for each case, so that the emptiness check below speaks for this call
        // alone.
        object_ptr<IObject> pObject;
        const tResult oResult = m_pFactory->CreateInstance(sCase.strCid, pObject, "recorder");
        EXPECT_EQ(oResult.GetErrorCode().value, sCase.nCode);
        EXPECT_NE(std::string(oResult.GetDescription()).find(sCase.strText), std::string::npos);
        EXPECT_FALSE(pObject);
    }
    object_ptr<IObject> pFirst;
    object_ptr<IObject> pSecond;
    ASSERT_EQ(m_pFactory->CreateInstance(s_strCid, pFirst, "a"), ERR_NOERROR);
    ASSERT_EQ(m_pFactory->CreateInstance(s_strCid, pSecond, "b"), ERR_NOERROR);
    ASSERT_TRUE(pFirst);
    // Both objects are still held here, so different addresses do mean different objects; a
    // released first one could have had its address reused. The two pointers also go out of scope
    // before TearDown() unregisters the plug-in.
    EXPECT_NE(pFirst.Get(), pSecond.Get());
    const tVoid* pvRecorder = nullptr;
    EXPECT_EQ(pFirst->GetInterface("recorder.devil.services.vexo.iid", pvRecorder), ERR_NOERROR);
}

// Opens the file directly with the dynamic loader, without a runtime, and looks the entry points
// up by their plain names. They must therefore be exported with C linkage, as a mangled C++ name
// would not be found.
TEST(RecorderPluginFile, ExportsTheDatFileEntryPoints)
{
    void* pLibrary = dlopen(VEXO_RECORDER_PLUGIN, RTLD_LAZY | RTLD_LOCAL);
    // Stops the test on failure, because a null handle means the default search scope to dlsym on
    // Linux, and the lookups would then no longer concern this library.
    ASSERT_NE(pLibrary, nullptr) << dlerror();
    EXPECT_NE(dlsym(pLibrary, "vexoFileGetVersion"), nullptr);
    EXPECT_NE(dlsym(pLibrary, "vexoFileSetObjects1"), nullptr);
    EXPECT_NE(dlsym(pLibrary, "DAVA_LoadPlugin3"), nullptr);
    dlclose(pLibrary);
}

} // namespace

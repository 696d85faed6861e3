// Test interfaces whose identifier text can be changed at run time and whose
// identifier lookups are logged. The log shows which interfaces an object
// compared, in which order, so a search order can be read off one query.
// They mirror the shapes of the framework's interfaces (derivations, version
// chains, interfaces without IObject base, declared hierarchies) and carry
// their identifier texts by default.
#ifndef VEXO_DAVA_TEST_PROBE_INTERFACES_H
#define VEXO_DAVA_TEST_PROBE_INTERFACES_H

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/vexo_iid.h>

#include <array>
#include <string>
#include <vector>

namespace dava_test
{

using vexo::dava::ant::IObject;

/// Probe numbers; 0 stands for IObject in search orders.
enum eProbe
{
    P_IObject = 0,
    P_InputStream = 1,
    P_OutputStream,
    P_Stream,
    P_SessionManagerAnt,
    P_SessionManagerJoker,
    P_ClassInfo,
    P_ObjectInfo,
    P_RegistryAnt,
    P_RegistryBat,
    P_RegistryCatwo,
    P_RegistryLucky,
    P_Plugin,
    P_PluginLogging,
    P_PluginInfoAnt,
    P_PluginInfoHollow,
    P_RunnableAnt,
    P_Job,
    P_Configuration,
    P_OutPin,
    P_NamedGraphObject,
    P_TriggerPipeItem,
    P_Pin,
    P_InPin,
    P_SampleInfo,
    P_RPCObjectServer,
    P_LockedObject,
    P_SharedLockedObject,
    P_SampleBuffer,
    P_Count
};

struct cProbeState
{
    std::array<std::string, P_Count> aTexts;
    std::vector<int> vecLog;
};

inline cProbeState& probes()
{
    static cProbeState oState;
    return oState;
}

/// Restores the default identifier texts and clears the log.
inline void reset_probes()
{
    static const char* const aDefaults[P_Count] = {
        "object.ant.dava.vexo.iid",
        "input_stream.ant.dava.vexo.iid",
        "output_stream.ant.dava.vexo.iid",
        "stream.ant.dava.vexo.iid",
        "sessionmanager.ant.services.vexo.iid",
        "session_manager.joker.services.vexo.iid",
        "class_info.ant.dava.vexo.iid",
        "object_info.ant.dava.vexo.iid",
        "rpc_object_server_registry.ant.services.vexo.iid",
        "rpc_object_server_registry.bat.services.vexo.iid",
        "rpc_object_server_registry.catwo.services.vexo.iid",
        "rpc_object_server_registry.iron.services.vexo.iid",
        "plugin.ant.dava.vexo.iid",
        "plugin_logging.ant.dava.vexo.iid",
        "plugininfo.ant.dava.vexo.iid",
        "plugininfo.hollow.dava.vexo.iid",
        "runnable.ant.base.vexo.iid",
        "job.application.ant.services.vexo.iid",
        "configuration.ant.base.vexo.iid",
        "outpin.ant.streaming.vexo",
        "namedgraphobject.ant.streaming.vexo.iid",
        "trigger_pipe_item.ant.streaming.vexo.iid",
        "pin.ant.streaming.vexo.iid",
        "inpin.ant.streaming.vexo.iid",
        "sampleinfo.ant.streaming.vexo.iid",
        "rpc_object_server.ant.services.vexo.iid",
        "lockedobject.ant.dava.vexo.iid",
        "sharedlockedobject.ant.dava.vexo.iid",
        "samplebuffer.ant.streaming.vexo.iid",
    };
    for (int nProbe = 0; nProbe < P_Count; ++nProbe)
    {
        probes().aTexts[nProbe] = aDefaults[nProbe];
    }
    probes().vecLog.clear();
}

/// The identifier of a probe as a fresh heap copy, never the stored text.
inline std::string iid_copy(int nProbe)
{
    return std::string(probes().aTexts[nProbe].begin(), probes().aTexts[nProbe].end());
}

template <int N>
struct probe_info
{
    static const tChar* IID()
    {
        probes().vecLog.push_back(N);
        return probes().aTexts[N].c_str();
    }
};

#define DAVA_TEST_PROBE_BODY(N)                                                                    \
public:                                                                                            \
    typedef IProbe interface_type;                                                                 \
    template <interface_type* = nullptr>                                                           \
    struct interface_info : probe_info<N>                                                          \
    {                                                                                              \
    };                                                                                             \
    static constexpr int s_nProbe = N;                                                             \
                                                                                                   \
protected:                                                                                         \
    ~IProbe() = default

/// An interface over IObject (no bases given) or over the given bases.
template <int N, typename... Bases>
class IProbe : public Bases...
{
    DAVA_TEST_PROBE_BODY(N);
};

template <int N>
class IProbe<N> : public IObject
{
    DAVA_TEST_PROBE_BODY(N);
};

/// An interface over several IObject bases, reaching IObject through the first.
template <int N, typename First, typename... Rest>
class IProbeH : public First, public Rest...
{
public:
    typedef IProbeH interface_type;
    template <interface_type* = nullptr>
    struct interface_info : probe_info<N>
    {
    };
    static constexpr int s_nProbe = N;
    typedef First hierarchy_type;

protected:
    ~IProbeH() = default;
};

/// An interface without IObject base that declares an identifier and a
/// virtual destructor first, as the configuration and runnable interfaces do.
template <int N>
class IFreeProbe
{
public:
    typedef IFreeProbe interface_type;
    template <interface_type* = nullptr>
    struct interface_info : probe_info<N>
    {
    };
    static constexpr int s_nProbe = N;

    virtual ~IFreeProbe() = default;
};

// The framework's shapes.
typedef IProbe<P_InputStream> IInputStream;
typedef IProbe<P_OutputStream> IOutputStream;
typedef IProbeH<P_Stream, IInputStream, IOutputStream> IStream;
typedef IProbe<P_SessionManagerAnt> ISessionManagerAnt;
typedef IProbe<P_SessionManagerJoker, ISessionManagerAnt> ISessionManagerJoker;
typedef IProbe<P_ClassInfo> IClassInfo;
typedef IProbe<P_ObjectInfo, IClassInfo> IObjectInfo;
typedef IProbe<P_RegistryAnt> IRegistryAnt;
typedef IProbe<P_RegistryBat, IRegistryAnt> IRegistryBat;
typedef IProbe<P_RegistryCatwo, IRegistryBat> IRegistryCatwo;
typedef IProbe<P_RegistryLucky, IRegistryCatwo> IRegistryLucky;
typedef IProbe<P_Plugin> IPlugin;
typedef IProbe<P_PluginLogging> IPluginLogging;
typedef IProbe<P_PluginInfoAnt> IPluginInfoAnt;
typedef IProbe<P_PluginInfoHollow, IPluginInfoAnt> IPluginInfoHollow;
typedef IFreeProbe<P_RunnableAnt> IRunnable;
typedef IProbe<P_Job, IObject, IRunnable> IJob;
typedef IFreeProbe<P_Configuration> IConfiguration;
typedef IProbe<P_OutPin> IOutPin;
typedef IProbe<P_NamedGraphObject> INamedGraphObject;
typedef IProbe<P_TriggerPipeItem> ITriggerPipeItem;
typedef IProbeH<P_Pin, INamedGraphObject, ITriggerPipeItem> IPin;
typedef IProbe<P_InPin, IPin> IInPin;
typedef IProbe<P_SampleInfo> ISampleInfo;
typedef IProbe<P_RPCObjectServer> IRPCObjectServer;
typedef IProbe<P_LockedObject> ILockedObject;
typedef IProbe<P_SharedLockedObject, ILockedObject> ISharedLockedObject;
typedef IProbe<P_SampleBuffer> ISampleBuffer;

/// An interface without identifier of its own (as the RPC object base).
class IAnonymous
{
public:
    virtual ~IAnonymous() = default;
};

/// A plain mix-in class with state and no virtual functions.
struct cLevelMachine
{
    int m_nLevel = 0;
};

/// A class that derives from an interface without declaring an identifier.
class cHashValueMap : public ISampleInfo
{
public:
    virtual ~cHashValueMap() = default;
    int m_nEntries = 0;
};

/// What a query left: the result code and the out-pointer.
struct tAnswer
{
    tInt32 nCode;
    const void* pInterface;
};

inline const void* sentinel()
{
    static const int nSentinel = 0;
    return &nSentinel;
}

/// One query on the mutable form; the out-pointer starts as a sentinel.
inline tAnswer ask(IObject* pObject, const std::string& strIID)
{
    void* pInterface = const_cast<void*>(sentinel());
    tResult nResult = pObject->GetInterface(strIID.c_str(), pInterface);
    return {nResult.GetErrorCode().value, pInterface};
}

/// The same on the const form.
inline tAnswer ask(const IObject* pObject, const std::string& strIID)
{
    const void* pInterface = sentinel();
    tResult nResult = pObject->GetInterface(strIID.c_str(), pInterface);
    return {nResult.GetErrorCode().value, pInterface};
}

/**
 * The order in which the object compares identifiers, as probe numbers with
 * P_IObject where it answers IObject: a full miss logs every probe compared,
 * a query for IObject logs those tried before it.
 */
template <typename ObjectPointer>
std::vector<int> search_order(ObjectPointer pObject)
{
    probes().vecLog.clear();
    ask(pObject, "no_such.ant.test.vexo.iid");
    const std::vector<int> vecAll = probes().vecLog;
    probes().vecLog.clear();
    ask(pObject, std::string("object.ant.dava") + ".vexo.iid");
    const std::vector<int> vecBefore = probes().vecLog;
    probes().vecLog.clear();

    std::vector<int> vecOrder(vecBefore);
    vecOrder.push_back(P_IObject);
    if (vecBefore.size() <= vecAll.size())
    {
        vecOrder.insert(vecOrder.end(), vecAll.begin() + vecBefore.size(), vecAll.end());
    }
    return vecOrder;
}

} // namespace dava_test

#endif // VEXO_DAVA_TEST_PROBE_INTERFACES_H

// A signal registry for session tests: it enables every signal announced to
// it and logs (source "registry") each registration as "registered <p>",
// each announcement as "announced <p>/<signal>", each value as
// "<p>/<signal> = <value> @ <time>" and each released handle as
// "released <p>".
#include <vexosystemsdk/signal_registry_intf.h>

#include <vexobase/vexo_base_version.h>

#include <vexo_dava/class_info.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/plugin.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_dava/service.h>
#include <vexo_util/std/log.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace
{

using namespace vexo;
using services::flash::ISignalRegistry;
typedef ISignalRegistry::ISignalProvider ISignalProvider;

// Callers build the whole line first, so an entry is a single string; the session test matches
// these texts exactly, and changing their wording breaks its counts.
tVoid log_line(const std::string& strLine)
{
    vexo_util::log::add_entry(vexo_util::log::Info, strLine.c_str(), "registry");
}

// One registration's handle. Its lifetime is the registration: the destructor logs the release, so
// that line appears once the last reference is dropped.
class cProvider : public dava::catwo::object<ISignalProvider>
{
public:
    explicit cProvider(const std::string& strName) : m_strName(strName) {}
    ~cProvider() override { log_line("released " + m_strName); }

    tResult AnnounceSignal(const ISignalRegistry::tSignalDescription& sSignal, IEnabledSignals& oCallbacks) override
    {
        const std::string strSignal = sSignal.strName != nullptr ? sSignal.strName : "";
        {
            std::lock_guard<std::mutex> oLock(m_oMutex);
            // Signal ids index the vector, which grows to the highest id and never shrinks.
            // Announcing id 3 first gives four slots, with 0 to 2 holding empty names until they
            // are announced.
            m_vecNames.resize(std::max<size_t>(m_vecNames.size(), sSignal.ui64Id + 1));
            m_vecNames[sSignal.ui64Id] = strSignal;
        }
        log_line("announced " + m_strName + "/" + strSignal);
        // Outside the lock, which PublishValue takes under the provider's.
        return oCallbacks.EnableSignal(sSignal.ui64Id);
    }
    tResult Placeholder4() override { return ERR_NOT_IMPL; }
    tResult Placeholder5() override { return ERR_NOT_IMPL; }
    tResult PublishValue(tUInt64 ui64Id, const ISignalRegistry::tSignalUpdate& sUpdate) override
    {
        std::string strSignal;
        {
            // The name is copied under the lock so that the logging below runs without it.
            std::lock_guard<std::mutex> oLock(m_oMutex);
            // An id past the end is logged as its number; an unannounced id inside the vector
            // yields an empty name.
            strSignal = ui64Id < m_vecNames.size() ? m_vecNames[ui64Id] : std::to_string(ui64Id);
        }
        // std::to_string prints a double with six decimals, so 2 becomes "2.000000". The session
        // test splits the line at " = " and " @ ".
        log_line(m_strName + "/" + strSignal + " = " + std::to_string(sUpdate.f64Value) + " @ " +
                 std::to_string(sUpdate.tmTime));
        return ERR_NOERROR;
    }

private:
    const std::string m_strName;
    // Guards m_vecNames alone; m_strName is const and needs no lock.
    std::mutex m_oMutex;
    std::vector<std::string> m_vecNames;
};

class cLoggingSignalRegistry : public dava::catwo::object<dava::ant::cService, ISignalRegistry>
{
public:
    VEXO_DAVA_CLASS_INFO(cLoggingSignalRegistry, "test_logging.signal_registry.vexo.cid",
                         "Test Logging Signal Registry");

    tResult Placeholder3() override { return ERR_NOT_IMPL; }
    tResult RegisterProvider(const tChar* strName, dava::ant::iobject_ptr<ISignalProvider>& pProvider) override
    {
        const std::string strProvider = strName != nullptr ? strName : "";
        log_line("registered " + strProvider);
        // The registry keeps no reference of its own, so the caller's pointer decides when the
        // provider is destroyed.
        return pProvider.Reset(dava::ant::object_ptr<ISignalProvider>(dava::ant::make_object_ptr<cProvider>(strProvider)));
    }
};

} // namespace

VEXO_PLUGIN("VEXO Media Description Test Signal Registry", cLoggingSignalRegistry);

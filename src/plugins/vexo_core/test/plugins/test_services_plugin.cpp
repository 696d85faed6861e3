// Services for the loader and session tests: a configurable service that
// records the properties it holds when it is initialised, and one without
// configuration. Both write their calls to the plug-in's call log.
#include "call_log.h"
#include "service_probe_intf.h"

#include <vexocore/property_conversion.h>
#include <vexosystemsdk/vexo_service.h>

#include <vexo_dava/class_info.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/plugin.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_dava/service.h>

#include <string>

namespace
{

using namespace vexo;

using vexocore_test::plugin_log::call_log;
using vexocore_test::plugin_log::record;

std::string name_of(const tChar* strOID)
{
    return strOID != nullptr ? strOID : "";
}

/// The calls every test service records: its registration and shutdown.
template <typename Base>
class cRecordedService : public dava::catwo::object<Base, vexo_core_test::IServiceProbe>
{
public:
    tVoid SetOID(const tChar* strOID) override
    {
        Base::SetOID(strOID);
        record("register " + name_of(strOID));
    }

    const tChar* GetCallLog() const override { return call_log(); }

protected:
    tResult ServiceShutdown() override
    {
        record("shutdown " + name_of(this->GetOID()));
        return Base::ServiceShutdown();
    }
};

class cRecordingService : public cRecordedService<system::ant::cVEXOService>
{
public:
    VEXO_DAVA_CLASS_INFO(cRecordingService, VEXOCORE_TEST_RECORDING_SERVICE_CID,
                         "Test Recording Service");

protected:
    tResult ServiceInit() override
    {
        const tResult oResult = cVEXOService::ServiceInit();
        if (oResult.IsFailed())
        {
            return oResult;
        }
        std::string strLines = "init " + name_of(GetOID());
        dava::ant::object_ptr<const base::ant::IProperties> pProperties;
        if (GetProperties(pProperties).IsOk() && pProperties)
        {
            // Every property with its full path: none counts as configured.
            const services::ant::tProperties oNone;
            services::ant::cRemainingPropertiesCollector oCollector(oNone, vexo_util::cString());
            pProperties->Get(oCollector);
            for (const auto& oEntry : oCollector.GetRemainingProperties())
            {
                strLines += std::string("\n  ") + oEntry.first.GetPtr() + " (" +
                            oEntry.second.strType.GetPtr() + ") = " +
                            oEntry.second.strValue.GetPtr();
            }
        }
        record(strLines);
        return ERR_NOERROR;
    }
};

class cPlainService : public cRecordedService<dava::ant::cService>
{
public:
    VEXO_DAVA_CLASS_INFO(cPlainService, VEXOCORE_TEST_PLAIN_SERVICE_CID, "Test Plain Service");

protected:
    tResult ServiceInit() override
    {
        record("init " + name_of(GetOID()));
        return cService::ServiceInit();
    }
};

} // namespace

VEXO_PLUGIN("VEXO Core Test Services", cRecordingService, cPlainService);

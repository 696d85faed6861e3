// Graph objects for the graph building tests: a configurable filter that
// records the properties it holds when it is added to a graph, a filter
// without configuration and a sample stream. Each writes its additions to
// the plug-in's call log.
#include "call_log.h"
#include "graph_object_probe_intf.h"

#include <vexocore/property_conversion.h>

#include <vexofiltersdk/filter.h>
#include <vexostreaming3/filterbase.h>
#include <vexostreaming3/named_graph_object.h>
#include <vexostreaming3/samplestream.h>

#include <vexobase/property_variable.h>

#include <vexo_dava/class_info.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/plugin.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_util/core/filename.h>

#include <string>

namespace
{

using namespace vexo;

using vexocore_test::plugin_log::call_log;
using vexocore_test::plugin_log::record;

std::string added(const streaming::ant::INamedGraphObject& oObject)
{
    return std::string("add ") + streaming::ant::get_named_graph_object_full_name(oObject).GetPtr();
}

class cRecordingFilter : public dava::catwo::object<filter::ant::cConfigurableFilter,
                                                    vexo_core_test::IGraphObjectProbe>
{
public:
    VEXO_DAVA_CLASS_INFO(cRecordingFilter, VEXOCORE_TEST_RECORDING_FILTER_CID,
                         "Test Recording Filter");

    cRecordingFilter()
    {
        RegisterPropertyVariable("rate", m_nRate);
        RegisterPropertyVariable("log", m_strLog);
        RegisterPropertyVariable("limits/max", m_nMax);
    }

    tResult SetParent(const dava::ant::IObject* pParent) override
    {
        const tResult oResult = cConfigurableFilter::SetParent(pParent);
        if (pParent != nullptr)
        {
            Record();
        }
        return oResult;
    }

    const tChar* GetCallLog() const override { return call_log(); }

private:
    tVoid Record() const
    {
        std::string strLines = added(*this);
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
                            oEntry.second.strType.GetPtr() +
                            ") = " + oEntry.second.strValue.GetPtr();
            }
        }
        record(strLines);
    }

    base::giant::property_variable<tInt32> m_nRate = 10;
    base::giant::property_variable<vexo_util::cFilename> m_strLog =
        vexo_util::cFilename("$(THIS_OBJECT_NAME).log");
    base::giant::property_variable<tInt32> m_nMax = 5;
};

class cPlainFilter
    : public dava::catwo::object<streaming::ant::cFilterBase, vexo_core_test::IGraphObjectProbe>
{
public:
    VEXO_DAVA_CLASS_INFO(cPlainFilter, VEXOCORE_TEST_PLAIN_FILTER_CID, "Test Plain Filter");

    tResult SetParent(const dava::ant::IObject* pParent) override
    {
        const tResult oResult = cFilterBase::SetParent(pParent);
        if (pParent != nullptr)
        {
            record(added(*this));
        }
        return oResult;
    }

    const tChar* GetCallLog() const override { return call_log(); }
};

class cRecordingSampleStream
    : public dava::catwo::object<streaming::flash::cSampleStream, vexo_core_test::IGraphObjectProbe>
{
public:
    VEXO_DAVA_CLASS_INFO(cRecordingSampleStream, VEXOCORE_TEST_SAMPLE_STREAM_CID,
                         "Test Sample Stream");

    tResult SetParent(const dava::ant::IObject* pParent) override
    {
        const tResult oResult = cSampleStream::SetParent(pParent);
        if (pParent != nullptr)
        {
            record(added(*this));
        }
        return oResult;
    }

    const tChar* GetCallLog() const override { return call_log(); }
};

} // namespace

VEXO_PLUGIN("VEXO Core Test Graph Objects", cRecordingFilter, cPlainFilter, cRecordingSampleStream);

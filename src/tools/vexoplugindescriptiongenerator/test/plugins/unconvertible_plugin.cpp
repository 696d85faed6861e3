// A class the description converter refuses, chosen by UNCONVERTIBLE_KIND:
// 1 a service meant for run level 99, 2 a streaming service that is neither
// source nor sink.
#if UNCONVERTIBLE_KIND == 1
#include <vexosystemsdk/vexo_service.h>
#else
#include <vexostreaming3/streaming_source_intf.h>
#endif

#include <vexo_dava/class_info.h>
#include <vexo_dava/object.h>
#include <vexo_dava/plugin_entry.h>
#include <vexobase/vexo_base_version.h>

namespace
{

using namespace vexo;

#if UNCONVERTIBLE_KIND == 1
class cUnconvertible : public system::ant::cVEXOService
{
public:
    VEXO_DAVA_CLASS_INFO(cUnconvertible, "level_99.service.generator_test.vexo.cid",
                         "Run Level 99 Service");

    cUnconvertible() { SetDefaultRunlevel(99); }
};
#else
class cUnconvertible : public dava::catwo::object<streaming::ant::IStreamingService>
{
public:
    VEXO_DAVA_CLASS_INFO(cUnconvertible, "neither.streaming.generator_test.vexo.cid",
                         "Neither Source Nor Sink");

    tResult GetName(base::ant::IString&&) const override { return ERR_NOERROR; }
    tResult SetName(const tChar*) override { return ERR_NOERROR; }
    tResult SetParent(const dava::ant::IObject*) override { return ERR_NOERROR; }
    tResult GetParent(const dava::ant::IObject*& pParent) const override
    {
        pParent = nullptr;
        return ERR_NOERROR;
    }
    tResult SetState(tStreamingState eState) override
    {
        m_eState = eState;
        return ERR_NOERROR;
    }
    tStreamingState GetState() override { return m_eState; }

private:
    tStreamingState m_eState = State_Shutdown;
};
#endif

} // namespace

VEXO_PLUGIN("Generator Test Unconvertible", cUnconvertible);

// The services of the chain: the first provides IChainFirst and notes
// whether an object with IChainSecond was registered before it; the second
// provides IChainSecond. Each logs its registration.
#include "chain_interfaces.h"

#include <vexo_dava/class_info.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/plugin_entry.h>
#include <vexobase/vexo_base_version.h>
#include <vexo_dava/service.h>
#include <vexo_util/std/log.h>

namespace
{

using namespace vexo;

class cChainFirstService
    : public dava::catwo::object<dava::ant::cService, generator_test::IChainFirst>
{
public:
    VEXO_DAVA_CLASS_INFO(cChainFirstService, "chain_first.service.generator_test.vexo.cid",
                         "Chain First Service");
    VEXO_DAVA_CLASS_DEPENDENCIES(cChainFirstService,
                                 dava::ant::provide_interface<generator_test::IChainFirst>,
                                 dava::ant::require_interface<generator_test::IChainSecond>);

    tVoid SetOID(const tChar* strOID) override
    {
        cService::SetOID(strOID);
        dava::ant::object_ptr<generator_test::IChainSecond> pSecond;
        m_bFoundSecond = _runtime != nullptr && _runtime->GetObject(pSecond).IsOk() && pSecond;
        vexo_util::log::add_entry(vexo_util::log::Info, "chain first service registered",
                                  VEXO_UTIL_LOG_SOURCE);
    }

    tBool FoundSecond() const override { return m_bFoundSecond; }

private:
    tBool m_bFoundSecond = false;
};

class cChainSecondService
    : public dava::catwo::object<dava::ant::cService, generator_test::IChainSecond>
{
public:
    VEXO_DAVA_CLASS_INFO(cChainSecondService, "chain_second.service.generator_test.vexo.cid",
                         "Chain Second Service");
    VEXO_DAVA_CLASS_DEPENDENCIES(cChainSecondService,
                                 dava::ant::provide_interface<generator_test::IChainSecond>);

    tVoid SetOID(const tChar* strOID) override
    {
        cService::SetOID(strOID);
        vexo_util::log::add_entry(vexo_util::log::Info, "chain second service registered",
                                  VEXO_UTIL_LOG_SOURCE);
    }
};

} // namespace

VEXO_PLUGIN("Generator Test Chain Services", cChainFirstService, cChainSecondService);

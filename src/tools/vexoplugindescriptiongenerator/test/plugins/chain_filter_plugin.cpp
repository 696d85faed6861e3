// The filter of the chain: it needs IChainFirst and is constructed only
// when an object with it is registered that found its own IChainSecond.
#include "chain_interfaces.h"

#include <vexofiltersdk/filter_versions.h>

#include <vexo_dava/class_info.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/plugin_entry.h>
#include <vexobase/vexo_base_version.h>

namespace
{

using namespace vexo;

class cChainFilter : public filter::hollow::cFilter
{
public:
    VEXO_DAVA_CLASS_INFO(cChainFilter, "chain.filter.generator_test.vexo.cid", "Chain Filter");
    VEXO_DAVA_CLASS_DEPENDENCIES(cChainFilter,
                                 dava::ant::require_interface<generator_test::IChainFirst>);

    tResult SetState(tFilterState eState) override
    {
        dava::ant::object_ptr<generator_test::IChainFirst> pFirst;
        if (eState == tFilterState::State_Constructed &&
            (_runtime == nullptr || _runtime->GetObject(pFirst).IsFailed() || !pFirst ||
             !pFirst->FoundSecond()))
        {
            return tResult(ERR_NOT_FOUND, "no chain first service", __LINE__, __FILE__, __func__);
        }
        return cFilter::SetState(eState);
    }
};

} // namespace

VEXO_PLUGIN("Generator Test Chain Filter", cChainFilter);

// A filter that refuses to be constructed with STATE_ERROR_CODE, beside a
// filter that needs an interface no service provides.
#include <vexofiltersdk/filter_versions.h>

#include <vexo_dava/class_info.h>
#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/plugin_entry.h>
#include <vexobase/vexo_base_version.h>
#include <vexo_dava/vexo_iid.h>

namespace
{

using namespace vexo;

class INobodyProvides : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(INobodyProvides, "nobody_provides.generator_test.vexo.iid");

protected:
    ~INobodyProvides() = default;
};

class cLonelyFilter : public filter::hollow::cFilter
{
public:
    VEXO_DAVA_CLASS_INFO(cLonelyFilter, "lonely.filter.generator_test.vexo.cid", "Lonely Filter");
    VEXO_DAVA_CLASS_DEPENDENCIES(cLonelyFilter, dava::ant::require_interface<INobodyProvides>);
};

class cRefusingFilter : public filter::hollow::cFilter
{
public:
    VEXO_DAVA_CLASS_INFO(cRefusingFilter, "refusing.filter.generator_test.vexo.cid",
                         "Refusing Filter");

    tResult SetState(tFilterState eState) override
    {
        if (eState == tFilterState::State_Constructed)
        {
            return tResult(STATE_ERROR_CODE, "refused", __LINE__, __FILE__, __func__);
        }
        return cFilter::SetState(eState);
    }
};

} // namespace

VEXO_PLUGIN("Generator Test State Filters", cLonelyFilter, cRefusingFilter);

// A configuration whose property set the test takes away or replaces, so
// that writers to configurations meet every failure:
//
//     vexo_streaming_test::cFailingConfiguration oConfiguration;
//     oConfiguration.m_oGetResult = tResult(ERR_NOT_READY, "no set", 1, "f", "g");
#ifndef VEXOSTREAMING3_TEST_SUPPORT_FAILING_CONFIGURATION_H
#define VEXOSTREAMING3_TEST_SUPPORT_FAILING_CONFIGURATION_H

#include <vexobase/configuration_intf.h>
#include <vexobase/properties_intf.h>
#include <vexobase/property.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/result.h>

namespace vexo_streaming_test
{

class cFailingConfiguration : public vexo::dava::catwo::object<vexo::base::ant::IConfiguration>
{
public:
    typedef vexo::base::ant::IProperties IProperties;

    /// What GetProperties returns; the set is handed out only on success.
    tResult m_oGetResult = ERR_NOERROR;
    vexo::dava::ant::object_ptr<IProperties> m_pProperties =
        vexo::dava::ant::make_object_ptr<vexo::base::ant::cProperties>();

    tResult
    GetProperties(vexo::dava::ant::iobject_ptr<const IProperties>& o_pProperties) const override
    {
        if (m_oGetResult.IsFailed())
        {
            return m_oGetResult;
        }
        return o_pProperties.Reset(m_pProperties);
    }
    tResult GetProperties(vexo::dava::ant::iobject_ptr<IProperties>& o_pProperties) override
    {
        if (m_oGetResult.IsFailed())
        {
            return m_oGetResult;
        }
        return o_pProperties.Reset(m_pProperties);
    }
    tResult AttachConfiguration(const tChar*, vexo::base::ant::IConfiguration&) override
    {
        return ERR_NOT_IMPL;
    }
    tResult DetachConfiguration(const tChar*) override { return ERR_NOT_IMPL; }
};

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_FAILING_CONFIGURATION_H

// Helpers of the configuration tests: both configuration forms behind one
// face (for the typed suites), a configuration whose container cannot be
// had, and readers of stored properties.
#ifndef VEXOBASE_TEST_CONFIGURATION_TEST_SUPPORT_H
#define VEXOBASE_TEST_CONFIGURATION_TEST_SUPPORT_H

#include "properties_test_support.h"

#include <vexobase/configuration.h>
#include <vexobase/property_path.h>
#include <vexobase/property_variable.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <string>

namespace configuration_test
{

using namespace properties_test;
namespace base = vexo::base;
using ant::IConfiguration;
using vexo::dava::ant::make_object_ptr;

/// The template form, a component object of its own.
struct tTemplateForm
{
    typedef ant::configuration<IConfiguration> tObject;

    object_ptr<tObject> m_pObject = make_object_ptr<tObject>();

    IConfiguration& Config() { return *m_pObject; }
    tResult Register(const char* strName, ant::cPropertyVariable& oVariable)
    {
        return m_pObject->RegisterPropertyVariable(strName, oVariable);
    }
};

/// A component object that forwards its IConfiguration to the flash form.
class cFlashConfigured : public vexo::dava::catwo::object<IConfiguration>
{
public:
    tResult GetProperties(ant::iobject_ptr<const IProperties>& o) const override
    {
        return m_oConfiguration.GetProperties(o);
    }
    tResult GetProperties(ant::iobject_ptr<IProperties>& o) override
    {
        return m_oConfiguration.GetProperties(o);
    }
    tResult AttachConfiguration(const tChar* strName, IConfiguration& oOther) override
    {
        return m_oConfiguration.AttachConfiguration(strName, oOther);
    }
    tResult DetachConfiguration(const tChar* strName) override
    {
        return m_oConfiguration.DetachConfiguration(strName);
    }

    base::flash::cConfiguration m_oConfiguration;
};

struct tFlashForm
{
    object_ptr<cFlashConfigured> m_pObject = make_object_ptr<cFlashConfigured>();

    IConfiguration& Config() { return *m_pObject; }
    tResult Register(const char* strName, ant::cPropertyVariable& oVariable)
    {
        return m_pObject->m_oConfiguration.RegisterPropertyVariable(strName, oVariable);
    }
};

/// A configuration that cannot hand out its container.
class cBrokenConfiguration : public vexo::dava::catwo::object<IConfiguration>
{
public:
    tResult GetProperties(ant::iobject_ptr<const IProperties>&) const override
    {
        return tResult(ERR_NOACCESS, "no container", __LINE__, __FILE__, "GetProperties");
    }
    tResult GetProperties(ant::iobject_ptr<IProperties>&) override
    {
        return tResult(ERR_NOACCESS, "no container", __LINE__, __FILE__, "GetProperties");
    }
    tResult AttachConfiguration(const tChar*, IConfiguration&) override { return ERR_NOT_IMPL; }
    tResult DetachConfiguration(const tChar*) override { return ERR_NOT_IMPL; }
};

/// The bare code of a result, for comparisons.
inline tInt32 CodeOf(const tResult& oResult)
{
    return oResult.GetErrorCode().value;
}

inline object_ptr<IProperties> ContainerOf(IConfiguration& oConfiguration)
{
    object_ptr<IProperties> pProperties;
    EXPECT_TRUE(oConfiguration.GetProperties(pProperties).IsOk());
    return pProperties;
}

/// The record of the stored property @p strName below the levels
/// @p oParents, read from the container itself so that the stored type
/// shows.
inline tRecord RecordAt(IConfiguration& oConfiguration, std::initializer_list<const char*> oParents,
                        const std::string& strName)
{
    object_ptr<IProperties> pLevel = ContainerOf(oConfiguration);
    if (oParents.size() != 0)
    {
        pLevel = Walk(*pLevel, oParents);
    }
    if (!pLevel)
    {
        ADD_FAILURE() << "no level above " << strName;
        return tRecord{};
    }
    return EntryOf(*pLevel, strName);
}

} // namespace configuration_test

#endif // VEXOBASE_TEST_CONFIGURATION_TEST_SUPPORT_H

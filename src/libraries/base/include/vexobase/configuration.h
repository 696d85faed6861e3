// Configurations: the property container of one object, other objects'
// configurations attached below a name, and member variables bound to
// properties (vexobase/property_variable.h).
//
// configuration<> is the base of a component class; flash::cConfiguration
// is the same as a plain member or base to which a class forwards its
// IConfiguration operations:
//
//     class cMyFilter : public dava::catwo::object<IMyFilter, configuration<IConfiguration>>
//     {
//     public:
//         cMyFilter() { RegisterPropertyVariable("limits/max", m_nMax); }
//     private:
//         hollow::property_variable<tInt32> m_nMax = 10;
//     };
//
// Members are destroyed before the configuration base, so a variable leaves
// the configuration while it still exists. A configuration and its
// variables are used by one thread at a time; notification runs inside the
// call that sets the property.
#ifndef VEXOBASE_CONFIGURATION_H
#define VEXOBASE_CONFIGURATION_H

#include <vexobase/configuration_intf.h>
#include <vexobase/properties_intf.h>
#include <vexobase/property.h>
#include <vexobase/property_intf.h>
#include <vexobase/property_path.h>
#include <vexobase/property_variable.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace vexo
{
namespace base
{
namespace ant
{
namespace detail
{

/// A new empty container; throws std::bad_alloc when there is no memory.
object_ptr<IProperties> make_configuration_properties();

/**
 * Binds @p io_oVariable to the property at @p i_strName in
 * @p io_oProperties: creates the parent levels, stores the property with
 * the variable's type, value and sub-properties, and registers the
 * variable as its observer. Steps done before a failure stay.
 */
tResult register_property_variable(IProperties& io_oProperties, const tChar* i_strName,
                                   cPropertyVariable& io_oVariable);

/**
 * The registrations of one configuration that pass through attached
 * containers: those may leave the tree (a detach) while the variable still
 * observes a property in them, so they are unregistered one by one.
 */
class cAttachedRegistrations
{
public:
    /// Notes the attached containers on the way to @p i_strName.
    tVoid Add(IProperties& i_oProperties, const tChar* i_strName, cPropertyVariable& i_oVariable);
    /// Unregisters @p i_oVariable from the noted containers.
    tVoid Remove(cPropertyVariable& i_oVariable);

private:
    std::vector<std::pair<cPropertyVariable*, object_ptr<IProperties>>> m_vecRegistrations;
};

/// Sets an "attached_config" property @p i_strName that shares the
/// container of @p i_oConfiguration.
tResult attach_configuration(IProperties& io_oProperties, const tChar* i_strName,
                             IConfiguration& i_oConfiguration);

} // namespace detail

/**
 * The configuration base of a component class. It answers IConfiguration
 * and IObject; its container is reference-counted and may outlive it.
 */
template <typename Interface = IConfiguration>
class configuration : public dava::catwo::object<Interface>, public IMemberPropertyUnregister
{
public:
    configuration() : m_pProperties(detail::make_configuration_properties()) {}
    // A copy would share the container and the registrations with it.
    configuration(const configuration&) = delete;
    configuration& operator=(const configuration&) = delete;
    virtual ~configuration() = default;

    tResult GetProperties(iobject_ptr<const IProperties>& o_pProperties) const override
    {
        o_pProperties.Reset(static_cast<const iobject_ptr<const IProperties>&>(m_pProperties));
        return ERR_NOERROR;
    }

    tResult GetProperties(iobject_ptr<IProperties>& o_pProperties) override
    {
        o_pProperties.Reset(m_pProperties);
        return ERR_NOERROR;
    }

    tResult AttachConfiguration(const tChar* i_strName, IConfiguration& i_oConfiguration) override
    {
        return detail::attach_configuration(*m_pProperties, i_strName, i_oConfiguration);
    }

    tResult DetachConfiguration(const tChar* i_strName) override
    {
        return m_pProperties->RemoveProperty(i_strName);
    }

    tResult UnregisterPropertyVariable(cPropertyVariable& i_oVariable) override
    {
        m_oAttachedRegistrations.Remove(i_oVariable);
        return m_pProperties->UnregisterPropertyObserver(i_oVariable);
    }

    /// Binds @p io_oVariable to the property at @p i_strName ('/' or '\'
    /// between the levels); the variable's current value becomes the
    /// property's.
    tResult RegisterPropertyVariable(const tChar* i_strName, cPropertyVariable& io_oVariable)
    {
        const tResult oResult =
            detail::register_property_variable(*m_pProperties, i_strName, io_oVariable);
        if (oResult.IsFailed())
        {
            return oResult;
        }
        m_oAttachedRegistrations.Add(*m_pProperties, i_strName, io_oVariable);
        io_oVariable.SetUnregister(*this);
        return ERR_NOERROR;
    }

protected:
    object_ptr<IProperties> m_pProperties;

private:
    detail::cAttachedRegistrations m_oAttachedRegistrations;
};

/// set_property on the configuration's changeable container; a failure of
/// GetProperties is returned with this position added.
template <typename T>
tResult set_property(IConfiguration& io_oConfiguration, const tChar* i_strName, T i_oValue)
{
    object_ptr<IProperties> pProperties;
    const tResult oResult = io_oConfiguration.GetProperties(pProperties);
    if (oResult.IsFailed())
    {
        return dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__, "set_property", "");
    }
    if (!pProperties)
    {
        return tResult(ERR_POINTER, "The configuration has no property set", __LINE__, __FILE__,
                       "set_property");
    }
    return set_property<T>(*pProperties, i_strName, i_oValue);
}

} // namespace ant

namespace flash
{

/**
 * The configuration as a plain class with no interface of its own; a class
 * forwards its IConfiguration operations to it. Not copyable.
 */
class cConfiguration
{
public:
    cConfiguration();
    cConfiguration(const cConfiguration&) = delete;
    cConfiguration& operator=(const cConfiguration&) = delete;
    virtual ~cConfiguration();

    tResult GetProperties(ant::iobject_ptr<const ant::IProperties>& o_pProperties) const;
    tResult GetProperties(ant::iobject_ptr<ant::IProperties>& o_pProperties);
    tResult AttachConfiguration(const tChar* i_strName, ant::IConfiguration& i_oConfiguration);
    tResult DetachConfiguration(const tChar* i_strName);
    tResult RegisterPropertyVariable(const tChar* i_strName, ant::cPropertyVariable& io_oVariable);

private:
    class cImplementation;
    std::unique_ptr<cImplementation> m_pImplementation;
};

} // namespace flash

namespace hollow
{

/// Copies the property at @p i_strPath ('/' between the levels) of the
/// configuration's container into @p o_oProperty.
tResult get_property_object_by_path(const ant::IConfiguration& i_oConfiguration,
                                    const tChar* i_strPath, ant::IProperty& o_oProperty);

} // namespace hollow

namespace catwo
{

/// set_property_by_path on the configuration's container.
template <typename T>
tResult set_property_by_path(ant::IConfiguration& io_oConfiguration, const tChar* i_strPath,
                             T i_oValue)
{
    ant::object_ptr<ant::IProperties> pProperties;
    const tResult oResult = io_oConfiguration.GetProperties(pProperties);
    if (oResult.IsFailed())
    {
        return dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__,
                                                   "set_property_by_path", "");
    }
    if (!pProperties)
    {
        return ERR_POINTER;
    }
    return set_property_by_path<T>(*pProperties, i_strPath, i_oValue);
}

/// get_property_by_path on the configuration's container; the default
/// when the container or the path cannot be read.
template <typename T>
T get_property_by_path(const ant::IConfiguration& i_oConfiguration, const tChar* i_strPath,
                       T i_oDefault = T())
{
    ant::object_ptr<const ant::IProperties> pProperties;
    if (i_oConfiguration.GetProperties(pProperties).IsFailed() || !pProperties)
    {
        return i_oDefault;
    }
    return get_property_by_path<T>(*pProperties, i_strPath, i_oDefault);
}

} // namespace catwo
} // namespace base
} // namespace vexo

#endif // VEXOBASE_CONFIGURATION_H

// The property interfaces: a named, typed value with its own container of
// sub-properties (IProperty), the container of properties under unique names
// (IProperties) and the observer that a container tells when a property is
// set (IPropertyObserver). They are called across plug-in borders: the slot
// orders must never change.
//
// A container hands its properties out in ascending byte order of their
// names (strcmp order: 'B' before 'a', 'a' before 'a/b' before 'ab').
#ifndef VEXOBASE_PROPERTIES_INTF_H
#define VEXOBASE_PROPERTIES_INTF_H

#include <vexobase/property_intf.h>
#include <vexobase/string_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <cstddef>

namespace vexo
{
namespace base
{
namespace ant
{

using dava::ant::IObject;
using dava::ant::iobject_ptr;

class IProperties;

/// A name, a typed value and a container of sub-properties.
class IProperty
{
public:
    virtual ~IProperty() = default;

    virtual const IPropertyValue* GetValue() const = 0;
    virtual IPropertyValue* GetValue() = 0;
    /// Takes over @p i_oValue into the property's own value type.
    virtual tResult SetValue(const IPropertyValue& i_oValue) = 0;

    virtual tResult GetName(IString&& o_strName) const = 0;
    virtual tResult SetName(const IString& i_strName) = 0;

    /// Takes name, value and sub-properties of @p i_oProperty.
    virtual tResult Set(const IProperty& i_oProperty) = 0;

    /// Whether the visible container (the attached one, else the own one)
    /// holds anything.
    virtual bool HasProperties() const = 0;
    virtual bool HasAttachedProperties() const = 0;

    /// Merges @p i_oProperties into the own container (and an attached one).
    virtual tResult SetProperties(const IProperties& i_oProperties) = 0;
    /// Shares @p i_oProperties as the visible container; null detaches
    /// without copying.
    virtual tResult AttachProperties(const iobject_ptr<IProperties>& i_oProperties) = 0;
    /// Lets @p o_oProperty attach the very container attached here.
    virtual tResult GetAttachedProperties(IProperty& o_oProperty) const = 0;
    /// Copies the attached properties into the own container and drops the
    /// attachment.
    virtual tResult DetachProperties() = 0;

    /// The visible container.
    virtual tResult GetProperties(iobject_ptr<IProperties>& o_oProperties) = 0;
    virtual tResult GetProperties(iobject_ptr<const IProperties>& o_oProperties) const = 0;
};

/**
 * Told synchronously, on the thread that set the property, with the stored
 * property. Not owned by the container: unregister before destruction.
 */
class IPropertyObserver
{
public:
    virtual void Notify(const IProperty& i_oProperty) = 0;

protected:
    // Not virtual, no slot: observers are never deleted through this type.
    ~IPropertyObserver() = default;
};

/// Properties under unique names; names are matched exactly and whole.
class IProperties : public IObject
{
public:
    VEXO_DAVA_IID(IProperties, "properties.ant.base.vexo.iid");

    virtual bool Exists(const tChar* i_strName) const = 0;
    /// Sets every property into @p o_oProperties (a deep merge).
    virtual tResult Get(IProperties& o_oProperties) const = 0;
    /// Merges every property of @p i_oProperties into this container.
    virtual tResult Set(const IProperties& i_oProperties) = 0;
    virtual size_t GetSize() const = 0;
    /// Copies the property named @p i_strName (a plain name, not a path).
    virtual tResult GetProperty(const tChar* i_strName, IProperty& o_oProperty) const = 0;
    virtual tResult SetProperty(const IProperty& i_oProperty) = 0;
    /// Sets @p i_oProperty below the property that @p i_strParentPath names
    /// ('/' or '\' between the levels; empty: this container).
    virtual tResult SetPropertyByPath(const tChar* i_strParentPath,
                                      const IProperty& i_oProperty) = 0;
    virtual tResult RemoveProperty(const tChar* i_strName) = 0;
    /// Registers @p i_oObserver on an existing property and notifies at once.
    virtual tResult RegisterPropertyObserver(const tChar* i_strPath,
                                             IPropertyObserver& i_oObserver) = 0;
    /// Removes every registration of @p i_oObserver, at every level.
    virtual tResult UnregisterPropertyObserver(IPropertyObserver& i_oObserver) = 0;

protected:
    ~IProperties() = default;
};

} // namespace ant
} // namespace base
} // namespace vexo

#endif // VEXOBASE_PROPERTIES_INTF_H

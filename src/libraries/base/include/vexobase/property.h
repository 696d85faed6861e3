// Properties and property containers.
//
// property<T> is a named value of one property type with a container of
// sub-properties; callers build one on the stack and hand it to a container:
//
//     cProperties oProperties;
//     oProperties.SetProperty(property<tInt32>("count", 5));
//     property<tInt32> oCount;
//     oProperties.GetProperty("count", oCount);
//
// A container copies every property set into it into an object of its own
// and keeps at most one per name; a present name is updated in place and
// keeps its type. Copies between containers are deep merges: they add and
// overwrite, and never remove. Sub-property containers are shared component
// objects: a property may attach another's container instead of its own.
//
// Nothing here locks: a container and everything reachable from it is used
// by one thread at a time.
#ifndef VEXOBASE_PROPERTY_H
#define VEXOBASE_PROPERTY_H

#include <vexobase/properties_intf.h>
#include <vexobase/property_intf.h>
#include <vexobase/property_value.h>
#include <vexobase/string_intf.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/d_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <cstddef>

namespace vexo
{
namespace base
{
namespace ant
{

using dava::ant::object_ptr;

class cPropertiesBasePrivate;

/**
 * Name and sub-properties of a property; the value is the derived class's.
 * The own container exists from construction on and is never null; an
 * attached container stands in for it in all reads.
 */
class cPropertyBase : public IProperty
{
public:
    /// Empty name, a new empty own container, nothing attached.
    cPropertyBase();
    /// A deep copy: the sub-properties are copied into a new own container,
    /// an attachment is shared.
    cPropertyBase(const cPropertyBase& i_oOther);
    cPropertyBase& operator=(const cPropertyBase& i_oOther);
    ~cPropertyBase() override;

    tResult GetName(IString&& o_strName) const override;
    tResult SetName(const IString& i_strName) override;
    bool HasProperties() const override;
    bool HasAttachedProperties() const override;
    tResult SetProperties(const IProperties& i_oProperties) override;
    tResult AttachProperties(const iobject_ptr<IProperties>& i_oProperties) override;
    tResult GetAttachedProperties(IProperty& o_oProperty) const override;
    tResult DetachProperties() override;
    tResult GetProperties(iobject_ptr<IProperties>& o_oProperties) override;
    tResult GetProperties(iobject_ptr<const IProperties>& o_oProperties) const override;

protected:
    /**
     * The sub-property half of copying @p i_oSource into this property: an
     * attachment of the source is shared, otherwise the source's visible
     * container is merged into the own one (even behind an attachment).
     */
    tVoid TakeSubProperties(const IProperty& i_oSource);

    const object_ptr<IProperties>& VisibleProperties() const;

    vexo_util::cString m_strName;
    object_ptr<IProperties> m_pProperties;
    object_ptr<IProperties> m_pAttachedProperties;
};

/// A property holding a value of the property type @p T.
template <typename T>
class property : public cPropertyBase
{
public:
    typedef T value_type;

    property() = default;

    property(const T& i_oValue) : m_oValue(i_oValue) {}

    property(const vexo_util::cString& i_strName, const T& i_oValue) : m_oValue(i_oValue)
    {
        m_strName = i_strName;
    }

    const IPropertyValue* GetValue() const override { return &m_oValue; }

    IPropertyValue* GetValue() override { return &m_oValue; }

    /// Reports a value that cannot be taken over into T.
    tResult SetValue(const IPropertyValue& i_oValue) override { return m_oValue.Set(i_oValue); }

    /// A copy of the typed value.
    T GetValueT() const { return m_oValue.GetValue(); }

    /**
     * Takes name, value and sub-properties of @p i_oProperty. A value that
     * cannot be taken over keeps the old one and is not reported:
     * containers rely on that when a text does not parse.
     */
    tResult Set(const IProperty& i_oProperty) override
    {
        if (&i_oProperty == this)
        {
            return ERR_NOERROR;
        }
        try
        {
            i_oProperty.GetName(vexo_string<vexo_util::cString>(&m_strName));
            const IPropertyValue* pValue = i_oProperty.GetValue();
            if (pValue != nullptr)
            {
                m_oValue.Set(*pValue);
            }
            TakeSubProperties(i_oProperty);
        }
        catch (...)
        {
            // Only an exhausted allocator gets here; nothing may be thrown
            // across the border.
            return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "Set");
        }
        return ERR_NOERROR;
    }

private:
    property_value<T> m_oValue;
};

/**
 * The property container. Lookups are exact, case-sensitive matches of the
 * whole name in an ordered map (strcmp order); each level of a path is one
 * lookup.
 *
 * Observers are notified in registration order: on registration, after
 * every successful SetProperty of a present name and on CreateProperty of a
 * present name; not on removal, destruction or changes of sub-properties.
 * An observer may register or unregister observers (itself included) and
 * remove properties while it is notified: one registered meanwhile is not
 * called by the running notification, one unregistered before its turn is
 * not called any more, and the notification ends when its property is
 * removed.
 */
class cPropertiesBase : public dava::catwo::object<IProperties>
{
public:
    cPropertiesBase();
    /// These run Set(source) and drop its result: a merge.
    cPropertiesBase(const IProperties& i_oProperties);
    cPropertiesBase(const cPropertiesBase& i_oProperties);
    cPropertiesBase& operator=(const IProperties& i_oProperties);
    cPropertiesBase& operator=(const cPropertiesBase& i_oProperties);
    ~cPropertiesBase() override;

    bool Exists(const tChar* i_strName) const override;
    tResult Get(IProperties& o_oProperties) const override;
    tResult Set(const IProperties& i_oProperties) override;
    size_t GetSize() const override;
    tResult GetProperty(const tChar* i_strName, IProperty& o_oProperty) const override;
    tResult SetProperty(const IProperty& i_oProperty) override;
    tResult SetPropertyByPath(const tChar* i_strParentPath, const IProperty& i_oProperty) override;
    tResult RemoveProperty(const tChar* i_strName) override;
    tResult RegisterPropertyObserver(const tChar* i_strPath,
                                     IPropertyObserver& i_oObserver) override;
    tResult UnregisterPropertyObserver(IPropertyObserver& i_oObserver) override;

    /**
     * Sets a property named @p i_strName from a bare value and answers its
     * visible sub-property container: not a counted reference, valid while
     * the property stays. A new property of a property type that cannot
     * take the value throws the failing result and is not entered.
     */
    IProperties* CreateProperty(const tChar* i_strName, const IPropertyValue& i_oValue);

    /// Whether every name of this container exists in @p i_oOther; values,
    /// sub-properties and further names of the other are not compared.
    bool IsEqual(const IProperties& i_oOther) const;

private:
    vexo_util::d_ptr<cPropertiesBase, cPropertiesBasePrivate> _d;
};

/// The container that is instantiated.
class cProperties : public cPropertiesBase
{
public:
    cProperties() = default;
    cProperties(const IProperties& i_oProperties) : cPropertiesBase(i_oProperties) {}
    cProperties(const cProperties& i_oProperties) : cPropertiesBase(i_oProperties) {}
    cProperties(const cPropertiesBase& i_oProperties) : cPropertiesBase(i_oProperties) {}

    cProperties& operator=(const IProperties& i_oProperties)
    {
        cPropertiesBase::operator=(i_oProperties);
        return *this;
    }

    cProperties& operator=(const cProperties& i_oProperties)
    {
        cPropertiesBase::operator=(i_oProperties);
        return *this;
    }

    cProperties& operator=(const cPropertiesBase& i_oProperties)
    {
        cPropertiesBase::operator=(i_oProperties);
        return *this;
    }
};

} // namespace ant
} // namespace base
} // namespace vexo

#endif // VEXOBASE_PROPERTY_H

// A property link: an observer of one property of a filter graph that sets
// one property of an object inside the graph to each new value.
#ifndef VEXOSTREAMING3_SRC_FILTERGRAPH_PROPERTY_LINK_H
#define VEXOSTREAMING3_SRC_FILTERGRAPH_PROPERTY_LINK_H

#include <vexobase/properties_intf.h>
#include <vexobase/property.h>
#include <vexobase/property_intf.h>

#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/weak_object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <string>

namespace vexo
{
namespace streaming
{
namespace iron
{
namespace detail
{

/**
 * A property that carries another property's value under its own name,
 * without copying it: Set keeps a pointer to the other's value, which is
 * valid while that property is, and a carried value cannot be changed.
 */
class cRenamedProperty : public base::ant::cPropertyBase
{
public:
    cRenamedProperty() = default;

    const base::ant::IPropertyValue* GetValue() const override;
    /// Null: the carried value is not this property's to change.
    base::ant::IPropertyValue* GetValue() override;
    /// ERR_NOT_SUPPORTED.
    tResult SetValue(const base::ant::IPropertyValue& oValue) override;
    /// Carries the value of @p oProperty from now on; the name stays.
    tResult Set(const base::ant::IProperty& oProperty) override;

    tVoid SetLeafName(const std::string& strName);
    /// Carries nothing any more.
    tVoid Drop();

private:
    const base::ant::IPropertyValue* m_pValue = nullptr;
};

/**
 * Sets the property at the path it was made with in the target's property
 * set to every value it is told of. It holds the target weakly: once the
 * target's properties are gone it does nothing.
 */
class cPropertyLinkObserver : public base::ant::IPropertyObserver
{
public:
    /// @p strTargetProperty is split at its last "/" or "\" into the parent
    /// path and the leaf that the carried value is named after.
    cPropertyLinkObserver(const dava::ant::iobject_ptr<base::ant::IProperties>& pTarget,
                          const char* strTargetProperty);
    virtual ~cPropertyLinkObserver() = default;

    cPropertyLinkObserver(const cPropertyLinkObserver&) = delete;
    cPropertyLinkObserver& operator=(const cPropertyLinkObserver&) = delete;

    /// Failures of the target cannot be reported and are dropped.
    void Notify(const base::ant::IProperty& oProperty) override;

private:
    dava::ant::weak_object_ptr<base::ant::IProperties> m_pTarget;
    cRenamedProperty m_oCarrier;
    std::string m_strParentPath;
};

} // namespace detail
} // namespace iron
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_SRC_FILTERGRAPH_PROPERTY_LINK_H

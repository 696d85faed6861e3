// The XML form of properties in the utility library's document model:
//
//     <properties>
//       <property name="count" type="tInt32">5</property>
//       <property name="label" type="cString">front</property>
//     </properties>
//
// The form is flat: name, type name and value text of each property of one
// container, nothing of sub-properties or attached containers. Type names
// that are no property type travel unchanged as anonymous properties, so
// reading an element and writing it back keeps names, types and texts.
#ifndef VEXOBASE_PROPERTY_DOM_CONVERT_H
#define VEXOBASE_PROPERTY_DOM_CONVERT_H

#include <vexobase/properties_helper.h>
#include <vexobase/properties_intf.h>

#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/std/dom.h>

namespace vexo
{
namespace base
{
namespace ant
{

/// One property as one element "property".
class cPropertyDOMConvert
{
public:
    static const vexo_util::cString m_strTagName;

    /**
     * Renames @p oElement to "property" (kept when a later step fails) and
     * sets its text and the attributes "name" and "type"; other attributes
     * and children stay.
     */
    static tResult InstanceToDOM(vexo_util::cDOMElement& oElement, const IProperty& oProperty);

    /**
     * A new property from an element "property", owned by the caller.
     * ERR_INVALID_ARG for another element name; a text that the type cannot
     * read gives the conversion's failure. On failure @p ppProperty is left
     * as it was.
     */
    static tResult DOMCreateInstance(const vexo_util::cDOMElement& oElement,
                                     IProperty** ppProperty);
};

/// A container as one element "properties" with one child per property.
class cPropertiesDOMConvert
{
public:
    static const vexo_util::cString m_strTagName;

    /**
     * Renames @p oElement to "properties" and appends one "property" child
     * per property, in the container's order, after the children it has.
     * Children appended before a failure stay.
     */
    static tResult InstanceToDOM(vexo_util::cDOMElement& oElement, const IProperties& oProperties);

    /**
     * Sets every "property" child, in document order, into @p oProperties.
     * ERR_INVALID_ARG for another element name; afterwards it never fails:
     * unreadable children and refused properties are passed over.
     */
    static tResult DOMToInstance(const vexo_util::cDOMElement& oElement, IProperties& oProperties);
};

/// Appends a "property" child to its element for every SetProperty; the
/// element is not owned.
class cPropertiesDOMConvertHelper : public cPropertiesHelper
{
public:
    explicit cPropertiesDOMConvertHelper(vexo_util::cDOMElement* pElement);
    ~cPropertiesDOMConvertHelper() override;

    /// ERR_NOT_INITIALIZED without an element.
    tResult SetProperty(const IProperty& oProperty) override;

private:
    vexo_util::cDOMElement* m_pElement;
};

} // namespace ant
} // namespace base
} // namespace vexo

#endif // VEXOBASE_PROPERTY_DOM_CONVERT_H

// Names under which remote clients address the objects of a running
// system, the look-up by such a name, and two writers of an object's
// properties: lines "<path>=<value>" and XML elements. The writers are
// targets of a properties container's Get:
//
//     std::ostringstream oText;
//     graph_utils::cPropertyDumper oDumper(oText, "");
//     pProperties->Get(oDumper);
//
// Properties whose names begin with "#__" are left out with everything
// below them.
#ifndef VEXOCORE_PROPERTY_DUMPERS_H
#define VEXOCORE_PROPERTY_DUMPERS_H

#include <vexobase/properties_helper.h>
#include <vexobase/properties_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/std/dom.h>

#include <ostream>
#include <string>

namespace graph_utils
{

/**
 * A named graph object's full name with "/" between its parents' names
 * and its own; else "[" object id "]" of an object with object
 * information; else empty.
 */
std::string get_object_name(const vexo::dava::ant::IObject& i_oObject);

/// The first object of @p i_lstObjects named exactly @p i_strName; empty
/// when there is none. Empty entries are skipped.
vexo::dava::ant::object_ptr<vexo::dava::ant::IObject>
find_object(const std::string& i_strName,
            const vexo::dava::ant::object_enum<vexo::dava::ant::IObject>& i_lstObjects);

/// One line per property: prefix, name, "=", value text; nested properties
/// follow their parent with the prefix extended by the name and "/".
class cPropertyDumper : public vexo::base::ant::cPropertiesHelper
{
public:
    /// Writes to @p o_oStream, which must outlive the dumper.
    cPropertyDumper(std::ostream& o_oStream, const std::string& i_strPrefix);

    /// The failure of reading the name, the value or a nested property.
    tResult SetProperty(const vexo::base::ant::IProperty& i_oProperty) override;

private:
    std::ostream& m_oStream;
    const std::string m_strPrefix;
};

/// A child "property" with "name", "type" and "value" per property, and a
/// "properties" child for the nested ones when there are any.
class cXmlPropertyDumper : public vexo::base::ant::cPropertiesHelper
{
public:
    /// Writes below @p o_oElement, which must outlive the dumper.
    explicit cXmlPropertyDumper(vexo_util::cDOMElement& o_oElement);

    /// The failure of reading, of creating an element or of a nested property.
    tResult SetProperty(const vexo::base::ant::IProperty& i_oProperty) override;

private:
    vexo_util::cDOMElement& m_oElement;
};

} // namespace graph_utils

#endif // VEXOCORE_PROPERTY_DUMPERS_H

// How a configured object gets its properties: a property set of the
// configuration model read into a plain tProperties, its values resolved
// (object-local macros, global macros, file names made absolute against the
// property file) and written into the object's properties, nested where a
// name is a path; then the object's own values that the set did not name are
// read back, resolved the same way and written again.
//
//     const tProperties oProperties = convert_properties(*pPropertySet);
//     const cThisObjectMacroResolver oResolver(strGraphName, strFilterName);
//     tResult oResult = copy_and_resolve_properties(oProperties, *pConfiguration, oResolver);
//
// Main thread only.
#ifndef VEXOCORE_PROPERTY_CONVERSION_H
#define VEXOCORE_PROPERTY_CONVERSION_H

#include <vexocore/this_object_macro_resolver.h>

#include <vexobase/configuration_intf.h>
#include <vexobase/properties_helper.h>
#include <vexobase/properties_intf.h>
#include <vexoxmlbinding/vexoxsdproperties/model/propertyset_model_intf.h>

#include <vexo_util/core/filename.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <map>

namespace vexo
{
namespace services
{
namespace ant
{

struct tPropertyValue
{
    /// As the configuration writes it: "tBool", "cFilename", ...
    vexo_util::cString strType;
    vexo_util::cString strValue;
};

/// One property set in plain form. Names may be paths ("/" or "\"); in
/// ascending order a parent path comes before the paths below it.
struct tProperties
{
    typedef std::map<vexo_util::cString, tPropertyValue> tMap;

    tMap mapProperties;
    /// The property file the set comes from; relative file names are made
    /// absolute against its directory. Empty: the working directory.
    vexo_util::cFilename strSourceFile;

    tMap::const_iterator begin() const { return mapProperties.begin(); }
    tMap::const_iterator end() const { return mapProperties.end(); }
};

/// The URL of the set's repository, or the empty name.
vexo_util::cFilename get_property_repository_url(model::IPropertySetModel& oSet);

/// The set in document order; of two properties of one name the first stays.
tProperties convert_properties(model::IPropertySetModel& oSet);

/// @p strFile made absolute against the directory of @p strSourceFile; an
/// empty name and a URL ("://") stay as they are.
vexo_util::cFilename make_path_absolute(vexo_util::cFilename strFile,
                                        const vexo_util::cFilename& strSourceFile);

/**
 * For "cFilename", "tFilename" and "cFilepath" the value through
 * make_path_absolute; for "cFilenameList" each entry of the list (split at
 * "," and ";", empty entries dropped), joined with ";". Other types, and
 * "cFilepathList", keep the value.
 */
vexo_util::cString make_file_properties_absolute(const vexo_util::cString& strType,
                                                 const vexo_util::cString& strValue,
                                                 const vexo_util::cFilename& strSourceFile);

/// Object-local macros, then global macros, then file names; the type stays.
tPropertyValue resolve_property_value(tPropertyValue sValue,
                                      const vexo_util::cFilename& strSourceFile,
                                      const cThisObjectMacroResolver& oResolver);

/// Every value through resolve_property_value against the source file.
tProperties resolve_properties(tProperties oProperties, const cThisObjectMacroResolver& oResolver);

/**
 * Sets the property @p strName (a path) in @p oTarget, making the nodes
 * along the path that are missing. A refused property fails with "Property
 * could not be set: <name>".
 */
tResult set_property(const vexo_util::cFilename& strName, const tPropertyValue& sValue,
                     base::ant::IProperties& oTarget);

/**
 * Resolves and sets every property of @p oProperties in name order, then
 * resolves and writes back the target's own properties that the set did not
 * name. The first failure ends the copy; what was set before it stays.
 */
tResult copy_and_resolve_properties(const tProperties& oProperties, base::ant::IProperties& oTarget,
                                    const cThisObjectMacroResolver& oResolver);
/// The same into the configuration's changeable properties.
tResult copy_and_resolve_properties(const tProperties& oProperties,
                                    base::ant::IConfiguration& oTarget,
                                    const cThisObjectMacroResolver& oResolver);

/**
 * Receives a container's properties (IProperties::Get) and keeps, with their
 * full paths, those that the configured set does not name, at any depth: a
 * named property is skipped but its sub-properties are still examined.
 */
class cRemainingPropertiesCollector : public base::ant::cPropertiesHelper
{
public:
    /// @p strPrefix is empty at the top, the parent's full name and "/"
    /// below it. @p oConfigured must outlive the collector.
    cRemainingPropertiesCollector(const tProperties& oConfigured,
                                  const vexo_util::cString& strPrefix);
    ~cRemainingPropertiesCollector() override;

    /// Always succeeds.
    tResult SetProperty(const base::ant::IProperty& oProperty) override;

    tProperties& GetRemainingProperties();

private:
    vexo_util::cString m_strPrefix;
    const tProperties* m_pConfigured;
    tProperties m_oRemaining;
};

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOCORE_PROPERTY_CONVERSION_H

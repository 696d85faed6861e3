// Stand-ins of the core tests: property files written into a directory of
// their own, a configured object with declared properties, and a target
// container that refuses one name.
#ifndef VEXOCORE_TEST_CORE_TEST_SUPPORT_H
#define VEXOCORE_TEST_CORE_TEST_SUPPORT_H

#include "system_test_support.h"

#include <vexobase/anonymous_property.h>
#include <vexobase/configuration.h>
#include <vexobase/properties_helper.h>
#include <vexobase/property_path.h>
#include <vexobase/property_variable.h>
#include <vexobase/vexo_string.h>
#include <vexoxmlbinding/vexoxsdproperties/model/modelrepository_properties_model.h>
#include <vexoxmlbinding/vexoxsdproperties/model/property_file_model.h>
#include <vexoxmlbinding/vexoxsdproperties/model/property_package_model.h>

#include <vexo_util/core/filename.h>
#include <vexo_util/core/string.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vexo_core_test
{

using vexo::model::test::cTempDir;
using vexo::model::test::WriteFile;

/// name, type, value of one property in a file.
struct tFileProperty
{
    // The three texts go into the XML unescaped, so a caller has to pass text that is valid inside
    // an XML element.
    std::string strName;
    std::string strType;
    std::string strValue;
};

/// A property file with one package "default" and the given sets.
inline std::string
PropertyFileText(const std::vector<std::pair<std::string, std::vector<tFileProperty>>>& vecSets)
{
    std::string strText =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<property_file xmlns=\"vexo/xsd/properties\">\n"
        "  <file_version><major>1</major><minor>0</minor></file_version>\n"
        "  <property_packages><property_package><name>default</name><property_sets>\n";
    // Sets and their properties keep the order of the vectors, and duplicates are written as
    // given. A set without properties still gets its properties element, only with nothing in it.
    for (const auto& oSet : vecSets)
    {
        strText += "    <property_set><name>" + oSet.first + "</name><properties>\n";
        for (const tFileProperty& sProperty : oSet.second)
        {
            // The file has the value before the type, while tFileProperty holds the type before
            // the value; keep this in mind when filling the struct by position.
            strText += "      <property><name>" + sProperty.strName + "</name><value>" +
                       sProperty.strValue + "</value><type>" + sProperty.strType +
                       "</type></property>\n";
        }
        strText += "    </properties></property_set>\n";
    }
    strText += "  </property_sets></property_package></property_packages>\n</property_file>\n";
    return strText;
}

/// A loaded property file and the sets of its first package.
struct tLoadedPropertyFile
{
    // Created with the struct, so each tLoadedPropertyFile has a repository of its own, which
    // lives at least as long as the struct.
    std::shared_ptr<vexo::model::cPropertiesModelRepository> pRepository =
        std::make_shared<vexo::model::cPropertiesModelRepository>();
    // Load only appends here, so a second Load on the same object adds its sets behind those of
    // the first. The pointers share ownership of the set models.
    std::vector<std::shared_ptr<vexo::model::IPropertySetModel>> vecSets;

    // Passes on the repository's error when the file does not load, and leaves vecSets untouched
    // in that case. Success means that the model is a property file, not that it holds any sets.
    tResult Load(const std::string& strPath)
    {
        const tResult oResult = pRepository->Load(strPath, false);
        if (oResult.IsFailed())
        {
            return oResult;
        }
        auto pFile =
            std::dynamic_pointer_cast<vexo::model::IPropertyFileModel>(pRepository->GetModel());
        // The cast gives null both when there is no model and when the model is of another kind;
        // either way the caller sees ERR_UNEXPECTED.
        if (!pFile)
        {
            return ERR_UNEXPECTED;
        }
        // Walks packages on the outside and sets on the inside, so vecSets ends up flat, without a
        // note of the package a set came from. Text from PropertyFileText has the one package
        // "default", where nothing is lost by that.
        pFile->GetPropertyPackages()->ForEach(
            [this](std::shared_ptr<vexo::model::IPropertyPackageModel>& pPackage) -> tResult
            {
                return pPackage->GetPropertySets()->ForEach(
                    [this](std::shared_ptr<vexo::model::IPropertySetModel>& pSet) -> tResult
                    {
                        vecSets.push_back(pSet);
                        return ERR_NOERROR;
                    });
            });
        return ERR_NOERROR;
    }
};

/// A configured object: "rate" (tInt32, 10), "log" (cFilename,
/// "$(VEXO_SESSION_DIR)/out.dat") and "limits/max" (tInt32, 5).
class cConfiguredObject : public vexo::base::ant::configuration<vexo::base::ant::IConfiguration>
{
public:
    // The member initialisers below run before this body, so each variable already holds its
    // default (10, the file name, 5) when it is registered. The names given here are the paths by
    // which a test addresses the values.
    cConfiguredObject()
    {
        RegisterPropertyVariable("rate", m_nRate);
        RegisterPropertyVariable("log", m_strLog);
        RegisterPropertyVariable("limits/max", m_nMax);
    }

    vexo::base::giant::property_variable<tInt32> m_nRate = 10;
    vexo::base::giant::property_variable<vexo_util::cFilename> m_strLog =
        vexo_util::cFilename("$(VEXO_SESSION_DIR)/out.dat");
    vexo::base::giant::property_variable<tInt32> m_nMax = 5;
};

/// The value text of @p strPath in @p oProperties, "<missing>" when absent.
inline std::string ValueAt(const vexo::base::ant::IProperties& oProperties, const char* strPath)
{
    // Only a receiver for the lookup: its empty strings are placeholders and are not returned when
    // the lookup fails.
    vexo::base::ant::cAnonymousProperty oRead{vexo_util::cString(), vexo_util::cString(),
                                              vexo_util::cString()};
    // A failed lookup gives a marker instead of an empty string, so a test can tell an absent
    // property from one whose value is empty.
    if (vexo::base::hollow::get_property_object_by_path(oProperties, strPath, oRead).IsFailed())
    {
        return "<missing>";
    }
    std::string strValue;
    // The adapter writes through the pointer into strValue, which therefore has to outlive the
    // call.
    oRead.GetValue()->ToString(vexo::base::ant::vexo_string<std::string>(&strValue));
    return strValue;
}

} // namespace vexo_core_test

#endif // VEXOCORE_TEST_CORE_TEST_SUPPORT_H

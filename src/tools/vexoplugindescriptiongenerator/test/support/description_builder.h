// Plug-in descriptions made in memory for the tests, fuzz targets and
// benchmarks of the generator: an empty description of a given name and
// helpers that append components, properties, value-list entries, editors
// and platform dependencies through the models' own lists.
#ifndef PLUGIN_DESCRIPTION_GENERATOR_TEST_DESCRIPTION_BUILDER_H
#define PLUGIN_DESCRIPTION_GENERATOR_TEST_DESCRIPTION_BUILDER_H

#include <vexoxmlbinding.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace description_builder
{

/// One description file's repository and its root.
struct tDescription
{
    std::shared_ptr<vexo::model::cPlugindescriptionModelRepository> pRepository;
    std::shared_ptr<vexo::model::IPlugindescriptionModel> pRoot;
};

/// An empty description named @p strName.
tDescription make_description(const std::string& strName);
/// The description of @p strFile; the repository's failure when it does not load.
tResult load_description(const std::string& strFile, tDescription& oDescription);

/// The entry created at the end of @p pList.
template <typename T>
std::shared_ptr<T> create(const std::shared_ptr<vexo::model::ant::IEventObjectList<T>>& pList)
{
    const auto pCreation = pList->Create();
    return pCreation ? pCreation->GetCreateObject() : std::shared_ptr<T>();
}

/// The entries of @p pList in order.
template <typename T>
std::vector<std::shared_ptr<T>>
entries(const std::shared_ptr<vexo::model::ant::IEventObjectList<T>>& pList)
{
    std::vector<std::shared_ptr<T>> vecEntries;
    pList->ForEach(
        [&vecEntries](std::shared_ptr<T>& pEntry) -> tResult
        {
            vecEntries.push_back(pEntry);
            return ERR_NOERROR;
        });
    return vecEntries;
}

std::shared_ptr<vexo::model::IGraphObjectDescriptionModel>
add_filter(vexo::model::IPlugindescriptionModel& oRoot, const std::string& strName);
std::shared_ptr<vexo::model::IServiceDescriptionModel>
add_service(vexo::model::IPlugindescriptionModel& oRoot, const std::string& strName);
std::shared_ptr<vexo::model::IPropertyDescriptionModel>
add_property(vexo::model::IComponentDescriptionModel& oComponent, const std::string& strName,
             const std::string& strValue);
std::shared_ptr<vexo::model::IPropertyListEnumerationModel>
add_value(vexo::model::IPropertyDescriptionModel& oProperty, const std::string& strName,
          const std::string& strValue);
std::shared_ptr<vexo::model::IEditorDescriptionModel>
add_editor(vexo::model::IComponentDescriptionModel& oComponent, const std::string& strName,
           const std::string& strUrl);
std::shared_ptr<vexo::model::IPlatformDependencyModel>
add_dependency(vexo::model::IPlugindescriptionModel& oRoot, const std::string& strName,
               const std::vector<std::string>& vecUrls);

/// The first property description of @p oComponent named @p strName, or empty.
std::shared_ptr<vexo::model::IPropertyDescriptionModel>
property_of(vexo::model::IComponentDescriptionModel& oComponent, const std::string& strName);
/// (name, value) of each value-list entry, in order.
std::vector<std::pair<std::string, std::string>>
values_of(vexo::model::IPropertyDescriptionModel& oProperty);
/// (name, url) of each editor, in order.
std::vector<std::pair<std::string, std::string>>
editors_of(vexo::model::IComponentDescriptionModel& oComponent);
/// (platform name, library urls) of each platform dependency, in order.
std::vector<std::pair<std::string, std::vector<std::string>>>
dependencies_of(vexo::model::IPlugindescriptionModel& oRoot);

} // namespace description_builder

#endif // PLUGIN_DESCRIPTION_GENERATOR_TEST_DESCRIPTION_BUILDER_H

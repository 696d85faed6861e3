/*
 * Builds plug-in description models for tests and reads them back as plain strings. A description
 * starts from make_description or load_description, which pair a new repository with its root
 * model. The add functions then append to the lists below that root through create() and return
 * the new entry, so a caller can refine it or hang further entries on it. The reading functions
 * walk the same lists through entries() and copy names and values into vectors that a test can
 * compare directly.
 */
#include "description_builder.h"

namespace description_builder
{

using namespace vexo::model;

tDescription make_description(const std::string& strName)
{
    tDescription oDescription;
    oDescription.pRepository = std::make_shared<cPlugindescriptionModelRepository>();
    // Clear comes before GetModel so that the root is taken from the repository as it stands after
    // clearing.
    oDescription.pRepository->Clear();
    oDescription.pRoot =
        std::dynamic_pointer_cast<IPlugindescriptionModel>(oDescription.pRepository->GetModel());
    oDescription.pRoot->SetName(strName);
    return oDescription;
}

// Replaces whatever oDescription held before, even when loading fails, so a caller cannot fall
// back on the earlier description.
tResult load_description(const std::string& strFile, tDescription& oDescription)
{
    oDescription.pRepository = std::make_shared<cPlugindescriptionModelRepository>();
    const tResult oResult = oDescription.pRepository->Load(strFile, false);
    oDescription.pRoot =
        std::dynamic_pointer_cast<IPlugindescriptionModel>(oDescription.pRepository->GetModel());
    // A load that reports success without a usable root becomes an error. An OK result therefore
    // guarantees a non-null pRoot, while a failure from Load is passed on unchanged.
    if (oResult.IsOk() && !oDescription.pRoot)
    {
        return ERR_UNEXPECTED;
    }
    return oResult;
}

// No search for an existing name takes place: two calls with the same name ask the list for two
// entries.
std::shared_ptr<IGraphObjectDescriptionModel> add_filter(IPlugindescriptionModel& oRoot,
                                                         const std::string& strName)
{
    const auto pFilter = create(oRoot.GetFilterDescriptions());
    pFilter->SetName(strName);
    return pFilter;
}

std::shared_ptr<IServiceDescriptionModel> add_service(IPlugindescriptionModel& oRoot,
                                                      const std::string& strName)
{
    const auto pService = create(oRoot.GetServiceDescriptions());
    pService->SetName(strName);
    return pService;
}

// The type is set to "cString" for each property; a test that needs another type can call SetType
// on the returned entry.
std::shared_ptr<IPropertyDescriptionModel> add_property(IComponentDescriptionModel& oComponent,
                                                        const std::string& strName,
                                                        const std::string& strValue)
{
    const auto pProperty =
        create(oComponent.GetPropertySetDescription()->GetPropertyDescriptions());
    pProperty->SetName(strName);
    pProperty->SetType("cString");
    pProperty->SetValue(strValue);
    return pProperty;
}

// Entries go into the property's own value list, separate from the value that add_property sets.
std::shared_ptr<IPropertyListEnumerationModel> add_value(IPropertyDescriptionModel& oProperty,
                                                         const std::string& strName,
                                                         const std::string& strValue)
{
    const auto pEntry = create(oProperty.GetList());
    pEntry->SetName(strName);
    pEntry->SetValue(strValue);
    return pEntry;
}

std::shared_ptr<IEditorDescriptionModel> add_editor(IComponentDescriptionModel& oComponent,
                                                    const std::string& strName,
                                                    const std::string& strUrl)
{
    const auto pEditor = create(oComponent.GetEditorDescriptions());
    pEditor->SetName(strName);
    pEditor->SetUrl(strUrl);
    return pEditor;
}

// Creates one library entry per URL, in the order of vecUrls. An empty vector gives a dependency
// without libraries.
std::shared_ptr<IPlatformDependencyModel> add_dependency(IPlugindescriptionModel& oRoot,
                                                         const std::string& strName,
                                                         const std::vector<std::string>& vecUrls)
{
    const auto pDependency = create(oRoot.GetPlatformDependencies());
    pDependency->SetName(strName);
    for (const std::string& strUrl : vecUrls)
    {
        create(pDependency->GetLibraries())->SetUrl(strUrl);
    }
    return pDependency;
}

// The comparison is exact and case-sensitive, and with duplicate names the earliest entry wins.
// The result is the pointer the list handed out, so changes made through it reach that same
// property object.
std::shared_ptr<IPropertyDescriptionModel> property_of(IComponentDescriptionModel& oComponent,
                                                       const std::string& strName)
{
    for (const auto& pProperty :
         entries(oComponent.GetPropertySetDescription()->GetPropertyDescriptions()))
    {
        if (pProperty->GetName() == strName)
        {
            return pProperty;
        }
    }
    return nullptr;
}

// The strings are copied, so the result does not follow later edits of the model. A vector of
// pairs also keeps the order and any duplicate names, which a map would lose.
std::vector<std::pair<std::string, std::string>> values_of(IPropertyDescriptionModel& oProperty)
{
    std::vector<std::pair<std::string, std::string>> vecValues;
    for (const auto& pEntry : entries(oProperty.GetList()))
    {
        vecValues.emplace_back(pEntry->GetName(), pEntry->GetValue());
    }
    return vecValues;
}

std::vector<std::pair<std::string, std::string>> editors_of(IComponentDescriptionModel& oComponent)
{
    std::vector<std::pair<std::string, std::string>> vecEditors;
    for (const auto& pEditor : entries(oComponent.GetEditorDescriptions()))
    {
        vecEditors.emplace_back(pEditor->GetName(), pEditor->GetUrl());
    }
    return vecEditors;
}

// Reads back what add_dependency writes: name "p" with URLs "a" and "b" gives ("p", {"a", "b"}). A
// dependency without libraries still appears, with an empty URL vector.
std::vector<std::pair<std::string, std::vector<std::string>>>
dependencies_of(IPlugindescriptionModel& oRoot)
{
    std::vector<std::pair<std::string, std::vector<std::string>>> vecDependencies;
    for (const auto& pDependency : entries(oRoot.GetPlatformDependencies()))
    {
        std::vector<std::string> vecUrls;
        for (const auto& pLibrary : entries(pDependency->GetLibraries()))
        {
            vecUrls.push_back(pLibrary->GetUrl());
        }
        vecDependencies.emplace_back(pDependency->GetName(), vecUrls);
    }
    return vecDependencies;
}

} // namespace description_builder

// Description files written from short component tables, and a collection
// over them, for the tests of the collection and its lookups.
#ifndef VEXOXMLBINDING_TEST_PLUGINDESCRIPTION_COLLECTION_SUPPORT_H
#define VEXOXMLBINDING_TEST_PLUGINDESCRIPTION_COLLECTION_SUPPORT_H

#include "plugindescription_test_support.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace test
{

typedef cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository tCollection;

/// One component: its kind ("service", "filter", "sink", "source",
/// "activerunner", "samplestream", "bindingproxy"), class identifier and
/// interface identifiers.
struct tComponent
{
    // Matched by exact spelling in DescriptionText. Six kinds are compared there; whatever is left
    // over, "source" included, is written as a streaming source.
    std::string strKind;
    std::string strCid;
    // The three interface lists default to empty, so a table row can stop after the identifier, as
    // in {"service", "s.cid"}.
    std::vector<std::string> vecProvides = {};
    std::vector<std::string> vecRequires = {};
    std::vector<std::string> vecOptional = {};
};

// Together with the overload below this gives one way to reach a container. A mandatory one comes
// back as it is; for an optional one, overload resolution picks the more specialised template,
// which creates it first.
template <typename C>
C& PresentContainer(C& oContainer)
{
    return oContainer;
}

template <typename C>
C& PresentContainer(::xsd::cxx::tree::optional<C>& oContainer)
{
    // Set only when absent: setting again would replace the container and lose the elements pushed
    // into it before.
    if (!oContainer.present())
    {
        oContainer.set(C());
    }
    return oContainer.get();
}

// Takes the element by value and returns it, so a freshly created object can be filled and pushed
// in one expression. The class identifier goes into the element's name.
template <typename X>
X WithInterfaces(X oElement, const tComponent& sComponent)
{
    oElement.setName(sComponent.strCid);
    for (const std::string& strIid : sComponent.vecProvides)
    {
        // The container is asked for inside the loop, so a component without interfaces of this
        // sort leaves an optional container absent instead of writing an empty element.
        PresentContainer(oElement.getProvided_interfaces())
            .getInterface_description()
            .push_back(xsdpd::Interface_description(strIid));
    }
    for (const std::string& strIid : sComponent.vecRequires)
    {
        PresentContainer(oElement.getRequired_interfaces())
            .getInterface_description()
            .push_back(xsdpd::Interface_description(strIid));
    }
    for (const std::string& strIid : sComponent.vecOptional)
    {
        PresentContainer(oElement.getRequired_optional_interfaces())
            .getInterface_description()
            .push_back(xsdpd::Interface_description(strIid));
    }
    return oElement;
}

/// The saved text of a description named @p strName with @p vecComponents;
/// @p nDebug: -1 no debug element, 0 false, 1 true.
inline std::string DescriptionText(const std::vector<tComponent>& vecComponents, int nDebug = -1,
                                   const std::string& strName = "written")
{
    xsdpd::Plugindescription oDocument = cPlugindescriptionModelHelper::CreateEmptyDataObject();
    oDocument.setName(strName);
    // A missing element and an explicit false are different inputs for the reader, hence the third
    // state -1.
    if (nDebug >= 0)
    {
        oDocument.setDebug(nDebug != 0);
    }
    for (const tComponent& sComponent : vecComponents)
    {
        const std::string& strKind = sComponent.strKind;
        if (strKind == "service")
        {
            // This container is mandatory in the document, so it needs no PresentContainer.
            // Components of one kind keep their table order, which lets tests address them by
            // index.
            oDocument.getService_descriptions().getService_description().push_back(WithInterfaces(
                cServiceDescriptionModelHelper::CreateEmptyDataObject(), sComponent));
            continue;
        }
        if (strKind == "activerunner")
        {
            PresentContainer(oDocument.getActiverunner_descriptions())
                .getActiverunner_description()
                .push_back(WithInterfaces(
                    cActiverunnerDescriptionModelHelper::CreateEmptyDataObject(), sComponent));
            continue;
        }
        if (strKind == "samplestream")
        {
            PresentContainer(oDocument.getSamplestream_descriptions())
                .getSamplestream_description()
                .push_back(WithInterfaces(
                    cSamplestreamDescriptionModelHelper::CreateEmptyDataObject(), sComponent));
            continue;
        }
        if (strKind == "bindingproxy")
        {
            PresentContainer(oDocument.getBindingproxy_descriptions())
                .getBindingproxy_description()
                .push_back(WithInterfaces(
                    cBindingproxyDescriptionModelHelper::CreateEmptyDataObject(), sComponent));
            continue;
        }
        // Filters, sinks and sources share one element type, so the element is built once and the
        // kind only decides which container receives it.
        const xsdpd::Graph_object_description oGraphObject =
            WithInterfaces(cGraphObjectDescriptionModelHelper::CreateEmptyDataObject(), sComponent);
        if (strKind == "filter")
        {
            PresentContainer(oDocument.getFilter_descriptions())
                .getFilter_description()
                .push_back(oGraphObject);
        }
        else if (strKind == "sink")
        {
            PresentContainer(oDocument.getStreaming_sink_descriptions())
                .getStreaming_sink()
                .push_back(oGraphObject);
        }
        else
        {
            PresentContainer(oDocument.getStreaming_source_descriptions())
                .getStreaming_source()
                .push_back(oGraphObject);
        }
    }
    return WriteDescription(oDocument);
}

/// Writes @p strText to @p strName below @p oDir, its directories made.
inline std::string WriteBelow(const cTempDir& oDir, const std::string& strName,
                              const std::string& strText)
{
    const std::string strPath = oDir.File(strName);
    // Directories that already exist are no error here, so several files can be written below the
    // same one.
    std::filesystem::create_directories(std::filesystem::path(strPath).parent_path());
    WriteFile(strPath, strText);
    return strPath;
}

inline std::string ResultText(const tResult& oResult)
{
    // Building a std::string from a null pointer is undefined, so a result without a description
    // becomes empty text.
    return oResult.GetDescription() != nullptr ? oResult.GetDescription() : "";
}

/// "<cid>@<description name>" of a component.
template <typename I>
std::string Where(const std::shared_ptr<I>& pComponent)
{
    if (!pComponent)
    {
        return "";
    }
    const auto pDescription = pComponent->GetPlugindescription();
    return pComponent->GetName() + "@" + (pDescription ? pDescription->GetName() : "?");
}

// Keeps the order of the list and gives a null entry as empty text instead of skipping it, so the
// result has as many entries as the list.
inline std::vector<std::string> Wheres(const tCollection::tServiceList& lstServices)
{
    std::vector<std::string> vecWheres;
    for (const auto& pService : lstServices)
    {
        vecWheres.push_back(Where(pService));
    }
    return vecWheres;
}

} // namespace test
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_TEST_PLUGINDESCRIPTION_COLLECTION_SUPPORT_H

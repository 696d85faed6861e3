// The model of one plug-in directory of the editor settings, named by its
// url with every "/" turned into ".". It is an event source of its own:
// every change (each setter, SetData) drops the cached hash and fires the
// object-changed event to the sinks registered at this directory, on the
// calling thread, before the setter returns.
//
//   pDirectory->RegisterEventSink(pSink);
//   pDirectory->SetUrl("../plugins"); // pSink->HandleEvent(..., EVENT_ObjectChanged)
#ifndef VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_PLUGIN_DIRECTORY_MODEL_H
#define VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_PLUGIN_DIRECTORY_MODEL_H

#include <vexoxmlbinding/common/updateable_element_model.h>
#include <vexoxmlbinding/common/url_named_model.h>

#include <vexoxsdcesettings/vexoxsdcesettings.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace cesettings
{

class IPluginDirectoryModel : public virtual IModel,
                              public ant::cUpdateableObject,
                              public ant::cPropertyStatics<IPluginDirectoryModel>
{
public:
    ~IPluginDirectoryModel() override = default;

    virtual std::string GetUrl() const = 0;
    virtual tVoid SetUrl(const std::string& strUrl) = 0;
    /// The url with every "/" turned into ".".
    virtual std::string GetName() const = 0;
    /// Changes nothing in the document; announces a change.
    virtual tVoid SetName(const std::string& strName) = 0;
    /// "Url", "Name" (read-only).
    static const ant::cIndexedProperties<IPluginDirectoryModel>& GetPropertyTable();
    /// "plugin_directory".
    static std::string GetMetaTypeStatic();
};

class cPluginDirectoryModel final
    : public ant::cUrlNamedModel<
          IPluginDirectoryModel, vexo::xsd::cesettings::Plugin_directory,
          ant::cUpdateableElementModel<IPluginDirectoryModel,
                                       vexo::xsd::cesettings::Plugin_directory>>
{
public:
    cPluginDirectoryModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
};

} // namespace cesettings
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_PLUGIN_DIRECTORY_MODEL_H

// The model of one plug-in directory of an environment file, named by its
// url with every "/" turned into ".".
#ifndef VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_PLUGIN_DIRECTORY_MODEL_H
#define VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_PLUGIN_DIRECTORY_MODEL_H

#include <vexoxmlbinding/common/url_named_model.h>

#include <vexoxsdenvironment/vexoxsdenvironment.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace environment
{

class IPluginDirectoryModel : public virtual IModel,
                              public ant::cPropertyStatics<IPluginDirectoryModel>
{
public:
    virtual std::string GetUrl() const = 0;
    virtual tVoid SetUrl(const std::string& strUrl) = 0;
    /// The url with every "/" turned into ".".
    virtual std::string GetName() const = 0;
    /// Changes nothing but the dirty state.
    virtual tVoid SetName(const std::string& strName) = 0;
    /// "Url", "Name" (read-only).
    /// "plugin_directory".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IPluginDirectoryModel>& GetPropertyTable();

protected:
    ~IPluginDirectoryModel() = default;
};

class cPluginDirectoryModel final
    : public ant::cUrlNamedModel<IPluginDirectoryModel, vexo::xsd::environment::Plugin_directory>
{
public:
    cPluginDirectoryModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
};

} // namespace environment
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_PLUGIN_DIRECTORY_MODEL_H

// ICacheInfoModel: the interface of the model of a description's cache
// information: the plug-in's name and checksum, and its version as the
// single child "plugin_version".
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_CACHE_INFO_MODEL_INTF_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_CACHE_INFO_MODEL_INTF_H

#include <vexoxmlbinding/common/property_table.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IPluginVersionModel;

class ICacheInfoModel : public virtual IModel,
                        public validation::IValidateableModel,
                        public ant::cPropertyStatics<ICacheInfoModel>
{
public:
    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const override = 0;
    tVoid
    SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol) override = 0;
    virtual std::string GetPluginName() const = 0;
    virtual tVoid SetPluginName(const std::string& strPluginName) = 0;
    virtual std::string GetPluginChecksum() const = 0;
    virtual tVoid SetPluginChecksum(const std::string& strPluginChecksum) = 0;
    /// The single child "plugin_version".
    virtual std::shared_ptr<IPluginVersionModel> GetPluginVersion() const = 0;
    /// Holds @p pPluginVersion instead; the document is not touched.
    virtual tVoid SetPluginVersion(const std::shared_ptr<IPluginVersionModel>& pPluginVersion) = 0;
    /// The plug-in name.
    virtual std::string GetName() const = 0;
    /// Changes nothing but the dirty state.
    virtual tVoid SetName(const std::string& strName) = 0;

    /// "PluginName", "PluginChecksum", "Name".
    static const ant::cIndexedProperties<ICacheInfoModel>& GetPropertyTable();
    /// "cache_info".
    static std::string GetMetaTypeStatic();

protected:
    ~ICacheInfoModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_CACHE_INFO_MODEL_INTF_H

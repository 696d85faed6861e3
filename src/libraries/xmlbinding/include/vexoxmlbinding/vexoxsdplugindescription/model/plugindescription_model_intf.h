// The interfaces of the plug-in description models that the system model
// reaches: the root model of a plug-in description file, the model of one
// service description in it and of one interface description.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PLUGINDESCRIPTION_MODEL_INTF_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PLUGINDESCRIPTION_MODEL_INTF_H

#include <vexoxmlbinding/common/property_table.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IActiverunnerDescriptionModel;
class ICacheInfoModel;
class IFileVersionPlugindescriptionModel;
class IBindingproxyDescriptionModel;
class IEditorDescriptionModel;
class IGraphObjectDescriptionModel;
class IPlatformDependencyModel;
class IPropertySetDescriptionModel;
class ISamplestreamDescriptionModel;
class IVersionModel;

class IInterfaceDescriptionModel : public virtual IModel,
                                   public validation::IValidateableModel,
                                   public ant::cPropertyStatics<IInterfaceDescriptionModel>
{
public:
    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const override = 0;
    tVoid
    SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol) override = 0;
    virtual std::string GetName() const = 0;
    /// Changes nothing but the dirty state.
    virtual tVoid SetName(const std::string& strName) = 0;
    /// The interface identifier.
    virtual std::string GetIid() const = 0;
    virtual tVoid SetIid(const std::string& strIid) = 0;

    /// "Iid", "Name".
    /// "interface_description".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IInterfaceDescriptionModel>& GetPropertyTable();

protected:
    ~IInterfaceDescriptionModel() = default;
};

/// What the five component description models offer: the class
/// identifier as name, the label, and their versions, interface and editor
/// lists and property set.
class IComponentDescriptionModel : public virtual IModel
{
public:
    /// The class identifier of the component class.
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual std::string GetLabel() const = 0;
    virtual tVoid SetLabel(const std::string& strLabel) = 0;
    /// The list "versions", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IVersionModel>> GetVersions() const = 0;
    /// One model per interface the component provides, in file order: the
    /// list "provided_interfaces", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IInterfaceDescriptionModel>>
    GetProvidedInterfaces() const = 0;
    /// The list "required_interfaces", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IInterfaceDescriptionModel>>
    GetRequiredInterfaces() const = 0;
    /// The list "required_optional_interfaces", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IInterfaceDescriptionModel>>
    GetRequiredOptionalInterfaces() const = 0;
    /// The single child "property_set_description".
    virtual std::shared_ptr<IPropertySetDescriptionModel> GetPropertySetDescription() const = 0;
    /// The list "editor_descriptions", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IEditorDescriptionModel>>
    GetEditorDescriptions() const = 0;

protected:
    ~IComponentDescriptionModel() = default;
};

/// The statics of a component model interface I: "Name" is its one
/// property; I gives its meta type.
template <typename I>
class IComponentModelStatics : public virtual IComponentDescriptionModel,
                               public ant::cPropertyStatics<I>
{
public:
    static const ant::cIndexedProperties<I>& GetPropertyTable()
    {
        static const ant::cIndexedProperties<I> s_oProperties{
            {"Name", &ant::TextDefault,
             [](const I& oModel, vexo_util::cVariant& oValue)
             { oValue = ant::TextValue(oModel.GetName()); },
             [](I& oModel, const vexo_util::cVariant& oValue)
             { oModel.SetName(ant::TextOf(oValue)); }}};
        return s_oProperties;
    }

protected:
    ~IComponentModelStatics() = default;
};

class IServiceDescriptionModel : public IComponentModelStatics<IServiceDescriptionModel>
{
public:
    /// "Name".
    /// "service_description".
    static std::string GetMetaTypeStatic();

protected:
    ~IServiceDescriptionModel() = default;
};

class IPlugindescriptionModel : public virtual IModel,
                                public ant::cPropertyStatics<IPlugindescriptionModel>
{
public:
    /// The single child "file_version".
    virtual std::shared_ptr<IFileVersionPlugindescriptionModel> GetFileVersion() const = 0;
    /// Holds @p pFileVersion instead; the document is not touched.
    virtual tVoid
    SetFileVersion(const std::shared_ptr<IFileVersionPlugindescriptionModel>& pFileVersion) = 0;
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    /// The single child "cache_info".
    virtual std::shared_ptr<ICacheInfoModel> GetCacheInfo() const = 0;
    /// Holds @p pCacheInfo instead; the document is not touched.
    virtual tVoid SetCacheInfo(const std::shared_ptr<ICacheInfoModel>& pCacheInfo) = 0;
    /// The list "versions", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IVersionModel>> GetVersions() const = 0;
    /// The list "service_descriptions", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IServiceDescriptionModel>>
    GetServiceDescriptions() const = 0;
    /// The list "filter_descriptions", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IGraphObjectDescriptionModel>>
    GetFilterDescriptions() const = 0;
    /// The list "activerunner_descriptions", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IActiverunnerDescriptionModel>>
    GetActiverunnerDescriptions() const = 0;
    /// The list "samplestream_descriptions", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<ISamplestreamDescriptionModel>>
    GetSamplestreamDescriptions() const = 0;
    /// The list "bindingproxy_descriptions", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IBindingproxyDescriptionModel>>
    GetBindingproxyDescriptions() const = 0;
    /// The list "streaming_sink_descriptions", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IGraphObjectDescriptionModel>>
    GetStreamingSinkDescriptions() const = 0;
    /// The list "streaming_source_descriptions", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IGraphObjectDescriptionModel>>
    GetStreamingSourceDescriptions() const = 0;
    /// The list "platform_dependencies", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IPlatformDependencyModel>>
    GetPlatformDependencies() const = 0;

    /// "Name".
    /// "plugindescription".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IPlugindescriptionModel>& GetPropertyTable();

protected:
    ~IPlugindescriptionModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PLUGINDESCRIPTION_MODEL_INTF_H

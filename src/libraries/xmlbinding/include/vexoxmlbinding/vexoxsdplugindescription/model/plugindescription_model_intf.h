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
class IPlugindescriptionModel;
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

/// The property set description of a component, whatever its kind.
class IPropertySetProvider : public virtual IModel
{
public:
    /// The single child "property_set_description"; never empty.
    virtual std::shared_ptr<IPropertySetDescriptionModel> GetPropertySetDescription() const = 0;

protected:
    ~IPropertySetProvider() = default;
};

/// The interfaces a component needs: the ones it cannot work without and
/// the ones it uses when present.
class IDependencies : public virtual IModel
{
public:
    /// The list "required_interfaces", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IInterfaceDescriptionModel>>
    GetRequiredInterfaces() const = 0;
    /// The list "required_optional_interfaces", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IInterfaceDescriptionModel>>
    GetRequiredOptionalInterfaces() const = 0;

protected:
    ~IDependencies() = default;
};

/// What the five component description models offer: the class
/// identifier as name, the label, description and help link, their
/// versions, interface and editor lists and property set, and the
/// description that lists them.
class IComponentDescriptionModel : public virtual IPropertySetProvider,
                                   public virtual IDependencies
{
public:
    /// The class identifier of the component class.
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual std::string GetLabel() const = 0;
    virtual tVoid SetLabel(const std::string& strLabel) = 0;
    virtual std::string GetDescription() const = 0;
    virtual tVoid SetDescription(const std::string& strDescription) = 0;
    /// The empty text while the element has no help_link; the setter creates it.
    virtual std::string GetHelpLink() const = 0;
    virtual tVoid SetHelpLink(const std::string& strHelpLink) = 0;
    /// The list "versions", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IVersionModel>> GetVersions() const = 0;
    /// One model per interface the component provides, in file order: the
    /// list "provided_interfaces", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IInterfaceDescriptionModel>>
    GetProvidedInterfaces() const = 0;
    std::shared_ptr<ant::IEventObjectList<IInterfaceDescriptionModel>>
    GetRequiredInterfaces() const override = 0;
    std::shared_ptr<ant::IEventObjectList<IInterfaceDescriptionModel>>
    GetRequiredOptionalInterfaces() const override = 0;
    std::shared_ptr<IPropertySetDescriptionModel> GetPropertySetDescription() const override = 0;
    /// Holds @p pPropertySet instead; the document is not touched.
    virtual tVoid
    SetPropertySetDescription(const std::shared_ptr<IPropertySetDescriptionModel>& pPropertySet) = 0;
    /// The list "editor_descriptions", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<IEditorDescriptionModel>>
    GetEditorDescriptions() const = 0;
    /// The reference "plugindescription": the description that lists the
    /// component; empty while unset or once it is gone.
    virtual std::shared_ptr<IPlugindescriptionModel> GetPlugindescription() const = 0;
    /// Refers to @p pPlugindescription weakly.
    virtual tVoid
    SetPlugindescription(const std::shared_ptr<IPlugindescriptionModel>& pPlugindescription) = 0;

protected:
    ~IComponentDescriptionModel() = default;
};

/// A text property of a component model interface I read and written
/// through the accessors all components share.
template <typename I, std::string (IComponentDescriptionModel::*fnGet)() const,
          tVoid (IComponentDescriptionModel::*fnSet)(const std::string&)>
typename ant::cIndexedProperties<I>::tRow ComponentTextProperty(const tChar* strName)
{
    return {strName, &ant::TextDefault,
            [](const I& oModel, vexo_util::cVariant& oValue)
            { oValue = std_to_vexo_string((oModel.*fnGet)()); },
            [](I& oModel, const vexo_util::cVariant& oValue)
            { (oModel.*fnSet)(ant::TextOf(oValue)); }};
}

/// The statics of a component model interface I and its reference
/// "otherBuildType": the same component in the description of the other
/// build type, set by callers only.
template <typename I>
class IComponentModelStatics : public virtual IComponentDescriptionModel,
                               public ant::cPropertyStatics<I>
{
public:
    /// Empty while unset or once it is gone.
    virtual std::shared_ptr<I> GetOtherBuildType() const = 0;
    /// Refers to @p pOther weakly.
    virtual tVoid SetOtherBuildType(const std::shared_ptr<I>& pOther) = 0;

protected:
    ~IComponentModelStatics() = default;
};

class IServiceDescriptionModel : public validation::IValidateableModel,
                                 public IComponentModelStatics<IServiceDescriptionModel>
{
public:
    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const override = 0;
    tVoid
    SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol) override = 0;
    /// The word of the default run level, unchecked; the empty text while
    /// the element has no runlevel; the setter creates it.
    virtual std::string GetRunlevel() const = 0;
    virtual tVoid SetRunlevel(const std::string& strRunlevel) = 0;

    /// "Name", "Label", "Description", "Runlevel", "HelpLink".
    /// "service_description".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IServiceDescriptionModel>& GetPropertyTable();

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
    /// False while the element has no debug; the setter creates it.
    virtual tBool GetDebug() const = 0;
    virtual tVoid SetDebug(const tBool& bDebug) = 0;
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
    /// The optional texts read empty while absent; their setters create
    /// the element, also for the empty text. No operation removes one.
    virtual std::string GetPlatform() const = 0;
    virtual tVoid SetPlatform(const std::string& strPlatform) = 0;
    virtual std::string GetLicense() const = 0;
    virtual tVoid SetLicense(const std::string& strLicense) = 0;
    virtual std::string GetSupportMail() const = 0;
    virtual tVoid SetSupportMail(const std::string& strSupportMail) = 0;
    virtual std::string GetHomepageUrl() const = 0;
    virtual tVoid SetHomepageUrl(const std::string& strHomepageUrl) = 0;
    virtual std::string GetIssueUrl() const = 0;
    virtual tVoid SetIssueUrl(const std::string& strIssueUrl) = 0;
    /// The reference "otherBuildType": the description of the other build
    /// of the same plug-in; empty while unset or once it is gone.
    virtual std::shared_ptr<IPlugindescriptionModel> GetOtherBuildType() const = 0;
    /// Refers to @p pOther weakly.
    virtual tVoid SetOtherBuildType(const std::shared_ptr<IPlugindescriptionModel>& pOther) = 0;
    /// The reference "usedByPlugin": the configuration's plug-in entry that
    /// loads the plug-in.
    virtual std::shared_ptr<IBaseModel> GetUsedByPlugin() const = 0;
    virtual tVoid SetUsedByPlugin(const std::shared_ptr<IBaseModel>& pEntry) = 0;
    /// The reference "usedByDebugPlugin": the entry of the other plug-in list.
    virtual std::shared_ptr<IBaseModel> GetUsedByDebugPlugin() const = 0;
    virtual tVoid SetUsedByDebugPlugin(const std::shared_ptr<IBaseModel>& pEntry) = 0;
    /// The stored URL of the plug-in file, cleaned and with forward
    /// slashes; never part of the document.
    virtual std::string GetUrl() = 0;
    /// Stores @p strUrl unchanged; neither the document nor the dirty state
    /// changes.
    virtual tVoid SetUrl(const std::string& strUrl) = 0;
    /// A share of the model's usage flag, made holding true on the first
    /// call; the same flag for the model's lifetime.
    virtual std::shared_ptr<tBool> GetUsageDetection() = 0;

    /// "Name", "Debug" (meta default empty), "Platform", "License",
    /// "SupportMail", "HomepageUrl", "IssueUrl".
    /// "plugindescription".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IPlugindescriptionModel>& GetPropertyTable();

protected:
    ~IPlugindescriptionModel() = default;
};

/// Points every component of @p pList back to @p pDescription.
template <typename I>
tVoid init_description_list(const std::shared_ptr<ant::IEventObjectList<I>>& pList,
                            const std::shared_ptr<IPlugindescriptionModel>& pDescription)
{
    if (!pList)
    {
        return;
    }
    pList->ForEach(
        [&](std::shared_ptr<I>& pItem) -> tResult
        {
            if (pItem)
            {
                pItem->SetPlugindescription(pDescription);
            }
            return ERR_NOERROR;
        });
}

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_PLUGINDESCRIPTION_MODEL_INTF_H

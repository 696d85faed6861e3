// Stand-ins for the models of other files that the system models refer to:
// property sets, plug-in descriptions, service and interface descriptions.
// Their lists that no system model reaches are empty pointers.
#ifndef VEXOXMLBINDING_TEST_MODEL_FAKES_H
#define VEXOXMLBINDING_TEST_MODEL_FAKES_H

#include <vexoxmlbinding.h>

#include <memory>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace test
{

// GetName and SetName override only where I declares them.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winconsistent-missing-override"
#endif
/// A named model of interface I without data.
template <typename I>
class cFakeModel : public ant::cBaseModel, public virtual I
{
public:
    // The null first argument and the empty repository pointer mean that a fake starts out tied to
    // no repository. Code that needs to reach one from a model cannot be tested with it.
    explicit cFakeModel(const std::string& strName)
        : ant::cBaseModel(nullptr, std::weak_ptr<IModelRepository>()), m_strName(strName)
    {
    }

    // The same string as GetName, so a fake answers to one name whichever of the two is asked.
    std::string GetObjectName() override { return m_strName; }
    // There is no data behind a fake: SetData drops its pointer, and a caller that reads the data
    // has to cope with null.
    tVoid* GetData() override { return nullptr; }
    tVoid SetData(tVoid*) override {}
    /// The name it is made with; SetName changes nothing.
    std::string GetName() const { return m_strName; }
    tVoid SetName(const std::string&) {}

private:
    // Set in the constructor and not changed afterwards. It is private, so a derived fake that
    // needs the string itself keeps its own copy.
    std::string m_strName;
};
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

/// A remote property set mirror whose update does nothing.
class cFakeRemotePropertySet final : public cFakeModel<IRemotePropertySetModel>
{
public:
    using cFakeModel::cFakeModel;
    // Reports success whatever the flag says, so code that updates the mirror goes on as if it
    // were up to date.
    tResult Update(tBool) override { return ERR_NOERROR; }
};

/// A remote property mirror whose transfers do nothing.
class cFakeRemoteProperty final : public cFakeModel<IRemotePropertyModel>
{
public:
    using cFakeModel::cFakeModel;
    // Both transfers report success although no value moves, so a test can follow the path after a
    // transfer but cannot check values through it.
    tResult CopyRemoteToLocal() override { return ERR_NOERROR; }
    tResult CopyLocalToRemote() override { return ERR_NOERROR; }
};

// An interface description that knows nothing but its IID. The IID also serves as the model name,
// so a search by name and a search by IID meet the same entry.
class cFakeInterfaceDescription final : public cFakeModel<IInterfaceDescriptionModel>
{
public:
    explicit cFakeInterfaceDescription(const std::string& strIid)
        : cFakeModel(strIid), m_strIid(strIid)
    {
    }

    std::string GetIid() const override { return m_strIid; }
    tVoid SetIid(const std::string&) override {}
    // Stays null even after SetValidationProtocol, because the setter drops its argument.
    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const override
    {
        return nullptr;
    }
    tVoid SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>&) override {}

private:
    // The same text as the name in the base class, held again for GetIid.
    std::string m_strIid;
};

/// Provides the interfaces it is made with; the required ones it is told
/// stay out of its provided list.
class cFakeServiceDescription final : public cFakeModel<IServiceDescriptionModel>
{
public:
    typedef ant::cModelPropertyList<IInterfaceDescriptionModel> tList;

    // Each string becomes one interface description in the list of its kind: provided {"a"} and
    // required {"b", "c"} give lists of one and two entries, in that order. The model name is the
    // same for all instances, so two of these fakes cannot be told apart by name. The lists get a
    // plain pointer to this object as their second argument.
    cFakeServiceDescription(const std::vector<std::string>& vecProvided,
                            const std::vector<std::string>& vecRequired)
        : cFakeModel("service_description"),
          m_pProvided(std::make_shared<tList>("provided_interfaces", this)),
          m_pRequired(std::make_shared<tList>("required_interfaces", this))
    {
        // Nothing here sorts out duplicates: {"a", "a"} calls Add twice, with two separate objects
        // of the same IID.
        for (const std::string& strIid : vecProvided)
        {
            m_pProvided->Add(std::make_shared<cFakeInterfaceDescription>(strIid));
        }
        for (const std::string& strIid : vecRequired)
        {
            m_pRequired->Add(std::make_shared<cFakeInterfaceDescription>(strIid));
        }
    }

    // Hands out the list itself, not a copy, so an entry added through the returned pointer is
    // there on the next call too.
    std::shared_ptr<ant::IEventObjectList<IInterfaceDescriptionModel>>
    GetProvidedInterfaces() const override
    {
        return m_pProvided;
    }
    // An empty vector of required interfaces still gives a list without entries, not a null
    // pointer.
    std::shared_ptr<ant::IEventObjectList<IInterfaceDescriptionModel>>
    GetRequiredInterfaces() const override
    {
        return m_pRequired;
    }
    // Null here, unlike the two lists above, so a caller has to check the pointer before it walks
    // the optional interfaces.
    std::shared_ptr<ant::IEventObjectList<IInterfaceDescriptionModel>>
    GetRequiredOptionalInterfaces() const override
    {
        return nullptr;
    }
    std::string GetLabel() const override { return std::string(); }
    tVoid SetLabel(const std::string&) override {}
    std::shared_ptr<ant::IEventObjectList<IVersionModel>> GetVersions() const override
    {
        return nullptr;
    }
    // Stays null even after SetPropertySetDescription, so a service made from this fake brings no
    // properties of its own.
    std::shared_ptr<IPropertySetDescriptionModel> GetPropertySetDescription() const override
    {
        return nullptr;
    }
    std::shared_ptr<ant::IEventObjectList<IEditorDescriptionModel>>
    GetEditorDescriptions() const override
    {
        return nullptr;
    }
    std::string GetDescription() const override { return std::string(); }
    tVoid SetDescription(const std::string&) override {}
    std::string GetHelpLink() const override { return std::string(); }
    tVoid SetHelpLink(const std::string&) override {}
    std::string GetRunlevel() const override { return std::string(); }
    tVoid SetRunlevel(const std::string&) override {}
    tVoid SetPropertySetDescription(const std::shared_ptr<IPropertySetDescriptionModel>&) override {}
    // The service stands alone: SetPlugindescription drops its argument, so the way from a service
    // back to its plug-in cannot be tested with this fake.
    std::shared_ptr<IPlugindescriptionModel> GetPlugindescription() const override
    {
        return nullptr;
    }
    tVoid SetPlugindescription(const std::shared_ptr<IPlugindescriptionModel>&) override {}
    // Two fakes cannot be paired as release and debug build, as SetOtherBuildType keeps nothing.
    std::shared_ptr<IServiceDescriptionModel> GetOtherBuildType() const override
    {
        return nullptr;
    }
    tVoid SetOtherBuildType(const std::shared_ptr<IServiceDescriptionModel>&) override {}
    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const override
    {
        return nullptr;
    }
    tVoid SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>&) override {}

private:
    // Both lists are made in the constructor and never replaced, so the two getters never return
    // null.
    std::shared_ptr<tList> m_pProvided;
    std::shared_ptr<tList> m_pRequired;
};

/// A plug-in description without lists and single children.
class cFakePlugindescription final : public cFakeModel<IPlugindescriptionModel>
{
public:
    using cFakeModel::cFakeModel;

    std::shared_ptr<IFileVersionPlugindescriptionModel> GetFileVersion() const override
    {
        return nullptr;
    }
    tVoid SetFileVersion(const std::shared_ptr<IFileVersionPlugindescriptionModel>&) override {}
    std::shared_ptr<ICacheInfoModel> GetCacheInfo() const override { return nullptr; }
    tVoid SetCacheInfo(const std::shared_ptr<ICacheInfoModel>&) override {}

    std::shared_ptr<ant::IEventObjectList<IVersionModel>> GetVersions() const override
    {
        return nullptr;
    }
    // Null rather than an empty list, as with the other lists of this class. Code that looks for
    // services through a plug-in description has to check the pointer first.
    std::shared_ptr<ant::IEventObjectList<IServiceDescriptionModel>>
    GetServiceDescriptions() const override
    {
        return nullptr;
    }
    std::shared_ptr<ant::IEventObjectList<IGraphObjectDescriptionModel>>
    GetFilterDescriptions() const override
    {
        return nullptr;
    }
    std::shared_ptr<ant::IEventObjectList<IActiverunnerDescriptionModel>>
    GetActiverunnerDescriptions() const override
    {
        return nullptr;
    }
    std::shared_ptr<ant::IEventObjectList<ISamplestreamDescriptionModel>>
    GetSamplestreamDescriptions() const override
    {
        return nullptr;
    }
    std::shared_ptr<ant::IEventObjectList<IBindingproxyDescriptionModel>>
    GetBindingproxyDescriptions() const override
    {
        return nullptr;
    }
    std::shared_ptr<ant::IEventObjectList<IGraphObjectDescriptionModel>>
    GetStreamingSinkDescriptions() const override
    {
        return nullptr;
    }
    std::shared_ptr<ant::IEventObjectList<IGraphObjectDescriptionModel>>
    GetStreamingSourceDescriptions() const override
    {
        return nullptr;
    }
    std::shared_ptr<ant::IEventObjectList<IPlatformDependencyModel>>
    GetPlatformDependencies() const override
    {
        return nullptr;
    }
    // Stays false even after SetDebug(true), so this fake cannot stand for a debug build.
    tBool GetDebug() const override { return false; }
    tVoid SetDebug(const tBool&) override {}
    std::string GetPlatform() const override { return std::string(); }
    tVoid SetPlatform(const std::string&) override {}
    std::string GetLicense() const override { return std::string(); }
    tVoid SetLicense(const std::string&) override {}
    std::string GetSupportMail() const override { return std::string(); }
    tVoid SetSupportMail(const std::string&) override {}
    std::string GetHomepageUrl() const override { return std::string(); }
    tVoid SetHomepageUrl(const std::string&) override {}
    std::string GetIssueUrl() const override { return std::string(); }
    tVoid SetIssueUrl(const std::string&) override {}
    // Empty whatever SetUrl was given, so this fake can be told from others by its name but not by
    // its URL.
    std::string GetUrl() override { return std::string(); }
    tVoid SetUrl(const std::string&) override {}
    // A null pointer says that there is no value at all, which is not the same as a pointer to
    // false.
    std::shared_ptr<tBool> GetUsageDetection() override { return nullptr; }
    // The pairing setter drops its argument, so following the other build type from here always
    // ends at null.
    std::shared_ptr<IPlugindescriptionModel> GetOtherBuildType() const override
    {
        return nullptr;
    }
    tVoid SetOtherBuildType(const std::shared_ptr<IPlugindescriptionModel>&) override {}
    // Null even after SetUsedByPlugin, and the same holds for the debug counterpart below. A link
    // made through these setters leaves no trace that a test could check.
    std::shared_ptr<IBaseModel> GetUsedByPlugin() const override { return nullptr; }
    tVoid SetUsedByPlugin(const std::shared_ptr<IBaseModel>&) override {}
    std::shared_ptr<IBaseModel> GetUsedByDebugPlugin() const override { return nullptr; }
    tVoid SetUsedByDebugPlugin(const std::shared_ptr<IBaseModel>&) override {}
};

} // namespace test
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_TEST_MODEL_FAKES_H

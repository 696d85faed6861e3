/*
 * Presents one system element of the XML tree as a model with a file version child and lists of
 * variables, platforms, plug-ins and services. The constructor hands the child and the lists
 * pointers into the element, so the data stays in the tree. When the model moves to another
 * element, Rebound points the same holders and lists at the new one. Name and description go to
 * the element through ReadText and Write, while the validation protocol is held without an element
 * pointer.
 */
#include <vexoxmlbinding/vexoxsdsystem/model/system_model.h>

#include <vexoxmlbinding/vexoxsdsystem/model/platform_model_helper.h>
#include <vexoxmlbinding/vexoxsdsystem/model/plugin_model_helper.h>
#include <vexoxmlbinding/vexoxsdsystem/model/service_model_helper.h>
#include <vexoxmlbinding/vexoxsdsystem/model/variable_model_helper.h>

#include <vexoxmlbinding/common/element_children.h>

namespace vexo
{
namespace model
{

namespace
{

namespace xsdsystem = vexo::xsd::system;
typedef xsdsystem::System tSystemElement;

template <typename X>
using tSequence = ::xsd::cxx::tree::sequence<X>;

// Wraps a sequence of the element tree for the list classes. The collection gets the bare address,
// so it is of use only while the element that holds the sequence lives. A null sequence gives a
// null collection, which is how a model without an element gets lists without a source.
template <typename X>
std::shared_ptr<ant::ICollection<X>> Collection(tSequence<X>* pSequence)
{
    if (pSequence == nullptr)
    {
        return nullptr;
    }
    return std::make_shared<ant::cSequenceCollection<X, tSequence<X>>>(pSequence);
}

/// The lists need a debug_plugins sequence to work on.
tVoid EnsureDebugPlugins(tSystemElement* pSystem)
{
    // A section that is already there is left as it is, so its plug-ins survive repeated calls.
    if (pSystem != nullptr && !pSystem->getDebug_plugins().present())
    {
        pSystem->setDebug_plugins(xsdsystem::Debug_plugins());
    }
}

// Takes the address of the sequence inside the element, not of a copy, so the list works on the
// tree itself. PlatformsOf, PluginsOf and ServicesOf do the same for their sections.
std::shared_ptr<ant::ICollection<xsdsystem::Variable>> VariablesOf(tSystemElement* pSystem)
{
    return Collection<xsdsystem::Variable>(pSystem ? &pSystem->getEnvironment().getVariable()
                                                   : nullptr);
}

std::shared_ptr<ant::ICollection<xsdsystem::Platform>> PlatformsOf(tSystemElement* pSystem)
{
    return Collection<xsdsystem::Platform>(pSystem ? &pSystem->getDependencies().getPlatform()
                                                   : nullptr);
}

std::shared_ptr<ant::ICollection<xsdsystem::Plugin>> PluginsOf(tSystemElement* pSystem)
{
    return Collection<xsdsystem::Plugin>(pSystem ? &pSystem->getPlugins().getPlugin() : nullptr);
}

// Dereferences the optional debug_plugins section without testing it, so EnsureDebugPlugins must
// have run on the same element before.
std::shared_ptr<ant::ICollection<xsdsystem::Plugin>> DebugPluginsOf(tSystemElement* pSystem)
{
    return Collection<xsdsystem::Plugin>(pSystem ? &pSystem->getDebug_plugins()->getPlugin()
                                                 : nullptr);
}

std::shared_ptr<ant::ICollection<xsdsystem::Service>> ServicesOf(tSystemElement* pSystem)
{
    return Collection<xsdsystem::Service>(pSystem ? &pSystem->getServices().getService() : nullptr);
}

// Null without an element, else the address of the file version inside it, which holds only as
// long as the element does.
xsdsystem::File_version_system* FileVersionOf(tSystemElement* pSystem)
{
    return pSystem ? &pSystem->getFile_version() : nullptr;
}

// Factory the lists are given to build the model of an entry. It passes on the element's address,
// so the model works on the element in place.
template <typename TModel, typename X>
std::shared_ptr<TModel> Make(X& oElement, IModel* pParent)
{
    return std::make_shared<TModel>(&oElement, pParent);
}

// Asks the schema binding for the default, so it agrees with the name that
// cSystemModelHelper::CreateEmptyDataObject gives a new system.
vexo_util::cVariant SystemNameDefault()
{
    return vexo_util::cVariant(xsdsystem::System::getNameDefaultValue().c_str());
}

} // namespace

// The table is a function-local static, built on the first call and shared by later ones. Name is
// spelled out with its own lambdas because it has a default of its own, SystemNameDefault;
// Description uses the ready-made text property.
const ant::cIndexedProperties<ISystemModel>& ISystemModel::GetPropertyTable()
{
    typedef ISystemModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        {"Name", &SystemNameDefault,
         [](const tModel& oModel, vexo_util::cVariant& oValue)
         { oValue = ant::TextValue(oModel.GetName()); },
         [](tModel& oModel, const vexo_util::cVariant& oValue)
         { oModel.SetName(ant::TextOf(oValue)); }},
        ant::TextProperty<tModel, &tModel::GetDescription, &tModel::SetDescription>("Description")};
    return s_oProperties;
}

std::string ISystemModel::GetMetaTypeStatic()
{
    return "system";
}

// State behind cSystemModel. The lists and holders are created once in the constructor and stay
// the same objects for the life of the model; Rebound only changes what they point at, so a list
// handed out earlier follows the model to its new element.
class cSystemModel::cSystemModelPrivate
    : public vexo_util::d_ptr_impl<cSystemModel, cSystemModelPrivate>
{
public:
    std::shared_ptr<ant::cModelProperty<IFileVersionSystemModel>> m_pFileVersion;
    // Takes part when SetFileVersion swaps the child, and is unbound before Rebound points
    // anything at a new element.
    ant::cReleasedChildren m_oReleased;
    std::shared_ptr<tVariableList> m_pEnvironment;
    std::shared_ptr<tPlatformList> m_pDependencies;
    std::shared_ptr<tPluginList> m_pPlugins;
    std::shared_ptr<tPluginList> m_pDebugPlugins;
    std::shared_ptr<tServiceList> m_pServices;
    // Created without an element, so Rebound has nothing to change here.
    std::shared_ptr<ant::cRefModelProperty<IValidationProtocolModel>> m_pValidationProtocol;
};

// Builds the child and the lists from the current element. Without one, the helpers above return
// null and the lists start without a source until Rebound supplies an element.
cSystemModel::cSystemModel(tVoid* pElement, IModel* pParent,
                           const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "System", __FILE__)
{
    _d = new cSystemModelPrivate();
    _d.Set_p(this);
    tSystemElement* pSystem = Element();
    _d->m_pFileVersion = std::make_shared<ant::cModelProperty<IFileVersionSystemModel>>(
        "file_version", this,
        std::make_shared<cFileVersionSystemModel>(FileVersionOf(pSystem), this));
    _d->m_pEnvironment = std::make_shared<tVariableList>(
        "environment", this, VariablesOf(pSystem), &Make<cVariableModel, xsdsystem::Variable>,
        &cVariableModelHelper::CreateEmptyDataObject);
    _d->m_pDependencies = std::make_shared<tPlatformList>(
        "dependencies", this, PlatformsOf(pSystem), &Make<cPlatformModel, xsdsystem::Platform>,
        &cPlatformModelHelper::CreateEmptyDataObject);
    _d->m_pPlugins = std::make_shared<tPluginList>("plugins", this, PluginsOf(pSystem),
                                                   &Make<cPluginModel, xsdsystem::Plugin>,
                                                   &cPluginModelHelper::CreateEmptyDataObject);
    // Has to come before DebugPluginsOf. As a result, merely building the model can add an empty
    // debug_plugins section to the element.
    EnsureDebugPlugins(pSystem);
    _d->m_pDebugPlugins = std::make_shared<tPluginList>(
        "debug_plugins", this, DebugPluginsOf(pSystem), &Make<cPluginModel, xsdsystem::Plugin>,
        &cPluginModelHelper::CreateEmptyDataObject);
    _d->m_pServices = std::make_shared<tServiceList>("services", this, ServicesOf(pSystem),
                                                     &Make<cServiceModel, xsdsystem::Service>,
                                                     &cServiceModelHelper::CreateEmptyDataObject);
    _d->m_pValidationProtocol = std::make_shared<ant::cRefModelProperty<IValidationProtocolModel>>(
        "validation_protocol", this);
}

cSystemModel::~cSystemModel() = default;

std::shared_ptr<IFileVersionSystemModel> cSystemModel::GetFileVersion() const
{
    return _d->m_pFileVersion->Get();
}

// Hands over the current holder, the new child and the address of the file version inside the
// current element, which is null without an element. Dirty is called even if the same child is set
// again.
tVoid cSystemModel::SetFileVersion(const std::shared_ptr<IFileVersionSystemModel>& pFileVersion)
{
    _d->m_oReleased.Replace(*_d->m_pFileVersion, pFileVersion, FileVersionOf(Element()));
    Dirty();
}

std::string cSystemModel::GetName() const
{
    return ReadText(&tSystemElement::getName);
}

tVoid cSystemModel::SetName(const std::string& strName)
{
    Write(&tSystemElement::setName, strName);
}

std::string cSystemModel::GetDescription() const
{
    return ReadText(&tSystemElement::getDescription);
}

tVoid cSystemModel::SetDescription(const std::string& strDescription)
{
    Write(&tSystemElement::setDescription, strDescription);
}

std::shared_ptr<ant::IEventObjectList<IVariableModel>> cSystemModel::GetEnvironment() const
{
    return _d->m_pEnvironment;
}

std::shared_ptr<ant::IEventObjectList<IPlatformModel>> cSystemModel::GetDependencies() const
{
    return _d->m_pDependencies;
}

std::shared_ptr<ant::IEventObjectList<IPluginModel>> cSystemModel::GetPlugins() const
{
    return _d->m_pPlugins;
}

std::shared_ptr<ant::IEventObjectList<IPluginModel>> cSystemModel::GetDebugPlugins() const
{
    return _d->m_pDebugPlugins;
}

std::shared_ptr<ant::IEventObjectList<IServiceModel>> cSystemModel::GetServices() const
{
    return _d->m_pServices;
}

std::shared_ptr<IValidationProtocolModel> cSystemModel::GetValidationProtocol() const
{
    return _d->m_pValidationProtocol->Get();
}

// Changes the holder only and writes nothing to the element, yet still calls Dirty, even if the
// same protocol is set again.
tVoid cSystemModel::SetValidationProtocol(
    const std::shared_ptr<IValidationProtocolModel>& pProtocol)
{
    _d->m_pValidationProtocol->Set(pProtocol);
    Dirty();
}

// Visits the services with ForEach and gathers the answer in bFound; an empty list gives false.
tBool cSystemModel::ContainsServiceCID(const std::string& strCid) const
{
    tBool bFound = false;
    _d->m_pServices->ForEach(
        [&](std::shared_ptr<IServiceModel>& pService)
        {
            // Once bFound is true the comparison is skipped, so a later service cannot undo a hit:
            // looking for B in A, B, C gives false, true, true.
            bFound = bFound || pService->GetClassid() == strCid;
            return tResult();
        });
    return bFound;
}

// Looks one level deeper than ContainsServiceCID: it walks the provided interfaces of each
// service's description and gathers one answer across them all.
tBool cSystemModel::ContainsServiceIID(const std::string& strIid) const
{
    tBool bFound = false;
    _d->m_pServices->ForEach(
        [&](std::shared_ptr<IServiceModel>& pService)
        {
            const std::shared_ptr<IServiceDescriptionModel> pDescription =
                pService->GetServiceDescription();
            // A service without a description yields a null list here and is passed over, as is
            // one whose description has no interface list.
            const std::shared_ptr<ant::IEventObjectList<IInterfaceDescriptionModel>> pInterfaces =
                pDescription ? pDescription->GetProvidedInterfaces() : nullptr;
            if (pInterfaces)
            {
                pInterfaces->ForEach(
                    [&](std::shared_ptr<IInterfaceDescriptionModel>& pInterface)
                    {
                        bFound = bFound || (pInterface && pInterface->GetIid() == strIid);
                        return tResult();
                    });
            }
            return tResult();
        });
    return bFound;
}

// Moves the model from one element to another while keeping its child and list objects. A null
// pNew leaves the lists without a source, as in the constructor.
tVoid cSystemModel::Rebound(tSystemElement* pOld, tSystemElement* pNew)
{
    // The sources already point into this element, so there is nothing to move.
    if (pOld == pNew)
    {
        return;
    }
    _d->m_oReleased.Unbind();
    ant::RebindChild(*_d->m_pFileVersion, FileVersionOf(pNew));
    _d->m_pEnvironment->SetSource(VariablesOf(pNew));
    _d->m_pDependencies->SetSource(PlatformsOf(pNew));
    _d->m_pPlugins->SetSource(PluginsOf(pNew));
    // The new element may lack the optional section, which DebugPluginsOf on the next line
    // dereferences.
    EnsureDebugPlugins(pNew);
    _d->m_pDebugPlugins->SetSource(DebugPluginsOf(pNew));
    _d->m_pServices->SetSource(ServicesOf(pNew));
}

} // namespace model
} // namespace vexo

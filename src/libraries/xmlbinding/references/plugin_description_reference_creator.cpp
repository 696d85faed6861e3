#include <vexoxmlbinding/references/plugin_description_reference_creator.h>

// Linking and completion are not built yet: nothing is supported and the
// completion operations refuse.

namespace vexo
{
namespace model
{
namespace ant
{
namespace
{
tResult NotBuilt()
{
    return tResult(ERR_NOT_IMPL, "system file completion is not built yet", __LINE__, __FILE__, "");
}
} // namespace

class cPluginDescriptionReferenceCreator::cPrivate
{
public:
    std::weak_ptr<cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository>
        m_pDescriptionRepository;
    std::weak_ptr<IModelRepository> m_pSystemRepository;
    tBool m_bDebug = false;
    tBool m_bAddToSystem = false;
};

cPluginDescriptionReferenceCreator::cPluginDescriptionReferenceCreator(
    const std::shared_ptr<cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository>&
        pDescriptionRepository,
    const std::shared_ptr<IModelRepository>& pSystemRepository)
    : m_pPrivate(new cPrivate)
{
    m_pPrivate->m_pDescriptionRepository = pDescriptionRepository;
    m_pPrivate->m_pSystemRepository = pSystemRepository;
}

cPluginDescriptionReferenceCreator::~cPluginDescriptionReferenceCreator() = default;

tBool cPluginDescriptionReferenceCreator::Support(const std::shared_ptr<IModel>&)
{
    return false;
}

tResult cPluginDescriptionReferenceCreator::Link(const std::shared_ptr<IModel>&)
{
    return ERR_NOERROR;
}

tResult cPluginDescriptionReferenceCreator::Unlink(const std::shared_ptr<IModel>&)
{
    return ERR_NOERROR;
}

tResult cPluginDescriptionReferenceCreator::RecreatedPluginDescriptionMap()
{
    return ERR_NOERROR;
}

tVoid cPluginDescriptionReferenceCreator::SetMode(tBool bDebug, tBool bAddToSystem)
{
    m_pPrivate->m_bDebug = bDebug;
    m_pPrivate->m_bAddToSystem = bAddToSystem;
}

std::weak_ptr<cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository>
cPluginDescriptionReferenceCreator::GetPluginDescriptionRepository() const
{
    return m_pPrivate->m_pDescriptionRepository;
}

tResult cPluginDescriptionReferenceCreator::AddClassId(const std::string&)
{
    return NotBuilt();
}

tResult cPluginDescriptionReferenceCreator::AddPlugin(const std::shared_ptr<IEventObjectList<IPluginModel>>&,
                                                      const std::shared_ptr<IPlugindescriptionModel>&,
                                                      tBool)
{
    return NotBuilt();
}

tResult cPluginDescriptionReferenceCreator::AddPlatformDependencies(const std::string&)
{
    return NotBuilt();
}

tResult cPluginDescriptionReferenceCreator::AddPlatformDependencies(const std::shared_ptr<IPlugindescriptionModel>&)
{
    return NotBuilt();
}

tResult cPluginDescriptionReferenceCreator::AddAllDependenciesForGivenElement(const std::string&)
{
    return NotBuilt();
}

tResult cPluginDescriptionReferenceCreator::AddServicesToSystemConfig(const std::vector<std::string>&)
{
    return NotBuilt();
}

tResult cPluginDescriptionReferenceCreator::CheckSystemConfigForPlugin(const std::shared_ptr<IPlugindescriptionModel>&)
{
    return NotBuilt();
}

vexo_util::cFilename cPluginDescriptionReferenceCreator::ConvertToPluginUrl(const vexo_util::cFilename& strPath) const
{
    return strPath;
}

tResult cPluginDescriptionReferenceCreator::FindElementByCID(const std::string&, std::shared_ptr<IDependencies>&)
{
    return ERR_NOERROR;
}

} // namespace ant
} // namespace model
} // namespace vexo

#include <vexoxmlbinding/vexoxsdplugindescription/model/modelrepository_plugindescription_model.h>

#include <vexoxmlbinding/vexoxsdplugindescription/model/plugindescription_model.h>

#include <vexo_util/core/filesystem.h>

namespace vexo
{
namespace model
{

namespace
{

tResult NotImplemented(const std::string& strText, const tChar* strFunction, tInt nLine)
{
    return tResult(ERR_NOT_IMPL, strText.c_str(), nLine, __FILE__, strFunction);
}

tResult RefuseFile(const std::string& strUrl, const tChar* strFunction, tInt nLine)
{
    return NotImplemented("Loading plug-in descriptions is not implemented: " + strUrl, strFunction,
                          nLine);
}

} // namespace

cPlugindescriptionModelRepository::cPlugindescriptionModelRepository() = default;

cPlugindescriptionModelRepository::~cPlugindescriptionModelRepository() = default;

tResult cPlugindescriptionModelRepository::SaveModel(std::ofstream&)
{
    return NotImplemented("Saving plug-in descriptions is not implemented", "SaveModel", __LINE__);
}

tResult cPlugindescriptionModelRepository::LoadModel(const std::string& strUrl, std::shared_ptr<IModel>&)
{
    return RefuseFile(strUrl, "LoadModel", __LINE__);
}

std::shared_ptr<IModel> cPlugindescriptionModelRepository::CreateEmptyModel()
{
    return std::make_shared<cPlugindescriptionModel>(nullptr, nullptr, weak_from_this());
}

tResult cPlugindescriptionModelRepository::ParseFileVersion(const std::string& strPath, tFileVersion&)
{
    return RefuseFile(strPath, "ParseFileVersion", __LINE__);
}

cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository::
    cMultiPluginDescriptionModelRepository()
    : m_pList(std::make_shared<cPlugindescriptionlistModel>())
{
}

cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository::
    ~cMultiPluginDescriptionModelRepository() = default;

std::shared_ptr<IModelRepository>
cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository::CreateRepository()
{
    return std::make_shared<cPlugindescriptionModelRepository>();
}

tResult cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository::InitModel(
    const std::shared_ptr<IModel>&, const std::shared_ptr<IModelRepository>&)
{
    return NotImplemented("Merging plug-in descriptions is not implemented", "InitModel", __LINE__);
}

tBool cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository::IsFileSupported(
    const vexo_util::cFilename& strFile)
{
    const vexo_util::cString strExtension = strFile.GetExtension();
    if (strExtension == "vexoplugindescription" || strExtension == "plugindescription")
    {
        return true;
    }
    if (strExtension == "vexoplugin")
    {
        vexo_util::cFilename strDescription = strFile;
        strDescription.SetExtension("plugindescription");
        return vexo_util::cFileSystem::Exists(strDescription);
    }
    return false;
}

std::string cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository::GetFileExtension()
{
    return "plugindescription";
}

std::string cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository::GetUrl()
{
    return std::string();
}

std::shared_ptr<IModel> cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository::GetModel()
{
    return m_pList;
}

tVoid cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository::SetValidationProtocol(
    const std::shared_ptr<IValidationProtocolModel>& pProtocol)
{
    m_pValidationProtocol = pProtocol;
}

std::shared_ptr<IValidationProtocolModel>
cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository::GetValidationProtocol() const
{
    return m_pValidationProtocol;
}

} // namespace model
} // namespace vexo

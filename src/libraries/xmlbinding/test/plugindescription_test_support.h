// Documents and files for the tests of the plug-in description file.
#ifndef VEXOXMLBINDING_TEST_PLUGINDESCRIPTION_TEST_SUPPORT_H
#define VEXOXMLBINDING_TEST_PLUGINDESCRIPTION_TEST_SUPPORT_H

#include "system_test_support.h"

#include <vexoxmlbinding.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace test
{

namespace xsdpd = vexo::xsd::plugindescription;

inline std::string PlugindescriptionFile(const std::string& strName)
{
    return std::string(VEXOXMLBINDING_TEST_FILES) + "/plugindescription/" + strName;
}

inline std::unique_ptr<xsdpd::Plugindescription> ParseDescription(const std::string& strText)
{
    std::istringstream oInput(strText);
    return xsdpd::parsePlugindescription(oInput, ant::g_nBindingReadFlags);
}

inline std::string WriteDescription(const xsdpd::Plugindescription& oDescription)
{
    std::ostringstream oOutput;
    xsdpd::serializePlugindescription(oOutput, oDescription,
                                      ant::DefaultNamespaceMap("vexo/xsd/plugindescription"),
                                      "UTF-8", ant::g_nBindingWriteFlags);
    return oOutput.str();
}

/// The printed binding error of reading the file @p strPath; empty when it
/// reads.
inline std::string DescriptionFileError(const std::string& strPath)
{
    try
    {
        xsdpd::parsePlugindescription(strPath, ant::g_nBindingReadFlags);
    }
    catch (const ::xsd::cxx::tree::exception<char>& oError)
    {
        return ant::DescribeBindingError(oError);
    }
    return std::string();
}

/// The saved form of @p oDescription after its model tree was built over it.
inline std::string WriteThroughModel(xsdpd::Plugindescription& oDescription)
{
    const auto pModel = std::make_shared<cPlugindescriptionModel>(&oDescription);
    return WriteDescription(oDescription);
}

template <typename I>
std::vector<std::string> ModelNames(const std::shared_ptr<ant::IEventObjectList<I>>& pList)
{
    std::vector<std::string> vecNames;
    pList->ForEach(
        [&](std::shared_ptr<I>& pModel)
        {
            vecNames.push_back(pModel->GetObjectName());
            return tResult();
        });
    return vecNames;
}

inline std::vector<std::string> ChildNamesOf(IModel& oModel)
{
    std::vector<std::string> vecNames;
    oModel.ForEachChild(
        [&](std::shared_ptr<IModel>& pChild)
        {
            vecNames.push_back(pChild->GetObjectName());
            return tResult();
        },
        true);
    return vecNames;
}

/// A repository whose root is a plug-in description model over a document
/// it is given.
class cDescriptionTestRepository : public ant::cBaseModelRepository
{
public:
    tResult SaveModel(std::ofstream&) override { return ERR_NOERROR; }
    tResult LoadModel(const std::string&, std::shared_ptr<IModel>&) override
    {
        return ERR_NOT_IMPL;
    }
    std::shared_ptr<IModel> CreateEmptyModel() override
    {
        m_oDocument.Replace(std::unique_ptr<xsdpd::Plugindescription>(
            new xsdpd::Plugindescription(cPlugindescriptionModelHelper::CreateEmptyDataObject())));
        return Root();
    }

    ~cDescriptionTestRepository() override { m_oDocument.Replace(nullptr); }

    /// Holds @p pDocument with a root model over it; @p pSink hears of every
    /// model registered from then on.
    std::shared_ptr<cPlugindescriptionModel>
    Hold(std::unique_ptr<xsdpd::Plugindescription> pDocument,
         const std::shared_ptr<cRegistrationSink>& pSink)
    {
        m_oDocument.Replace(std::move(pDocument));
        const std::shared_ptr<IModel> pRoot = Root();
        RegisterEventSink(pSink);
        return std::dynamic_pointer_cast<cPlugindescriptionModel>(pRoot);
    }

    xsdpd::Plugindescription* Document() const { return m_oDocument.Get(); }

private:
    std::shared_ptr<IModel> Root()
    {
        const std::shared_ptr<IModel> pRoot = std::make_shared<cPlugindescriptionModel>(
            m_oDocument.Get(), nullptr,
            std::weak_ptr<IModelRepository>(
                std::static_pointer_cast<IModelRepository>(shared_from_this())));
        m_oDocument.SetRoot(pRoot);
        m_pRoot = pRoot;
        RegisterModel(pRoot);
        return pRoot;
    }

    ant::cHeldDocument<xsdpd::Plugindescription> m_oDocument;
    std::shared_ptr<IModel> m_pRoot;
};

} // namespace test
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_TEST_PLUGINDESCRIPTION_TEST_SUPPORT_H

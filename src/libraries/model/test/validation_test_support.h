// Stand-ins shared by the tests of validation and references: validateable
// in-memory models, a repository over a fixed tree, and a validator that
// records what it sees and adds chosen issues.
#ifndef VEXOMODEL_TEST_VALIDATION_TEST_SUPPORT_H
#define VEXOMODEL_TEST_VALIDATION_TEST_SUPPORT_H

#include "model_test_support.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vexo
{
namespace model
{
namespace test
{

/// A fake model that carries a validation protocol.
class cValidateableFakeModel final : public cFakeModel, public virtual validation::IValidateableModel
{
public:
    explicit cValidateableFakeModel(const std::string& strName, IModel* pParent = nullptr)
        : cFakeModel(strName, pParent),
          m_pProtocol(std::make_shared<ant::cRefModelProperty<IValidationProtocolModel>>("validation_protocol", this))
    {
    }

    static std::shared_ptr<cValidateableFakeModel> Child(const std::shared_ptr<cFakeModel>& pParent,
                                                         const std::string& strName)
    {
        auto pChild = std::make_shared<cValidateableFakeModel>(strName, pParent.get());
        pParent->AddChild(pChild);
        return pChild;
    }

    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const override { return m_pProtocol->Get(); }
    tVoid SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol) override
    {
        m_pProtocol->Set(pProtocol);
        Dirty();
    }

private:
    std::shared_ptr<ant::cRefModelProperty<IValidationProtocolModel>> m_pProtocol;
};

/// A repository whose root is whatever the test sets (none at first).
class cFixedRootRepository final : public cTestModelRepository
{
public:
    std::shared_ptr<IModel> GetModel() override { return m_pRoot; }
    std::shared_ptr<IModel> m_pRoot;
};

/// Records the object names of the models it validates and adds
/// m_nIssues elements per model (named after it) to the protocol.
class cCountingValidator final : public validation::cValidator
{
public:
    explicit cCountingValidator(tInt nIssues = 0, std::shared_ptr<std::vector<std::string>> pLog = nullptr,
                                std::string strTag = "")
        : m_nIssues(nIssues), m_pLog(pLog ? std::move(pLog) : std::make_shared<std::vector<std::string>>()),
          m_strTag(std::move(strTag))
    {
    }

    tBool Support(const IModel& oModel) override { return !m_fnSupport || m_fnSupport(oModel); }
    tResult Validate(IModel& oModel, IValidationProtocolModel& oProtocol) override
    {
        m_pLog->push_back(m_strTag + oModel.GetObjectName());
        for (tInt n = 0; n < m_nIssues; ++n)
        {
            oProtocol.Reject(oModel.GetObjectName(), IValidationElementModel::REJECT_Warning, "COUNTED",
                             oModel.GetObjectName() + " " + std::to_string(n));
        }
        return m_oResult;
    }
    std::string GetName() override { return "CountingValidator"; }

    tInt m_nIssues;
    std::shared_ptr<std::vector<std::string>> m_pLog;
    std::string m_strTag;
    std::function<tBool(const IModel&)> m_fnSupport;
    tResult m_oResult = ERR_NOERROR;
};

/// A chain root/m0 .. root/m<n-1> of validateable models.
inline std::shared_ptr<cFakeModel> FlatTree(const std::string& strRoot, tInt nChildren,
                                            std::vector<std::shared_ptr<cValidateableFakeModel>>* pChildren = nullptr)
{
    auto pRoot = std::make_shared<cFakeModel>(strRoot);
    for (tInt n = 0; n < nChildren; ++n)
    {
        auto pChild = cValidateableFakeModel::Child(pRoot, "m" + std::to_string(n));
        if (pChildren != nullptr)
        {
            pChildren->push_back(pChild);
        }
    }
    return pRoot;
}

inline std::shared_ptr<cFixedRootRepository> RepositoryOver(const std::shared_ptr<IModel>& pRoot)
{
    auto pRepository = std::make_shared<cFixedRootRepository>();
    pRepository->m_pRoot = pRoot;
    return pRepository;
}

/// The elements of a protocol as "name|code".
inline std::vector<std::string> Issues(IValidationProtocolModel& oProtocol)
{
    std::vector<std::string> vecIssues;
    oProtocol.GetValidationElements()->ForEach(
        [&](std::shared_ptr<IValidationElementModel>& pElement) -> tResult
        {
            vecIssues.push_back(pElement->GetName() + "|" + pElement->GetCode());
            return ERR_NOERROR;
        });
    return vecIssues;
}

} // namespace test
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_TEST_VALIDATION_TEST_SUPPORT_H

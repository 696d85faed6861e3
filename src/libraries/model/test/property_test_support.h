// Stand-ins shared by the tests of the single-child and reference
// properties: test interfaces, models that implement them, an owner with a
// single child and references (its setters call Set, then Dirty), and a
// target that is only an IBaseModel.
#ifndef VEXOMODEL_TEST_PROPERTY_TEST_SUPPORT_H
#define VEXOMODEL_TEST_PROPERTY_TEST_SUPPORT_H

#include "model_test_support.h"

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

class ITestChildModel : public virtual IModel
{
protected:
    ~ITestChildModel() = default;
};

class ITestTargetModel : public virtual IModel
{
protected:
    ~ITestTargetModel() = default;
};

/// A child or target model with a name, a meta type and properties.
class cTestChildModel final : public cFakeModel, public virtual ITestChildModel, public virtual ITestTargetModel
{
public:
    explicit cTestChildModel(const std::string& strName, const std::string& strMetaType = "child",
                             std::weak_ptr<IModelRepository> pRepository = std::weak_ptr<IModelRepository>())
        : cFakeModel(strName, nullptr, std::move(pRepository), strMetaType)
    {
    }
};

inline std::shared_ptr<cTestChildModel> MakeChild(const std::string& strName, const std::string& strMetaType = "child")
{
    return std::make_shared<cTestChildModel>(strName, strMetaType);
}

/// Only a name: no IModel at all.
class cNameOnly final : public IBaseModel
{
public:
    explicit cNameOnly(std::string strName) : m_strName(std::move(strName)) {}
    std::string GetObjectName() override { return m_strName; }

private:
    std::string m_strName;
};

typedef ant::cModelProperty<ITestChildModel> tChildProperty;
typedef ant::cRefModelProperty<ITestTargetModel> tTargetReference;

/**
 * An element model with the single child "file_version" (made at
 * construction) and the references "base_properties" and
 * "layout_properties", made in that order. It can be a target too.
 */
class cPropertyOwnerModel final : public cFakeModel, public virtual ITestTargetModel
{
public:
    explicit cPropertyOwnerModel(const std::string& strName,
                             std::weak_ptr<IModelRepository> pRepository = std::weak_ptr<IModelRepository>(),
                             const std::string& strMetaType = "owner")
        : cFakeModel(strName, nullptr, std::move(pRepository), strMetaType)
    {
        m_pVersion = std::make_shared<tChildProperty>("file_version", this, MakeChild("version", "file_version"));
        m_pBaseProperties = std::make_shared<tTargetReference>("base_properties", this);
        m_pLayoutProperties = std::make_shared<tTargetReference>("layout_properties", this);
    }

    std::shared_ptr<ITestChildModel> GetFileVersion() const { return m_pVersion->Get(); }
    tVoid SetFileVersion(const std::shared_ptr<ITestChildModel>& pVersion)
    {
        m_pVersion->Set(pVersion);
        Dirty();
    }
    std::shared_ptr<ITestTargetModel> GetBaseProperties() const { return m_pBaseProperties->Get(); }
    tVoid SetBaseProperties(const std::shared_ptr<ITestTargetModel>& pTarget)
    {
        m_pBaseProperties->Set(pTarget);
        Dirty();
    }
    std::shared_ptr<ITestTargetModel> GetLayoutProperties() const { return m_pLayoutProperties->Get(); }
    tVoid SetLayoutProperties(const std::shared_ptr<ITestTargetModel>& pTarget)
    {
        m_pLayoutProperties->Set(pTarget);
        Dirty();
    }

    std::shared_ptr<tChildProperty> m_pVersion;
    std::shared_ptr<tTargetReference> m_pBaseProperties;
    std::shared_ptr<tTargetReference> m_pLayoutProperties;
};

/// Whether two pointers share one control block.
template <typename A, typename B>
tBool SameOwner(const std::shared_ptr<A>& pFirst, const std::shared_ptr<B>& pSecond)
{
    return !pFirst.owner_before(pSecond) && !pSecond.owner_before(pFirst);
}

} // namespace test
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_TEST_PROPERTY_TEST_SUPPORT_H

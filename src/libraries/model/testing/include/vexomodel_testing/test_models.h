// Models for the tests of the configuration model: a list model that is no
// cBaseModel, standing in for the child lists.
#ifndef VEXOMODEL_TESTING_TEST_MODELS_H
#define VEXOMODEL_TESTING_TEST_MODELS_H

#include <vexomodel.h>

#include <memory>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace test
{

/**
 * A named list of models in memory, like the child lists: an IModel that is
 * no cBaseModel (so it has no JSON form of its own). It never creates;
 * adding a model leaves its parent as it is. It keeps the parent-link
 * contract: it is tracked by a cBaseModel parent, and when it dies it clears
 * the link of every element that still names it.
 */
class cTestListModel final : public virtual ant::IModelEventObjectList
{
public:
    cTestListModel(const std::string& strName, IModel* pParent);
    ~cTestListModel();
    cTestListModel(const cTestListModel&) = delete;
    cTestListModel& operator=(const cTestListModel&) = delete;

    std::string GetObjectName() override;
    tVoid* GetData() override;
    tVoid SetData(tVoid* pData) override;
    IModel* GetParent() override;
    tVoid SetParent(IModel* pParent) override;
    /// The elements in list order; the flag is ignored.
    tResult ForEachChild(const tChildCallback& fnCallback, tBool bWithReferences) override;
    std::weak_ptr<IModelRepository> GetRepository() override;
    tVoid SetRepository(const std::weak_ptr<IModelRepository>& pRepository) override;
    tBool operator==(IModel& oOther) override;
    tVoid Dirty() override;
    /// The name folded with the elements' hashes.
    std::size_t GetHash() override;
    tBool IsReferenceProperty() override;

    std::shared_ptr<ant::IModelCreationResult> CreateModel() override;
    std::shared_ptr<IModel> AddModel(const std::shared_ptr<IModel>& pModel) override;
    std::shared_ptr<IModel> GetModel(tUInt ui32Index) override;
    tBool RemoveModel(std::shared_ptr<IModel>& pModel) override;
    tVoid SwapModel(const std::shared_ptr<IModel>& pFirst, const std::shared_ptr<IModel>& pSecond) override;
    tBool RemoveModel(const std::function<tBool(const std::shared_ptr<IModel>&)>& fnPredicate) override;
    tResult ForEachModel(const std::function<tResult(const std::shared_ptr<IModel>&)>& fnCallback) override;
    tUInt Count() override;
    tVoid Clear();

private:
    std::string m_strName;
    IModel* m_pParent;
    std::weak_ptr<IModelRepository> m_pRepository;
    std::vector<std::shared_ptr<IModel>> m_vecElements;
};

} // namespace test
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_TESTING_TEST_MODELS_H

#include <vexomodel_testing/test_models.h>

#include <algorithm>

namespace vexo
{
namespace model
{
namespace test
{

namespace
{

ant::cBaseModel* Tracking(IModel* pParent)
{
    return pParent != nullptr ? dynamic_cast<ant::cBaseModel*>(pParent) : nullptr;
}

} // namespace

cTestListModel::cTestListModel(const std::string& strName, IModel* pParent) : m_strName(strName), m_pParent(nullptr)
{
    SetParent(pParent);
}

cTestListModel::~cTestListModel()
{
    SetParent(nullptr);
    for (const std::shared_ptr<IModel>& pElement : m_vecElements)
    {
        if (pElement.use_count() > 1 && pElement->GetParent() == this)
        {
            pElement->SetParent(nullptr);
        }
    }
}

std::string cTestListModel::GetObjectName()
{
    return m_strName;
}

tVoid* cTestListModel::GetData()
{
    return nullptr;
}

tVoid cTestListModel::SetData(tVoid* /*pData*/) {}

IModel* cTestListModel::GetParent()
{
    return m_pParent;
}

tVoid cTestListModel::SetParent(IModel* pParent)
{
    if (ant::cBaseModel* pOld = Tracking(m_pParent))
    {
        pOld->ReleaseChildLink(this);
    }
    m_pParent = pParent;
    if (ant::cBaseModel* pNew = Tracking(m_pParent))
    {
        pNew->TrackChildLink(this);
    }
}

std::weak_ptr<IModelRepository> cTestListModel::GetRepository()
{
    if (m_pRepository.expired() && m_pParent != nullptr)
    {
        return m_pParent->GetRepository();
    }
    return m_pRepository;
}

tVoid cTestListModel::SetRepository(const std::weak_ptr<IModelRepository>& pRepository)
{
    m_pRepository = pRepository;
}

tBool cTestListModel::operator==(IModel& /*oOther*/)
{
    return false;
}

tVoid cTestListModel::Dirty() {}

tBool cTestListModel::IsReferenceProperty()
{
    return false;
}

tResult cTestListModel::ForEachChild(const tChildCallback& fnCallback, tBool /*bWithReferences*/)
{
    const std::vector<std::shared_ptr<IModel>> vecElements = m_vecElements;
    for (std::shared_ptr<IModel> pElement : vecElements)
    {
        const tResult oResult = fnCallback(pElement);
        if (oResult.IsFailed())
        {
            return oResult;
        }
    }
    return ERR_NOERROR;
}

std::size_t cTestListModel::GetHash()
{
    std::size_t nHash = std::hash<std::string>()(m_strName);
    for (const std::shared_ptr<IModel>& pElement : m_vecElements)
    {
        ant::hash_concat(nHash, pElement->GetHash());
    }
    return nHash;
}

std::shared_ptr<ant::IModelCreationResult> cTestListModel::CreateModel()
{
    return nullptr;
}

std::shared_ptr<IModel> cTestListModel::AddModel(const std::shared_ptr<IModel>& pModel)
{
    if (!pModel)
    {
        return nullptr;
    }
    m_vecElements.push_back(pModel);
    Dirty();
    return pModel;
}

std::shared_ptr<IModel> cTestListModel::GetModel(tUInt ui32Index)
{
    return ui32Index < m_vecElements.size() ? m_vecElements[ui32Index] : nullptr;
}

tBool cTestListModel::RemoveModel(std::shared_ptr<IModel>& pModel)
{
    const auto it = std::find(m_vecElements.begin(), m_vecElements.end(), pModel);
    if (it == m_vecElements.end())
    {
        return false;
    }
    m_vecElements.erase(it);
    Dirty();
    return true;
}

tVoid cTestListModel::SwapModel(const std::shared_ptr<IModel>& pFirst, const std::shared_ptr<IModel>& pSecond)
{
    const auto itFirst = std::find(m_vecElements.begin(), m_vecElements.end(), pFirst);
    const auto itSecond = std::find(m_vecElements.begin(), m_vecElements.end(), pSecond);
    if (itFirst != m_vecElements.end() && itSecond != m_vecElements.end())
    {
        std::iter_swap(itFirst, itSecond);
        Dirty();
    }
}

tBool cTestListModel::RemoveModel(const std::function<tBool(const std::shared_ptr<IModel>&)>& fnPredicate)
{
    const auto itEnd = std::remove_if(m_vecElements.begin(), m_vecElements.end(), fnPredicate);
    const tBool bRemoved = itEnd != m_vecElements.end();
    m_vecElements.erase(itEnd, m_vecElements.end());
    if (bRemoved)
    {
        Dirty();
    }
    return bRemoved;
}

tResult cTestListModel::ForEachModel(const std::function<tResult(const std::shared_ptr<IModel>&)>& fnCallback)
{
    const std::vector<std::shared_ptr<IModel>> vecElements = m_vecElements;
    for (const std::shared_ptr<IModel>& pElement : vecElements)
    {
        const tResult oResult = fnCallback(pElement);
        if (oResult.IsFailed())
        {
            return oResult;
        }
    }
    return ERR_NOERROR;
}

tUInt cTestListModel::Count()
{
    return static_cast<tUInt>(m_vecElements.size());
}

tVoid cTestListModel::Clear()
{
    m_vecElements.clear();
}

} // namespace test
} // namespace model
} // namespace vexo

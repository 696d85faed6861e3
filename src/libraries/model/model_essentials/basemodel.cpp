/*
 * Implements the element that model trees are built from: parent and child links, the lookup of
 * the repository, a cached hash and serialization to JSON. A parent owns its children through two
 * vectors of shared pointers, while children point back with raw pointers. To keep those from
 * dangling, a parent also tracks in m_pChildLinks the children that named it, whether or not it
 * owns them, and the destructor clears what is left. SetParent, AddChild and the destructor must
 * therefore keep links and vectors in step.
 */
#include <vexomodel/model_essentials/basemodel.h>

#include <vexomodel/model_essentials/model_hash.h>
#include <vexomodel/model_essentials/model_to_json.h>

#include "child_links.h"
#include "model_log.h"
#include "printed_documents.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <tuple>

namespace vexo
{
namespace model
{
namespace ant
{

cBaseModel::cBaseModel(IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository)
    : m_pParent(nullptr), m_pTrackingParent(nullptr), m_nOwnHash(0), m_nCachedHash(0),
      m_pRepository(pRepository)
{
    m_pParent = pParent;
    // This makes the parent track the element but not own it; ownership comes with AddChild or
    // AddReferenceChild.
    LinkParent(pParent);
}

// Records the owner without entering its link set. Such a child is found only through the owner's
// vectors, which is the case that DetachNamedChildren and ForgetNamedChild cover.
cBaseModel::cBaseModel(cBaseModel* pOwner)
    : m_pParent(pOwner), m_pTrackingParent(pOwner), m_nOwnHash(0), m_nCachedHash(0)
{
}

namespace
{

// One counter for all elements of the process. It only grows, so two equal readings mean that no
// element's destructor began in between.
std::atomic<tUInt64> s_nDestroyed{0};

} // namespace

tUInt64 cBaseModel::CountDestroyed()
{
    return s_nDestroyed.load(std::memory_order_acquire);
}

cBaseModel::~cBaseModel()
{
    // Counted before the unregistration below, whose listeners look for
    // gone elements.
    s_nDestroyed.fetch_add(1, std::memory_order_acq_rel);
    // Must come before the links are cut, since the repository may be found only through the
    // parent. A repository that is itself being destroyed gives null here, and the unregistration
    // is left out.
    const std::shared_ptr<IModelRepository> pRepository = GetRepository().lock();
    if (pRepository)
    {
        pRepository->UnregisterModel(this);
    }
    // Children that die here still find the repository through this element.
    // Named children still entered outlive this element (the dead ones
    // have left).
    {
        std::vector<std::shared_ptr<IModel>> vecReferenceChildren;
        // The member is emptied before the children are released, so a child that dies at the end
        // of this block and calls back into this element finds no vector that is being torn down.
        vecReferenceChildren.swap(m_vecReferenceChildren);
        DetachNamedChildren(vecReferenceChildren);
    }
    {
        std::vector<std::shared_ptr<IModel>> vecChildren;
        vecChildren.swap(m_vecChildren);
        DetachNamedChildren(vecChildren);
    }
    // What is still linked outlives this element: dead children have
    // released their links.
    const std::unique_ptr<cChildLinks> pChildLinks = std::move(m_pChildLinks);
    if (pChildLinks)
    {
        pChildLinks->ForEach(
            [this](IModel* pChild)
            {
                cBaseModel* pBase = dynamic_cast<cBaseModel*>(pChild);
                if (pBase != nullptr)
                {
                    // Written directly, as SetParent would call back into the element that is
                    // being destroyed.
                    pBase->m_pParent = nullptr;
                    pBase->m_pTrackingParent = nullptr;
                }
                else if (pChild->GetParent() == this)
                {
                    pChild->SetParent(nullptr);
                }
            });
    }
    // Tracked or named, a dying element leaves the live parent's entries
    // too (an entry that owns nothing may stand for it), so that the
    // parent's own death touches only elements that live.
    if (m_pTrackingParent != nullptr)
    {
        m_pTrackingParent->ForgetNamedChild(this);
    }
    UnlinkParent();
    m_pRepository.reset();
}

tVoid cBaseModel::DetachNamedChildren(const std::vector<std::shared_ptr<IModel>>& vecEntries)
{
    for (const std::shared_ptr<IModel>& pEntry : vecEntries)
    {
        IModel* pChild = pEntry.get();
        // Tracked children are left to the walk over the link set in the destructor; here only
        // those missing from it are handled.
        if (pChild == nullptr || (m_pChildLinks && m_pChildLinks->Contains(pChild)))
        {
            continue;
        }
        cBaseModel* pBase = dynamic_cast<cBaseModel*>(pChild);
        if (pBase != nullptr)
        {
            // A child that has moved to another parent since may still have an entry here, and its
            // new parent must stay.
            if (pBase->m_pTrackingParent == this)
            {
                pBase->m_pParent = nullptr;
                pBase->m_pTrackingParent = nullptr;
            }
        }
        else if (pChild->GetParent() == this)
        {
            pChild->SetParent(nullptr);
        }
    }
}

tVoid cBaseModel::ForgetNamedChild(IModel* pChild)
{
    for (std::vector<std::shared_ptr<IModel>>* pEntries : {&m_vecReferenceChildren, &m_vecChildren})
    {
        const auto it = std::find_if(pEntries->begin(), pEntries->end(),
                                     [pChild](const std::shared_ptr<IModel>& pEntry)
                                     { return pEntry.get() == pChild; });
        if (it != pEntries->end())
        {
            // At most one entry goes per call, with the reference children searched first.
            pEntries->erase(it);
            return;
        }
    }
}

tVoid cBaseModel::LinkParent(IModel* pParent)
{
    // A parent of another class gives null: m_pParent still names it, but nothing tracks the link,
    // and that parent's end doesn't reset it through this class.
    m_pTrackingParent = pParent != nullptr ? dynamic_cast<cBaseModel*>(pParent) : nullptr;
    if (m_pTrackingParent != nullptr)
    {
        m_pTrackingParent->TrackChildLink(this);
    }
}

tVoid cBaseModel::UnlinkParent()
{
    if (m_pTrackingParent != nullptr)
    {
        // Only the link set changes; an entry in the parent's vectors, and with it the ownership,
        // stays.
        m_pTrackingParent->ReleaseChildLink(this);
        m_pTrackingParent = nullptr;
    }
}

tVoid cBaseModel::TrackChildLink(IModel* pChild)
{
    if (pChild == nullptr)
    {
        return;
    }
    if (!m_pChildLinks)
    {
        // Made with the first child, so a leaf carries no more than a null pointer.
        m_pChildLinks = std::make_unique<cChildLinks>();
    }
    m_pChildLinks->Insert(pChild);
}

tVoid cBaseModel::ReleaseChildLink(IModel* pChild)
{
    if (m_pChildLinks)
    {
        m_pChildLinks->Erase(pChild);
    }
}

IModel* cBaseModel::GetParent()
{
    return m_pParent;
}

tVoid cBaseModel::SetParent(IModel* pParent)
{
    // An element made with the owner constructor also returns here when its owner adds it, and so
    // stays untracked.
    if (pParent == m_pParent)
    {
        return;
    }
    UnlinkParent();
    m_pParent = pParent;
    LinkParent(pParent);
}

tResult cBaseModel::ForEachChild(const tChildCallback& fnCallback, tBool bWithReferences)
{
    // By index and on a copy: the callback may add children or reset its
    // argument.
    for (int nList = 0; nList < (bWithReferences ? 2 : 1); ++nList)
    {
        const std::vector<std::shared_ptr<IModel>>& vecList =
            nList == 0 ? m_vecChildren : m_vecReferenceChildren;
        for (std::size_t n = 0; n < vecList.size(); ++n)
        {
            std::shared_ptr<IModel> pChild = vecList[n];
            try
            {
                const tResult oResult = fnCallback(pChild);
                if (oResult.IsFailed())
                {
                    // The first failure ends the whole walk, reference children included; an
                    // exception is turned into a failed result and ends it as well.
                    return VEXOMODEL_ANNOTATE(oResult);
                }
            }
            catch (...)
            {
                return VEXOMODEL_CURRENT_EXCEPTION();
            }
        }
    }
    return ERR_NOERROR;
}

std::weak_ptr<IModelRepository> cBaseModel::GetRepository()
{
    // The element's own repository wins while it lives; otherwise the question climbs from parent
    // to parent. Without a parent the expired pointer is returned, so callers must check the
    // result of lock.
    if (m_pRepository.expired() && m_pParent != nullptr)
    {
        return m_pParent->GetRepository();
    }
    return m_pRepository;
}

tVoid cBaseModel::SetRepository(const std::weak_ptr<IModelRepository>& pRepository)
{
    m_pRepository = pRepository;
}

tBool cBaseModel::operator==(IModel& oOther)
{
    // Compares the object names alone; properties and children play no part.
    return oOther.GetObjectName() == GetObjectName();
}

tVoid cBaseModel::Dirty()
{
    // Zero stands for no cached hash. Parents need no notice, as their GetHash asks the children
    // again each time.
    m_nCachedHash = 0;
}

std::size_t cBaseModel::FoldChildren(std::size_t nSeed)
{
    // Only owned children count; a change in a reference child leaves the hash as it is.
    for (const std::shared_ptr<IModel>& pChild : m_vecChildren)
    {
        if (pChild)
        {
            hash_concat(nSeed, pChild->GetHash());
        }
    }
    return nSeed;
}

tVoid cBaseModel::ComputeOwnHash()
{
    m_nOwnHash = std::hash<std::string>()(GetObjectName());
    const tUInt32 ui32Count = CountProperties();
    for (tUInt32 ui32Index = 0; ui32Index < ui32Count; ++ui32Index)
    {
        vexo_util::cVariant oValue;
        GetProperty(ui32Index, oValue);
        switch (oValue.GetType())
        {
        case vexo_util::VT_Bool:
            hash_combine<bool>(m_nOwnHash, oValue.GetBool());
            break;
        case vexo_util::VT_Int32:
            // Signed values are hashed as unsigned ones, so Int32 -1 adds the same as UInt32
            // 4294967295.
            hash_combine<tUInt32>(m_nOwnHash, static_cast<tUInt32>(oValue.GetInt32()));
            break;
        case vexo_util::VT_UInt32:
            hash_combine<tUInt32>(m_nOwnHash, oValue.GetUInt32());
            break;
        case vexo_util::VT_Float64:
            hash_combine<double>(m_nOwnHash, oValue.GetFloat64());
            break;
        default:
            hash_combine<std::string>(m_nOwnHash, vexo_to_std_string(oValue.AsString()));
            break;
        }
    }
}

std::size_t cBaseModel::GetHash()
{
    if (m_nCachedHash != 0)
    {
        // The cache saves reading the element's own properties, not the walk over the tree. If a
        // grandchild was changed and marked dirty, its new hash changes the child's, the fold here
        // differs from m_nCachedHash, and the value is computed anew. A changed property of this
        // element is noticed only after Dirty, so setters have to end in EmitChanges or Dirty.
        const std::size_t nCheck = FoldChildren(m_nOwnHash);
        if (nCheck == m_nCachedHash)
        {
            return nCheck;
        }
    }
    ComputeOwnHash();
    m_nCachedHash = FoldChildren(m_nOwnHash);
    return m_nCachedHash;
}

tBool cBaseModel::IsReferenceProperty()
{
    return false;
}

tResult cBaseModel::GetProperty(tUInt32 /*ui32Index*/, vexo_util::cVariant& /*oValue*/) const
{
    return ERR_NOT_SUPPORTED;
}

tVoid cBaseModel::GetPropertiesMeta(const tPropertyMetaCallback& /*fnCallback*/) const {}

tResult cBaseModel::SetProperty(tUInt32 /*ui32Index*/, const vexo_util::cVariant& /*oValue*/)
{
    return ERR_NOT_SUPPORTED;
}

// ComputeOwnHash reads the indices from 0 up to this count, so a class that raises it has to
// answer GetProperty for each of them.
tUInt32 cBaseModel::CountProperties() const
{
    return 0;
}

std::string cBaseModel::GetMetaType() const
{
    return std::string();
}

std::string cBaseModel::Serialize(const std::vector<std::string>& vecWhiteList)
{
    std::vector<IModel*> vecVisited;
    return Serialize(vecWhiteList, vecVisited);
}

std::string cBaseModel::Serialize(const std::vector<std::string>& vecWhiteList,
                                  std::vector<IModel*>& vecVisited)
{
    // Two captures: the callback fits into the function object itself.
    const auto oArguments = std::tie(vecWhiteList, vecVisited);
    return iron::cSerializationHelpers::ModelSerializationTryCatchReturn(
        [this, &oArguments]() -> std::string
        {
            const std::vector<std::string>& vecWhiteList = std::get<0>(oArguments);
            std::vector<IModel*>& vecVisited = std::get<1>(oArguments);
            nlohmann::json oBody = nlohmann::json::object();
            const std::string strMetaType = GetMetaType();
            // Entered before the children are attached, so that the list handed down already names
            // this element when a child leads back to it.
            vecVisited.push_back(this);
            oBody["MetaType"] = strMetaType;
            iron::cSerializationHelpers::AttachElementaryProperties(*this, oBody);
            iron::cSerializationHelpers::AttachChildren(*this, oBody, vecWhiteList, vecVisited);
            nlohmann::json oDocument = nlohmann::json::object();
            // The body is wrapped in its type name: for a meta type X the text has the form {"X":
            // {"MetaType": "X", ...}}.
            oDocument[strMetaType] = std::move(oBody);
            return iron::detail::PrintAndKeep(std::move(oDocument));
        });
}

tVoid cBaseModel::EmitChanges()
{
    Dirty();
}

tVoid cBaseModel::AddChild(const std::shared_ptr<IModel>& pChild)
{
    // The child must not be null. No Dirty is needed, because GetHash folds the current children
    // on each call.
    pChild->SetParent(this);
    m_vecChildren.push_back(pChild);
}

tVoid cBaseModel::AddReferenceChild(const std::shared_ptr<IModel>& pChild)
{
    pChild->SetParent(this);
    // Owned like other children, but left out of the hash and visited by ForEachChild only when
    // references are asked for.
    m_vecReferenceChildren.push_back(pChild);
}

tVoid cBaseModel::ReserveChildren(std::size_t nOwned, std::size_t nReferences)
{
    m_vecChildren.reserve(nOwned);
    m_vecReferenceChildren.reserve(nReferences);
}

std::shared_ptr<IModel> cBaseModel::GetThis()
{
    // Works only while a shared_ptr owns the element, hence neither in a constructor nor in a
    // destructor.
    return shared_from_this();
}

} // namespace ant
} // namespace model
} // namespace vexo

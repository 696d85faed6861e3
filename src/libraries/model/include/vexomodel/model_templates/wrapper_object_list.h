// cWrapperObjectList: the list of child models that mirrors one repeated
// child element of a document. It wraps every element of its collection
// into a model of interface I through the model factory, keeps model k on
// element k, and changes the elements whenever its models are created,
// added, removed, reordered or cleared. It fires no events.
//
// Always the base part of the named list cWrapperModelPropertyList, which
// gives it its name, parent and repository and binds it (SetSource).
//
// Lifetimes: the list owns its models jointly with their other holders. A
// model it lets go of (Remove, Clear, SetSource) is detached from its element
// (SetData(nullptr)) before the element is destroyed and keeps the list as
// its parent while the list lives. A dying list detaches the models that
// outlive it and clears the parent link of every model that does, removed
// ones included.
#ifndef VEXOMODEL_MODEL_TEMPLATES_WRAPPER_OBJECT_LIST_H
#define VEXOMODEL_MODEL_TEMPLATES_WRAPPER_OBJECT_LIST_H

#include <vexomodel/model_templates/collection_intf.h>
#include <vexomodel/model_templates/creation_result.h>
#include <vexomodel/model_templates/event_object_list_intf.h>
#include <vexomodel/model_templates/list_entries.h>
#include <vexomodel/model_templates/list_hash.h>
#include <vexomodel/model_templates/untyped_list_operations.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vexo
{
namespace model
{
namespace ant
{

template <typename X, typename I>
class cWrapperObjectList : public virtual detail::cUntypedListOperations<I>
{
public:
    typedef std::function<std::shared_ptr<I>(X&, IModel*)> tModelFactory;
    typedef std::function<X()> tElementCreator;
    typedef typename IEventObjectList<I>::tPredicate tPredicate;
    typedef typename IEventObjectList<I>::tCallback tCallback;

    cWrapperObjectList(tModelFactory fnFactory, tElementCreator fnCreator)
        : m_fnFactory(std::move(fnFactory)), m_fnCreator(std::move(fnCreator)), m_nHash(0)
    {
    }

    cWrapperObjectList(const cWrapperObjectList&) = delete;
    cWrapperObjectList& operator=(const cWrapperObjectList&) = delete;

    /**
     * Binds the list to @p pSource (an empty pointer unbinds it) and wraps
     * every element. The models of the previous binding are detached. When
     * the factory throws, the list is left unbound and the exception passes.
     */
    tVoid SetSource(const std::shared_ptr<ICollection<X>>& pSource)
    {
        std::vector<std::shared_ptr<I>> vecOld;
        vecOld.swap(m_vecModels);
        Detach(vecOld);
        m_pCollection = pSource;
        try
        {
            if (m_pCollection)
            {
                const tInt32 nCount = m_pCollection->Count();
                m_vecModels.reserve(static_cast<std::size_t>(nCount));
                for (tInt32 nIndex = 0; nIndex < nCount; ++nIndex)
                {
                    m_vecModels.push_back(Wrap(m_pCollection->Get(nIndex)));
                }
            }
        }
        catch (...)
        {
            std::vector<std::shared_ptr<I>> vecPartial;
            vecPartial.swap(m_vecModels);
            Detach(vecPartial);
            m_pCollection.reset();
            Release(vecPartial);
            Release(vecOld);
            this->Dirty();
            throw;
        }
        this->Dirty();
        Release(vecOld);
    }

    /// Points model k at element k, for every k.
    tVoid RecreatedModelPointer()
    {
        for (std::size_t n = 0; n < m_vecModels.size(); ++n)
        {
            AsModel(m_vecModels[n]).SetData(&m_pCollection->Get(static_cast<tInt32>(n)));
        }
    }

    /// The position of @p pModel (the same object); Count() when absent.
    /// Counts as a ForEach walk would (empty entries are not visited), but
    /// compares the stored pointers without copying them.
    tInt32 FindIndex(const std::shared_ptr<I>& pModel)
    {
        tInt32 nIndex = 0;
        for (const std::shared_ptr<I>& pEntry : m_vecModels)
        {
            if (!pEntry)
            {
                continue;
            }
            if (pEntry == pModel)
            {
                break;
            }
            ++nIndex;
        }
        return nIndex;
    }

    tBool operator==(IModel& /*oOther*/) override
    {
        return false;
    }

    tVoid Dirty() override
    {
        m_nHash = 0;
    }

    /// The children's object names in list order, folded from 0; cached
    /// until Dirty.
    std::size_t GetHash() override
    {
        return detail::CachedNamesHash<I>(*this, m_nHash);
    }

    tUInt Count() override
    {
        return static_cast<tUInt>(m_vecModels.size());
    }

    /// Appends a default element and its model; empty on an unbound list.
    std::shared_ptr<ICreationResult<I>> Create() override
    {
        if (!m_pCollection)
        {
            return nullptr;
        }
        std::shared_ptr<I> pModel = Append(m_fnCreator());
        if (!pModel)
        {
            return nullptr;
        }
        this->Dirty();
        const std::shared_ptr<cCreationResult<I>> pResult =
            std::make_shared<cCreationResult<I>>(pModel, static_cast<IModel*>(this));
        KeepResult(pResult);
        return pResult;
    }

    /**
     * Appends a deep copy of @p pModel's element and a new model over it;
     * @p pModel itself stays where it is. Empty, and nothing changed, for an
     * empty pointer, a model without element (a removed one) or an unbound
     * list.
     */
    std::shared_ptr<I> Add(const std::shared_ptr<I>& pModel) override
    {
        if (!pModel || !m_pCollection)
        {
            return nullptr;
        }
        const X* pElement = static_cast<const X*>(AsModel(pModel).GetData());
        if (pElement == nullptr)
        {
            return nullptr;
        }
        const std::shared_ptr<I> pNew = Append(*pElement);
        if (pNew)
        {
            this->Dirty();
        }
        return pNew;
    }

    std::shared_ptr<I> Get(tUInt ui32Index) override
    {
        return ui32Index < m_vecModels.size() ? m_vecModels[ui32Index] : nullptr;
    }

    /**
     * Removes @p pModel with its element when it is in the list. A model
     * that is not (another view of the same child) removes the listed model
     * of its name when exactly one has that name.
     */
    tBool Remove(std::shared_ptr<I>& pModel) override
    {
        if (!pModel)
        {
            return false;
        }
        std::shared_ptr<I> pTarget;
        if (static_cast<std::size_t>(FindIndex(pModel)) < m_vecModels.size())
        {
            pTarget = pModel;
        }
        else
        {
            const std::string strName = AsModel(pModel).GetObjectName();
            std::size_t nMatches = 0;
            for (const std::shared_ptr<I>& pEntry : m_vecModels)
            {
                if (AsModel(pEntry).GetObjectName() == strName)
                {
                    ++nMatches;
                    pTarget = pEntry;
                }
            }
            if (nMatches != 1)
            {
                return false;
            }
        }
        return RemoveMatching([&pTarget](const std::shared_ptr<I>& pEntry) { return pEntry == pTarget; });
    }

    /// Removes every model (with its element) and detaches them.
    tVoid Clear() override
    {
        std::vector<std::shared_ptr<I>> vecOld;
        vecOld.swap(m_vecModels);
        Detach(vecOld);
        if (m_pCollection)
        {
            m_pCollection->Clear();
        }
        this->Dirty();
        Release(vecOld);
    }

    /// Exchanges two listed models and their elements, in the list and in
    /// the document; each model keeps its element. Marks dirty also for a
    /// model swapped with itself; a model not in the list changes nothing.
    tVoid Swap(const std::shared_ptr<I>& pFirst, const std::shared_ptr<I>& pSecond) override
    {
        const std::size_t nFirst = static_cast<std::size_t>(FindIndex(pFirst));
        const std::size_t nSecond = static_cast<std::size_t>(FindIndex(pSecond));
        if (!m_pCollection || nFirst >= m_vecModels.size() || nSecond >= m_vecModels.size())
        {
            return;
        }
        if (nFirst != nSecond)
        {
            m_pCollection->Swap(static_cast<tInt32>(nFirst), static_cast<tInt32>(nSecond));
            std::swap(m_vecModels[nFirst], m_vecModels[nSecond]);
            RecreatedModelPointer();
        }
        this->Dirty();
    }

    /**
     * Removes, one at a time, the first model that @p fnPredicate accepts,
     * with its element, and scans again from the start; the predicate must
     * answer the same for the same model. Removing m of n models costs m
     * times n predicate calls.
     */
    tBool Remove(const tPredicate& fnPredicate) override
    {
        // The predicate gets a copy, so it cannot reset the list's entry.
        return RemoveMatching(
            [&fnPredicate](const std::shared_ptr<I>& pEntry)
            {
                std::shared_ptr<I> pCandidate = pEntry;
                return fnPredicate(pCandidate);
            });
    }

    /// Hands each callback a copy of the entry, so it cannot reset the
    /// list's own.
    tResult ForEach(const tCallback& fnCallback) override
    {
        return detail::ForEachEntry(m_vecModels, fnCallback);
    }

protected:
    ~cWrapperObjectList()
    {
        ReleaseModels();
        if (!m_pOutstanding)
        {
            return;
        }
        for (const std::weak_ptr<I>& pWeak : m_pOutstanding->m_vecReleased)
        {
            const std::shared_ptr<I> pSurvivor = pWeak.lock();
            if (pSurvivor && AsModel(pSurvivor).GetParent() == static_cast<IModel*>(this))
            {
                AsModel(pSurvivor).SetParent(nullptr);
            }
        }
    }

    /**
     * Lets go of all models while the derived list can still answer its
     * children (dying models ask their parent for the repository), detaches
     * those that outlive the list, and cuts off the creation results still
     * out; called first by the derived destructor.
     */
    tVoid ReleaseModels()
    {
        if (m_pOutstanding)
        {
            for (const std::weak_ptr<cCreationResult<I>>& pOut : m_pOutstanding->m_vecResultsOut)
            {
                if (const std::shared_ptr<cCreationResult<I>> pResult = pOut.lock())
                {
                    pResult->m_pList = nullptr;
                }
            }
            m_pOutstanding->m_vecResultsOut.clear();
        }
        std::vector<std::shared_ptr<I>> vecModels;
        vecModels.swap(m_vecModels);
        for (const std::shared_ptr<I>& pModel : vecModels)
        {
            // Only a model held elsewhere outlives the list; its elements
            // may die with the owner's document.
            if (pModel.use_count() > 1)
            {
                AsModel(pModel).SetData(nullptr);
            }
        }
        Release(vecModels);
    }

private:
    static IModel& AsModel(const std::shared_ptr<I>& pModel)
    {
        return *pModel;
    }

    /// Remembers a result handed out so that ReleaseModels can cut it off.
    /// Results are let go within the creating call, so the released ones
    /// are dropped here and the list stays short.
    tVoid KeepResult(const std::shared_ptr<cCreationResult<I>>& pResult)
    {
        std::vector<std::weak_ptr<cCreationResult<I>>>& vecResultsOut = Outstanding().m_vecResultsOut;
        vecResultsOut.erase(std::remove_if(vecResultsOut.begin(), vecResultsOut.end(),
                                           [](const std::weak_ptr<cCreationResult<I>>& pOut)
                                           { return pOut.expired(); }),
                            vecResultsOut.end());
        vecResultsOut.push_back(pResult);
    }

    /**
     * Removes, one at a time, the first model that @p fnMatch accepts, with
     * its element, and scans again from the start; marks dirty once when it
     * removed any.
     */
    template <typename TMatch>
    tBool RemoveMatching(const TMatch& fnMatch)
    {
        tBool bRemoved = false;
        for (;;)
        {
            std::size_t nFound = m_vecModels.size();
            for (std::size_t n = 0; n < m_vecModels.size(); ++n)
            {
                if (fnMatch(m_vecModels[n]))
                {
                    nFound = n;
                    break;
                }
            }
            if (nFound == m_vecModels.size())
            {
                break;
            }
            std::vector<std::shared_ptr<I>> vecHeld(1, std::move(m_vecModels[nFound]));
            m_vecModels.erase(m_vecModels.begin() + static_cast<std::ptrdiff_t>(nFound));
            Detach(vecHeld);
            if (m_pCollection)
            {
                m_pCollection->Remove(static_cast<tInt32>(nFound));
                RecreatedModelPointer();
            }
            Release(vecHeld);
            bRemoved = true;
        }
        if (bRemoved)
        {
            this->Dirty();
        }
        return bRemoved;
    }

    std::shared_ptr<I> Wrap(X& oElement)
    {
        return m_fnFactory(oElement, static_cast<IModel*>(this));
    }

    /// Appends a copy of @p oElement and its model; an element whose model
    /// cannot be made (the factory throws or gives none) is taken out again.
    std::shared_ptr<I> Append(const X& oElement)
    {
        const tInt32 nIndex = m_pCollection->Count();
        m_pCollection->Add(oElement);
        std::shared_ptr<I> pModel;
        try
        {
            pModel = Wrap(m_pCollection->Get(nIndex));
            if (pModel)
            {
                m_vecModels.push_back(pModel);
                return pModel;
            }
        }
        catch (...)
        {
            if (pModel)
            {
                AsModel(pModel).SetData(nullptr);
            }
            m_pCollection->Remove(nIndex);
            throw;
        }
        m_pCollection->Remove(nIndex);
        return nullptr;
    }

    static tVoid Detach(const std::vector<std::shared_ptr<I>>& vecModels)
    {
        for (const std::shared_ptr<I>& pModel : vecModels)
        {
            if (pModel)
            {
                AsModel(pModel).SetData(nullptr);
            }
        }
    }

    /// Drops the list's share of @p vecModels, remembering (weakly) those
    /// that someone else still holds.
    tVoid Release(std::vector<std::shared_ptr<I>>& vecModels)
    {
        for (std::shared_ptr<I>& pModel : vecModels)
        {
            if (pModel && pModel.use_count() > 1)
            {
                Remember(pModel);
            }
            pModel.reset();
        }
        vecModels.clear();
    }

    tVoid Remember(const std::shared_ptr<I>& pModel)
    {
        // Expired entries are purged when the list has doubled since the
        // last purge, so it stays within twice the models still held.
        cOutstanding& oOutstanding = Outstanding();
        if (oOutstanding.m_vecReleased.size() >= oOutstanding.m_nPurgeAt)
        {
            std::vector<std::weak_ptr<I>> vecLive;
            for (const std::weak_ptr<I>& pWeak : oOutstanding.m_vecReleased)
            {
                if (!pWeak.expired())
                {
                    vecLive.push_back(pWeak);
                }
            }
            oOutstanding.m_vecReleased.swap(vecLive);
            oOutstanding.m_nPurgeAt = 2 * oOutstanding.m_vecReleased.size() + 16;
        }
        oOutstanding.m_vecReleased.push_back(pModel);
    }

    /// What the list remembers of models and results that it handed out;
    /// most lists never hand any out, so it is made at the first.
    struct cOutstanding
    {
        std::vector<std::weak_ptr<I>> m_vecReleased;
        std::size_t m_nPurgeAt = 16;
        std::vector<std::weak_ptr<cCreationResult<I>>> m_vecResultsOut;
    };

    cOutstanding& Outstanding()
    {
        if (!m_pOutstanding)
        {
            m_pOutstanding = std::make_unique<cOutstanding>();
        }
        return *m_pOutstanding;
    }

    tModelFactory m_fnFactory;
    tElementCreator m_fnCreator;
    std::shared_ptr<ICollection<X>> m_pCollection;
    std::vector<std::shared_ptr<I>> m_vecModels;
    std::size_t m_nHash;
    std::unique_ptr<cOutstanding> m_pOutstanding;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_TEMPLATES_WRAPPER_OBJECT_LIST_H

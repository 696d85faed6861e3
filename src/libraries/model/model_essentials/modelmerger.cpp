/*
 * Merges a source model tree into a target tree, node by node. Merge walks the source children
 * first, cuts each node's path down to the target's depth and asks a finder, which remembers its
 * last way, for the target node at that path. If there is none, the merge policy may create an
 * entry in the target's parent list. The pair then goes to the registered handlers that support
 * the node or, if none does, to CopyProperties, which fills target properties that are empty or
 * still at their default. Policy and handlers therefore have to be set before Merge is called.
 */
#include <vexomodel/model_essentials/modelmerger.h>

#include "model_log.h"

#include <vexomodel/model_essentials/modelpath.h>
#include <vexomodel/model_essentials/modelutil.h>

#include <string>
#include <utility>

namespace vexo
{
namespace model
{
namespace devil
{

namespace
{

/// The path's elements in order.
std::vector<std::string> ElementsOf(ant::cModelPath oPath)
{
    std::vector<std::string> vecElements;
    vecElements.reserve(oPath.CountPathElements());
    std::string strElement;
    // Each call takes the front element off the path, which is why the path comes in by value; the
    // loop ends with the error returned once the path is empty.
    while (oPath.GetNextPathElement(strElement).IsOk())
    {
        vecElements.push_back(strElement);
    }
    return vecElements;
}

// Two nodes are in one tree exactly when this climb ends at the same pointer for both. pModel must
// not be null, as it is dereferenced before the first test.
IModel* TopOf(IModel* pModel)
{
    while (pModel->GetParent() != nullptr)
    {
        pModel = pModel->GetParent();
    }
    return pModel;
}

/**
 * Finds target nodes by path as cModelUtil::FindObject does (first element
 * the root's name or ".*", then the last owned child of each name),
 * remembering the nodes on the way of the last look-up. The source walk
 * goes children first, so neighbouring look-ups share most of their way;
 * after a node was merged, Forget drops what its merge may have changed:
 * that node and everything below it.
 */
class cCounterpartFinder
{
public:
    explicit cCounterpartFinder(std::shared_ptr<IModel> pRoot) : m_pRoot(std::move(pRoot)) {}

    std::shared_ptr<IModel> Find(const std::vector<std::string>& vecPath)
    {
        if (vecPath.empty())
        {
            return std::shared_ptr<IModel>();
        }
        // Counts the leading levels shared with the last look-up. With A/B/C remembered and A/B/D
        // asked for, nKept is 2, C is dropped and just D is searched below B.
        std::size_t nKept = 0;
        while (nKept < m_vecWay.size() && nKept < vecPath.size() &&
               m_vecWay[nKept].first == vecPath[nKept])
        {
            ++nKept;
        }
        m_vecWay.resize(nKept);
        for (std::size_t nLevel = nKept; nLevel < vecPath.size(); ++nLevel)
        {
            std::shared_ptr<IModel> pNode =
                nLevel == 0 ? MatchRoot(vecPath[0])
                            : MatchChild(*m_vecWay.back().second, vecPath[nLevel]);
            // The levels found so far stay remembered, so when only the last element is missing, a
            // following look-up of the parent path needs no new search.
            if (!pNode)
            {
                return pNode;
            }
            m_vecWay.emplace_back(vecPath[nLevel], std::move(pNode));
        }
        return m_vecWay[vecPath.size() - 1].second;
    }

    /// Drops the nodes found at @p nLevel (0: the root) and below.
    tVoid Forget(std::size_t nLevel)
    {
        if (nLevel < m_vecWay.size())
        {
            m_vecWay.resize(nLevel);
        }
    }

private:
    std::shared_ptr<IModel> MatchRoot(const std::string& strName) const
    {
        if (strName == ".*" || strName == m_pRoot->GetObjectName())
        {
            return m_pRoot;
        }
        return std::shared_ptr<IModel>();
    }

    static std::shared_ptr<IModel> MatchChild(IModel& oParent, const std::string& strName)
    {
        std::shared_ptr<IModel> pMatch;
        const tResult oResult = oParent.ForEachChild(
            [&](std::shared_ptr<IModel>& pChild) -> tResult
            {
                if (pChild && pChild->GetObjectName() == strName)
                {
                    pMatch = pChild;
                }
                return ERR_NOERROR;
            },
            false);
        // A walk that fails counts as no match, even if a child had already been found.
        return oResult.IsOk() ? pMatch : std::shared_ptr<IModel>();
    }

    std::shared_ptr<IModel> m_pRoot;
    /// Entry n: the node of the first n + 1 path elements.
    std::vector<std::pair<std::string, std::shared_ptr<IModel>>> m_vecWay;
};

} // namespace

cModelMerger::cModelMerger() = default;

cModelMerger::~cModelMerger() = default;

// A null policy is accepted: Merge then creates no entries and skips source nodes without a
// counterpart.
tResult cModelMerger::SetMergePolicy(std::shared_ptr<IListMergePolicy> pPolicy)
{
    m_pMergePolicy = std::move(pPolicy);
    return ERR_NOERROR;
}

// Null is refused here because Merge calls the handlers without a test. They run in the order they
// were added, and one added twice runs twice.
tResult cModelMerger::AddMergeHandler(const std::shared_ptr<IModelMergeHandler>& pHandler)
{
    if (!pHandler)
    {
        return VEXOMODEL_ERROR(ERR_POINTER, "No merge handler given");
    }
    m_vecHandlers.push_back(pHandler);
    return ERR_NOERROR;
}

// Works by index, so both models have to hold the same property at the same index. A failing read
// or write ends the copy at once and leaves the properties already written in place. With
// bOnlyOverDefaults false, a non-empty source value replaces whatever the target holds.
tResult cModelMerger::CopyProperties(IModel& oSource, IModel& oTarget, tBool bOnlyOverDefaults)
{
    std::vector<vexo_util::cVariant> vecDefaults;
    oSource.GetPropertiesMeta(
        [&vecDefaults](const std::string&, const vexo_util::cVariant& oDefault)
        { vecDefaults.push_back(oDefault); });
    const tUInt32 ui32Count = oSource.CountProperties();
    for (tUInt32 ui32Index = 0; ui32Index < ui32Count; ++ui32Index)
    {
        vexo_util::cVariant oValue;
        tResult oResult = oSource.GetProperty(ui32Index, oValue);
        if (oResult.IsFailed())
        {
            return VEXOMODEL_ANNOTATE(oResult);
        }
        vexo_util::cVariant oCurrent;
        oResult = oTarget.GetProperty(ui32Index, oCurrent);
        if (oResult.IsFailed())
        {
            return VEXOMODEL_ANNOTATE(oResult);
        }
        // An empty source text writes nothing (no empty element appears).
        if (oValue.IsEmpty() || oValue.AsString().IsEmpty())
        {
            continue;
        }
        if (bOnlyOverDefaults)
        {
            // A property the meta walk did not report has no default text;
            // one the target does not hold takes the source's value.
            const vexo_util::cString strDefault = ui32Index < vecDefaults.size()
                                                      ? vecDefaults[ui32Index].AsString()
                                                      : vexo_util::cString();
            const vexo_util::cString strCurrent = oCurrent.AsString();
            // With default 0 and source value 5, a target still at 0 becomes 5, while a target at
            // 3 counts as set and stays 3. Without a reported default the text compared with is
            // empty, so a non-empty target value is kept.
            if (!oCurrent.IsEmpty() && !strCurrent.IsEmpty() && strDefault != strCurrent)
            {
                continue;
            }
        }
        oResult = oTarget.SetProperty(ui32Index, oValue);
        if (oResult.IsFailed())
        {
            return VEXOMODEL_ANNOTATE(oResult);
        }
    }
    return ERR_NOERROR;
}

// When a node fails, the nodes merged before it keep their changes; nothing is rolled back.
tResult cModelMerger::Merge(const std::shared_ptr<IModel>& pSource,
                            const std::shared_ptr<IModel>& pTarget)
{
    if (!pSource || !pTarget)
    {
        return VEXOMODEL_ERROR(ERR_POINTER, "No model to merge");
    }
    // Merging a tree into itself would change the lists the walk is in.
    if (TopOf(pSource.get()) == TopOf(pTarget.get()))
    {
        return VEXOMODEL_ERROR(ERR_INVALID_ARG, "Source and target of a merge are in one tree");
    }
    // Number of path elements above the target. For a target a/b/c it is 2, so a source node
    // x/y/c/d is looked up as c/d, starting at the target itself.
    std::size_t nBaseLength = 0;
    if (pTarget->GetParent() != nullptr)
    {
        nBaseLength = ant::cModelUtil::GetObjectPath(*pTarget->GetParent()).CountPathElements();
    }
    cCounterpartFinder oFinder(pTarget);

    const auto fnStep = [&](std::shared_ptr<IModel>& pNode) -> tResult
    {
        ant::cModelPath oPath = ant::cModelUtil::GetObjectPath(*pNode);
        if (oPath.RemoveFirstElements(nBaseLength).IsFailed())
        {
            // RemoveFirstElements leaves the path whole when it refuses, so the message shows the
            // full source path.
            return VEXOMODEL_ERROR(ERR_INVALID_ARG,
                                   vexo_util::cString::Format(
                                       "The source path '%s' is shorter than the target's depth",
                                       oPath.ToString().c_str())
                                       .GetPtr());
        }
        const std::vector<std::string> vecPath = ElementsOf(oPath);
        std::shared_ptr<IModel> pCounterpart = oFinder.Find(vecPath);
        if (!pCounterpart && m_pMergePolicy)
        {
            if (vecPath.empty())
            {
                return VEXOMODEL_ERROR(ERR_INVALID_ARG, "A source node without object path");
            }
            // For a path of one element the parent path is empty and Find gives null, so the
            // policy is not asked to replace the merge root. A parent that is not an object list
            // gets no new entry either.
            const std::vector<std::string> vecParentPath(vecPath.begin(), vecPath.end() - 1);
            const std::shared_ptr<ant::IModelEventObjectList> pList =
                std::dynamic_pointer_cast<ant::IModelEventObjectList>(oFinder.Find(vecParentPath));
            if (pList)
            {
                pCounterpart = m_pMergePolicy->CreateListEntry(pList, pNode);
            }
        }
        // A missing counterpart is no error. As children come first, nodes below a missing parent
        // are skipped here before the policy is asked to create that parent.
        if (!pCounterpart)
        {
            return ERR_NOERROR;
        }
        // The node's own level is its path length minus one: for c/d it is 1, so c stays
        // remembered. The path cannot be empty here, since Find gives null for an empty path and
        // the creation branch rejects it.
        oFinder.Forget(vecPath.size() - 1);

        tBool bHandled = false;
        // The loop does not stop at the first match: each supporting handler runs on the pair, and
        // a single one is enough to suppress the default copy.
        for (const std::shared_ptr<IModelMergeHandler>& pHandler : m_vecHandlers)
        {
            if (!pHandler->Support(pNode))
            {
                continue;
            }
            bHandled = true;
            const tResult oResult = pHandler->Merge(pNode, pCounterpart);
            if (oResult.IsFailed())
            {
                return VEXOMODEL_ANNOTATE(oResult);
            }
        }
        if (!bHandled)
        {
            const tResult oResult = CopyProperties(*pNode, *pCounterpart, true);
            // A model that answers ERR_NOT_SUPPORTED to property access does not stop the merge;
            // other errors do.
            if (oResult.IsFailed() && oResult != ERR_NOT_SUPPORTED)
            {
                VEXOMODEL_LOG(vexo_util::log::Error, vexo_util::to_string(oResult).GetPtr());
                return VEXOMODEL_ANNOTATE(oResult);
            }
        }
        return ERR_NOERROR;
    };

    const tResult oResult = ant::cModelUtil::TraversModelTree(
        pSource,
        [&fnStep](std::shared_ptr<IModel>& pNode) -> tResult
        { return detail::Guarded([&]() { return fnStep(pNode); }); },
        -1);
    if (oResult.IsFailed())
    {
        return VEXOMODEL_ANNOTATE(oResult);
    }
    return ERR_NOERROR;
}

} // namespace devil
} // namespace model
} // namespace vexo

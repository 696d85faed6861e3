/*
 * Offers helpers on model trees: building a node's path, walking a tree, finding nodes by path and
 * comparing models. Both walks share one template that handles a level, children before the
 * element, and recurse through it. Searches use up a copy of the path one element per level;
 * FindObject compares names literally, while FindObjectList takes each element as a regular
 * expression. CompareModel ties these together by looking up the children of one model in the
 * other by path.
 */
#include <vexomodel/model_essentials/modelutil.h>

#include <vexo_util/core/guid.h>
#include <vexo_util/std/regular_expression.h>

#include "model_log.h"

#include <algorithm>
#include <cstdio>

namespace vexo
{
namespace model
{
namespace ant
{

tVoid cSearchResult::AddResultObject(const std::shared_ptr<IModel>& pModel)
{
    m_vecResultObjects.push_back(pModel);
}

const std::vector<std::shared_ptr<IModel>>& cSearchResult::GetResultObjects() const
{
    return m_vecResultObjects;
}

std::string cModelUtil::GetUniqueName()
{
    vexo_util::cString strGuid;
    vexo_util::cGUID::GenerateGUID(strGuid);
    return vexo_to_std_string(strGuid);
}

// A '/' in a name would be split into two path elements. The change cannot be undone, and "a/b"
// and "a.b" end up with the same name.
std::string cModelUtil::EscapeModelName(const std::string& strName)
{
    std::string strEscaped = strName;
    std::replace(strEscaped.begin(), strEscaped.end(), '/', '.');
    return strEscaped;
}

// The parents' names come first, then the model's own. A model with an empty name adds no element,
// so its path equals that of its parent.
cModelPath cModelUtil::GetObjectPath(IModel& oModel)
{
    cModelPath oPath;
    collect_model_path(oPath, oModel.GetParent());
    const std::string strName = oModel.GetObjectName();
    if (!strName.empty())
    {
        oPath.Append(strName);
    }
    return oPath;
}

cModelPath cModelUtil::GetObjectPath(const std::shared_ptr<IModel>& pModel)
{
    return GetObjectPath(*pModel);
}

namespace
{

// The value -1 means no limit and has to stay -1; counted down to -2 it would be taken as no
// children by WalksChildren, and the walk would end one level down.
tInt ChildDepth(tInt nDepth)
{
    return nDepth == -1 ? -1 : nDepth - 1;
}

// Depth 0 visits the element alone, and so does a negative depth other than -1. Depth 1 adds the
// direct children.
tBool WalksChildren(tInt nDepth)
{
    return nDepth > 0 || nDepth == -1;
}

} // namespace

namespace
{

/// One level of a walk: the owned children through @p fnChild, then the
/// element itself through @p fnSelf.
template <typename FN_CHILD, typename FN_SELF>
tResult WalkLevel(IModel& oRoot, tInt nDepth, const FN_CHILD& fnChild, const FN_SELF& fnSelf)
{
    try
    {
        if (WalksChildren(nDepth))
        {
            const tResult oChildren = oRoot.ForEachChild(
                [&](std::shared_ptr<IModel>& pChild) -> tResult
                {
                    // Reference children are left out together with everything below them, so the
                    // visitor is not called for them.
                    if (!pChild || pChild->IsReferenceProperty())
                    {
                        return ERR_NOERROR;
                    }
                    return fnChild(pChild, ChildDepth(nDepth));
                },
                false);
            // If the children's walk reports a failure, the element itself is not visited.
            if (oChildren.IsFailed())
            {
                return VEXOMODEL_ANNOTATE(oChildren);
            }
        }
        const tResult oResult = fnSelf();
        if (oResult.IsFailed())
        {
            return VEXOMODEL_ANNOTATE(oResult);
        }
    }
    catch (...)
    {
        // Exceptions from a visitor become a result at the level where they arise, so the levels
        // above see an ordinary failure.
        return VEXOMODEL_CURRENT_EXCEPTION();
    }
    return ERR_NOERROR;
}

} // namespace

tResult cModelUtil::TraversModelTree(IModel& oRoot, const tVisitor& fnCallback, tInt nDepth)
{
    return WalkLevel(
        oRoot, nDepth,
        [&](std::shared_ptr<IModel>& pChild, tInt nChildDepth) { return TraversModelTree(*pChild, fnCallback, nChildDepth); },
        [&]() { return fnCallback(oRoot); });
}

// The root is held by value, which keeps it alive during its visit and gives the visitor this
// call's own pointer rather than the caller's.
tResult cModelUtil::TraversModelTree(std::shared_ptr<IModel> pRoot, const tSharedVisitor& fnCallback, tInt nDepth)
{
    if (!pRoot)
    {
        return VEXOMODEL_ERROR(ERR_POINTER, "No model to walk");
    }
    return WalkLevel(
        *pRoot, nDepth,
        [&](std::shared_ptr<IModel>& pChild, tInt nChildDepth) { return TraversModelTree(pChild, fnCallback, nChildDepth); },
        [&]() { return fnCallback(pRoot); });
}

// Prints one full path per line, children before their parent, as that is the order of the walk.
tVoid cModelUtil::PrintModelTree(IModel& oRoot)
{
    TraversModelTree(
        oRoot,
        [](IModel& oModel) -> tResult
        {
            std::printf(" %s\n", GetObjectPath(oModel).ToString().c_str());
            return ERR_NOERROR;
        },
        -1);
}

// A null root returns success and leaves pFound untouched, whereas a miss returns ERR_END_OF_FILE
// and resets it. Callers therefore have to test both the result and the pointer.
tResult cModelUtil::FindObject(const std::shared_ptr<IModel>& pRoot, const cModelPath& oPath,
                               std::shared_ptr<IModel>& pFound)
{
    if (!pRoot)
    {
        return ERR_NOERROR;
    }
    cModelPath oRemaining = oPath;
    std::string strName;
    // The first element has to name the root itself; ".*" accepts a root of whatever name. Further
    // down, ".*" is compared as plain text.
    if (oRemaining.GetNextPathElement(strName).IsFailed() ||
        (strName != ".*" && strName != pRoot->GetObjectName()))
    {
        pFound.reset();
        return ERR_END_OF_FILE;
    }
    std::shared_ptr<IModel> pCurrent = pRoot;
    while (oRemaining.HasNextPathElement())
    {
        oRemaining.GetNextPathElement(strName);
        std::shared_ptr<IModel> pMatch;
        const tResult oResult = pCurrent->ForEachChild(
            [&](std::shared_ptr<IModel>& pChild) -> tResult
            {
                // The walk goes on after a hit, so among children of the same name the last one
                // wins.
                if (pChild && pChild->GetObjectName() == strName)
                {
                    pMatch = pChild;
                }
                return ERR_NOERROR;
            },
            false);
        if (oResult.IsFailed() || !pMatch)
        {
            pFound.reset();
            return ERR_END_OF_FILE;
        }
        pCurrent = pMatch;
    }
    pFound = pCurrent;
    return ERR_NOERROR;
}

namespace
{

tBool FullMatch(const std::string& strExpression, const std::string& strName)
{
    const vexo_util::cRegularExpression oExpression(strExpression.c_str(), true);
    return oExpression.FullMatch(strName.c_str());
}

// The rest of the path is passed by value: siblings each need the same remaining elements, and a
// shared path would be used up by the first match.
tResult FindMatches(const std::shared_ptr<IModel>& pModel, cModelPath oRemaining,
                    std::vector<std::shared_ptr<IModel>>& vecFound)
{
    // No element left means that pModel matched the last one, so it is a result.
    if (!oRemaining.HasNextPathElement())
    {
        vecFound.push_back(pModel);
        return ERR_NOERROR;
    }
    std::string strExpression;
    oRemaining.GetNextPathElement(strExpression);
    const vexo_util::cRegularExpression oExpression(strExpression.c_str(), true);
    return pModel->ForEachChild(
        [&](std::shared_ptr<IModel>& pChild) -> tResult
        {
            if (pChild && oExpression.FullMatch(pChild->GetObjectName().c_str()))
            {
                return FindMatches(pChild, oRemaining, vecFound);
            }
            return ERR_NOERROR;
        },
        false);
}

} // namespace

tResult cModelUtil::FindObjectList(const std::shared_ptr<IModel>& pRoot, const cModelPath& oPath,
                                   std::vector<std::shared_ptr<IModel>>& vecFound)
{
    if (!pRoot)
    {
        return ERR_NOERROR;
    }
    try
    {
        cModelPath oRemaining = oPath;
        std::string strExpression;
        if (oRemaining.GetNextPathElement(strExpression).IsFailed() ||
            !FullMatch(strExpression, pRoot->GetObjectName()))
        {
            return ERR_NOERROR;
        }
        const tResult oResult = FindMatches(pRoot, oRemaining, vecFound);
        if (oResult.IsFailed())
        {
            return VEXOMODEL_ANNOTATE(oResult);
        }
    }
    catch (...)
    {
        return VEXOMODEL_CURRENT_EXCEPTION();
    }
    return ERR_NOERROR;
}

// Compares the properties that pFirst reports, by index and by their text, so both models need the
// same property order. A missing model counts as equal.
tBool cModelUtil::CompareModelProperties(const std::shared_ptr<IModel>& pFirst,
                                         const std::shared_ptr<IModel>& pSecond)
{
    if (!pFirst || !pSecond)
    {
        return true;
    }
    tBool bEqual = true;
    tUInt32 ui32Index = 0;
    pFirst->GetPropertiesMeta(
        [&](const std::string&, const vexo_util::cVariant&)
        {
            // The index has to advance on each call to stay in step with the reported properties.
            // The callback returns nothing and so cannot end the walk; after a difference it
            // merely skips the comparison.
            const tUInt32 ui32Current = ui32Index++;
            if (!bEqual)
            {
                return;
            }
            vexo_util::cVariant oFirst;
            vexo_util::cVariant oSecond;
            if (pFirst->GetProperty(ui32Current, oFirst).IsFailed() ||
                pSecond->GetProperty(ui32Current, oSecond).IsFailed() ||
                !(oFirst.AsString() == oSecond.AsString()))
            {
                bEqual = false;
            }
        });
    return bEqual;
}

// Looks up each direct child of pFirst in pSecond and compares the properties of the pair. The
// search starts from pFirst's side only, so swapping the arguments can change the answer.
tBool cModelUtil::CompareModel(const std::shared_ptr<IModel>& pFirst, const std::shared_ptr<IModel>& pSecond)
{
    if (!pFirst || !pSecond)
    {
        return true;
    }
    tBool bEqual = true;
    pFirst->ForEachChild(
        [&](std::shared_ptr<IModel>& pChild) -> tResult
        {
            if (!pChild)
            {
                return ERR_NOERROR;
            }
            std::shared_ptr<IModel> pFound;
            // The path starts with pFirst's own name, so pSecond has to bear the same name for its
            // children to be found.
            if (FindObject(pSecond, removePrefix(pChild.get(), pFirst.get()), pFound).IsFailed() || !pFound ||
                !CompareModelProperties(pChild, pFound))
            {
                bEqual = false;
                // The failure only serves to tell the walk to end; the answer travels in bEqual,
                // and the walk's result is not used.
                return ERR_FAILED;
            }
            return ERR_NOERROR;
        },
        false);
    return bEqual;
}

} // namespace ant
} // namespace model
} // namespace vexo

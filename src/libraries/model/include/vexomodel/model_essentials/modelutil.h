// Static helpers over trees of models: walking with a depth limit, printing,
// finding elements by model path, building an element's path, comparing two
// trees, escaping names and making unique names. Only owned children count
// as the tree: reference children are never visited. Besides, the typed
// searches: an element of a child list by name or predicate, and whether a
// model implements one of several interfaces.
//
//   std::shared_ptr<IGraphModel> pGraph;
//   if (!cModelUtil::Find<IGraphModel>(*pGraphs, pGraph, "main")) { ... }
//   if (cModelUtil::is_dynamic_castable<IFilterModel, IStreamingServiceModel, IConnectableModel>(pEnd)) { ... }
#ifndef VEXOMODEL_MODEL_ESSENTIALS_MODELUTIL_H
#define VEXOMODEL_MODEL_ESSENTIALS_MODELUTIL_H

#include <vexomodel/model_essentials/model_intf.h>
#include <vexomodel/model_essentials/modelpath.h>
#include <vexomodel/model_templates/event_object_list_intf.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace vexo
{
namespace model
{
namespace ant
{

/// The objects one search found, in the order found.
class cSearchResult
{
public:
    tVoid AddResultObject(const std::shared_ptr<IModel>& pModel);
    const std::vector<std::shared_ptr<IModel>>& GetResultObjects() const;

private:
    std::vector<std::shared_ptr<IModel>> m_vecResultObjects;
};

class cModelUtil
{
public:
    typedef std::function<tResult(IModel&)> tVisitor;
    typedef std::function<tResult(std::shared_ptr<IModel>&)> tSharedVisitor;

    /// A new random (version 4) UUID text.
    static std::string GetUniqueName();
    /// Every '/' replaced by '.', so file paths can stand as path elements.
    static std::string EscapeModelName(const std::string& strName);
    /// The ancestors' names from the root down (empty ones included), then
    /// the element's own name when it is not empty.
    static cModelPath GetObjectPath(IModel& oModel);
    static cModelPath GetObjectPath(const std::shared_ptr<IModel>& pModel);
    /**
     * Depth-first post-order walk: every subtree, children in child order,
     * before its element. @p nDepth 0 visits the root only, n the levels
     * down to n below it, -1 the whole tree (other negative values act as
     * 0). The first failing callback ends the walk; its failure comes back
     * with the position of every level added.
     */
    static tResult TraversModelTree(IModel& oRoot, const tVisitor& fnCallback, tInt nDepth);
    /// The same with shared pointers; @p pRoot must be set.
    static tResult TraversModelTree(std::shared_ptr<IModel> pRoot, const tSharedVisitor& fnCallback,
                                    tInt nDepth);
    /// One line per element on standard output: a space and its path.
    static tVoid PrintModelTree(IModel& oRoot);
    /**
     * The element at @p oPath, whose first name is the root's own (or ".*");
     * among children of equal name the last one wins.
     * @retval ERR_END_OF_FILE not found; @p pFound is emptied
     * @return ERR_NOERROR and nothing changed for an empty root
     */
    static tResult FindObject(const std::shared_ptr<IModel>& pRoot, const cModelPath& oPath,
                              std::shared_ptr<IModel>& pFound);
    /// Every element whose names match the path's regular expressions (whole
    /// names, case-sensitive), appended in the order found.
    static tResult FindObjectList(const std::shared_ptr<IModel>& pRoot, const cModelPath& oPath,
                                  std::vector<std::shared_ptr<IModel>>& vecFound);
    /// True unless a property that @p pFirst describes reads differently (as
    /// text) in @p pSecond, or fails to read; true when either is empty.
    static tBool CompareModelProperties(const std::shared_ptr<IModel>& pFirst,
                                        const std::shared_ptr<IModel>& pSecond);
    /// True unless an owned child of @p pFirst is missing in @p pSecond under
    /// the same path or has other properties; one level only.
    static tBool CompareModel(const std::shared_ptr<IModel>& pFirst, const std::shared_ptr<IModel>& pSecond);

    /**
     * The last element of @p oList, in list order, whose GetName() equals
     * @p strName byte for byte, into @p pResult (emptied first); the whole
     * list is always walked.
     * @return whether one was found
     */
    template <typename T>
    static tBool Find(IEventObjectList<T>& oList, std::shared_ptr<T>& pResult, const std::string& strName)
    {
        return Find<T>(oList, pResult,
                       typename IEventObjectList<T>::tPredicate(
                           [&strName](std::shared_ptr<T>& pElement) -> tBool { return pElement->GetName() == strName; }));
    }

    /// The same with the last element that @p fnPredicate accepts.
    template <typename T>
    static tBool Find(IEventObjectList<T>& oList, std::shared_ptr<T>& pResult,
                      const std::function<tBool(std::shared_ptr<T>&)>& fnPredicate)
    {
        pResult.reset();
        oList.ForEach(typename IEventObjectList<T>::tCallback(
            [&](std::shared_ptr<T>& pElement) -> tResult
            {
                if (fnPredicate(pElement))
                {
                    pResult = pElement;
                }
                return ERR_NOERROR;
            }));
        return pResult != nullptr;
    }

    /**
     * The last entry of @p pList named exactly @p strName into @p pResult;
     * without one, a new entry appended to the list and given that name.
     * @retval ERR_POINTER no list, or the list cannot create an entry
     */
    template <typename T>
    static tResult GetOrCreate(const std::shared_ptr<IEventObjectList<T>>& pList, const std::string& strName,
                               std::shared_ptr<T>& pResult)
    {
        pResult.reset();
        if (!pList)
        {
            return tResult(ERR_POINTER, "No list to look up an entry in", __LINE__, __FILE__, "GetOrCreate");
        }
        if (Find<T>(*pList, pResult, strName))
        {
            return ERR_NOERROR;
        }
        const std::shared_ptr<ICreationResult<T>> pCreation = pList->Create();
        std::shared_ptr<T> pCreated = pCreation ? pCreation->GetCreateObject() : std::shared_ptr<T>();
        if (!pCreated)
        {
            return tResult(ERR_POINTER, "The list cannot create an entry", __LINE__, __FILE__, "GetOrCreate");
        }
        pCreated->SetName(strName);
        pResult = pCreated;
        return ERR_NOERROR;
    }

    /**
     * Takes exactly @p pModel (by identity, so a same-named sibling stays)
     * out of the typed list that holds it.
     * @return whether it went; false when it is in no such list
     */
    template <typename T>
    static tBool RemoveFromParentList(const std::shared_ptr<T>& pModel)
    {
        auto* pList = pModel ? dynamic_cast<IEventObjectList<T>*>(pModel->GetParent()) : nullptr;
        return pList != nullptr &&
               pList->Remove(typename IEventObjectList<T>::tPredicate(
                   [&pModel](std::shared_ptr<T>& pOther) { return pOther.get() == pModel.get(); }));
    }

    /**
     * Whether @p pModel is not null and implements at least one of the
     * interfaces given before the last type, which is @p pModel's own:
     * is_dynamic_castable<IFilterModel, IStreamingServiceModel, IConnectableModel>(pEnd).
     * The interfaces are tried in order.
     */
    template <typename... TTypes>
    static tBool is_dynamic_castable(typename std::tuple_element<sizeof...(TTypes) - 1, std::tuple<TTypes...>>::type* pModel)
    {
        static_assert(sizeof...(TTypes) >= 2, "name the interfaces to test, then the argument's type");
        return pModel != nullptr &&
               AnyDynamicCast<std::tuple<TTypes...>>(pModel, std::make_index_sequence<sizeof...(TTypes) - 1>());
    }

private:
    template <typename TTuple, typename TFrom, std::size_t... nIndex>
    static tBool AnyDynamicCast(TFrom* pModel, std::index_sequence<nIndex...>)
    {
        return (... || (dynamic_cast<typename std::tuple_element<nIndex, TTuple>::type*>(pModel) != nullptr));
    }
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_ESSENTIALS_MODELUTIL_H

// cWatcherModelList<T>: a named list of references (cRefModelPropertyList)
// that fills itself from a watcher on one repository: every model of type T
// that the repository registers and the filter accepts is appended once,
// and each unregistration drops the entries of models that have gone. A
// model being unregistered still lives during the event, so its entry goes
// at the first pass after it has died. Changes of models are ignored.
//
//   auto pPorts = std::make_shared<cWatcherModelList<IStreamingPortModel>>(
//       "ports", this, pRepository, [](const std::shared_ptr<IStreamingPortModel>& pPort) { return ...; });
//
// Each added model costs a pass over the list (it is listed once).
#ifndef VEXOMODEL_MODEL_TEMPLATES_WATCHER_MODEL_LIST_H
#define VEXOMODEL_MODEL_TEMPLATES_WATCHER_MODEL_LIST_H

#include <vexomodel/model_templates/model_watcher.h>
#include <vexomodel/model_templates/ref_model_property_list.h>

#include <functional>
#include <memory>
#include <string>

namespace vexo
{
namespace model
{

// The typed AddModel hides the untyped one on purpose (see AddModel).
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
#endif
template <typename T>
class cWatcherModelList : public cRefModelPropertyList<T>
{
public:
    typedef std::function<tBool(const std::shared_ptr<T>&)> tFilter;
    typedef typename ant::IEventObjectList<T>::tPredicate tPredicate;

    /// Enters the list among @p pParent's children; an empty @p fnFilter
    /// accepts every model.
    cWatcherModelList(const std::string& strName, ant::cBaseModel* pParent,
                      std::weak_ptr<IModelRepository> pRepository, const tFilter& fnFilter)
        : cRefModelPropertyList<T>(strName, pParent),
          m_oWatcher([this](const std::shared_ptr<T>& pModel, tBool bChanged, tBool bRemoved)
                     { OnWatched(pModel, bChanged, bRemoved); },
                     pRepository, ant::cModelPath()),
          m_fnFilter(fnFilter)
    {
    }

    /// Appends @p pModel unless it is listed already; entries of models that
    /// have gone are dropped on the way. (The untyped AddModel stays
    /// reachable through IModelEventObjectList.)
    tVoid AddModel(const std::shared_ptr<T>& pModel)
    {
        tBool bListed = false;
        this->Remove(tPredicate(
            [&](std::shared_ptr<T>& pEntry) -> tBool
            {
                bListed = bListed || pEntry == pModel;
                return false;
            }));
        if (!bListed)
        {
            this->Add(pModel);
        }
    }

    /// Drops the entries of models that have gone; announces nothing.
    tVoid RemoveEmptyWeakPtr()
    {
        this->Remove(tPredicate([](std::shared_ptr<T>&) -> tBool { return false; }));
    }

private:
    tVoid OnWatched(const std::shared_ptr<T>& pModel, tBool bChanged, tBool bRemoved)
    {
        if (bChanged)
        {
            return;
        }
        if (bRemoved)
        {
            RemoveEmptyWeakPtr();
        }
        else if (!m_fnFilter || m_fnFilter(pModel))
        {
            AddModel(pModel);
        }
    }

    cModelWatcher<T> m_oWatcher;
    tFilter m_fnFilter;
};
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_TEMPLATES_WATCHER_MODEL_LIST_H

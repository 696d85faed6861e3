// cModelWatcher<T> follows one repository for models of interface T: each
// such model that the repository registers or unregisters (only those at
// one model path, when a path is given) and each change of a model it
// watches reaches a callback as (model, change flag, removal flag):
//
//   registered T (at the path)     model, false, false   (then watched)
//   unregistered T (at the path)   model, false, true    (then unwatched)
//   unregistered other model       empty, false, true
//   watched model changed          model, true,  false
//
// A watcher is a member of its owner and stays at one address: its sinks'
// callbacks hold that address. It holds no model and no repository
// strongly. Callbacks run on the thread that registers, unregisters or
// changes the model, inside the source's delivery.
//
// Every watch and unwatch first drops the entries of models that have
// gone: those without a sink at once, the others with a pass over all
// watched models that runs only when an element has died since the last one
// (cBaseModel::CountDestroyed) or when a watched model is no cBaseModel.
#ifndef VEXOMODEL_MODEL_TEMPLATES_MODEL_WATCHER_H
#define VEXOMODEL_MODEL_TEMPLATES_MODEL_WATCHER_H

#include <vexomodel/model_essentials/basemodel.h>
#include <vexomodel/model_essentials/event_intf.h>
#include <vexomodel/model_essentials/model_repository_intf.h>
#include <vexomodel/model_essentials/modelpath.h>
#include <vexomodel/model_essentials/modelutil.h>
#include <vexomodel/model_templates/delegate_event_sink.h>

#include <vexo_util/std/log.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace vexo
{
namespace model
{

template <typename T>
class cModelWatcher
{
public:
    typedef std::function<tVoid(const std::shared_ptr<T>&, tBool, tBool)> tCallback;

    /// Registers with @p pRepository when it lives; an empty @p oPath means
    /// every model of type T.
    cModelWatcher(const tCallback& fnCallback, const std::weak_ptr<IModelRepository>& pRepository,
                  const ant::cModelPath& oPath)
        : m_fnCallback(fnCallback), m_oPath(oPath), m_pRepository(pRepository),
          m_oUnregistrationSink(SourceOf(pRepository), IModelRepositoryEvent::EVENT_UnregisteredModel,
                                [this](IModelRepositoryEvent* pEvent) { EmitUnRegister(pEvent->GetModel(), true); }),
          m_oRegistrationSink(SourceOf(pRepository), IModelRepositoryEvent::EVENT_RegisteredModel,
                              [this](IModelRepositoryEvent* pEvent) { EmitUnRegister(pEvent->GetModel(), false); })
    {
        InitMap();
    }

    cModelWatcher(const cModelWatcher&) = delete;
    cModelWatcher& operator=(const cModelWatcher&) = delete;

    /// Watches the models that the repository finds at the path now (none
    /// for an empty path); calls nothing.
    tVoid InitMap()
    {
        const std::shared_ptr<IModelRepository> pRepository = m_pRepository.lock();
        if (!pRepository)
        {
            return;
        }
        std::vector<std::shared_ptr<IModel>> vecFound;
        pRepository->FindObjectList(m_oPath, vecFound);
        for (const std::shared_ptr<IModel>& pModel : vecFound)
        {
            WatchModel(pModel);
        }
    }

    /// Drops the entries of models that have gone (or that are no event
    /// source).
    tVoid RefreshMap()
    {
        const tUInt64 nDestroyed = ant::cBaseModel::CountDestroyed();
        if (m_nUncounted == 0 && nDestroyed == m_nCheckedAt)
        {
            // No watched model can have gone: only the entries without a
            // sink leave.
            for (IModel* pKey : m_vecWithoutSink)
            {
                const auto it = m_mapWatched.find(pKey);
                if (it != m_mapWatched.end() && !it->second.pSink)
                {
                    m_mapWatched.erase(it);
                }
            }
            m_vecWithoutSink.clear();
            return;
        }
        for (auto it = m_mapWatched.begin(); it != m_mapWatched.end();)
        {
            if (!it->second.pSink || it->second.pSink->GetEventSource().expired())
            {
                Erase(it);
            }
            else
            {
                ++it;
            }
        }
        m_vecWithoutSink.clear();
        m_nCheckedAt = nDestroyed;
    }

    /// Follows the changes of @p pModel once, when it is an event source.
    tVoid WatchModel(std::shared_ptr<IModel> pModel)
    {
        if (!pModel)
        {
            return;
        }
        RefreshMap();
        const auto itFound = m_mapWatched.find(pModel.get());
        if (itFound != m_mapWatched.end() && itFound->second.pSink)
        {
            return;
        }
        // Noted before the entry exists, so that it cannot stay unnoted.
        m_vecWithoutSink.push_back(pModel.get());
        tWatched& oWatched = m_mapWatched[pModel.get()];
        const std::shared_ptr<ant::IEventSource> pSource = std::dynamic_pointer_cast<ant::IEventSource>(pModel);
        if (!pSource)
        {
            return;
        }
        const std::weak_ptr<IModel> pWatched = pModel;
        const tBool bCounted = dynamic_cast<ant::cBaseModel*>(pModel.get()) != nullptr;
        oWatched.pSink = std::make_shared<tChangeSink>(ant::IObjectChangeEvent::EVENT_ObjectChanged,
                                                       [this, pWatched](ant::IObjectChangeEvent*) { OnChange(pWatched); });
        oWatched.bCounted = bCounted;
        m_nUncounted += bCounted ? 0 : 1;
        oWatched.pSink->SetEventSource(pSource);
    }

    tVoid UnwatchModel(std::shared_ptr<IModel> pModel)
    {
        RefreshMap();
        auto it = m_mapWatched.find(pModel.get());
        if (it != m_mapWatched.end())
        {
            Erase(it);
        }
    }

    tVoid EmitUpdate(std::shared_ptr<IModel> pModel)
    {
        m_fnCallback(std::dynamic_pointer_cast<T>(pModel), true, false);
    }

    /// Reports a registration (@p bUnregistered false) or an unregistration.
    tVoid EmitUnRegister(std::shared_ptr<IModel> pModel, tBool bUnregistered)
    {
        const std::shared_ptr<T> pTyped = std::dynamic_pointer_cast<T>(pModel);
        if (!pTyped)
        {
            if (bUnregistered)
            {
                m_fnCallback(nullptr, false, true);
            }
            return;
        }
        if (m_oPath.CountPathElements() != 0 && !(m_oPath == ant::cModelUtil::GetObjectPath(*pModel)))
        {
            return;
        }
        m_fnCallback(pTyped, false, bUnregistered);
        if (bUnregistered)
        {
            UnwatchModel(pModel);
        }
        else
        {
            WatchModel(pModel);
        }
    }

    /// The number of map entries (gone models not yet dropped included).
    std::size_t CountWatched() const
    {
        return m_mapWatched.size();
    }

private:
    typedef ant::cDelegateEventSink<ant::IObjectChangeEvent> tChangeSink;

    /// A watched model's sink (empty for no event source); a cBaseModel's
    /// death shows in CountDestroyed.
    struct tWatched
    {
        std::shared_ptr<tChangeSink> pSink;
        tBool bCounted = true;
    };
    typedef typename std::unordered_map<IModel*, tWatched>::iterator tWatchedIterator;

    tVoid Erase(tWatchedIterator& it)
    {
        m_nUncounted -= it->second.pSink && !it->second.bCounted ? 1 : 0;
        it = m_mapWatched.erase(it);
    }

    static std::weak_ptr<ant::IEventSource> SourceOf(const std::weak_ptr<IModelRepository>& pRepository)
    {
        return std::shared_ptr<ant::IEventSource>(pRepository.lock());
    }

    tVoid OnChange(const std::weak_ptr<IModel>& pWatched)
    {
        const std::shared_ptr<IModel> pModel = pWatched.lock();
        if (pModel)
        {
            EmitUpdate(pModel);
            return;
        }
        // A model that announces a change while it dies.
        const std::string strSource = std::string(__FILE__) + "(" + std::to_string(__LINE__) + ")";
        vexo_util::log::add_entry(vexo_util::log::Error, "Watching a delete model", strSource.c_str());
    }

    tCallback m_fnCallback;
    ant::cModelPath m_oPath;
    std::weak_ptr<IModelRepository> m_pRepository;
    ant::cDelegateEventSink<IModelRepositoryEvent> m_oUnregistrationSink;
    ant::cDelegateEventSink<IModelRepositoryEvent> m_oRegistrationSink;
    /// By address only, never dereferenced.
    std::unordered_map<IModel*, tWatched> m_mapWatched;
    /// The keys of entries made since the last refresh, which may have no
    /// sink.
    std::vector<IModel*> m_vecWithoutSink;
    /// Watched models that are no cBaseModel: while there are any, every
    /// refresh checks the whole map.
    std::size_t m_nUncounted = 0;
    /// CountDestroyed when the map last held no gone model.
    tUInt64 m_nCheckedAt = ant::cBaseModel::CountDestroyed();
};

} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_TEMPLATES_MODEL_WATCHER_H

/*
 * Keeps the runners and inner trigger pipes of an owner in two separate lists and looks runners up
 * by name. Registration reads the new runner's name, searches the list for it and appends the
 * runner only if no match turns up. A bare runnable is first wrapped in a runner that fits its
 * interface and then takes the same path. Methods that build strings or copy lists turn exceptions
 * into results, so callers see an error code.
 */
#include <vexostreaming3/runtime_behaviour.h>

#include <vexostreaming3/runner.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <list>
#include <string>

namespace vexo
{
namespace streaming
{
namespace ant
{

namespace
{

/// The runner's own name; an unreadable name leaves @p strName empty.
tResult read_runner_name(const IRunner& oRunner, std::string& strName)
{
    return oRunner.GetName(base::ant::vexo_string<std::string>(&strName));
}

/// IRunner has IObject twice among its bases: go through the item side.
dava::ant::object_ptr<dava::ant::IObject> as_object(const dava::ant::object_ptr<IRunner>& pRunner)
{
    ITriggerPipeItem* const pItem = pRunner.Get();
    return dava::ant::object_ptr<dava::ant::IObject>(pRunner,
                                                      static_cast<dava::ant::IObject*>(pItem));
}

} // namespace

class cRuntimeBehaviour::cRuntimeBehaviourPrivate
    : public vexo_util::d_ptr_impl<cRuntimeBehaviour, cRuntimeBehaviourPrivate>
{
public:
    /**
     * The first runner named @p strName into @p pFound, which stays null
     * when there is none; the runner's own failure when a name on the way
     * cannot be read.
     */
    tResult Find(const tChar* strName, const dava::ant::object_ptr<IRunner>*& pFound) const
    {
        // A linear search in list order, which ends at the first match.
        for (auto itRunner = m_lstRunners.cbegin(); itRunner != m_lstRunners.cend(); ++itRunner)
        {
            const dava::ant::object_ptr<IRunner>& pRunner = *itRunner;
            std::string strRunnerName;
            const tResult nResult = read_runner_name(*pRunner, strRunnerName);
            if (nResult.IsFailed())
            {
                // An unreadable name ends the search, even if a match would follow. With the
                // runners A, one unreadable and C, a search for A succeeds, while a search for C
                // returns the failure of the middle one.
                return nResult;
            }
            if (strRunnerName == strName)
            {
                // This is the address of the list's own entry and not a new reference. It must be
                // used before the list changes, as both callers do.
                pFound = &pRunner;
                return ERR_NOERROR;
            }
        }
        return ERR_NOERROR;
    }

    dava::ant::object_enum<IRunner, IRunner, std::list> m_lstRunners;
    dava::ant::object_enum<ITriggerPipe, ITriggerPipe, std::list> m_lstInnerPipes;
};

cRuntimeBehaviour::cRuntimeBehaviour()
{
    _d = new cRuntimeBehaviourPrivate();
    // Gives the private part its way back to the public object.
    _d.Set_p(this);
}

cRuntimeBehaviour::~cRuntimeBehaviour() = default;

tResult cRuntimeBehaviour::RegisterRunner(const dava::ant::iobject_ptr<IRunner>& pRunner)
{
    try
    {
        if (!pRunner.Get())
        {
            return ERR_INVALID_INTERFACE;
        }
        std::string strName;
        // The result is not checked: a runner with an unreadable name goes on with an empty one
        // and can still be registered.
        read_runner_name(*pRunner.Get(), strName);

        // A runner on the way whose name cannot be read counts as no match.
        const dava::ant::object_ptr<IRunner>* pFound = nullptr;
        // Both conditions are needed, because Find also returns success when nothing matches; only
        // a non-null pFound means the name is taken. FindRunner, by contrast, passes a failed
        // search on to its caller.
        if (_d->Find(strName.c_str(), pFound).IsOk() && pFound != nullptr)
        {
            const std::string strMessage =
                "There is already a runner with the name '" + strName + "' registered.";
            return tResult(ERR_RESOURCE_IN_USE, strMessage.c_str(), __LINE__, __FILE__,
                           "RegisterRunner");
        }
        return _d->m_lstRunners.PushObject(pRunner);
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__,
                                                               "RegisterRunner");
    }
}

tResult cRuntimeBehaviour::RegisterRunner(const tChar* strName, base::ant::IRunnable& oRunnable)
{
    try
    {
        if (strName == nullptr)
        {
            // A runner without name could never be found.
            return tResult(ERR_POINTER, "no runner name given", __LINE__, __FILE__, "RegisterRunner");
        }
        dava::ant::object_ptr<IRunner> pRunner;
        // By run-time type: the runnable need not be a component object.
        base::flash::IRunnable* const pNewer = dynamic_cast<base::flash::IRunnable*>(&oRunnable);
        // The nanosecond interface wins if the object implements both, so such a runnable gets its
        // times without a detour through microseconds. Everything else is wrapped in the
        // microsecond runner.
        if (pNewer != nullptr)
        {
            pRunner = dava::ant::make_object_ptr<flash::cRunner>(strName, *pNewer);
        }
        else
        {
            pRunner = dava::ant::make_object_ptr<ant::cRunner>(strName, oRunnable);
        }
        if (!pRunner)
        {
            return tResult(ERR_MEMORY, "unable to create the runner", __LINE__, __FILE__,
                           "RegisterRunner");
        }
        // Virtual, so that an owner that overrides it sees this one too.
        return RegisterRunner(pRunner);
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__,
                                                               "RegisterRunner");
    }
}

tResult cRuntimeBehaviour::UnregisterRunner(const dava::ant::iobject_ptr<IRunner>& pRunner)
{
    // Success is returned whether or not the runner was in the list, so the result does not tell
    // if something was removed.
    _d->m_lstRunners.DeleteObject(pRunner);
    return ERR_NOERROR;
}

tResult cRuntimeBehaviour::RegisterInnerPipe(const dava::ant::iobject_ptr<ITriggerPipe>& pPipe)
{
    try
    {
        // Pipes are appended without the name comparison that RegisterRunner makes.
        return _d->m_lstInnerPipes.PushObject(pPipe);
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__,
                                                               "RegisterInnerPipe");
    }
}

tResult cRuntimeBehaviour::UnregisterInnerPipe(const dava::ant::iobject_ptr<ITriggerPipe>& pPipe)
{
    _d->m_lstInnerPipes.DeleteObject(pPipe);
    return ERR_NOERROR;
}

tResult cRuntimeBehaviour::GetRunners(dava::ant::iobject_enum<IRunner>& lstRunners) const
{
    try
    {
        // The caller's list receives the runners; the internal list itself is not handed out.
        _d->m_lstRunners.GetObjects(lstRunners);
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "GetRunners");
    }
    return ERR_NOERROR;
}

tResult cRuntimeBehaviour::FindRunner(const tChar* strName,
                                      dava::ant::iobject_ptr<dava::ant::IObject>& pRunner) const
{
    try
    {
        if (strName == nullptr)
        {
            return tResult(ERR_POINTER, "no runner name given", __LINE__, __FILE__,
                           "FindRunner");
        }
        // Must start as null: Find writes it only on a match, and the test below relies on that to
        // tell a match from an empty search.
        const dava::ant::object_ptr<IRunner>* pFound = nullptr;
        const tResult nResult = _d->Find(strName, pFound);
        // There are three outcomes: a name that could not be read returns that failure with this
        // position added, a match fills pRunner, and a complete search without a match gives
        // ERR_NOT_FOUND.
        if (nResult.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(nResult, __FILE__, __LINE__, "FindRunner",
                                                       "");
        }
        if (pFound != nullptr)
        {
            // The caller receives the plain object interface, not IRunner, and has to get from
            // there to the interface it needs.
            return pRunner.Reset(as_object(*pFound));
        }
        const std::string strMessage =
            std::string("Unable to find runner with name '") + strName + "'";
        return tResult(ERR_NOT_FOUND, strMessage.c_str(), __LINE__, __FILE__, "FindRunner");
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "FindRunner");
    }
}

tResult cRuntimeBehaviour::GetInnerPipes(dava::ant::iobject_enum<ITriggerPipe>& lstPipes) const
{
    try
    {
        _d->m_lstInnerPipes.GetObjects(lstPipes);
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__,
                                                               "GetInnerPipes");
    }
    return ERR_NOERROR;
}

tResult cRuntimeBehaviour::ReleaseRunners()
{
    // Empties the runner list only; inner pipes stay registered until ReleaseTriggerPipes is
    // called.
    _d->m_lstRunners.Clear();
    return ERR_NOERROR;
}

tResult cRuntimeBehaviour::ReleaseTriggerPipes()
{
    // The counterpart for pipes, which leaves the runners registered. The two can be called in
    // either order, as neither list refers to the other here.
    _d->m_lstInnerPipes.Clear();
    return ERR_NOERROR;
}

} // namespace ant
} // namespace streaming
} // namespace vexo

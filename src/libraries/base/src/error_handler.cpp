#include <vexobase/error_handler.h>

#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_util/core/result_to_string.h>
#include <vexo_util/core/string.h>
#include <vexo_util/std/log.h>

#include <atomic>
#include <cstdlib>

#define VEXOBASE_ERROR_HANDLER_STRINGIFY_DETAIL(s_value) #s_value
#define VEXOBASE_ERROR_HANDLER_STRINGIFY(s_value) VEXOBASE_ERROR_HANDLER_STRINGIFY_DETAIL(s_value)
/// The code position as log entries carry it: file, then the line in parentheses.
#define VEXOBASE_ERROR_HANDLER_SOURCE __FILE__ "(" VEXOBASE_ERROR_HANDLER_STRINGIFY(__LINE__) ")"

namespace vexo
{
namespace base
{
namespace elasto
{
namespace
{

// The run levels of the system's runtime that a handler asks for.
constexpr tInt8 s_nRunLevelShutdown = 0;
constexpr tInt8 s_nRunLevelFilterGraph = 4;

/// Texts are logged as they are: never used as a format again.
tVoid log_text(tUInt8 nLevel, const vexo_util::cString& strText, const tChar* strSource)
{
    vexo_util::log::add_entry(nLevel, strText.GetPtr(), strSource);
}

tVoid log_request_failure(const tResult& oResult, const tChar* strSource)
{
    if (oResult.IsFailed())
    {
        log_text(vexo_util::log::Error, vexo_util::to_string(oResult), strSource);
    }
}

} // namespace

class cErrorHandler::cErrorHandlerPrivate
    : public vexo_util::d_ptr_impl<cErrorHandler, cErrorHandlerPrivate>
{
public:
    cErrorHandlerPrivate(const tChar* strErrorSource, const tChar* strErrorCategory,
                         IErrorHandling::tAction eAction)
        : m_strErrorSource(strErrorSource != nullptr ? strErrorSource : ""),
          m_strErrorCategory(strErrorCategory != nullptr ? strErrorCategory : ""),
          m_eAction(eAction)
    {
    }

    vexo_util::cString m_strErrorSource;
    vexo_util::cString m_strErrorCategory;
    // Handle runs on the erring thread while the owner may change it.
    std::atomic<IErrorHandling::tAction> m_eAction;
};

cErrorHandler::cErrorHandler(const tChar* strErrorSource, const tChar* strErrorCategory,
                             IErrorHandling::tAction eAction)
{
    _d = new cErrorHandlerPrivate(strErrorSource, strErrorCategory, eAction);
    _d.Set_p(this);
}

cErrorHandler::~cErrorHandler() = default;

tVoid cErrorHandler::Handle(tResult oResult)
{
    const IErrorHandling::tAction eAction = _d->m_eAction.load(std::memory_order_relaxed);
    if (eAction == IErrorHandling::tAction::Ignore)
    {
        return;
    }
    // Nothing may be thrown across the plug-in border, and there is nobody
    // to tell: a logger that throws loses the entry.
    try
    {
        HandleWith(eAction, oResult);
    }
    catch (...)
    {
    }
}

tVoid cErrorHandler::HandleWith(IErrorHandling::tAction eAction, const tResult& oResult) const
{
    // Read once: the plug-in's runtime may be detached meanwhile.
    dava::ant::IRuntime* const pRuntime = _runtime;

    // The state of the result is not looked at: a success is reported too.
    const vexo_util::cString strMessage = vexo_util::cString::Format(
        "error occured in '%s' (category: '%s'): %s", _d->m_strErrorSource.GetPtr(),
        _d->m_strErrorCategory.GetPtr(), vexo_util::to_string(oResult).GetPtr());

    switch (eAction)
    {
    case IErrorHandling::tAction::Log:
        log_text(vexo_util::log::Warning, strMessage, VEXOBASE_ERROR_HANDLER_SOURCE);
        break;

    case IErrorHandling::tAction::Stop:
        log_text(vexo_util::log::Error,
                 vexo_util::cString::Format("Stopping session, %s", strMessage.GetPtr()),
                 VEXOBASE_ERROR_HANDLER_SOURCE);
        if (pRuntime == nullptr)
        {
            log_text(vexo_util::log::Error, "No runtime available.", VEXOBASE_ERROR_HANDLER_SOURCE);
        }
        else if (pRuntime->GetRunLevel() > s_nRunLevelFilterGraph)
        {
            // Asked again on every error; the runtime queues the change.
            log_request_failure(pRuntime->SetRunLevel(s_nRunLevelFilterGraph, false),
                                VEXOBASE_ERROR_HANDLER_SOURCE);
        }
        break;

    case IErrorHandling::tAction::Shutdown:
        log_text(vexo_util::log::Error,
                 vexo_util::cString::Format("Shutting down, %s", strMessage.GetPtr()),
                 VEXOBASE_ERROR_HANDLER_SOURCE);
        if (pRuntime == nullptr)
        {
            log_text(vexo_util::log::Error, "No runtime available.", VEXOBASE_ERROR_HANDLER_SOURCE);
        }
        else
        {
            log_request_failure(pRuntime->SetRunLevel(s_nRunLevelShutdown, false),
                                VEXOBASE_ERROR_HANDLER_SOURCE);
        }
        break;

    case IErrorHandling::tAction::Abort:
        log_text(vexo_util::log::Error,
                 vexo_util::cString::Format("Aborting, %s", strMessage.GetPtr()),
                 VEXOBASE_ERROR_HANDLER_SOURCE);
        std::abort();

    default:
        log_text(vexo_util::log::Error,
                 vexo_util::cString::Format("Unsupported error handling action %d: %s",
                                            static_cast<tInt32>(eAction), strMessage.GetPtr()),
                 VEXOBASE_ERROR_HANDLER_SOURCE);
        break;
    }
}

IErrorHandling::tAction cErrorHandler::GetAction() const
{
    return _d->m_eAction.load(std::memory_order_relaxed);
}

tVoid cErrorHandler::SetAction(IErrorHandling::tAction eAction)
{
    _d->m_eAction.store(eAction, std::memory_order_relaxed);
}

const tChar* cErrorHandler::GetErrorSource() const
{
    return _d->m_strErrorSource.GetPtr();
}

const tChar* cErrorHandler::GetErrorCategory() const
{
    return _d->m_strErrorCategory.GetPtr();
}

dava::ant::object_ptr<IErrorHandling::IErrorHandler>
create_error_handler(const tChar* strErrorSource, const tChar* strErrorCategory,
                     IErrorHandling::tAction eAction)
{
    dava::ant::IRuntime* const pRuntime = _runtime;
    if (pRuntime != nullptr)
    {
        // Whatever goes wrong with the service, the local handler serves.
        try
        {
            dava::ant::object_ptr<IErrorHandling> pErrorHandling;
            if (pRuntime->GetObject(pErrorHandling).IsOk() && pErrorHandling)
            {
                dava::ant::object_ptr<IErrorHandling::IErrorHandler> pHandler;
                // A service that claims success without a handler is not
                // believed: the caller is promised one.
                if (pErrorHandling
                        ->CreateErrorHandler(strErrorSource, strErrorCategory, eAction, pHandler)
                        .IsOk() &&
                    pHandler)
                {
                    return pHandler;
                }
            }
        }
        catch (...)
        {
        }
    }
    return dava::ant::make_object_ptr<cErrorHandler>(strErrorSource, strErrorCategory, eAction);
}

tVoid handle_error(const tChar* strErrorSource, const tChar* strErrorCategory,
                   IErrorHandling::tAction eAction, tResult oResult)
{
    dava::ant::object_ptr<IErrorHandling::IErrorHandler> pHandler =
        create_error_handler(strErrorSource, strErrorCategory, eAction);
    if (pHandler)
    {
        pHandler->Handle(oResult);
    }
}

} // namespace elasto

namespace flash
{

cErrorChecker::cErrorChecker(const tChar* strErrorSource, const tChar* strErrorCategory,
                             elasto::IErrorHandling::tAction eAction)
    : m_pErrorHandler(elasto::create_error_handler(strErrorSource, strErrorCategory, eAction))
{
}

tVoid cErrorChecker::Create(const tChar* strErrorSource, const tChar* strErrorCategory,
                            elasto::IErrorHandling::tAction eAction)
{
    m_pErrorHandler = elasto::create_error_handler(strErrorSource, strErrorCategory, eAction);
}

tVoid cErrorChecker::Check(tResult oResult)
{
    if (oResult.IsFailed() && m_pErrorHandler)
    {
        m_pErrorHandler->Handle(oResult);
    }
}

} // namespace flash
} // namespace base
} // namespace vexo

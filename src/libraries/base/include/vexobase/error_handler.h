// The default error handler and the helpers that make handlers:
//
//     handle_error("graph.filter1.runner", "runner_pipe_error",
//                  IErrorHandling::tAction::Stop, oResult);
//
// or, for a component that reports many errors, one checker made when its
// name is known:
//
//     m_oChecker.Create(strFullName, "runner_pipe_error", tAction::Stop);
//     m_oChecker.Check(oResult);   // hands on failures only
//
// Handlers only log and request run-level changes, which the runtime carries
// out asynchronously; they take no lock of their own.
#ifndef VEXOBASE_ERROR_HANDLER_H
#define VEXOBASE_ERROR_HANDLER_H

#include <vexobase/error_handling_intf.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/d_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace base
{
namespace elasto
{

/// The handler used when the system has no error handling service.
class cErrorHandler : public dava::catwo::object<IErrorHandling::IErrorHandler>
{
public:
    /// The texts are copied; a null text is taken as empty.
    cErrorHandler(const tChar* strErrorSource, const tChar* strErrorCategory,
                  IErrorHandling::tAction eAction);

    cErrorHandler(const cErrorHandler&) = delete;
    cErrorHandler& operator=(const cErrorHandler&) = delete;

    /// Acts on @p oResult whether or not it failed; Abort does not return.
    tVoid Handle(tResult oResult) override;

    ~cErrorHandler() override;

    IErrorHandling::tAction GetAction() const;
    /// Takes effect at the next Handle.
    tVoid SetAction(IErrorHandling::tAction eAction);
    /// Valid while the handler lives.
    const tChar* GetErrorSource() const;
    const tChar* GetErrorCategory() const;

private:
    tVoid HandleWith(IErrorHandling::tAction eAction, const tResult& oResult) const;

    class cErrorHandlerPrivate;
    vexo_util::d_ptr<cErrorHandler, cErrorHandlerPrivate> _d;
};

/**
 * The handler of the runtime's error handling service, or a new
 * cErrorHandler when there is no runtime, no service or the service fails.
 * Never empty unless memory is short.
 */
dava::ant::object_ptr<IErrorHandling::IErrorHandler>
create_error_handler(const tChar* strErrorSource, const tChar* strErrorCategory,
                     IErrorHandling::tAction eAction);

/// A handler made for the call handles @p oResult, failed or not.
tVoid handle_error(const tChar* strErrorSource, const tChar* strErrorCategory,
                   IErrorHandling::tAction eAction, tResult oResult);

} // namespace elasto

namespace flash
{

/// Holds one error handler and hands it the failed results only.
class cErrorChecker
{
public:
    /// Without a handler: Check does nothing.
    cErrorChecker() = default;
    cErrorChecker(const tChar* strErrorSource, const tChar* strErrorCategory,
                  elasto::IErrorHandling::tAction eAction);
    cErrorChecker(cErrorChecker&&) = default;
    cErrorChecker& operator=(cErrorChecker&&) = default;
    cErrorChecker(const cErrorChecker&) = delete;
    cErrorChecker& operator=(const cErrorChecker&) = delete;
    ~cErrorChecker() = default;

    /// Replaces the handler; called again when the component's name changes.
    tVoid Create(const tChar* strErrorSource, const tChar* strErrorCategory,
                 elasto::IErrorHandling::tAction eAction);

    tVoid Check(tResult oResult);

private:
    dava::ant::object_ptr<elasto::IErrorHandling::IErrorHandler> m_pErrorHandler;
};

} // namespace flash
} // namespace base
} // namespace vexo

#endif // VEXOBASE_ERROR_HANDLER_H

// Error handling for errors that no caller can receive (a runner triggered by
// a timer, a trigger pipe item, a sample stream): the component hands the
// failed result to a handler made for its name and a category, and the
// handler's action decides what happens. A system may register a service
// with this interface to make the handlers; without one the default handler
// is used (create_error_handler, <vexobase/error_handler.h>).
//
// The slot orders below are called across plug-in borders.
#ifndef VEXOBASE_ERROR_HANDLING_INTF_H
#define VEXOBASE_ERROR_HANDLING_INTF_H

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace base
{
namespace elasto
{

class IErrorHandling : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(IErrorHandling, "error_handling.elasto.services.vexo.iid");

    /// What a handler does with an error.
    enum class tAction : tUInt32
    {
        Ignore = 0,
        /// Logs it as a warning.
        Log = 1,
        /// Logs it as an error and stops the running session.
        Stop = 2,
        /// Logs it as an error and shuts the system down.
        Shutdown = 3,
        /// Logs it as an error and ends the process at once.
        Abort = 4
    };

    /// Receives the errors of one source and category.
    class IErrorHandler : public dava::ant::IObject
    {
    public:
        VEXO_DAVA_IID(IErrorHandler, "error_handler.error_handling.elasto.services.vexo.iid");

        /// Reports nothing back; runs on the thread that met the error.
        virtual tVoid Handle(tResult oResult) = 0;

    protected:
        ~IErrorHandler() = default;
    };

    /// A handler for @p strErrorSource and @p strErrorCategory in @p pHandler.
    virtual tResult CreateErrorHandler(const tChar* strErrorSource, const tChar* strErrorCategory,
                                       tAction eAction,
                                       dava::ant::iobject_ptr<IErrorHandler>& pHandler) = 0;

protected:
    ~IErrorHandling() = default;
};

} // namespace elasto
} // namespace base
} // namespace vexo

#endif // VEXOBASE_ERROR_HANDLING_INTF_H

// Runnable component objects made from a function object, and the runnable
// that does nothing.
//
//     class cMyStream : public runnable<IRunnable::RUN_TRIGGER, IRunnable>
//     {
//         cMyStream()
//             : runnable([this](tTimeStamp tmTime) { return RunTrigger(tmTime); })
//
// A runnable bound to one activation type refuses every other one; the
// function gets the time alone. The newer template answers both interface
// generations and ends both in the same function.
#ifndef VEXOBASE_RUNNABLE_H
#define VEXOBASE_RUNNABLE_H

#include <vexobase/nanoseconds.h>
#include <vexobase/runnable_intf.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <functional>
#include <utility>

namespace vexo
{
namespace base
{
namespace ant
{

/**
 * A component object over IRunnable and @p INTERFACE (IRunnable itself or an
 * interface derived from it, whose further operations a derived class
 * supplies) that runs a stored function.
 */
template <IRunnable::tActivationType TYPE_OF_ACTIVATION, typename INTERFACE>
class runnable : public dava::catwo::object<IRunnable, INTERFACE>
{
public:
    /// Without a function: Run gives ERR_NOT_INITIALIZED.
    runnable() = default;

    explicit runnable(IRunnable::tRunFunction i_fcRunOnceFunc)
        : m_fcRunOnceFunc(std::move(i_fcRunOnceFunc))
    {
    }

    runnable(const runnable&) = default;

    virtual ~runnable() = default;

    /// ERR_INVALID_ARG for another activation type, without calling the
    /// function; the data is not passed on.
    tResult Run(tTimeStamp tmTimeofActivation, IRunnable::tActivationType ui32ActivationType,
                const tVoid*, tSize) override
    {
        if (ui32ActivationType != TYPE_OF_ACTIVATION)
        {
            return ERR_INVALID_ARG;
        }
        if (!m_fcRunOnceFunc)
        {
            return ERR_NOT_INITIALIZED;
        }
        // Nothing may be thrown across the plug-in border.
        try
        {
            return m_fcRunOnceFunc(tmTimeofActivation);
        }
        catch (...)
        {
            return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
        }
    }

    IRunnable::tActivationType GetActivationType() const override { return TYPE_OF_ACTIVATION; }

protected:
    IRunnable::tRunFunction m_fcRunOnceFunc;
};

/// The runnable that does nothing: every Run succeeds.
class cRunnable : public IRunnable
{
public:
    tResult Run(tTimeStamp tmTimeofActivation, tActivationType ui32ActivationType,
                const tVoid* pvUserData, tSize nUserDataSize) override;
    tActivationType GetActivationType() const override;

    // Declared after the two operations: its slots follow theirs.
    virtual ~cRunnable();
};

} // namespace ant

namespace flash
{

/**
 * A component object over the older IRunnable, @p INTERFACE (derived from
 * the older IRunnable) and the newer @p INTERFACE_FLASH that runs a stored
 * function with the time in nanoseconds. Bound to RUN_UNSPECIFIED it accepts
 * every activation type.
 */
template <ant::IRunnable::tActivationType TYPE_OF_ACTIVATION, typename INTERFACE,
          typename INTERFACE_FLASH>
class runnable
    : public dava::catwo::object<ant::IRunnable, INTERFACE, INTERFACE_FLASH, flash::IRunnable>
{
public:
    /// Without a function: Run gives ERR_NOT_INITIALIZED.
    runnable() = default;

    explicit runnable(std::function<tResult(tNanoSeconds)> i_fcRunOnceFunc)
        : m_fcRunOnceFunc(std::move(i_fcRunOnceFunc))
    {
    }

    virtual ~runnable() = default;

    /// ERR_INVALID_ARG for another activation type (unless bound to
    /// RUN_UNSPECIFIED), without calling the function; the data is not
    /// passed on.
    tResult Run(tNanoSeconds tmTimeofActivation, ant::IRunnable::tActivationType ui32ActivationType,
                const tVoid*, tSize) override
    {
        if (TYPE_OF_ACTIVATION != ant::IRunnable::RUN_UNSPECIFIED &&
            ui32ActivationType != TYPE_OF_ACTIVATION)
        {
            return ERR_INVALID_ARG;
        }
        if (!m_fcRunOnceFunc)
        {
            return ERR_NOT_INITIALIZED;
        }
        // Nothing may be thrown across the plug-in border.
        try
        {
            return m_fcRunOnceFunc(tmTimeofActivation);
        }
        catch (...)
        {
            return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
        }
    }

    /// The older entry: the time in microseconds, converted and passed to
    /// the newer Run through the newer interface's table, so that an
    /// override of it sees both entries.
    tResult Run(tTimeStamp tmTimeofActivation, ant::IRunnable::tActivationType ui32ActivationType,
                const tVoid* pvUserData, tSize nUserDataSize) override
    {
        INTERFACE_FLASH* pNewer = this;
        return pNewer->Run(duration_cast<tNanoSeconds>(tmTimeofActivation), ui32ActivationType,
                           pvUserData, nUserDataSize);
    }

    ant::IRunnable::tActivationType GetActivationType() const override
    {
        return TYPE_OF_ACTIVATION;
    }

protected:
    std::function<tResult(tNanoSeconds)> m_fcRunOnceFunc;
};

} // namespace flash
} // namespace base
} // namespace vexo

#endif // VEXOBASE_RUNNABLE_H

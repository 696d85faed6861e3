// Ordered levels of an object with one action per level and direction. The
// owning class derives from level_machine over itself and changes levels
// with its list of handlers:
//
//     class cMyService : public level_machine<cMyService, tState, Off>
//     {
//         tResult SetState(tState eState)
//         {
//             return ChangeLevel<handler<On, Inc, &cMyService::Init>,
//                                handler<Off, Dec, &cMyService::Shutdown>>(eState);
//         }
//     };
//
// A handler belongs to the level that is entered: handler<L, Inc, ...> runs
// on the way from L-1 to L, handler<L, Dec, ...> on the way from L+1 to L.
// The level machine takes no lock: its owner serialises the changes. The
// level itself is held atomically, so GetLevel may be read on any thread,
// also while a change runs (it then gives the level before the step).
#ifndef VEXO_DAVA_LEVEL_MACHINE_H
#define VEXO_DAVA_LEVEL_MACHINE_H

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <atomic>
#include <type_traits>

namespace vexo
{
namespace dava
{
namespace ant
{

template <typename Class, typename Level, Level InitialLevel>
class level_machine
{
public:
    enum tDirection
    {
        Inc = 0,
        Dec = 1
    };

    /// One step action: run @p Method when level @p L is entered in
    /// direction @p D. A virtual method is called through the object's
    /// table, so overrides apply.
    template <Level L, tDirection D, tResult (Class::*Method)()>
    struct handler
    {
        static constexpr Level level = L;
        static constexpr tDirection direction = D;

        static tResult Call(Class& i_oObject)
        {
            return (i_oObject.*Method)();
        }
    };

    /// Runs every handler of the list that matches, in list order; a step
    /// without a matching handler succeeds.
    template <typename... Handlers>
    struct dispatcher
    {
        static tResult DispatchMethod(Class&, Level, tDirection)
        {
            return ERR_NOERROR;
        }
    };

    template <typename Handler, typename... Rest>
    struct dispatcher<Handler, Rest...>
    {
        static tResult DispatchMethod(Class& i_oObject, Level i_eLevel, tDirection i_eDirection)
        {
            if (Handler::level == i_eLevel && Handler::direction == i_eDirection)
            {
                try
                {
                    tResult oResult = Handler::Call(i_oObject);
                    if (oResult.IsFailed())
                    {
                        return kiwi::detail::annotate_result(oResult, __FILE__, __LINE__,
                                                             __func__, "");
                    }
                }
                catch (...)
                {
                    return kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
                }
            }
            return dispatcher<Rest...>::DispatchMethod(i_oObject, i_eLevel, i_eDirection);
        }
    };

    level_machine() noexcept : m_eLevel(InitialLevel)
    {
    }

    virtual ~level_machine() = default;

    Level GetLevel() const noexcept
    {
        return m_eLevel.load(std::memory_order_acquire);
    }

protected:
    /**
     * Moves one level at a time towards @p i_eTarget. A failing step ends the
     * change with its result; the level then stays at the last one reached.
     */
    template <typename... Handlers>
    tResult ChangeLevel(Level i_eTarget)
    {
        Class& oObject = static_cast<Class&>(*this);
        // Only the changing thread writes the level; a step may change it
        // itself, so it is read again for every step.
        for (Level eLevel = m_eLevel.load(std::memory_order_relaxed); eLevel != i_eTarget;
             eLevel = m_eLevel.load(std::memory_order_relaxed))
        {
            const tDirection eDirection = ToNumber(eLevel) < ToNumber(i_eTarget) ? Inc : Dec;
            // Stays in range: the step goes towards the target.
            const Level eNext = static_cast<Level>(eDirection == Inc ? ToNumber(eLevel) + 1
                                                                     : ToNumber(eLevel) - 1);
            try
            {
                tResult oResult =
                    dispatcher<Handlers...>::DispatchMethod(oObject, eNext, eDirection);
                if (oResult.IsFailed())
                {
                    return kiwi::detail::annotate_result(oResult, __FILE__, __LINE__, __func__,
                                                         "");
                }
            }
            catch (...)
            {
                return kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
            }
            m_eLevel.store(eNext, std::memory_order_release);
        }
        return ERR_NOERROR;
    }

private:
    typedef std::make_unsigned_t<std::underlying_type_t<Level>> tLevelNumber;

    // Levels are compared as unsigned numbers.
    static constexpr tLevelNumber ToNumber(Level i_eLevel) noexcept
    {
        return static_cast<tLevelNumber>(i_eLevel);
    }

    std::atomic<Level> m_eLevel;
};

} // namespace ant
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_LEVEL_MACHINE_H
